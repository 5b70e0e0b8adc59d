// The bitmap view's window: the skin at the zoom, its frames, the picking.
#include "tools/skinedit/bitmap_view.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pages/page_model.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/status_line.h"
#include "tools/skinedit/view_scroll.h"

// Shows the skin's bitmap at the editor's zoom with frames round the parts the definition takes
// from it, and lets one of them, the picked source, be placed with the mouse. A press takes the
// source from PickedSource and starts the drag, moves change only its preview, and the release
// passes the result to PlacePickedSource, the one way from here into the document. Mouse and
// painting use view pixels and the rest bitmap pixels; ToView and ToBitmap cross between them.
// Scroll and drag are shared by the whole file, so it serves one window.
const char kBitmapViewClass[] = "SkinEditBitmap";

namespace {

// The definition gives the popup pieces a position but no size, so their sizes are fixed here.
constexpr int kTitleWidth = 240, kTitleHeight = 20;
constexpr int kCloseSize = 20;

const COLORREF kScreenFrame = RGB(128, 128, 128);
const COLORREF kPressedFrame = RGB(255, 140, 0);
const COLORREF kSelectedFrame = RGB(0, 255, 255);
const COLORREF kOverlayFrame = RGB(255, 0, 255);
const COLORREF kPopupFrame = RGB(0, 200, 0);

// In view pixels, after the zoom: bitmap column c is drawn from c * zoom - scroll.x.
POINT scroll;

struct BitmapDrag {
    // True from the press until the release or the loss of the capture. The other fields are set
    // by each press, and their coordinates are bitmap pixels.
    bool on;
    POINT grab;                         // the pointer's offset from the source's top-left
    POINT start;                        // where the press was, for an overlay drawn anew
    RECT preview;                       // where the source would go
    bool drawing;                       // an overlay without a rectangle: the drag draws one
};

BitmapDrag drag;

int Zoom()
{
    // Code in this file takes the zoom from here and not from editor.zoom, so that drawing and
    // picking use the same value within the limits. ToBitmap divides by it.
    return editor.zoom < kMinZoom ? kMinZoom : editor.zoom > kMaxZoom ? kMaxZoom : editor.zoom;
}

RECT ToView(const RECT &r)
{
    int z = Zoom();
    // At zoom 3 with scroll.x 30, bitmap column 20 begins at 20 * 3 - 30 = 30 in the view.
    return RECT{r.left * z - scroll.x, r.top * z - scroll.y, r.right * z - scroll.x, r.bottom * z - scroll.y};
}

POINT ToBitmap(int x, int y)
{
    int z = Zoom();
    // The division drops the remainder, so all view pixels of one enlarged bitmap pixel give the
    // same point: at zoom 3 with scroll.x 30, columns 30, 31 and 32 are all bitmap column 20.
    return POINT{(x + scroll.x) / z, (y + scroll.y) / z};
}

// Setting a scroll bar costs as much as many frames on some systems: it is
// set only when what it shows changed.
void UpdateScrollBars(bool always)
{
    static SIZE shownSize;
    static RECT shownClient;
    static int shownZoom;
    SIZE size = SkinBitmapSize();
    RECT client;
    GetClientRect(bitmapView, &client);
    int z = Zoom();
    // The scroll position is not among the values compared. A caller that moved it has to pass
    // always, as OnScroll does, or the bars would keep their old place.
    if (!always && size.cx == shownSize.cx && size.cy == shownSize.cy && z == shownZoom && EqualRect(&client, &shownClient))
        return;
    shownSize = size;
    shownClient = client;
    shownZoom = z;
    SetViewScrollBar(bitmapView, SB_HORZ, size.cx * z, client.right, scroll.x);
    SetViewScrollBar(bitmapView, SB_VERT, size.cy * z, client.bottom, scroll.y);
}

void Frame(HDC dc, const RECT &bitmapRect, COLORREF colour, int width, const char *label)
{
    // An overlay without a rectangle has no size, so it gets neither a frame nor a label.
    if (bitmapRect.right <= bitmapRect.left || bitmapRect.bottom <= bitmapRect.top)
        return;
    RECT r = ToView(bitmapRect);
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HPEN oldPen = static_cast<HPEN>(SelectObject(dc, pen));
    // With the null brush Rectangle draws only its outline, and the bitmap stays visible inside.
    HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(NULL_BRUSH)));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    if (label) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(0, 0, 0));
        SetTextColor(dc, colour);
        TextOutA(dc, r.left + 2, r.top + 2, label, static_cast<int>(strlen(label)));
    }
    // The old objects go back first, because a pen still selected into a device context must not
    // be deleted. The stock brush needs no deleting.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

