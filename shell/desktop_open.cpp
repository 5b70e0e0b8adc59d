// Opening the skin's files in the desktop's own programs, and telling the
// user when none took the file.
#include "shell/desktop_open.h"

#include <shellapi.h>

#include <cstdio>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "shell/modality.h"
#include "shell/page_change.h"

// Linux names run longer than Windows paths: the bridge's names and the
// command line have room for them.
constexpr size_t kUnixNameSize = kPathSize * 4;
constexpr size_t kCommandLineSize = kUnixNameSize * 2 + 256;

// Wine's number for the code page of Linux names (CP_UNIXCP in Wine's own
// headers, which mingw lacks): the exact inverse of how Wine hands a command
// line to a Linux program.
constexpr UINT kUnixCodePage = 65010;

struct DesktopOpen {
    bool followed;                      // false when the slot is free
    char path[kPathSize];               // as the page names it
    char resultFile[kPathSize];         // where the opener leaves its exit code
};

static DesktopOpen desktopOpens[kMaxDesktopOpens];

enum class OpenOutcome { Pending, Opened, NotOpened, Lost };

// xdg-open's exit code says whether a program took the file: 0, or 3 and 4
// when none did, 127 when the desktop has no xdg-open at all. The file and
// the result file come to the shell as arguments, never inside its script,
// so that no name can change what it runs; the code is written only while
// the emulator still waits for it, which its result file shows.
static const WCHAR kOpenerScript[] =
    L"xdg-open \"$1\"; status=$?; [ -f \"$2\" ] && echo $status > \"$2\"";

static bool RunningUnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The path as Linux names it, in Linux's code page; false outside Wine, or
// when the path has no Linux name or a longer one than fits.
static bool UnixBytesOf(const char *path, char *name, size_t size)
{
    typedef char *(CDECL * UnixFileName)(const WCHAR *);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void *>(kernel ? GetProcAddress(kernel, "wine_get_unix_file_name") : nullptr));
    WCHAR wide[kPathSize];
    if (!unixFileName || !MultiByteToWideChar(CP_ACP, 0, path, -1, wide, kPathSize))
        return false;
    char *unix = unixFileName(wide);
    if (!unix)
        return false;
    bool fits = TextFits(unix, size);
    if (fits)
        CopyText(name, size, unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return fits;
}

static bool UnixNameOf(const char *path, WCHAR *name, int size)
{
    char bytes[kUnixNameSize];
    return UnixBytesOf(path, bytes, sizeof bytes) &&
           MultiByteToWideChar(kUnixCodePage, 0, bytes, -1, name, size) > 0;
}

// Under Wine the console is a Linux terminal: the file is named as Linux
// names it.
static void ConsoleNameOf(const char *path, char *name, size_t size)
{
    if (!UnixBytesOf(path, name, size))
        CopyText(name, size, path);
}

// The message box names the file as the user finds it on the desktop: its
// Linux name under Wine, where a letter outside the Windows code page shows
// as a question mark.
static void ShownNameOf(const char *path, char *name, size_t size)
{
    WCHAR wide[kUnixNameSize];
    if (!UnixNameOf(path, wide, kUnixNameSize) ||
        !WideCharToMultiByte(CP_ACP, 0, wide, -1, name, static_cast<int>(size), nullptr, nullptr))
        CopyText(name, size, path);
}

static void SayNothingOpens(const char *path)
{
    char name[kUnixNameSize];
    ConsoleNameOf(path, name, sizeof name);
    fprintf(stderr, "pelmemu: no program on this desktop opens %s\n", name);
    fflush(stderr);
    ShownNameOf(path, name, sizeof name);
    char text[kUnixNameSize + 256];
    snprintf(text, sizeof text,
             "No program on this desktop opens this file:\n\n%s\n\n"
             "Choose a program for this kind of file (in the file manager, \"Open With\"), then press Open again.",
             name);
    tellUser(text);
}

static bool PutCharacters(WCHAR character, size_t count, WCHAR *line, size_t size, size_t *length)
{
    if (*length + count >= size)
        return false;
    for (size_t i = 0; i < count; ++i)
        line[(*length)++] = character;
    line[*length] = 0;
    return true;
}

// Wine splits a Linux program's command line by the Windows rules: in a
// quoted argument, backslashes before a quote are doubled and the quote is
// escaped. False when the line is full.
static bool AppendArgument(const WCHAR *argument, WCHAR *line, size_t size, size_t *length)
{
    bool fits = (*length == 0 || PutCharacters(L' ', 1, line, size, length)) &&
                PutCharacters(L'"', 1, line, size, length);
    size_t slashes = 0;
    for (const WCHAR *c = argument; fits && *c; ++c) {
        if (*c == L'\\') {
            ++slashes;
            continue;
        }
        fits = PutCharacters(L'\\', *c == L'"' ? slashes * 2 + 1 : slashes, line, size, length) &&
               PutCharacters(*c, 1, line, size, length);
        slashes = 0;
    }
    return fits && PutCharacters(L'\\', slashes * 2, line, size, length) &&
           PutCharacters(L'"', 1, line, size, length);
}

