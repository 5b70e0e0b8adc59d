// The skin editor's program: the run, with the command line's file.
#include <windows.h>

#include "tools/skinedit/editor_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return RunSkinEditor(instance, commandLine);
}
