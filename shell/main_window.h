// The main window: the emulated screen on the left, the designer's info
// sheet and the emulator buttons on the right.
#pragma once

#include <windows.h>

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct EmulatorButton {
    const char *caption;
    int id;
    int x, y, width, height;
};

// The six emulator buttons, in the order they are created.
extern const EmulatorButton kEmulatorButtons[6];
