// The pointer and the keys on the screen view.
#include "tools/skinedit/screen_pointer.h"

#include <algorithm>

#include "pages/page_model.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/fill_dialog.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/selection_edits.h"
#include "tools/skinedit/status_line.h"

namespace {

// A press picks one of these kinds through BeginDrag, FollowPointer carries it along, and
// OnScreenRelease hands it to the matching Finish function. Only DragSelect changes kind on the
// way: it becomes DragMove at the first step off the pressed pixel, and otherwise ends as a click.
enum DragKind {
    DragNone,
    DragSelect,                         // pressed on the selection; it moves once the pointer does
    DragMove,
    DragResize,
    DragAdd,
    DragBand,                           // Shift+drag on empty screen: selects what lies inside
    DragFill,                           // the area that Fill cuts into items
    DragOverlayMove,
    DragOverlayResize,
};

// moving and startRects run in parallel: startRects[i] is where hot spot moving[i] stood at the
// press. Each step is worked out from those starting places, not from the last step, so rounding
// and snaps do not add up.
struct ScreenDrag {
    DragKind kind;
    int handle;                         // a resize's handle, clockwise from the top-left
    POINT start;                        // the screen pixel pressed
    std::vector<int> moving;            // the hot spots a move or resize takes, the pressed one's selection
    std::vector<LayoutRect> startRects; // theirs at the press
    LayoutRect startOverlay;
    int pressed;                        // the hot spot pressed, for a click that does not move
    bool again;                         // the pixel pressed before: a click goes on to the next one under it
    RECT band;                          // a rectangle being drawn
    bool ending;                        // the release lets the capture go
    POINT last;                         // the pixel of the last step, for Alt pressed or let go
    bool sawAlt;                        // Alt was down during the drag: its release is the drag's
    RECT shownArea;                     // where the moving hot spots show since the last step
    bool areaKnown;                     // shownArea is taken (from the first step on)
};

// The end of a drag sets only kind back to DragNone. The other fields stay until the next
// BeginDrag, which is how OnScreenAltKey can still find sawAlt after the release.
ScreenDrag drag;
// Lies far off the screen, so that the first press does not count as a second one on the same
// pixel.
POINT lastPress = {-1000, -1000};
bool fillArmed;
std::vector<SnapGuide> guides;
// Alt as the last key message said, read from the system at each press:
// asking the system at every step of a drag costs a trip to its server.
bool altDown;

// Right and bottom are exclusive: a spot from 10 to 20 holds the pixels 10 to 19, so two spots
// that share an edge do not both hold a pixel on it.
bool Contains(const HotSpot &spot, int x, int y)
{
    return x >= spot.left && x < spot.right && y >= spot.top && y < spot.bottom;
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

LayoutRect ModelRect(int index)
{
    const HotSpot &spot = menuPage->slots[index];
    return LayoutRect{spot.left, spot.top, spot.right, spot.bottom};
}

void SetModelRect(int index, const LayoutRect &rect)
{
    HotSpot &spot = menuPage->slots[index];
    spot.left = rect.left;
    spot.top = rect.top;
    spot.right = rect.right;
    spot.bottom = rect.bottom;
}

RECT WinRect(const LayoutRect &r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

// The index must fit both the page model and the document, since callers read the rectangle from
// the one and edit the other.
bool HasSelection()
{
    return editor.selected >= 0 && editor.selected < hotSpotCount
        && editor.selected < editor.document.layout.hotSpotCount;
}

bool InSelection(int index)
{
    std::vector<int> selection = SelectedHotSpots();
    return std::find(selection.begin(), selection.end(), index) != selection.end();
}

// Pages count from 1 and overlay entries from 0, so page 0 gives -1. Callers check the range
// before they index pageOverlays, or run only in a drag whose press has checked it.
int OverlayEntry()
{
    return editor.page - 1;
}

bool OverlayPicked()
{
    return editor.pick == PickOverlay || ShownPanelTab() == TabOverlays;
}

bool AltHeld()
{
    return altDown;
}

// Handles 0, 6, 7 hold the left edge; 2, 3, 4 the right; 0, 1, 2 the top;
// 4, 5, 6 the bottom. An edge stops a pixel short of the one across.
LayoutRect Resized(const LayoutRect &start, int handle, int dx, int dy)
{
    LayoutRect r = start;
    // Clamping against the opposite edge keeps the rectangle from turning over: with left 10 and
    // right 20, a drag of 15 to the right gives 25, held to 19, which leaves one pixel of width.
    if (handle == 0 || handle == 6 || handle == 7)
        r.left = Clamp(start.left + dx, kLayoutFieldLow, start.right - 1);
    if (handle >= 2 && handle <= 4)
        r.right = Clamp(start.right + dx, start.left + 1, kLayoutFieldHigh);
    if (handle <= 2)
        r.top = Clamp(start.top + dy, kLayoutFieldLow, start.bottom - 1);
    if (handle >= 4 && handle <= 6)
        r.bottom = Clamp(start.bottom + dy, start.top + 1, kLayoutFieldHigh);
    return r;
}

// Names the edges that Resized moves for the same handle, so that only those snap: handle 0 gives
// left and top, handle 1 the top alone. The two functions must agree on the numbering.
unsigned HandleLines(int handle)
{
    unsigned lines = 0;
    if (handle == 0 || handle == 6 || handle == 7)
        lines |= SnapLeft;
    if (handle >= 2 && handle <= 4)
        lines |= SnapRight;
    if (handle <= 2)
        lines |= SnapTop;
    if (handle >= 4 && handle <= 6)
        lines |= SnapBottom;
    return lines;
}

// The rectangle is in screen pixels, but x and y are the view's own coordinates, as the press
// brings them. Where handles overlap, the lowest number wins; -1 means none was hit.
int HandleOf(const RECT &screenRect, int x, int y)
{
    RECT handles[kHandleCount];
    SelectionHandles(screenRect, handles);
    POINT point = {x, y};
    for (int i = 0; i < kHandleCount; ++i)
        if (PtInRect(&handles[i], point))
            return i;
    return -1;
}

int HandleAt(int x, int y)
{
    return HasSelection() ? HandleOf(WinRect(ModelRect(editor.selected)), x, y) : -1;
}

// What a dragged rectangle snaps to: the hot spots that stay, the screen,
// and the shown page's overlay unless it is the one dragged.
// None while Alt is held: nothing snaps then.
std::vector<LayoutRect> SnapTargets(const std::vector<int> &moving, bool overlayMoves)
{
    std::vector<LayoutRect> targets;
    if (AltHeld())
        return targets;
    // The moving spots are left out because a rectangle would otherwise snap to its own place in
    // the model, which the last step has just written.
    for (int i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i)
        if (std::find(moving.begin(), moving.end(), i) == moving.end())
            targets.push_back(ModelRect(i));
    targets.push_back(ScreenLayoutRect());
    int entry = OverlayEntry();
    if (!overlayMoves && pageOverlays && entry >= 0 && entry < kOverlayCount) {
        const PageOverlay &o = pageOverlays[entry];
        targets.push_back(LayoutRect{o.left, o.top, o.right, o.bottom});
    }
    return targets;
}

// The threshold follows the zoom, and Alt is passed on as well, so a held Alt both empties the
// targets and turns the snapping off.
SnapResult SnapStep(const LayoutRect &moving, unsigned lines, const std::vector<LayoutRect> &targets)
{
    return Snap(SnapRequest{moving, lines, targets, SnapThreshold(editor.zoom), !AltHeld()});
}

// The same pixel pressed again goes on to the next hot spot under it.
int NextUnder(const std::vector<int> &under, int after)
{
    // With 2, 5 and 9 under the pixel, 5 leads to 9 and 9 wraps round to 2. If the given one is
    // not among them, the first is taken; with nothing there the result is -1, which selects
    // nothing.
    for (size_t i = 0; i < under.size(); ++i)
        if (under[i] == after)
            return under[(i + 1) % under.size()];
    return under.empty() ? -1 : under.front();
}

// Starts every drag from a cleared ScreenDrag, so nothing of the last one (ending, areaKnown, the
// old rectangles) leaks in. The selection must be settled before the call, since moving is copied
// from it here.
void BeginDrag(DragKind kind, POINT pixel, int handle)
{
    drag = ScreenDrag{};
    drag.kind = kind;
    drag.handle = handle;
    drag.start = pixel;
    drag.last = pixel;
    drag.pressed = -1;
    drag.band = RECT{pixel.x, pixel.y, pixel.x, pixel.y};
    altDown = GetKeyState(VK_MENU) < 0;
    drag.sawAlt = altDown;
    guides.clear();
    // A resize takes only the first selected spot, the one whose handles are shown; a press on the
    // selection takes all of it. The other kinds leave moving empty.
    if (kind == DragResize)
        drag.moving = {editor.selected};
    else if (kind == DragSelect)
        drag.moving = SelectedHotSpots();
    for (int index : drag.moving)
        drag.startRects.push_back(ModelRect(index));
    // Taken for every kind where the page has an overlay, though only the overlay drags read it.
    int entry = OverlayEntry();
    if (pageOverlays && entry >= 0 && entry < kOverlayCount) {
        const PageOverlay &o = pageOverlays[entry];
        drag.startOverlay = LayoutRect{o.left, o.top, o.right, o.bottom};
    }
    // With the capture, moves and the release keep coming while the pointer is outside the view.
    // Losing it early ends in OnScreenCaptureLost, which cancels the drag.
    SetCapture(screenView);
}

RECT BandBetween(POINT a, POINT b)
{
    // Both end pixels belong to the band, hence the 1 added to the exclusive edges: from 10 to 14
    // gives 10 to 15, five pixels wide, and a press without movement gives a band of one pixel.
    return RECT{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, (a.x > b.x ? a.x : b.x) + 1, (a.y > b.y ? a.y : b.y) + 1};
}

// Whole rows across the surface, with one more above and below: an overlay from 40 to 60 gives the
// rows 39 to 60.
RECT RowsOfRect(const LayoutRect &r)
{
    return RECT{0, r.top - 1, kSurfaceWidth, r.bottom + 1};
}

// Where the dragged hot spots show in the picture as the model places them
// now: a step draws again where they were and where they come.
RECT AreaOfMoving()
{
    RECT area = {0, 0, 0, 0};
    for (int index : drag.moving)
        area = JoinedRects(area, DrawnAreaOf(index));
    return area;
}

// Where the moving hot spots show as the last step left them: the model
// changes only through the steps while the button is held.
RECT ShownAreaOfMoving()
{
    return drag.areaKnown ? drag.shownArea : AreaOfMoving();
}

void MoveSelectionTo(int dx, int dy)
{
    int32_t x = dx, y = dy;
    // GroupShift changes the shift in place and is used twice: once on the pointer's raw shift,
    // and once more after snapping, because the snap may push the group past what is allowed.
    GroupShift(drag.startRects, &x, &y);
    LayoutRect bounds = BoundsOf(drag.startRects);
    LayoutRect moved = {bounds.left + x, bounds.top + y, bounds.right + x, bounds.bottom + y};
    SnapResult snap = SnapStep(moved, SnapWhole, SnapTargets(drag.moving, false));
    int32_t sx = x + snap.dx, sy = y + snap.dy;
    GroupShift(drag.startRects, &sx, &sy);
    // A snap that the screen's edge stops would show a line not met.
    guides = sx == x + snap.dx && sy == y + snap.dy ? snap.guides : std::vector<SnapGuide>();
    // All spots get the same shift, so their places relative to each other stay as they were at
    // the press.
    for (size_t i = 0; i < drag.moving.size(); ++i) {
        const LayoutRect &r = drag.startRects[i];
        SetModelRect(drag.moving[i], LayoutRect{r.left + sx, r.top + sy, r.right + sx, r.bottom + sy});
    }
}

// Serves hot spots and the overlay alike. Only the edges the handle holds are offered for
// snapping, and SnappedRect gets the same lines, so the edges across stay put.
LayoutRect ResizedSnapped(const LayoutRect &start, const std::vector<int> &moving, bool overlay, int dx, int dy)
{
    unsigned lines = HandleLines(drag.handle);
    LayoutRect raw = Resized(start, drag.handle, dx, dy);
    SnapResult snap = SnapStep(raw, lines, SnapTargets(moving, overlay));
    guides = snap.guides;
    return SnappedRect(raw, lines, snap);
}

LayoutRect OverlayMovedSnapped(int dx, int dy)
{
    LayoutRect raw = MovedRect(drag.startOverlay, dx, dy);
    SnapResult snap = SnapStep(raw, SnapWhole, SnapTargets({}, true));
    LayoutRect snapped = SnappedRect(raw, SnapWhole, snap);
    // The snapped place is put through MovedRect again as a shift from the start. If that gives
    // another rectangle, the snap could not be kept, and its guides are dropped.
    LayoutRect kept = MovedRect(drag.startOverlay, snapped.left - drag.startOverlay.left,
                                snapped.top - drag.startOverlay.top);
    guides = kept == snapped ? snap.guides : std::vector<SnapGuide>();
    return kept;
}

// Indexes without a check: it may run only in an overlay drag, which PressOnPickedOverlay starts
// after PickedOverlayOnScreen has found the entry valid.
void SetModelOverlay(const LayoutRect &r)
{
    PageOverlay &o = pageOverlays[OverlayEntry()];
    o.left = r.left, o.top = r.top, o.right = r.right, o.bottom = r.bottom;
}

LayoutRect ModelOverlay()
{
    const PageOverlay &o = pageOverlays[OverlayEntry()];
    return LayoutRect{o.left, o.top, o.right, o.bottom};
}

// One step of the drag, called by a move, by the release and by Alt. It changes the page model or
// the band, never the document, and asks for a redraw of what changed.
void FollowPointer(POINT pixel)
{
    drag.last = pixel;
    int dx = pixel.x - drag.start.x, dy = pixel.y - drag.start.y;
    RECT was = {0, 0, 0, 0};
    switch (drag.kind) {
    case DragSelect:
        // Until the pointer leaves the pressed pixel this is still a click. Once it has left, the
        // kind stays DragMove, even if the pointer comes back.
        if (dx == 0 && dy == 0)
            return;
        drag.kind = DragMove;
        [[fallthrough]];
    case DragMove:
        // Taken before the model changes: the redraw must cover the old place as well as the new
        // one, or the spots would leave a trail.
        was = ShownAreaOfMoving();
        MoveSelectionTo(dx, dy);
        break;
    case DragResize:
        was = ShownAreaOfMoving();
        SetModelRect(editor.selected, ResizedSnapped(drag.startRects[0], drag.moving, false, dx, dy));
        break;
    case DragOverlayMove:
    case DragOverlayResize: {
        LayoutRect overlayWas = ModelOverlay();
        SetModelOverlay(drag.kind == DragOverlayMove ? OverlayMovedSnapped(dx, dy)
                                                     : ResizedSnapped(drag.startOverlay, {}, true, dx, dy));
        ScreenChangedByDrag(JoinedRects(RowsOfRect(overlayWas), RowsOfRect(ModelOverlay())));
        return;
    }
    case DragAdd:
    case DragBand:
    case DragFill:
        // Only the moving end is held inside the screen, so a pointer dragged past the edge still
        // gives a band that reaches the last pixel.
        drag.band = BandBetween(drag.start, POINT{Clamp(pixel.x, 0, kScreenWidth - 1), Clamp(pixel.y, 0, kScreenHeight - 1)});
        // The area is empty because the model, and with it the picture, is unchanged; only the
        // band over it moves.
        ScreenChangedByDrag(RECT{0, 0, 0, 0});
        return;
    default: return;
    }
    drag.shownArea = AreaOfMoving();
    drag.areaKnown = true;
    ScreenChangedByDrag(JoinedRects(was, drag.shownArea));
}

std::string Counted(size_t count)
{
    return count == 1 ? "hot spot " + std::to_string(drag.moving.front()) : std::to_string(count) + " hot spots";
}

// Turns the places in the model into one edit of the document.
void FinishMoveOrResize()
{
    std::vector<LayoutRect> now;
    for (int index : drag.moving)
        now.push_back(ModelRect(index));
    // A drag that came back to its start makes no edit; the model already equals the document
    // then.
    if (now == drag.startRects)
        return;
    const char *what = drag.kind == DragMove ? "Moved " : "Resized ";
    // When the edit is not taken, the model still holds the dragged places, so it is filled again
    // and redrawn.
    if (!TakeEditOutcome(PlaceHotSpots(editor.document, drag.moving, now), what + Counted(now.size()) + ".")) {
        FillPageModel();
        ScreenChanged();
    }
}

void FinishOverlay()
{
    LayoutRect now = ModelOverlay();
    if (now == drag.startOverlay)
        return;
    int entry = OverlayEntry();
    const DefinitionLayout &layout = editor.document.layout;
    // The document may have fewer overlay rows than the page model has entries; such a page starts
    // from a blank row. For an existing row only the four edges are replaced and its other fields
    // are kept.
    OverlayRow row = entry < layout.overlayCount ? layout.rows[entry] : OverlayRow{};
    row.left = now.left, row.top = now.top, row.right = now.right, row.bottom = now.bottom;
    if (!TakeEditOutcome(EditOverlayRow(editor.document, entry, row),
                         std::string(drag.kind == DragOverlayMove ? "Moved" : "Resized") + " the overlay of page "
                             + std::to_string(editor.page) + "; its source stays.")) {
        FillPageModel();
        ScreenChanged();
    }
}

// A click that did not move: on the same pixel again, the next hot spot
// under it; on one of several selected, that one alone.
void FinishClick()
{
    if (drag.pressed < 0)
        return;
    if (drag.again)
        SelectHotSpot(NextUnder(HotSpotsAt(drag.start.x, drag.start.y), drag.pressed));
    else if (SelectedHotSpots().size() > 1)
        SelectHotSpot(drag.pressed);
}

// The kind is cleared and the screen redrawn first, so the band disappears whether or not an item
// comes of it. A plain click leaves a band one pixel wide, which the size check turns away.
void FinishAdd()
{
    RECT band = drag.band;
    drag.kind = DragNone;
    ScreenChanged();
    if (band.right - band.left < 2 || band.bottom - band.top < 2)
        return;
    // The new line goes in at the old count, which is the end of the table, so no existing index
    // shifts.
    int at = editor.document.layout.hotSpotCount;
    HotSpotLine line = NewItemLine(band.left, band.top, band.right, band.bottom);
    if (TakeEditOutcome(AddHotSpotLine(editor.document, at, line), "Added hot spot " + std::to_string(at) + "."))
        SelectHotSpot(at);
}

void FinishBand()
{
    RECT band = drag.band;
    drag.kind = DragNone;
    // The band adds to the selection: what was selected stays, in its order, and spots already in
    // it are not entered twice.
    std::vector<int> selection = SelectedHotSpots();
    for (int index : HotSpotsInside(editor.document.layout, LayoutRect{band.left, band.top, band.right, band.bottom}))
        if (std::find(selection.begin(), selection.end(), index) == selection.end())
            selection.push_back(index);
    SelectHotSpots(selection);
    ScreenChanged();
}

void FinishFill()
{
    RECT band = drag.band;
    // The drag is over before the dialog asks for the grid; the band was copied above, so the rest
    // does not depend on drag.
    drag.kind = DragNone;
    fillArmed = false;
    ScreenChanged();
    if (band.right - band.left < 2 || band.bottom - band.top < 2) {
        ShowNote("Fill: no rectangle was drawn.");
        return;
    }
    FillGrid grid;
    if (!AskFillGrid(editorWindow, band, &grid))
        return;
    // The count before the edit is the index of the first new item: with 12 spots and a grid of 3
    // by 4, the new ones are 12 to 23.
    int first = editor.document.layout.hotSpotCount;
    LayoutRect area = {band.left, band.top, band.right, band.bottom};
    int made = grid.columns * grid.rows;
    if (!TakeEditOutcome(FillWithItems(editor.document, area, grid.columns, grid.rows, grid.gap),
                         "Filled the rectangle with " + std::to_string(made) + " items."))
        return;
    std::vector<int> added;
    for (int i = 0; i < made; ++i)
        added.push_back(first + i);
    SelectHotSpots(added);
    ShowNote("Filled the rectangle with " + std::to_string(made) + " items, hot spots " + std::to_string(first)
             + " to " + std::to_string(first + made - 1) + "; they stay selected.");
}

// Nothing has reached the document yet, so filling the page model again undoes the drag. Clicks
// and bands have not touched the model and need only the redraw.
void CancelDrag()
{
    bool changedModel = drag.kind == DragMove || drag.kind == DragResize || drag.kind == DragOverlayMove
        || drag.kind == DragOverlayResize;
    drag.kind = DragNone;
    guides.clear();
    if (changedModel)
        FillPageModel();
    ScreenChanged();
}

void Nudge(int dx, int dy, bool edge)
{
    std::vector<int> selection = SelectedHotSpots();
    if (selection.empty())
        return;
    std::string what = std::string(edge ? "Resized " : "Moved ")
        + (selection.size() == 1 ? "hot spot " + std::to_string(selection.front())
                                 : std::to_string(selection.size()) + " hot spots");
    TakeEditOutcome(edge ? ResizeHotSpots(editor.document, selection, dx, dy)
                         : MoveHotSpots(editor.document, selection, dx, dy),
                    what + ".");
}

void SelectNext(int step)
{
    int count = editor.document.layout.hotSpotCount;
    if (count == 0)
        return;
    // With nothing selected, Tab starts at 0 and Shift+Tab at the last. Adding count before the
    // second remainder handles the negative case: from 0 back by 1 among 8 gives -1, then 7.
    int from = editor.selected < 0 ? (step > 0 ? -1 : 0) : editor.selected;
    SelectHotSpot(((from + step) % count + count) % count);
}

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

// Shift+click: the hot spot under the pointer that is selected leaves the
// selection; else the one the stylus takes joins it.
void ToggleUnder(const std::vector<int> &under)
{
    int index = under.front();
    for (int i : under)
        if (InSelection(i)) {
            index = i;
            break;
        }
    SelectHotSpots(ToggledInSelection(SelectedHotSpots(), index));
}

bool PressOnPickedOverlay(int x, int y, POINT pixel)
{
    RECT overlay;
    if (!PickedOverlayOnScreen(&overlay))
        return false;
    // Handles are tested before the inside, since they may reach over the overlay's edge or lie
    // within it. They take view coordinates, the inside test the screen pixel.
    int handle = HandleOf(overlay, x, y);
    if (handle >= 0) {
        BeginDrag(DragOverlayResize, pixel, handle);
        return true;
    }
    if (!PtInRect(&overlay, pixel))
        return false;
    BeginDrag(DragOverlayMove, pixel, -1);
    ShowNote("Drag the overlay to place it on the screen; its source stays where it is in the bitmap.");
    return true;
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
    if (drag.kind != DragAdd && drag.kind != DragBand && drag.kind != DragFill)
        return false;
    *band = drag.band;
    return true;
}

const std::vector<SnapGuide> &DragGuides()
{
    return guides;
}

void ArmFillDrag()
{
    fillArmed = true;
    ShowNote("Fill: drag the rectangle on the screen that the items fill (Esc: no fill).");
}

bool FillDragArmed()
{
    return fillArmed;
}

bool PickedOverlayOnScreen(RECT *rect)
{
    int entry = OverlayEntry();
    if (!OverlayPicked() || !pageOverlays || entry < 0 || entry >= kOverlayCount || editor.source == SourceNothing)
        return false;
    const PageOverlay &o = pageOverlays[entry];
    *rect = RECT{o.left, o.top, o.right, o.bottom};
    // An overlay without width or height counts as not picked, though the rectangle has been
    // written by then; callers must go by the result.
    return rect->right > rect->left && rect->bottom > rect->top;
}

// The order of the tests decides what a press means: an armed fill first, then the picked overlay,
// the handles, and last the hot spots. Shift or Ctrl skips the overlay and the handles, so either
// works on top of them too.
LRESULT OnScreenPress(int x, int y, WPARAM keys)
{
    SetFocus(screenView);
    if (editor.source == SourceNothing || !menuPage)
        return 0;
    POINT pixel = ViewToScreen(x, y);
    bool shift = keys & MK_SHIFT, control = keys & MK_CONTROL;
    bool again = pixel.x == lastPress.x && pixel.y == lastPress.y;
    lastPress = pixel;
    if (fillArmed) {
        BeginDrag(DragFill, pixel, -1);
        ScreenChanged();
        return 0;
    }
    if (!shift && !control && PressOnPickedOverlay(x, y, pixel))
        return 0;
    int handle = shift || control ? -1 : HandleAt(x, y);
    if (handle >= 0) {
        BeginDrag(DragResize, pixel, handle);
        return 0;
    }
    std::vector<int> under = HotSpotsAt(pixel.x, pixel.y);
    if (control || (under.empty() && !shift)) {
        BeginDrag(DragAdd, pixel, -1);
        ScreenChanged();
        return 0;
    }
    if (shift) {
        if (under.empty()) {
            BeginDrag(DragBand, pixel, -1);
            ScreenChanged();
        } else {
            ToggleUnder(under);
        }
        return 0;
    }
    int pressed = -1;
    for (int index : under)
        if (InSelection(index)) {
            pressed = index;
            break;
        }
    if (pressed < 0) {
        pressed = under.front();
        // A spot selected by this very press must not be passed over on its release. With 2 and 5
        // under one pixel, the first click selects 2, the second 5, the third 2 again.
        again = false;
        SelectHotSpot(pressed);
    }
    BeginDrag(DragSelect, pixel, -1);
    drag.pressed = pressed;
    drag.again = again;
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
    // The release may come at a pixel no move reported, so it takes a last step. The kind is read
    // only afterwards, because that step can turn DragSelect into DragMove.
    FollowPointer(pixel);
    ShowPointerOnScreen(pixel.x, pixel.y);
    DragKind kind = drag.kind;
    // ReleaseCapture makes the view lose the capture at once; without this mark
    // OnScreenCaptureLost would take it for a cancelled drag and throw the result away.
    drag.ending = true;
    ReleaseCapture();
    bool hadGuides = !guides.empty();
    guides.clear();
    switch (kind) {
    case DragSelect: FinishClick(); break;
    case DragMove:
    case DragResize: FinishMoveOrResize(); break;
    case DragOverlayMove:
    case DragOverlayResize: FinishOverlay(); break;
    case DragAdd: FinishAdd(); break;
    case DragBand: FinishBand(); break;
    case DragFill: FinishFill(); break;
    default: break;
    }
    drag.kind = DragNone;
    if (hadGuides)
        ScreenChanged();
    return 0;
}

LRESULT OnScreenCaptureLost()
{
    if (drag.kind != DragNone && !drag.ending)
        CancelDrag();
    return 0;
}

bool OnScreenAltKey(bool down)
{
    altDown = down;
    // The Alt release that follows a drag is claimed once, then sawAlt is cleared so that the next
    // Alt is left to the menu bar.
    if (drag.kind == DragNone) {
        bool ours = !down && drag.sawAlt;
        drag.sawAlt = false;
        return ours;
    }
    drag.sawAlt = true;
    // The pointer has not moved, so the last step is repeated at its pixel to show the snapping
    // switched.
    if (drag.kind != DragSelect)
        FollowPointer(drag.last);
    return true;
}

LRESULT OnScreenKey(int key)
{
    // Other keys could change the selection, the page or the table while the drag still holds
    // indexes into them.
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
            // Here the loss of capture is meant to cancel: with ending false, OnScreenCaptureLost
            // calls CancelDrag.
            drag.ending = false;
            ReleaseCapture();
        } else if (fillArmed) {
            fillArmed = false;
            ShowNote("No fill.");
        } else {
            SelectHotSpot(-1);
        }
        return 0;
    }
    return 0;
}
