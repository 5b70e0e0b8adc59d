// File operations over Win32 file handles.
#include "platform/files_win32.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

// Carries a Win32 HANDLE inside the opaque FileHandle pointer, with no record allocated around it.
// CreateFileA reports failure as INVALID_HANDLE_VALUE, which becomes null here, so callers test
// for null alone. The other functions convert back with ToWin32 and leave the reason for a failure
// in the thread's last-error value, which Win32LastFileError must read before another call changes
// it.
static FileHandle FromWin32(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : reinterpret_cast<FileHandle>(handle);
}

static HANDLE ToWin32(FileHandle file)
{
    return reinterpret_cast<HANDLE>(file);
}

FileHandle Win32OpenForReading(const char *path, bool createIfMissing)
{
    return FromWin32(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 createIfMissing ? OPEN_ALWAYS : OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle Win32OpenForWriting(const char *path)
{
    // OPEN_ALWAYS keeps existing contents, so a writer that produces less than was there must cut
    // the rest off with Win32EndFileHere.
    return FromWin32(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle Win32CreateNewFile(const char *path)
{
    return FromWin32(CreateFileA(path, GENERIC_READ | GENERIC_WRITE | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

namespace {

// How long a save waits for another program's save of the same file.
constexpr DWORD kHoldWaitMs = 10000;

// The mutex's name from the full path, letters folded as the file system
// folds them, hashed so that any path fits a kernel object's name.
bool HoldName(const char *path, char (&name)[64])
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full)
        return false;
    CharUpperBuffA(full, length);
    uint64_t hash = 14695981039346656037ull;
    for (DWORD i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(full[i])) * 1099511628211ull;
    snprintf(name, sizeof name, "Local\\PelmemuSave-%016llx", static_cast<unsigned long long>(hash));
    return true;
}

// A hold is a mutex, told apart from a file by the lowest bit of its
// handle, which the system never sets (kernel handles are multiples of
// four): only a hold has a mutex to release when it is closed.
constexpr uintptr_t kHoldTag = 1;

FileHandle TaggedHold(HANDLE mutex)
{
    return reinterpret_cast<FileHandle>(reinterpret_cast<uintptr_t>(mutex) | kHoldTag);
}

bool IsHold(FileHandle file)
{
    return reinterpret_cast<uintptr_t>(file) & kHoldTag;
}

HANDLE MutexOf(FileHandle hold)
{
    return reinterpret_cast<HANDLE>(reinterpret_cast<uintptr_t>(hold) & ~kHoldTag);
}

// The mutexes of the files held last stay open after their holds end, so
// that the next save of one of them (the pages a user goes back and forth
// between) only waits for it and releases it: making and closing a mutex
// are two more trips to the Wine server. An open mutex that nobody holds
// changes nothing for another program's saves.
constexpr int kKeptMutexes = 4;

struct KeptMutex {
    char name[64];                      // empty: the place is free
    HANDLE mutex;
    bool held;                          // a hold of this program has it now
};

KeptMutex keptMutexes[kKeptMutexes];
int nextKeptMutex;

KeptMutex *KeptMutexOf(HANDLE mutex)
{
    for (KeptMutex &kept : keptMutexes)
        if (kept.name[0] && kept.mutex == mutex)
            return &kept;
    return nullptr;
}

KeptMutex *FreeKeptMutexNamed(const char *name)
{
    for (KeptMutex &kept : keptMutexes)
        if (kept.name[0] && !kept.held && strcmp(kept.name, name) == 0)
            return &kept;
    return nullptr;
}

// Keeps a mutex just made, in place of one that no hold has now; a mutex
// that finds no such place is closed when its hold ends.
void KeepMutex(const char *name, HANDLE mutex)
{
    for (int tries = 0; tries < kKeptMutexes; ++tries) {
        KeptMutex &kept = keptMutexes[nextKeptMutex];
        nextKeptMutex = (nextKeptMutex + 1) % kKeptMutexes;
        if (kept.name[0] && kept.held)
            continue;
        if (kept.name[0])
            CloseHandle(kept.mutex);
        snprintf(kept.name, sizeof kept.name, "%s", name);
        kept.mutex = mutex;
        kept.held = true;
        return;
    }
}

bool WaitForHold(HANDLE mutex)
{
    DWORD waited = WaitForSingleObject(mutex, kHoldWaitMs);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return true;
    SetLastError(ERROR_SHARING_VIOLATION);
    return false;
}

} // namespace

// A mutex this call makes is made held; one that is there already, some
// other save's or one kept open, is waited for. A mutex that a program
// ended in the middle of a save leaves abandoned, and the next wait takes
// it all the same.
FileHandle Win32HoldFileForSaving(const char *path)
{
    char name[64];
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES || !HoldName(path, name))
        return nullptr;
    if (KeptMutex *kept = FreeKeptMutexNamed(name)) {
        if (!WaitForHold(kept->mutex))
            return nullptr;
        kept->held = true;
        return TaggedHold(kept->mutex);
    }
    SetLastError(0);
    HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
    if (!mutex)
        return nullptr;
    if (GetLastError() == ERROR_ALREADY_EXISTS && !WaitForHold(mutex)) {
        CloseHandle(mutex);
        SetLastError(ERROR_SHARING_VIOLATION);
        return nullptr;
    }
    KeepMutex(name, mutex);
    return TaggedHold(mutex);
}

bool Win32HoldNewFile(FileHandle)
{
    return true;
}

bool Win32HoldsFollowTheFile()
{
    return false;
}

// A new file takes the access list of its folder, which is what Windows
// gives a page saved anywhere; Wine refused to copy a Linux file's list to
// another (measured: "Access denied" for modes 0600 and 0644 alike), so the
// Windows build keeps the read-only refusal but not the Linux mode.
bool Win32CopyPermissions(FileHandle, FileHandle)
{
    return true;
}

bool Win32FileIsReadOnly(const char *path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

uint32_t Win32ReadOnlyFileError()
{
    return ERROR_FILE_READ_ONLY;
}

// Mixed so that calls close together in time still differ in every digit.
uint64_t Win32FreshNameNumber()
{
    static uint64_t calls;
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    uint64_t number = static_cast<uint64_t>(counter.QuadPart) ^ (static_cast<uint64_t>(now.dwHighDateTime) << 32) ^
                      now.dwLowDateTime ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 40) ^
                      reinterpret_cast<uintptr_t>(&calls) ^ ++calls * 0x9E3779B97F4A7C15ull;
    number ^= number >> 31;
    number *= 0xBF58476D1CE4E5B9ull;
    return number ^ (number >> 29);
}

bool Win32ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got)
{
    DWORD count = 0;
    BOOL read = ReadFile(ToWin32(file), buffer, static_cast<DWORD>(size), &count, nullptr);
    *got = read ? count : 0;
    return read;
}

bool Win32WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put)
{
    DWORD count = 0;
    BOOL written = WriteFile(ToWin32(file), buffer, static_cast<DWORD>(size), &count, nullptr);
    *put = written ? count : 0;
    // A write that took only part of the bytes ran out of room.
    if (written && count < size)
        SetLastError(ERROR_DISK_FULL);
    return written;
}

bool Win32SeekTo(FileHandle file, uint32_t offset)
{
    return SetFilePointer(ToWin32(file), static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset;
}

bool Win32EndFileHere(FileHandle file)
{
    // Works at the current file pointer, so any seek has to come first.
    return SetEndOfFile(ToWin32(file));
}

// A hold's mutex is released, and closed unless it is kept. The reason of
// an earlier failure stays.
void Win32CloseFile(FileHandle file)
{
    if (!file)
        return;
    DWORD error = GetLastError();
    if (IsHold(file)) {
        ReleaseMutex(MutexOf(file));
        if (KeptMutex *kept = KeptMutexOf(MutexOf(file)))
            kept->held = false;
        else
            CloseHandle(MutexOf(file));
    } else {
        CloseHandle(ToWin32(file));
    }
    SetLastError(error);
}

bool Win32FileExists(const char *path)
{
    // Directories have attributes too, so they count as existing.
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// The new file is closed by now (holds do not follow it here): the rename
// goes by its name.
bool Win32ReplaceFileAtomically(FileHandle, const char *source, const char *target)
{
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool Win32MoveToFreeName(FileHandle, const char *source, const char *target)
{
    return MoveFileExA(source, target, MOVEFILE_WRITE_THROUGH);
}

bool Win32DeleteFileAt(const char *path)
{
    return DeleteFileA(path);
}

uint32_t Win32LastFileError()
{
    return GetLastError();
}

// The system's message for the code, without the line end it comes with.
void Win32DescribeFileError(uint32_t code, char *text, size_t size)
{
    if (size == 0)
        return;
    text[0] = 0;
    if (code == ERROR_FILE_READ_ONLY) {
        snprintf(text, size, "%s", "the file is read-only");
        return;
    }
    DWORD length = code == 0 ? 0
                             : FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                              code, 0, text, static_cast<DWORD>(size), nullptr);
    if (length == 0 || length >= size)
        snprintf(text, size, code == 0 ? "no reason was given" : "system error %u", static_cast<unsigned>(code));
    length = static_cast<DWORD>(strnlen(text, size));
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        text[--length] = 0;
}
