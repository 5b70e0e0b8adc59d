// The skin editor's program: the run, with the command line's file.
#include <windows.h>

#include <string>

#include "platform/code_page_names.h"
#include "tools/skinedit/editor_window.h"

// The command line is read wide: a file outside the code page is opened by
// its short form.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    std::string commandLine, why;
    if (!CodePageCommandTail(&commandLine, &why, L"--new")) {
        TellNameProblem("skinedit", "Skin editor", why, true);
        return 1;
    }
    return RunSkinEditor(instance, commandLine.c_str());
}
