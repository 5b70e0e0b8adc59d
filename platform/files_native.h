// A file's facts read by its name through the system's native call, which
// answers what opening the file and asking its handle answer, with fewer
// trips to the Wine server. Win32 only.
#pragma once

#include <windows.h>
#include <winternl.h>

// The facts the file system keeps about the file at path (code-page name,
// resolved as the A functions resolve it): times, size and attributes.
// False when there is no such name or it cannot be looked at. Wine reads
// them from the file system itself, where opening the file takes three
// requests to its server.
bool NativeFileFacts(const char *path, FILE_NETWORK_OPEN_INFORMATION *facts);
