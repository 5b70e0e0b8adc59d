// The stylus: the left mouse button's press, drag, hold and tap on the hot
// spots of the emulated screen. The page changes a tap starts are
// shell/page_change.h's.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr UINT_PTR kHoldTimerId = 1;
constexpr UINT kHoldMilliseconds = 800;

// The message handlers; coordinates are client coordinates as the message
// carries them (unsigned 16-bit).
LRESULT OnStylusPress(int x, int y);
LRESULT OnStylusDrag(WPARAM keys, int x, int y);
LRESULT OnStylusHold();
LRESULT OnStylusTap(int x, int y);

// The first hot spot of the page, in index order, that contains the point;
// -1 for none.
int16_t HotSpotAt(int x, int y);

// Where a tapped item would be started. The emulator starts nothing.
void LaunchItem(HWND owner, const char *path, int flags);
