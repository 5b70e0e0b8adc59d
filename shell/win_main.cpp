// Entry point of the emulator.
#include <windows.h>

#include <string>

#include "platform/code_page_names.h"
#include "shell/start_up.h"

// The command line is read wide, so that a page outside the code page is
// named by its short form both here and in a running emulator it is handed to.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    std::string commandLine, why;
    if (!CodePageCommandTail(&commandLine, &why)) {
        TellNameProblem("pelmemu", "Page file", why, true);
        return 1;
    }
    return RunEmulator(instance, commandLine.c_str());
}
