// The native call behind a file's facts.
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
