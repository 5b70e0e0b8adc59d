// The pointer and the keys on the screen view.
#include "tools/skinedit/screen_pointer.h"

#include "pages/page_model.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

namespace {

// Turns presses, moves, releases and keys on the screen view into selections and single edits. A
// drag starts in OnScreenPress, runs through FollowPointer and ends in OnScreenRelease or, when
// the capture is lost, in CancelDrag. While it runs, a moved or resized hot spot changes only in
// the page model, menuPage; the document's line is edited once, at the release, and a cancelled
// move or resize fills the model again. Arrow keys skip the trial stage and edit the line at once.
// The drag's state is one file-wide record, whose kind tells whether a drag is on.
enum DragKind {
    DragNone,
    DragSelect,                         // pressed on the selection; it moves once the pointer does
    DragMove,
    DragResize,
    DragAdd,
};

struct ScreenDrag {
    DragKind kind;
    int handle;                         // a resize's handle, clockwise from the top-left
    POINT start;                        // the screen pixel pressed
    RECT startRect;                     // the selection's rectangle at the press
    RECT band;                          // a hot spot being added
    bool ending;                        // the release lets the capture go
};

ScreenDrag drag;
POINT lastPress = {-1000, -1000};

constexpr int kFieldLow = -99;
constexpr int kFieldHigh = 999;

bool Contains(const HotSpot &spot, int x, int y)
{
    return x >= spot.left && x < spot.right && y >= spot.top && y < spot.bottom;
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

RECT RectOf(int index)
{
    const HotSpot &spot = menuPage->slots[index];
    return RECT{spot.left, spot.top, spot.right, spot.bottom};
}

void SetModelRect(int index, const RECT &rect)
{
    HotSpot &spot = menuPage->slots[index];
    spot.left = rect.left;
    spot.top = rect.top;
    spot.right = rect.right;
    spot.bottom = rect.bottom;
}

// The index must be good for both the page model and the document's lines, since callers read
// either.
bool HasSelection()
{
    return editor.selected >= 0 && editor.selected < hotSpotCount
        && editor.selected < editor.document.layout.hotSpotCount;
}

// A rectangle that lay on the screen stays on it; one that did not only
// stays within what its fields can hold.
RECT Moved(const RECT &start, int dx, int dy)
{
    int width = start.right - start.left, height = start.bottom - start.top;
    bool onScreen = start.left >= 0 && start.top >= 0 && start.right <= kScreenWidth && start.bottom <= kScreenHeight;
    int left = start.left + dx, top = start.top + dy;
    if (onScreen) {
        left = Clamp(left, 0, kScreenWidth - width);
        top = Clamp(top, 0, kScreenHeight - height);
    }
    // The size is kept by limiting the left and top edges: a rectangle 50 wide and off the screen
    // stops at left 999 - 50 = 949, with its right edge at 999.
    left = Clamp(left, kFieldLow, kFieldHigh - width);
    top = Clamp(top, kFieldLow, kFieldHigh - height);
    return RECT{left, top, left + width, top + height};
}

// Handles 0, 6, 7 hold the left edge; 2, 3, 4 the right; 0, 1, 2 the top;
// 4, 5, 6 the bottom. An edge stops a pixel short of the one across.
RECT Resized(const RECT &start, int handle, int dx, int dy)
{
    // Each edge is limited against the start rectangle: with left 10 and right 40, handle 3
    // dragged by -50 gives Clamp(-10, 11, 999), so right is 11 and the width 1.
    RECT r = start;
    if (handle == 0 || handle == 6 || handle == 7)
        r.left = Clamp(start.left + dx, kFieldLow, start.right - 1);
    if (handle >= 2 && handle <= 4)
        r.right = Clamp(start.right + dx, start.left + 1, kFieldHigh);
    if (handle <= 2)
        r.top = Clamp(start.top + dy, kFieldLow, start.bottom - 1);
    if (handle >= 4 && handle <= 6)
        r.bottom = Clamp(start.bottom + dy, start.top + 1, kFieldHigh);
    return r;
}

// Here x and y are the view's own coordinates, not screen pixels as in HotSpotsAt. Where handles
// overlap, the lowest number wins.
int HandleAt(int x, int y)
{
    if (!HasSelection())
        return -1;
    RECT handles[kHandleCount];
    SelectionHandles(RectOf(editor.selected), handles);
    POINT point = {x, y};
    for (int i = 0; i < kHandleCount; ++i)
        if (PtInRect(&handles[i], point))
            return i;
    return -1;
}

// The same pixel pressed again goes on to the next hot spot under it.
int ChooseUnder(const std::vector<int> &under, POINT pixel)
{
    // With 2, 5 and 7 under the pixel and 5 selected, a second press gives 7 and the next one 2. A
    // new pixel, or a selection not among them, gives the first. The list must not be empty.
    bool again = pixel.x == lastPress.x && pixel.y == lastPress.y;
    for (size_t i = 0; again && i < under.size(); ++i)
        if (under[i] == editor.selected)
            return under[(i + 1) % under.size()];
    return under.front();
}

void BeginDrag(DragKind kind, POINT pixel, int handle)
{
    drag = ScreenDrag{kind, handle, pixel, RECT{0, 0, 0, 0}, RECT{pixel.x, pixel.y, pixel.x, pixel.y}, false};
    // startRect is taken from the selection, so a press that selects must do so before calling
    // this.
    if (HasSelection())
        drag.startRect = RectOf(editor.selected);
    SetCapture(screenView);
}

// Works for a drag in any direction, and the 1 makes the far pixel part of the band: (5, 5) to (3,
// 9) gives 3, 5, 6, 10.
RECT BandBetween(POINT a, POINT b)
{
    return RECT{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, (a.x > b.x ? a.x : b.x) + 1, (a.y > b.y ? a.y : b.y) + 1};
}

// The rows a drag step draws again: those of the selection before and after.
RECT RowsAround(const RECT &before)
{
    RECT rows = DrawnRowsOf(menuPage->slots[editor.selected]);
    HotSpot was = menuPage->slots[editor.selected];
    was.left = before.left, was.top = before.top, was.right = before.right, was.bottom = before.bottom;
    RECT old = DrawnRowsOf(was);
    UnionRect(&rows, &rows, &old);
    return rows;
}

void FollowPointer(POINT pixel)
{
    // Offsets are measured from the press and applied to startRect, not to the last step, so a
    // rectangle held at a limit follows the pointer back without drift.
    int dx = pixel.x - drag.start.x, dy = pixel.y - drag.start.y;
    RECT before = HasSelection() ? RectOf(editor.selected) : RECT{0, 0, 0, 0};
    switch (drag.kind) {
    case DragSelect:
        if (dx == 0 && dy == 0)
            return;
        drag.kind = DragMove;
        [[fallthrough]];
    case DragMove: SetModelRect(editor.selected, Moved(drag.startRect, dx, dy)); break;
    case DragResize: SetModelRect(editor.selected, Resized(drag.startRect, drag.handle, dx, dy)); break;
    case DragAdd:
        drag.band = BandBetween(drag.start, POINT{Clamp(pixel.x, 0, kScreenWidth - 1), Clamp(pixel.y, 0, kScreenHeight - 1)});
        ScreenChangedByDrag(RECT{0, 0, 0, 0});
        return;
    default: return;
    }
    ScreenChangedByDrag(RowsAround(before));
}

void FinishMoveOrResize()
{
    RECT now = RectOf(editor.selected);
    // Back at the start, the model already agrees with the document and no edit is made.
    if (EqualRect(&now, &drag.startRect))
        return;
    HotSpotLine line = editor.document.layout.lines[editor.selected];
    line.left = now.left, line.top = now.top, line.right = now.right, line.bottom = now.bottom;
    const char *what = drag.kind == DragMove ? "Moved" : "Resized";
    if (!TakeEditOutcome(EditHotSpotLine(editor.document, editor.selected, line),
                         std::string(what) + " hot spot " + std::to_string(editor.selected) + ".")) {
        FillPageModel();
        ScreenChanged();
    }
}

void FinishAdd()
{
    RECT band = drag.band;
    // The drag ends before the redraw, so AddingBand no longer reports the band.
    drag.kind = DragNone;
    ScreenChanged();
    // A press without movement gives a band of 1 by 1, so a plain click adds nothing.
    if (band.right - band.left < 2 || band.bottom - band.top < 2)
        return;
    int at = editor.document.layout.hotSpotCount;
    HotSpotLine line = NewItemLine(band.left, band.top, band.right, band.bottom);
    if (TakeEditOutcome(AddHotSpotLine(editor.document, at, line), "Added hot spot " + std::to_string(at) + "."))
        SelectHotSpot(at);
}

void CancelDrag()
{
    bool changedModel = drag.kind == DragMove || drag.kind == DragResize;
    drag.kind = DragNone;
    if (changedModel)
        FillPageModel();
    ScreenChanged();
}

void Nudge(int dx, int dy, bool edge)
{
    if (!HasSelection())
        return;
    HotSpotLine line = editor.document.layout.lines[editor.selected];
    RECT start = {line.left, line.top, line.right, line.bottom};
    // Handle 4 is the bottom right corner, so Ctrl with an arrow moves the right or bottom edge.
    RECT r = edge ? Resized(start, 4, dx, dy) : Moved(start, dx, dy);
    line.left = r.left, line.top = r.top, line.right = r.right, line.bottom = r.bottom;
    TakeEditOutcome(EditHotSpotLine(editor.document, editor.selected, line),
                    std::string(edge ? "Resized" : "Moved") + " hot spot " + std::to_string(editor.selected) + ".");
}

void SelectNext(int step)
{
    int count = editor.document.layout.hotSpotCount;
    if (count == 0)
        return;
    // With nothing selected, a step forward lands on 0 and one back on the last.
    int from = editor.selected < 0 ? (step > 0 ? -1 : 0) : editor.selected;
    // The remainder of a negative number is negative in C++, hence the added count: of 5 spots, 0
    // stepped back gives (-1 + 5) % 5 = 4.
    SelectHotSpot(((from + step) % count + count) % count);
}

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

std::vector<int> HotSpotsAt(int x, int y)
{
    std::vector<int> under;
    for (int i = 0; menuPage && i < hotSpotCount && i < kMaxHotSpots; ++i)
        if (Contains(menuPage->slots[i], x, y))
            under.push_back(i);
    return under;
}

bool ScreenDragInProgress()
{
    return drag.kind != DragNone;
}

bool AddingBand(RECT *band)
{
    if (drag.kind != DragAdd)
        return false;
    *band = drag.band;
    return true;
}

LRESULT OnScreenPress(int x, int y, WPARAM keys)
{
    SetFocus(screenView);
    if (editor.source == SourceNothing || !menuPage)
        return 0;
    POINT pixel = ViewToScreen(x, y);
    int handle = HandleAt(x, y);
    // Handles come first, so one lying over another hot spot still resizes. Such a press is not
    // kept in lastPress.
    if (handle >= 0) {
        BeginDrag(DragResize, pixel, handle);
        return 0;
    }
    std::vector<int> under = HotSpotsAt(pixel.x, pixel.y);
    if (under.empty() || (keys & MK_CONTROL)) {
        BeginDrag(DragAdd, pixel, -1);
        ScreenChanged();
    } else {
        SelectHotSpot(ChooseUnder(under, pixel));
        BeginDrag(DragSelect, pixel, -1);
    }
    lastPress = pixel;
    return 0;
}

LRESULT OnScreenPointerMove(int x, int y, WPARAM keys)
{
    POINT pixel = ViewToScreen(x, y);
    if (drag.kind == DragNone || !(keys & MK_LBUTTON)) {
        ShowPointerOnScreen(pixel.x, pixel.y);
        return 0;
    }
    ShowPointerOnScreenSoon(pixel.x, pixel.y);
    FollowPointer(pixel);
    return 0;
}

LRESULT OnScreenRelease(int x, int y)
{
    if (drag.kind == DragNone)
        return 0;
    POINT pixel = ViewToScreen(x, y);
    FollowPointer(pixel);
    ShowPointerOnScreen(pixel.x, pixel.y);
    // Read after the last FollowPointer, which can turn a DragSelect into a DragMove; a press that
    // never moved stays DragSelect and ends without an edit.
    DragKind kind = drag.kind;
    // ReleaseCapture reports the lost capture before it returns; without this flag
    // OnScreenCaptureLost would cancel the drag that is about to be finished.
    drag.ending = true;
    ReleaseCapture();
    if (kind == DragMove || kind == DragResize)
        FinishMoveOrResize();
    else if (kind == DragAdd)
        FinishAdd();
    drag.kind = DragNone;
    return 0;
}

LRESULT OnScreenCaptureLost()
{
    if (drag.kind != DragNone && !drag.ending)
        CancelDrag();
    return 0;
}

LRESULT OnScreenKey(int key)
{
    // Keys other than Esc are ignored during a drag, so none of them edits or selects between its
    // press and release.
    if (drag.kind != DragNone && key != VK_ESCAPE)
        return 0;
    int step = KeyDown(VK_SHIFT) ? 10 : 1;
    bool edge = KeyDown(VK_CONTROL);
    switch (key) {
    case VK_LEFT: Nudge(-step, 0, edge); return 0;
    case VK_RIGHT: Nudge(step, 0, edge); return 0;
    case VK_UP: Nudge(0, -step, edge); return 0;
    case VK_DOWN: Nudge(0, step, edge); return 0;
    case VK_TAB: SelectNext(KeyDown(VK_SHIFT) ? -1 : 1); return 0;
    case VK_DELETE: RunEditorCommand(IDM_EDITOR_DELETE); return 0;
    case VK_INSERT: RunEditorCommand(IDM_EDITOR_ADD); return 0;
    case VK_PRIOR: if (!edge) RunEditorCommand(IDM_EDITOR_PAGE_PREVIOUS); return 0;
    case VK_NEXT: if (!edge) RunEditorCommand(IDM_EDITOR_PAGE_NEXT); return 0;
    case VK_ESCAPE:
        if (drag.kind != DragNone) {
            // Cancelling goes through OnScreenCaptureLost, which needs ending to be false.
            drag.ending = false;
            ReleaseCapture();
        } else {
            SelectHotSpot(-1);
        }
        return 0;
    }
    return 0;
}
