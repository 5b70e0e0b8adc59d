// The Windows page tool's paths: Windows paths, stored as the full path
// GetFullPathName makes of them, and shown as they are stored.
#include "tools/pagetool/tool_paths.h"

#include <windows.h>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

bool StoredPathOf(const std::string &given, char *stored, std::string *why)
{
    if (given.empty()) {
        *why = "the path is empty";
        return false;
    }
    char full[kPathSize];
    DWORD length = GetFullPathNameA(given.c_str(), sizeof full, full, nullptr);
    if (length == 0) {
        *why = "it is not a path Windows can make a full path of";
        return false;
    }
    // The result names the buffer size it would need, its zero byte counted.
    if (length >= sizeof full) {
        *why = "its full path is " + std::to_string(length - 1) + " characters long, and a path field holds " +
               std::to_string(kPathSize - 1);
        return false;
    }
    CopyText(stored, kPathSize, full);
    return true;
}

std::string ShownPath(const char *stored)
{
    return std::string(stored, BoundedLength(stored, kPathSize));
}

std::string StoredText(const char *stored, size_t size)
{
    return std::string(stored, BoundedLength(stored, size));
}

// The command line came in the code page already (CodePageArguments).
bool StoredTextOfGiven(const std::string &, const std::string &given, std::string *stored, std::string *)
{
    *stored = given;
    return true;
}

DiskEntry DiskEntryAt(const char *stored)
{
    char path[kPathSize];
    CopyText(path, kPathSize, stored);
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return DiskMissing;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? DiskFolder : DiskFile;
}

bool MakeFolders(const char *stored, uint32_t *error)
{
    char path[kPathSize];
    size_t length = CopyText(path, kPathSize, stored);
    // From the first folder after the drive or the share on.
    for (size_t at = 3; at <= length; ++at) {
        if (at < length && path[at] != '\\')
            continue;
        char folder[kPathSize];
        CopyText(folder, at + 1, path);
        DWORD attributes = GetFileAttributesA(folder);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (!CreateDirectoryA(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            *error = GetLastError();
            return false;
        }
    }
    return true;
}
