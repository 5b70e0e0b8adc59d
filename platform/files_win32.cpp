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

void Win32CloseFile(FileHandle file)
{
    if (file)
        CloseHandle(ToWin32(file));
}

bool Win32FileExists(const char *path)
{
    // Directories have attributes too, so they count as existing.
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool Win32ReplaceFileAtomically(const char *source, const char *target)
{
    // Without MOVEFILE_REPLACE_EXISTING the move would fail whenever target is already there.
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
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
    // System messages may hold inserts such as %1; no arguments are passed for them, so they must
    // be left unexpanded.
    DWORD length = code == 0 ? 0
                             : FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                              code, 0, text, static_cast<DWORD>(size), nullptr);
    // Covers code 0 and codes for which the system has no message or one too long for text.
    if (length == 0 || length >= size)
        snprintf(text, size, code == 0 ? "no reason was given" : "system error %u", static_cast<unsigned>(code));
    length = static_cast<DWORD>(strnlen(text, size));
    // A message ending in ".\r\n" loses two characters and keeps its full stop.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        text[--length] = 0;
}
