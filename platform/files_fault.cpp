// File operations that fail on request, over the platform's own ones: POSIX
// in the host build, Win32 in the fault test program of the Windows build.
#include "platform/files_fault.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "platform/files_win32.h"
// Stands between the callers and the platform's own operations: opens, reads, writes and replaces
// pass a counter for their kind first and reach the real call only when no fault is due, so a
// refused one leaves the disk as it was. The other operations go straight through. A test arms a
// fault relative to the current count, runs the code under test, then looks at the counts and the
// open handles. All of this state is file-wide and unlocked, and arming a fault again replaces the
// pending one of that kind.
#define BASE_FILES(operation) Win32##operation
#else
#include <cerrno>

#include "platform/files_posix.h"
#define BASE_FILES(operation) Posix##operation
#endif

// What the system says when such a fault happens for real.
enum FaultReason {
    ReasonLocked,                       // another program holds the file
    ReasonDenied,
    ReasonReadFault,
    ReasonDiskFull,
};

// Leaves the reason where LastFileError looks for it, so it has to come after any system call that
// could overwrite it. FaultReason indexes both tables: a new reason needs its code at the same
// place in each.
static void SayWhy(FaultReason reason)
{
#ifdef _WIN32
    static const DWORD codes[] = {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_READ_FAULT, ERROR_DISK_FULL};
    SetLastError(codes[reason]);
#else
    static const int codes[] = {EBUSY, EACCES, EIO, ENOSPC};
    errno = codes[reason];
#endif
}

static int counts[FileOperationKinds];
// 0 here or in shortWriteAt means no fault, because a count is compared only after it was raised
// to at least 1.
static int failAt[FileOperationKinds];
static int shortWriteAt;
static size_t shortWriteBytes;
static int openFiles;
static char unopenablePath[4096];

// openFiles is left alone: handles opened before the reset are still to be closed, and would take
// a zeroed count below 0.
void ResetFileFaults()
{
    for (int i = 0; i < FileOperationKinds; ++i)
        counts[i] = failAt[i] = 0;
    shortWriteAt = 0;
    shortWriteBytes = 0;
    unopenablePath[0] = 0;
}

void FailFileOperation(FileOperation operation, int k)
{
    // With 3 opens counted and k = 2 this stores 5, so the next open passes and the one after it
    // fails.
    failAt[operation] = counts[operation] + k;
}

void ShortenFileWrite(int k, size_t bytes)
{
    shortWriteAt = counts[FileWrite] + k;
    shortWriteBytes = bytes;
}

void FailOpeningPath(const char *path)
{
    // At most 4095 characters fit beside the terminator; a longer path leaves the current setting
    // as it is, and an empty one turns the fault off.
    size_t length = strnlen(path, sizeof unopenablePath);
    if (length >= sizeof unopenablePath)
        return;
    memcpy(unopenablePath, path, length + 1);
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
    // The failing operation is counted too, so the count moves past failAt and a retry goes
    // through.
    return ++counts[operation] == failAt[operation];
}

static bool IsUnopenable(const char *path)
{
    return unopenablePath[0] && strncmp(path, unopenablePath, sizeof unopenablePath) == 0;
}

// Counts the open whether or not the path is the unopenable one.
static bool OpenFails(const char *path)
{
    // Asked first and unconditionally, since a test on the path alone would skip the count. When
    // both faults apply, the counted one gives the reason.
    bool fails = Fails(FileOpen);
    if (fails || IsUnopenable(path)) {
        SayWhy(fails ? ReasonDenied : ReasonLocked);
        return true;
    }
    return false;
}

static FileHandle Opened(FileHandle file)
{
    // Null is not counted here, nor in CloseFile, so the two stay balanced when an open fails.
    openFiles += file != nullptr;
    return file;
}

FileHandle OpenForReading(const char *path, bool createIfMissing)
{
    return OpenFails(path) ? nullptr : Opened(BASE_FILES(OpenForReading)(path, createIfMissing));
}

FileHandle OpenForWriting(const char *path)
{
    return OpenFails(path) ? nullptr : Opened(BASE_FILES(OpenForWriting)(path));
}

FileHandle CreateNewFile(const char *path)
{
    return OpenFails(path) ? nullptr : Opened(BASE_FILES(CreateNewFile)(path));
}

FileHandle HoldFileForSaving(const char *path)
{
    return OpenFails(path) ? nullptr : Opened(BASE_FILES(HoldFileForSaving)(path));
}

bool HoldNewFile(FileHandle file) { return BASE_FILES(HoldNewFile)(file); }
bool HoldsFollowTheFile() { return BASE_FILES(HoldsFollowTheFile)(); }
bool CopyPermissions(FileHandle from, FileHandle to) { return BASE_FILES(CopyPermissions)(from, to); }
bool FileIsReadOnly(const char *path) { return BASE_FILES(FileIsReadOnly)(path); }
uint32_t ReadOnlyFileError() { return BASE_FILES(ReadOnlyFileError)(); }
uint64_t FreshNameNumber() { return BASE_FILES(FreshNameNumber)(); }

bool ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got)
{
    *got = 0;
    if (Fails(FileRead)) {
        SayWhy(ReasonReadFault);
        return false;
    }
    return BASE_FILES(ReadBytes)(file, buffer, size, got);
}

bool WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put)
{
    *put = 0;
    if (Fails(FileWrite)) {
        SayWhy(ReasonDiskFull);
        return false;
    }
    // Fails has already counted this write. A limit of 100 bytes cuts a 300-byte write to 100, but
    // leaves an 80-byte one whole.
    bool shortened = counts[FileWrite] == shortWriteAt && shortWriteBytes < size;
    bool written = BASE_FILES(WriteBytes)(file, buffer, shortened ? shortWriteBytes : size, put);
    // Set after the real write, which may change the system's error itself. The caller gets true
    // and must compare *put with size to notice the loss.
    if (written && shortened)
        SayWhy(ReasonDiskFull);
    return written;
}

bool SeekTo(FileHandle file, uint32_t offset) { return BASE_FILES(SeekTo)(file, offset); }
bool EndFileHere(FileHandle file) { return BASE_FILES(EndFileHere)(file); }

void CloseFile(FileHandle file)
{
    openFiles -= file != nullptr;
    BASE_FILES(CloseFile)(file);
}

bool FileExists(const char *path) { return BASE_FILES(FileExists)(path); }

// A locked file cannot be replaced either.
static bool ReplaceFails(const char *target)
{
    // Both ways of putting a file in place share this count. Only the target is compared with the
    // unopenable path, and on a fault the source stays under its own name.
    bool fails = Fails(FileReplace);
    if (fails || IsUnopenable(target)) {
        SayWhy(fails ? ReasonDenied : ReasonLocked);
        return true;
    }
    return false;
}

bool ReplaceFileAtomically(FileHandle file, const char *source, const char *target)
{
    return !ReplaceFails(target) && BASE_FILES(ReplaceFileAtomically)(file, source, target);
}

bool MoveToFreeName(FileHandle file, const char *source, const char *target)
{
    return !ReplaceFails(target) && BASE_FILES(MoveToFreeName)(file, source, target);
}

bool DeleteFileAt(const char *path) { return BASE_FILES(DeleteFileAt)(path); }
uint32_t LastFileError() { return BASE_FILES(LastFileError)(); }
void DescribeFileError(uint32_t code, char *text, size_t size) { BASE_FILES(DescribeFileError)(code, text, size); }
