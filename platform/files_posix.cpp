// File operations over POSIX descriptors. Paths use the system's own
// backslashes as folder separators; they are turned into slashes here, and a
// leading "Z:" (Wine's drive for the root) is dropped.
#include "platform/files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

struct StoredFile {
    int descriptor;
};

constexpr size_t kHostPathSize = 4096;

// Wine's drive Z: is the root of the file system: the paths that page files
// store under Wine name Linux files that way.
static const char *WithoutRootDrive(const char *path)
{
    bool rootDrive = (path[0] == 'Z' || path[0] == 'z') && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return rootDrive ? path + 2 : path;
}

// The path with slashes for backslashes; false when it does not fit.
static bool HostPath(const char *path, char (&hostPath)[kHostPathSize])
{
    path = WithoutRootDrive(path);
    size_t length = strnlen(path, kHostPathSize);
    if (length >= kHostPathSize)
        return false;
    for (size_t i = 0; i <= length; ++i)
        hostPath[i] = path[i] == '\\' ? '/' : path[i];
    return true;
}

static FileHandle OpenWith(const char *path, int flags)
{
    char hostPath[kHostPathSize];
    if (!path[0] || !HostPath(path, hostPath))
        return nullptr;
    int descriptor = open(hostPath, flags | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    FileHandle file = new (std::nothrow) StoredFile{descriptor};
    if (!file)
        close(descriptor);
    return file;
}

FileHandle PosixOpenForReading(const char *path, bool createIfMissing)
{
    return OpenWith(path, createIfMissing ? O_RDONLY | O_CREAT : O_RDONLY);
}

FileHandle PosixOpenForWriting(const char *path)
{
    return OpenWith(path, O_RDWR | O_CREAT);
}

bool PosixReadBytes(FileHandle file, void *buffer, size_t size, size_t *got)
{
    ssize_t count;
    do
        count = read(file->descriptor, buffer, size);
    while (count < 0 && errno == EINTR);
    *got = count > 0 ? static_cast<size_t>(count) : 0;
    return count >= 0;
}

bool PosixWriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put)
{
    ssize_t count;
    do
        count = write(file->descriptor, buffer, size);
    while (count < 0 && errno == EINTR);
    *put = count > 0 ? static_cast<size_t>(count) : 0;
    // A write that took only part of the bytes ran out of room.
    if (count >= 0 && static_cast<size_t>(count) < size)
        errno = ENOSPC;
    return count >= 0;
}

bool PosixSeekTo(FileHandle file, uint32_t offset)
{
    return lseek(file->descriptor, offset, SEEK_SET) == static_cast<off_t>(offset);
}

bool PosixEndFileHere(FileHandle file)
{
    off_t position = lseek(file->descriptor, 0, SEEK_CUR);
    return position >= 0 && ftruncate(file->descriptor, position) == 0;
}

void PosixCloseFile(FileHandle file)
{
    if (!file)
        return;
    close(file->descriptor);
    delete file;
}

bool PosixFileExists(const char *path)
{
    char hostPath[kHostPathSize];
    struct stat status;
    return path[0] && HostPath(path, hostPath) && stat(hostPath, &status) == 0;
}

bool PosixReplaceFileAtomically(const char *source, const char *target)
{
    char hostSource[kHostPathSize], hostTarget[kHostPathSize];
    if (!HostPath(source, hostSource) || !HostPath(target, hostTarget))
        return false;
    int descriptor = open(hostSource, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool flushed = fsync(descriptor) == 0;
    close(descriptor);
    return flushed && rename(hostSource, hostTarget) == 0;
}

bool PosixDeleteFileAt(const char *path)
{
    char hostPath[kHostPathSize];
    return HostPath(path, hostPath) && unlink(hostPath) == 0;
}

uint32_t PosixLastFileError()
{
    return static_cast<uint32_t>(errno);
}

void PosixDescribeFileError(uint32_t code, char *text, size_t size)
{
    if (size == 0)
        return;
    snprintf(text, size, "%s", code == 0 ? "no reason was given" : strerror(static_cast<int>(code)));
}
