// Starting and ending the real emulator from the window tests.
#include "tests/win/support/emulator_process.h"

// Runs the emulator as a separate process and follows it to its end. StartEmulator fills a
// ProgramRun that owns the process and thread handles, and WaitForExit only looks at them, so
// FinishRun is needed even after a normal exit.
std::string WineNameOf(const std::string &buildPath)
{
    std::string path = "Z:" + buildPath;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string EmulatorPath()
{
    return WineNameOf(PELMEMU_EXE);
}

ProgramRun StartEmulator(const std::string &arguments)
{
    ProgramRun run = {};
    std::string exe = EmulatorPath();
    std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup = {sizeof startup};
    run.started = CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &run.info) != FALSE;
    return run;
}

HWND WaitForEmulatorWindow(DWORD timeoutMs)
{
    // Only the sleeps are counted: a timeout of 50 looks at 0, 20 and 40 ms, and a timeout of 0
    // returns null without looking.
    for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
        if (HWND window = FindWindowA("PelmShellb", "PelmMenuII Emulator 1.17"))
            return window;
        Sleep(20);
    }
    return nullptr;
}

long WaitForExit(const ProgramRun &run, DWORD timeoutMs)
{
    if (!run.started || WaitForSingleObject(run.info.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(run.info.hProcess, &code);
    return static_cast<long>(code);
}

void FinishRun(ProgramRun &run)
{
    if (!run.started)
        return;
    if (WaitForSingleObject(run.info.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(run.info.hProcess, 99);
    CloseHandle(run.info.hThread);
    CloseHandle(run.info.hProcess);
    // Clearing the flag makes a second call return before it touches the closed handles.
    run.started = false;
}
