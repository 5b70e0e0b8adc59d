// File operations over POSIX descriptors. Paths use the system's own
// backslashes as folder separators; they are turned into slashes here, and a
// leading "Z:" (Wine's drive for the root) is dropped.
#include "platform/files_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/code_page_1252.h"
#include "platform/short_names_posix.h"

struct StoredFile {
    int descriptor;
};

constexpr size_t kHostPathSize = 4096;

// No errno value says that a file is read-only, so the saves' own reason has
// a code of its own, above every errno.
constexpr uint32_t kReadOnlyCode = 0x10000;

// How long a save waits for another program's save of the same file.
constexpr int kHoldWaitMs = 10000;
constexpr int kHoldPollMs = 2;

// Wine's drive Z: is the root of the file system: the paths that page files
// store under Wine name Linux files that way.
static const char *WithoutRootDrive(const char *path)
{
    bool rootDrive = (path[0] == 'Z' || path[0] == 'z') && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return rootDrive ? path + 2 : path;
}

// The path with slashes for backslashes; false when it does not fit. A
// name on drive Z: is a stored one, in the code page of the Wine prefix,
// and names the Linux file whose name is its UTF-8, or whose short form
// Wine made it.
static bool HostPath(const char *path, char (&hostPath)[kHostPathSize])
{
    const char *rest = WithoutRootDrive(path);
    size_t length = strnlen(rest, kHostPathSize);
    if (length >= kHostPathSize)
        return false;
    if (rest == path) {
        memcpy(hostPath, rest, length + 1);
        for (size_t i = 0; i < length; ++i)
            if (hostPath[i] == '\\')
                hostPath[i] = '/';
        return true;
    }
    if (!Utf8OfCodePageText(rest, length, hostPath, kHostPathSize))
        return false;
    for (char &c : hostPath) {
        if (c == 0)
            break;
        if (c == '\\')
            c = '/';
    }
    return WithLongNames(hostPath, kHostPathSize);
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

FileHandle PosixCreateNewFile(const char *path)
{
    return OpenWith(path, O_RDWR | O_CREAT | O_EXCL);
}

static void SleepMs(int ms)
{
    struct timespec pause = {0, ms * 1000000L};
    nanosleep(&pause, nullptr);
}

// Whether the locked descriptor is still the file that path names: a save
// that held the old file may have put a new one in its place meanwhile.
static bool StillNamedBy(int descriptor, const char *hostPath)
{
    struct stat held, named;
    return fstat(descriptor, &held) == 0 && stat(hostPath, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// The lock is flock's, which belongs to the open file and goes with its last
// descriptor, however the program ends.
FileHandle PosixHoldFileForSaving(const char *path)
{
    char hostPath[kHostPathSize];
    if (!path[0] || !HostPath(path, hostPath))
        return nullptr;
    for (int waited = 0; waited <= kHoldWaitMs;) {
        FileHandle file = OpenWith(path, O_RDONLY);
        if (!file)
            return nullptr;
        while (flock(file->descriptor, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited > kHoldWaitMs) {
                int error = errno == EWOULDBLOCK ? EBUSY : errno;
                PosixCloseFile(file);
                errno = error;
                return nullptr;
            }
            SleepMs(kHoldPollMs);
            waited += kHoldPollMs;
        }
        if (StillNamedBy(file->descriptor, hostPath))
            return file;
        PosixCloseFile(file);
    }
    errno = EBUSY;
    return nullptr;
}

bool PosixHoldNewFile(FileHandle file)
{
    return flock(file->descriptor, LOCK_EX | LOCK_NB) == 0;
}

bool PosixHoldsFollowTheFile()
{
    return true;
}

// The owner and group go first, since a change of owner drops the set-id
// bits; a program may not give its file away, and then the file is its own.
bool PosixCopyPermissions(FileHandle from, FileHandle to)
{
    struct stat status;
    if (fstat(from->descriptor, &status) != 0)
        return false;
    if (fchown(to->descriptor, status.st_uid, status.st_gid) != 0 &&
        fchown(to->descriptor, static_cast<uid_t>(-1), status.st_gid) != 0)
        errno = 0;
    return fchmod(to->descriptor, status.st_mode & 07777) == 0;
}

bool PosixFileIsReadOnly(const char *path)
{
    char hostPath[kHostPathSize];
    struct stat status;
    return path[0] && HostPath(path, hostPath) && stat(hostPath, &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

uint32_t PosixReadOnlyFileError()
{
    return kReadOnlyCode;
}

uint64_t PosixFreshNameNumber()
{
    uint64_t number = 0;
    if (getrandom(&number, sizeof number, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof number))
        return number;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    static uint64_t calls;
    return (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(now.tv_sec) ^
           (static_cast<uint64_t>(getpid()) << 40) ^ ++calls;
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

// A new file's bytes reach the disk before its name takes the place of
// another, so that a crash leaves the old content or the new, never neither.
static bool Flushed(FileHandle file)
{
    return fsync(file->descriptor) == 0;
}

bool PosixReplaceFileAtomically(FileHandle file, const char *source, const char *target)
{
    char hostSource[kHostPathSize], hostTarget[kHostPathSize];
    return HostPath(source, hostSource) && HostPath(target, hostTarget) && Flushed(file) &&
           rename(hostSource, hostTarget) == 0;
}

// A hard link is made only where the name is free; a file system without
// links gets a rename after a look, which only a program making the same
// name in that instant can race.
bool PosixMoveToFreeName(FileHandle file, const char *source, const char *target)
{
    char hostSource[kHostPathSize], hostTarget[kHostPathSize];
    if (!HostPath(source, hostSource) || !HostPath(target, hostTarget) || !Flushed(file))
        return false;
    if (link(hostSource, hostTarget) == 0) {
        unlink(hostSource);
        return true;
    }
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    struct stat status;
    if (stat(hostTarget, &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(hostSource, hostTarget) == 0;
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
    const char *why = code == 0               ? "no reason was given"
                      : code == kReadOnlyCode ? "the file is read-only"
                                              : strerror(static_cast<int>(code));
    snprintf(text, size, "%s", why);
}
