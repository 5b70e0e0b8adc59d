// The native calls behind a file's facts and the rename of an open file.
#include "platform/files_native.h"

#include <cstddef>
#include <cstring>

extern "C" NTSTATUS NTAPI NtQueryFullAttributesFile(POBJECT_ATTRIBUTES attributes,
                                                    PFILE_NETWORK_OPEN_INFORMATION facts);

// The system's own name for a code-page path, made as the A functions make
// theirs: the ANSI code page (the OEM one after SetFileApisToOEM), then the
// full path with the working folder for a relative one. The caller frees it
// with RtlFreeUnicodeString.
static bool NativeNameOf(const char *path, UNICODE_STRING *name)
{
    WCHAR wide[MAX_PATH];
    UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    if (!path || !path[0] || !MultiByteToWideChar(codePage, 0, path, -1, wide, MAX_PATH)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    if (!RtlDosPathNameToNtPathName_U(wide, name, nullptr, nullptr)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    return true;
}

static bool Succeeded(NTSTATUS status)
{
    if (status < 0)
        SetLastError(RtlNtStatusToDosError(status));
    return status >= 0;
}

bool NativeFileFacts(const char *path, FILE_NETWORK_OPEN_INFORMATION *facts)
{
    UNICODE_STRING name;
    if (!NativeNameOf(path, &name))
        return false;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    NTSTATUS status = NtQueryFullAttributesFile(&attributes, facts);
    RtlFreeUnicodeString(&name);
    return Succeeded(status);
}

bool RenameOpenFile(HANDLE file, const char *target, bool replace)
{
    UNICODE_STRING name;
    if (!NativeNameOf(target, &name))
        return false;
    ULONG size = static_cast<ULONG>(offsetof(FILE_RENAME_INFORMATION, FileName) + name.Length);
    auto *rename = static_cast<FILE_RENAME_INFORMATION *>(HeapAlloc(GetProcessHeap(), 0, size));
    if (!rename) {
        RtlFreeUnicodeString(&name);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    rename->ReplaceIfExists = replace;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = name.Length;
    memcpy(rename->FileName, name.Buffer, name.Length);
    RtlFreeUnicodeString(&name);
    IO_STATUS_BLOCK io;
    NTSTATUS status = NtSetInformationFile(file, &io, rename, size, FileRenameInformation);
    HeapFree(GetProcessHeap(), 0, rename);
    return Succeeded(status);
}
