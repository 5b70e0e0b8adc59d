// Two file operations through the system's native calls, which answer what
// the Win32 calls answer with fewer trips to the Wine server: a file's
// facts read by its name without opening it, and the rename of a file
// through a handle the program already holds. Win32 only.
#pragma once

#include <windows.h>
#include <winternl.h>

// The facts the file system keeps about the file at path (code-page name,
// resolved as the A functions resolve it): times, size and attributes.
// False when there is no such name or it cannot be looked at. Wine reads
// them from the file system itself, where opening the file takes three
// requests to its server.
bool NativeFileFacts(const char *path, FILE_NETWORK_OPEN_INFORMATION *facts);

// Gives the file open as file (opened with DELETE access) the name target in
// one step, replacing a file there when replace is set; the handle stays
// open on the file under its new name. The checks and failures are those of
// MoveFileExA, which makes the same native call after opening the file once
// more: a target that another handle holds open, or (without replace) any
// target there, is refused, with the Win32 code for why as the last error.
bool RenameOpenFile(HANDLE file, const char *target, bool replace);