RECT SizedAt(int x, int y, int width, int height)
{
    return RECT{x, y, x + width, y + height};
}

void FramePressedImages(HDC dc)
{
    // The second bound keeps the index inside the slots even if the count is higher.
    for (int i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (spot.animate != AnimateSkinImage || spot.type >= TypeAppointments)
            continue;
        char label[16];
        snprintf(label, sizeof label, "%d", i);
        bool selected = i == editor.selected;
        // The place in the bitmap is xLoc, yLoc, but the size is that of the hot spot's own
        // rectangle: the pressed image covers the spot exactly.
        Frame(dc, SizedAt(spot.xLoc, spot.yLoc, spot.right - spot.left, spot.bottom - spot.top),
              selected ? kSelectedFrame : kPressedFrame, selected ? 2 : 1, label);
    }
}

void FrameOverlays(HDC dc)
{
    for (int k = 0; k < kOverlayCount; ++k) {
        const PageOverlay &o = pageOverlays[k];
        char label[16];
        snprintf(label, sizeof label, "p%d", k + 1);
        // Overlay k belongs to page k + 1, so on page 1 the frame labelled p1 is the thick one. On
        // page 0 none is.
        bool shown = k == currentPage - 1;
        Frame(dc, SizedAt(o.srcX, o.srcY, o.right - o.left, o.bottom - o.top), kOverlayFrame, shown ? 2 : 1, label);
    }
}

void FramePopupImages(HDC dc)
{
    Frame(dc, SizedAt(popupTitleSrcX, popupTitleSrcY, kTitleWidth, kTitleHeight), kPopupFrame, 1, "title");
    Frame(dc, SizedAt(closeUpSrcX, closeUpSrcY, kCloseSize, kCloseSize), kPopupFrame, 1, "up");
    Frame(dc, SizedAt(closeDownSrcX, closeDownSrcY, kCloseSize, kCloseSize), kPopupFrame, 1, "dn");
}

void PaintBitmap(HDC dc, const RECT &paint)
{
    // The whole area is filled first, since the bitmap may not reach its edges and the window
    // class has no brush to erase with.
    FillRect(dc, &paint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SIZE size = SkinBitmapSize();
    if (size.cx == 0 || !menuPage || editor.source == SourceNothing)
        return;
    int z = Zoom();
    // This mode copies pixels without blending them, so the enlarged skin shows only colours it
    // really has.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, -scroll.x, -scroll.y, size.cx * z, size.cy * z, static_cast<HDC>(skinDC), 0, 0, size.cx, size.cy,
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    // Frame leaves the background mode opaque after a label; the mode is kept here and put back at
    // the end.
    int oldBackground = GetBkMode(dc);
    Frame(dc, RECT{0, 0, kScreenWidth, kScreenHeight}, kScreenFrame, 1, nullptr);
    FramePressedImages(dc);
    FrameOverlays(dc);
    FramePopupImages(dc);
    // Drawn last, so that the preview lies over all the other frames.
    if (drag.on)
        Frame(dc, drag.preview, RGB(255, 255, 255), 1, nullptr);
    SetBkMode(dc, oldBackground);
}

LRESULT OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc)
        PaintBitmap(dc, paint.rcPaint);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnScroll(int bar, WPARAM wParam)
{
    if (!TakeScrollRequest(bitmapView, bar, wParam, bar == SB_HORZ ? scroll.x : scroll.y))
        return 0;
    UpdateScrollBars(true);
    InvalidateRect(bitmapView, nullptr, FALSE);
    return 0;
}

