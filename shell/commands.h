// The commands of the two popup menus and of the six emulator buttons.
#pragma once

#include <windows.h>

// Carries out command id (the low word of WM_COMMAND's first parameter).
// Returns 0; ids without a command do nothing.
LRESULT RunCommand(int id);
