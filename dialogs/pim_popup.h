// The PIM and directory popup: a child of the main window, hidden until a
// hot spot, a directory item or the options menu shows it.
#pragma once

#include <windows.h>

LRESULT CALLBACK PimPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