LRESULT OnPress(int x, int y)
{
    SetFocus(bitmapView);
    RECT source;
    if (!PickedSource(&source)) {
        ShowNote("Nothing to place: select a hot spot with a pressed image, or pick another source in the Bitmap menu.");
        return 0;
    }
    POINT at = ToBitmap(x, y);
    drag.on = true;
    drag.start = at;
    // An empty source is an overlay that has no rectangle yet: the drag then draws its size
    // instead of moving it.
    drag.drawing = source.right <= source.left || source.bottom <= source.top;
    bool inside = at.x >= source.left && at.x < source.right && at.y >= source.top && at.y < source.bottom;
    // A press inside the source keeps the pointer on the same pixel of it: for a source at 100,50
    // pressed at 110,55 the grab is 10,5, and moving to 150,60 puts the source at 140,55. A press
    // outside brings its top-left corner to the pointer.
    drag.grab = inside ? POINT{at.x - source.left, at.y - source.top} : POINT{0, 0};
    drag.preview = drag.drawing ? RECT{at.x, at.y, at.x + 1, at.y + 1}
                                : SizedAt(at.x - drag.grab.x, at.y - drag.grab.y, source.right - source.left,
                                          source.bottom - source.top);
    // With the capture, moves and the release still arrive when the pointer has left the window;
    // without it a drag could stay on after the button is up.
    SetCapture(bitmapView);
    InvalidateRect(bitmapView, nullptr, FALSE);
    return 0;
}

void FollowPointer(POINT at)
{
    if (drag.drawing) {
        // The drag may go either way from the start, so the smaller and larger coordinates are
        // sorted out. Right and bottom lie one past the last pixel, hence the + 1: from 10 to 14
        // gives 10 to 15, 5 pixels wide.
        drag.preview = RECT{drag.start.x < at.x ? drag.start.x : at.x, drag.start.y < at.y ? drag.start.y : at.y,
                            (drag.start.x > at.x ? drag.start.x : at.x) + 1, (drag.start.y > at.y ? drag.start.y : at.y) + 1};
    } else {
        int width = drag.preview.right - drag.preview.left, height = drag.preview.bottom - drag.preview.top;
        drag.preview = SizedAt(at.x - drag.grab.x, at.y - drag.grab.y, width, height);
    }
    InvalidateRect(bitmapView, nullptr, FALSE);
}

LRESULT OnPointerMove(int x, int y)
{
    POINT at = ToBitmap(x, y);
    ShowPointerOnBitmap(at.x, at.y);
    if (drag.on)
        FollowPointer(at);
    return 0;
}

LRESULT OnRelease(int x, int y)
{
    if (!drag.on)
        return 0;
    // The release point counts even if no move came before it, so a plain click outside the source
    // also places it there.
    FollowPointer(ToBitmap(x, y));
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and OnCaptureLost would take a drag still on for an abandoned one.
    drag.on = false;
    ReleaseCapture();
    SIZE size = {drag.preview.right - drag.preview.left, drag.preview.bottom - drag.preview.top};
    PlacePickedSource(drag.preview.left, drag.preview.top, size);
    InvalidateRect(bitmapView, nullptr, FALSE);
    return 0;
}

LRESULT OnCaptureLost()
{
    // The drag is dropped without an edit: the document changes only on a release, so there is
    // nothing to undo.
    if (drag.on) {
        drag.on = false;
        InvalidateRect(bitmapView, nullptr, FALSE);
    }
    return 0;
}

