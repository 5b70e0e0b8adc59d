// The PIM and directory popup: a child of the main window, hidden until a
// hot spot, a directory item or the options menu shows it.
#pragma once

#include <windows.h>

extern HWND popupWindow;                // made hidden at start-up, lives as long as the main window

LRESULT CALLBACK PimPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the popup and paints it at once; its content is the same whoever asks.
void ShowPimPopup();

// The popup's title and the skin's popup rectangle that its right edge comes
// from, taken once when the popup is made; a tool with no popup window takes
// them where start-up makes it.
void TakePopupTitle();

// The popup's client area of the given size, its close button in its normal
// look included, composed into dc from the skin surface as the popup and its
// button paint themselves.
void ComposePopup(HDC dc, const RECT &client);
