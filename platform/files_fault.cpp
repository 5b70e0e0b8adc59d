// File operations that fail on request, over the POSIX ones.
#include "platform/files_fault.h"
#include "platform/files_posix.h"

static int counts[FileOperationKinds];
static int failAt[FileOperationKinds];
static int shortWriteAt;
static size_t shortWriteBytes;
static int openFiles;

void ResetFileFaults()
{
    for (int i = 0; i < FileOperationKinds; ++i)
        counts[i] = failAt[i] = 0;
    shortWriteAt = 0;
    shortWriteBytes = 0;
}

void FailFileOperation(FileOperation operation, int k)
{
    failAt[operation] = counts[operation] + k;
}

void ShortenFileWrite(int k, size_t bytes)
{
    shortWriteAt = counts[FileWrite] + k;
    shortWriteBytes = bytes;
}

int FileOperationCount(FileOperation operation)
{
    return counts[operation];
}

int OpenFileCount()
{
    return openFiles;
}

// Counts the operation; true when this one is to fail.
static bool Fails(FileOperation operation)
{
    return ++counts[operation] == failAt[operation];
}

static FileHandle Opened(FileHandle file)
{
    openFiles += file != nullptr;
    return file;
}

FileHandle OpenForReading(const char *path, bool createIfMissing)
{
    return Fails(FileOpen) ? nullptr : Opened(PosixOpenForReading(path, createIfMissing));
}

FileHandle OpenForWriting(const char *path)
{
    return Fails(FileOpen) ? nullptr : Opened(PosixOpenForWriting(path));
}

bool ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got)
{
    *got = 0;
    return !Fails(FileRead) && PosixReadBytes(file, buffer, size, got);
}

bool WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put)
{
    *put = 0;
    if (Fails(FileWrite))
        return false;
    if (counts[FileWrite] == shortWriteAt && shortWriteBytes < size)
        size = shortWriteBytes;
    return PosixWriteBytes(file, buffer, size, put);
}

bool SeekTo(FileHandle file, uint32_t offset) { return PosixSeekTo(file, offset); }
bool EndFileHere(FileHandle file) { return PosixEndFileHere(file); }

void CloseFile(FileHandle file)
{
    openFiles -= file != nullptr;
    PosixCloseFile(file);
}

bool FileExists(const char *path) { return PosixFileExists(path); }

bool ReplaceFileAtomically(const char *source, const char *target)
{
    return !Fails(FileReplace) && PosixReplaceFileAtomically(source, target);
}

bool DeleteFileAt(const char *path) { return PosixDeleteFileAt(path); }
