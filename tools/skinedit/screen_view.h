// The editor's view of the emulated screen: the screen picture copied at the
// zoom (1x to 4x, nearest neighbour, so that single pixels can be placed),
// with the selection's frames and its first one's handles over it, the
// shown page's overlay framed with handles while it is picked, the
// guides of a snapped drag, and while the finder is open, its proposals
// dashed. Only what changed
// is copied: the picture is composed when the page model changed, and the
// pixels that differ from the picture before are the ones repainted, so that
// a drag repaints as fast as the pointer moves.
#pragma once

#include <windows.h>

extern const char kScreenViewClass[];

void RegisterScreenView(HINSTANCE instance);

// The page model or the selection changed: the picture is composed anew at
// the next paint.
void ScreenChanged();

// The page model changed under a drag within the area given (screen pixels:
// where the dragged hot spots showed before the move and show after it):
// the picture is composed there, and the pixels that changed, with the marks (frames, handles,
// guides) that came or went, are drawn at once into the window rather than
// through a paint cycle. The moves of the pointer come together by
// themselves: the system keeps at most one waiting, the latest, so each one
// taken is drawn.
void ScreenChangedByDrag(const RECT &area);

// The marks over the picture changed where the selection does not show it
// (the finder's proposals came, went or were chosen).
void ScreenMarksChanged();

// The colours of the finder's dashed proposals, and of those chosen in its list.
constexpr COLORREF kProposalColour = RGB(255, 160, 0);
constexpr COLORREF kChosenProposalColour = RGB(255, 255, 0);

// The zoom changed: the view's scrolling and all its pixels.
void ScreenZoomChanged();

// The view's size at the zoom, without its scroll bars.
SIZE ScreenViewContentSize();

// A point of the view's client area as a screen pixel, and back.
POINT ViewToScreen(int x, int y);
POINT ScreenToView(int x, int y);

// The screen rectangle as it lies in the view.
RECT ScreenRectToView(const RECT &rect);

// The colour of the guides a snapped drag shows.
constexpr COLORREF kGuideColour = RGB(255, 0, 128);

// The rectangles of the eight handles of the selection, in view points.
constexpr int kHandleCount = 8;
constexpr int kHandleSize = 7;
void SelectionHandles(const RECT &screenRect, RECT *handles);
