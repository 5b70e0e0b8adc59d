// The commands of the two popup menus and of the six emulator buttons.
#pragma once

#include <windows.h>

// Carries out command id (the low word of WM_COMMAND's first parameter).
// Returns 0; ids without a command do nothing.
LRESULT RunCommand(int id);

// The hand-over of the two "Open" buttons (shell/desktop_open.h). A test puts
// a recorder here, so that nothing is started.
extern void (*openWithShell)(HWND owner, const char *path);