// Under Wine a Linux program starts with no process handle to wait on, so
// the opener reports through its result file; an empty resultFile asks for
// no report.
static bool StartOpener(const WCHAR *file, const WCHAR *resultFile)
{
    static WCHAR commandLine[kCommandLineSize];
    size_t length = 0;
    commandLine[0] = 0;
    const WCHAR *arguments[] = {L"/bin/sh", L"-c", kOpenerScript, L"sh", file, resultFile};
    for (const WCHAR *argument : arguments)
        if (!AppendArgument(argument, commandLine, kCommandLineSize, &length))
            return false;
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    return true;
}

static DesktopOpen *FreeSlot()
{
    for (DesktopOpen &open : desktopOpens)
        if (!open.followed)
            return &open;
    return nullptr;
}

// A result file made new in the temporary folder, so that no other
// emulator's opener writes into it.
static bool MakeResultFile(char *resultFile, WCHAR *unixName, int size)
{
    char folder[kPathSize];
    DWORD length = GetTempPathA(kPathSize, folder);
    if (length == 0 || length >= kPathSize || !GetTempFileNameA(folder, "pmo", 0, resultFile))
        return false;
    if (UnixNameOf(resultFile, unixName, size))
        return true;
    DeleteFileA(resultFile);
    return false;
}

// Wine's own file associations would send a text file to Wine's editor, and
// its bridge to the desktop (winebrowser) says nothing of xdg-open's
// failure: xdg-open is asked itself.
static void OpenThroughWine(const char *path)
{
    WCHAR file[kUnixNameSize];
    if (!UnixNameOf(path, file, kUnixNameSize)) {
        SayNothingOpens(path);
        return;
    }
    WCHAR resultName[kUnixNameSize] = L"";
    DesktopOpen *slot = FreeSlot();
    if (slot && !MakeResultFile(slot->resultFile, resultName, kUnixNameSize))
        slot = nullptr;
    if (!StartOpener(file, resultName)) {
        if (slot)
            DeleteFileA(slot->resultFile);
        SayNothingOpens(path);
        return;
    }
    if (slot) {
        slot->followed = true;
        CopyText(slot->path, kPathSize, path);
    }
}

void OpenThroughShell(HWND owner, const char *path)
{
    INT_PTR result = reinterpret_cast<INT_PTR>(ShellExecuteA(owner, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32)
        SayNothingOpens(path);
}

void OpenOnDesktop(HWND owner, const char *path)
{
    if (!path || !path[0])
        return;
    if (RunningUnderWine())
        OpenThroughWine(path);
    else
        OpenThroughShell(owner, path);
}

DWORD DesktopOpenWaitLimit()
{
    for (const DesktopOpen &open : desktopOpens)
        if (open.followed)
            return kDesktopOpenPollMs;
    return INFINITE;
}

// The opener writes its code with one line; until the line is whole, it is
// still at work.
static OpenOutcome OutcomeOf(const DesktopOpen &open)
{
    HANDLE file = CreateFileA(open.resultFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? OpenOutcome::Lost : OpenOutcome::Pending;
    char code[16] = "";
    DWORD got = 0;
    BOOL read = ReadFile(file, code, sizeof code - 1, &got, nullptr);
    CloseHandle(file);
    if (!read || got == 0 || code[got - 1] != '\n')
        return OpenOutcome::Pending;
    return got == 2 && code[0] == '0' ? OpenOutcome::Opened : OpenOutcome::NotOpened;
}

static void EndFollowing(DesktopOpen &open)
{
    DeleteFileA(open.resultFile);
    open.followed = false;
}

void ServiceDesktopOpens()
{
    for (DesktopOpen &open : desktopOpens) {
        if (!open.followed)
            continue;
        OpenOutcome outcome = OutcomeOf(open);
        if (outcome == OpenOutcome::Pending)
            continue;
        char path[kPathSize];
        CopyText(path, kPathSize, open.path);
        EndFollowing(open);
        if (outcome != OpenOutcome::NotOpened)
            continue;
        SayNothingOpens(path);
        if (!MainWindowAlive())
            return;
    }
}

void ForgetDesktopOpens()
{
    for (DesktopOpen &open : desktopOpens)
        if (open.followed)
            EndFollowing(open);
}
