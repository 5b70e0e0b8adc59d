// File operations over Win32 file handles.
#include "platform/files_win32.h"

#include <windows.h>
#include <aclapi.h>

#include <cstdio>
#include <cstring>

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
    return FromWin32(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Sharing deletes lets the file be put in its target's place while it is
// still open, so that its hold is kept across the replace.
FileHandle Win32CreateNewFile(const char *path)
{
    return FromWin32(CreateFileA(path, GENERIC_READ | GENERIC_WRITE | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

namespace {

// How long a save waits for another program's save of the same file.
constexpr DWORD kHoldWaitMs = 10000;
constexpr DWORD kHoldPollMs = 2;

// The hold is a lock on one byte far past any page's end: a lock on the
// bytes themselves would stop the reads of others, which Windows enforces.
bool LockHoldByte(HANDLE handle)
{
    OVERLAPPED at = {};
    at.OffsetHigh = 0x7FFFFFF0;
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

HANDLE OpenForHolding(const char *path, DWORD access)
{
    return CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether the locked handle is still the file that path names: a save that
// held the old file may have put a new one in its place meanwhile.
bool StillNamedBy(HANDLE held, const char *path)
{
    HANDLE named = OpenForHolding(path, FILE_READ_ATTRIBUTES);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION a, b;
    bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named, &b) &&
                a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

} // namespace

FileHandle Win32HoldFileForSaving(const char *path)
{
    for (DWORD waited = 0; waited <= kHoldWaitMs;) {
        HANDLE handle = OpenForHolding(path, GENERIC_READ);
        if (handle == INVALID_HANDLE_VALUE)
            return nullptr;
        while (!LockHoldByte(handle)) {
            DWORD error = GetLastError();
            if (error != ERROR_LOCK_VIOLATION || waited > kHoldWaitMs) {
                CloseHandle(handle);
                SetLastError(error == ERROR_LOCK_VIOLATION ? ERROR_SHARING_VIOLATION : error);
                return nullptr;
            }
            Sleep(kHoldPollMs);
            waited += kHoldPollMs;
        }
        if (StillNamedBy(handle, path))
            return FromWin32(handle);
        CloseHandle(handle);
    }
    SetLastError(ERROR_SHARING_VIOLATION);
    return nullptr;
}

bool Win32HoldNewFile(FileHandle file)
{
    return LockHoldByte(ToWin32(file));
}

// The access list is what Windows keeps of a file's permissions; Wine keeps
// a Linux file's mode as one and gives the new file that mode from it.
bool Win32CopyPermissions(FileHandle from, FileHandle to)
{
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD got = GetSecurityInfo(ToWin32(from), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &access,
                                nullptr, &descriptor);
    if (got != ERROR_SUCCESS) {
        SetLastError(got);
        return false;
    }
    DWORD set = SetSecurityInfo(ToWin32(to), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, access,
                                nullptr);
    LocalFree(descriptor);
    SetLastError(set);
    return set == ERROR_SUCCESS;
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
    return SetEndOfFile(ToWin32(file));
}

void Win32CloseFile(FileHandle file)
{
    if (file)
        CloseHandle(ToWin32(file));
}

bool Win32FileExists(const char *path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool Win32ReplaceFileAtomically(const char *source, const char *target)
{
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool Win32MoveToFreeName(const char *source, const char *target)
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
