// Opening the skin's files in the desktop's own programs.
#include "shell/desktop_open.h"

#include <shellapi.h>

#include <cstdio>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

struct DesktopOpen {
    HANDLE process;                     // null when the slot is free
    char path[kPathSize];
};

static DesktopOpen desktopOpens[kMaxDesktopOpens];

static bool RunningUnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Under Wine the console is a Linux terminal: the file is named as Linux
// names it.
static void ConsoleNameOf(const char *path, char *name, size_t size)
{
    CopyText(name, size, path);
    typedef char *(CDECL * UnixFileName)(const WCHAR *);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void *>(kernel ? GetProcAddress(kernel, "wine_get_unix_file_name") : nullptr));
    WCHAR wide[kPathSize];
    if (!unixFileName || !MultiByteToWideChar(CP_ACP, 0, path, -1, wide, kPathSize))
        return;
    if (char *unix = unixFileName(wide)) {
        CopyText(name, size, unix);
        HeapFree(GetProcessHeap(), 0, unix);
    }
}

static void SayNothingOpens(const char *path)
{
    char name[kPathSize * 2];
    ConsoleNameOf(path, name, sizeof name);
    fprintf(stderr, "pelmemu: no program on this desktop opens %s\n", name);
    fflush(stderr);
}

static void Follow(HANDLE process, const char *path)
{
    for (DesktopOpen &open : desktopOpens) {
        if (!open.process) {
            open.process = process;
            CopyText(open.path, kPathSize, path);
            return;
        }
    }
    CloseHandle(process);
}

// Wine's file associations would send a text file to Wine's own editor;
// winebrowser hands any file to xdg-open, which knows the user's programs.
// Its exit code tells whether one took the file.
static void OpenThroughWine(const char *path)
{
    char commandLine[kPathSize + 32];
    snprintf(commandLine, sizeof commandLine, "winebrowser.exe \"%s\"", path);
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        SayNothingOpens(path);
        return;
    }
    CloseHandle(process.hThread);
    Follow(process.hProcess, path);
}

void OpenOnDesktop(HWND owner, const char *path)
{
    if (!path || !path[0])
        return;
    if (RunningUnderWine()) {
        OpenThroughWine(path);
        return;
    }
    INT_PTR result = reinterpret_cast<INT_PTR>(ShellExecuteA(owner, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32)
        SayNothingOpens(path);
}

int DesktopOpenHandles(HANDLE *handles, int capacity)
{
    int count = 0;
    for (const DesktopOpen &open : desktopOpens)
        if (open.process && count < capacity)
            handles[count++] = open.process;
    return count;
}

void ServiceDesktopOpens()
{
    for (DesktopOpen &open : desktopOpens) {
        if (!open.process || WaitForSingleObject(open.process, 0) != WAIT_OBJECT_0)
            continue;
        DWORD exitCode = 0;
        if (!GetExitCodeProcess(open.process, &exitCode) || exitCode != 0)
            SayNothingOpens(open.path);
        CloseHandle(open.process);
        open.process = nullptr;
    }
}
