// Editing with the pointer and the keys on the screen view. A press selects
// the lowest index under the pointer, as the stylus would take it, unless
// the selection lies there: then the selection is what the press takes and
// a drag moves (so that a copy made on top of its original moves, not the
// original). A click on the same pixel again takes the next one under it,
// and Tab and Shift+Tab go through the table. Shift+click adds a hot spot to
// the selection or takes it out, and a Shift+drag where no hot spot lies
// draws a band that selects those wholly inside it. Dragging the selection
// moves all of it, dragging a handle resizes the first selected, dragging
// where no hot spot lies (or with Ctrl held) adds one. While the overlay is
// picked (in the Bitmap menu or on the panel's Overlays tab), the shown
// page's overlay is dragged and resized on the screen the same way.
//
// Edges and centres snap to those of the other hot spots, the screen and the
// overlay, within a few pixels, with a guide along each line they meet; Alt
// held drags freely. While a drag goes on only the page model changes; its
// release is one edit. The arrow keys nudge the selection by a pixel (Shift:
// ten), Ctrl with them moves the right or bottom edges, Delete deletes the
// selection, Escape ends a drag without a change.
#pragma once

#include <windows.h>

#include <vector>

#include "tools/skinedit/layout_aids.h"

LRESULT OnScreenPress(int x, int y, WPARAM keys);
LRESULT OnScreenPointerMove(int x, int y, WPARAM keys);
LRESULT OnScreenRelease(int x, int y);
LRESULT OnScreenCaptureLost();
LRESULT OnScreenKey(int key);

// Alt pressed or let go: during a drag it turns the snapping off or on at
// once, and never opens the menu bar. False when the key is not the
// pointer's to take.
bool OnScreenAltKey(bool down);

// A drag on the screen goes on: the page model follows the pointer, not the
// document, until the release.
bool ScreenDragInProgress();

// The rectangle being drawn (a hot spot added, a band that selects, the area
// to fill), in screen pixels; false when none is.
bool AddingBand(RECT *band);

// The guides of the drag step shown last.
const std::vector<SnapGuide> &DragGuides();

// The next drag on the screen draws the area that Fill cuts into items.
void ArmFillDrag();
bool FillDragArmed();

// The overlay of the shown page while it is picked, as the page model has
// it (a drag moves it there); false when it is not picked or is empty.
bool PickedOverlayOnScreen(RECT *rect);

// The hot spots whose rectangles hold the screen pixel, lowest index first:
// the first of them takes the stylus.
std::vector<int> HotSpotsAt(int x, int y);
