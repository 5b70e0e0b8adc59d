// The real emulator program started from a window test, as a user or another
// program starts it: its path as Wine sees it, its window, and its end.
#pragma once

#include <windows.h>

#include <string>

// A build machine path (slashes, drive Z is the root) as Wine names it.
std::string WineNameOf(const std::string &buildPath);

// The emulator's exe as Wine sees it.
std::string EmulatorPath();

struct ProgramRun {
    PROCESS_INFORMATION info;
    bool started;
};

// Starts the emulator with the arguments after its quoted path.
ProgramRun StartEmulator(const std::string &arguments = "");

// The emulator's main window once it is there, or null after timeoutMs.
HWND WaitForEmulatorWindow(DWORD timeoutMs);

// The run's exit code, or -1 when it is still running after timeoutMs.
long WaitForExit(const ProgramRun &run, DWORD timeoutMs);

// Ends a run that is still going and closes its handles.
void FinishRun(ProgramRun &run);
