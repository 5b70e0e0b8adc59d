// Editing with the pointer and the keys on the screen view. A press selects
// the lowest index under the pointer, as the stylus would take it; pressing
// the same pixel again takes the next one under it, and Tab and Shift+Tab go
// through the table. Dragging the selection moves it, dragging a handle
// resizes it, dragging where no hot spot lies (or with Ctrl held) adds one.
// While a drag goes on only the page model changes; its release is one edit.
// The arrow keys nudge by a pixel (Shift: ten), Ctrl with them moves the
// right or bottom edge, Delete deletes, Escape ends a drag without a change.
#pragma once

#include <windows.h>

#include <vector>

LRESULT OnScreenPress(int x, int y, WPARAM keys);
LRESULT OnScreenPointerMove(int x, int y, WPARAM keys);
LRESULT OnScreenRelease(int x, int y);
LRESULT OnScreenCaptureLost();
LRESULT OnScreenKey(int key);

// A drag on the screen goes on: the page model follows the pointer, not the
// document, until the release.
bool ScreenDragInProgress();

// The rectangle being drawn to add a hot spot, in screen pixels; false when
// no hot spot is being added.
bool AddingBand(RECT *band);

// The hot spots whose rectangles hold the screen pixel, lowest index first:
// the first of them takes the stylus.
std::vector<int> HotSpotsAt(int x, int y);
