// The skin editor's program: the run, with the command line's file, or the
// run without a window that prints the shapes a skin bitmap shows.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/code_page_names.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/find_command.h"

// A window program started from a console on Windows has no output of its
// own; it writes to that console. Under Wine, and with its output sent to a
// file or a pipe, it has one already.
static void TakeParentConsole()
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out && out != INVALID_HANDLE_VALUE)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

// The command line is read wide: a file outside the code page is opened by
// its short form.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    std::vector<std::string> arguments;
    std::string commandLine, why;
    if (CodePageArguments(&arguments, &why) && IsFindCommand(arguments)) {
        TakeParentConsole();
        return RunFindCommand(arguments, stdout, stderr);
    }
    if (IsFindCommand(arguments) || !CodePageCommandTail(&commandLine, &why, L"--new")) {
        TellNameProblem("skinedit", "Skin editor", why, !IsFindCommand(arguments));
        return 1;
    }
    return RunSkinEditor(instance, commandLine.c_str());
}