LRESULT CALLBACK BitmapViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:          return OnPaint(window);
    case WM_SIZE:           UpdateScrollBars(false); return 0;
    case WM_HSCROLL:        return OnScroll(SB_HORZ, wParam);
    case WM_VSCROLL:        return OnScroll(SB_VERT, wParam);
    // The halves are read as signed, since a captured pointer can be left of or above the window:
    // FFFB is -5, not 65531.
    case WM_LBUTTONDOWN:    return OnPress(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
    case WM_MOUSEMOVE:      return OnPointerMove(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
    case WM_LBUTTONUP:      return OnRelease(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
    case WM_CAPTURECHANGED: return OnCaptureLost();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

EditOutcome PlacePressedImage(int x, int y)
{
    // Works on a copy, which EditHotSpotLine then puts into the document. The selection must be a
    // line of the layout; PlacePickedSource makes sure through PickedSource.
    HotSpotLine line = editor.document.layout.lines[editor.selected];
    line.xLoc = x;
    line.yLoc = y;
    // A spot animated in another way becomes one with a skin image, the only kind that
    // FramePressedImages frames.
    if (line.animate != AnimateSkinImage)
        line.animate = AnimateSkinImage;
    return EditHotSpotLine(editor.document, editor.selected, line);
}

EditOutcome PlaceOverlay(int x, int y, SIZE size)
{
    int entry = editor.page - 1;
    const DefinitionLayout &layout = editor.document.layout;
    // A page past the rows the definition has starts from a row of zeros.
    OverlayRow row = entry < layout.overlayCount ? layout.rows[entry] : OverlayRow{};
    // Only a row without a rectangle takes the drawn size, set at 0,0: a drag of 60 x 40 gives it
    // right 60 and bottom 40. A row that has one keeps it, and only its source moves.
    if (row.right <= row.left || row.bottom <= row.top)
        row = OverlayRow{0, 0, size.cx, size.cy, 0, 0};
    row.srcX = x;
    row.srcY = y;
    return EditOverlayRow(editor.document, entry, row);
}

// first is the index of the x in popupImages, and its y follows: 0 for the title, 2 for the close
// button up, 4 for it down.
EditOutcome PlacePopupImage(int first, int x, int y)
{
    HeadValues head = editor.document.layout.headValues;
    head.popupImages[first] = x;
    head.popupImages[first + 1] = y;
    return EditHeadLine(editor.document, HeadPopupImages, head);
}

} // namespace

void RegisterBitmapView(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = BitmapViewProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_CROSS);
    windowClass.lpszClassName = kBitmapViewClass;
    RegisterClassA(&windowClass);
}

void BitmapViewChanged()
{
    if (!bitmapView)
        return;
    UpdateScrollBars(false);
    InvalidateRect(bitmapView, nullptr, FALSE);
}

bool BitmapDragInProgress()
{
    return drag.on;
}

SIZE SkinBitmapSize()
{
    BITMAP bitmap = {};
    // No bitmap, or a handle that GetObjectA does not know, gives 0 x 0, which PaintBitmap takes
    // as nothing to draw.
    if (!skinBitmap || !GetObjectA(static_cast<HBITMAP>(skinBitmap), sizeof bitmap, &bitmap))
        return SIZE{0, 0};
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

// Reads the document's layout, whereas the frames are painted from the page model; the two agree
// only once the model has been read again after an edit.
bool PickedSource(RECT *source)
{
    const DefinitionLayout &layout = editor.document.layout;
    const HeadValues &head = layout.headValues;
    switch (editor.pick) {
    case PickPressedImage: {
        const HotSpotLine *line = SelectedLine();
        if (!line || line->type >= TypeAppointments)
            return false;
        *source = SizedAt(line->xLoc, line->yLoc, line->right - line->left, line->bottom - line->top);
        return true;
    }
    case PickOverlay: {
        int entry = editor.page - 1;
        if (entry < 0 || entry >= kOverlayCount || layout.hotSpotCount == 0)
            return false;
        // A missing or empty row still returns true, with an empty rectangle: this is what tells
        // OnPress to draw a new one.
        OverlayRow row = entry < layout.overlayCount ? layout.rows[entry] : OverlayRow{};
        *source = SizedAt(row.srcX, row.srcY, row.right - row.left, row.bottom - row.top);
        return true;
    }
    case PickPopupTitle: *source = SizedAt(head.popupImages[0], head.popupImages[1], kTitleWidth, kTitleHeight); return true;
    case PickCloseUp: *source = SizedAt(head.popupImages[2], head.popupImages[3], kCloseSize, kCloseSize); return true;
    case PickCloseDown: *source = SizedAt(head.popupImages[4], head.popupImages[5], kCloseSize, kCloseSize); return true;
    }
    return false;
}

void PlacePickedSource(int x, int y, SIZE size)
{
    RECT source;
    // Asked again here because the functions below index by the selection and the page without
    // testing them.
    if (!PickedSource(&source))
        return;
    char done[96];
    snprintf(done, sizeof done, "Placed the source at %d,%d.", x, y);
    switch (editor.pick) {
    case PickPressedImage: TakeEditOutcome(PlacePressedImage(x, y), done); return;
    case PickOverlay: TakeEditOutcome(PlaceOverlay(x, y, size), done); return;
    case PickPopupTitle: TakeEditOutcome(PlacePopupImage(0, x, y), done); return;
    case PickCloseUp: TakeEditOutcome(PlacePopupImage(2, x, y), done); return;
    case PickCloseDown: TakeEditOutcome(PlacePopupImage(4, x, y), done); return;
    }
}
