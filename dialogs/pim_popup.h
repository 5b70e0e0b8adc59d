// The PIM and directory popup: a child of the main window, hidden until a
// hot spot, a directory item or the options menu shows it.
#pragma once

#include <windows.h>

extern HWND popupWindow;                // made hidden at start-up, lives as long as the main window

LRESULT CALLBACK PimPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the popup and paints it at once; its content is the same whoever asks.
void ShowPimPopup();
