// The screen view's window: painting at the zoom, scrolling and the messages.
#include "tools/skinedit/screen_view.h"

#include "pages/page_model.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/finder_window.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/status_line.h"
#include "tools/skinedit/view_scroll.h"

const char kScreenViewClass[] = "SkinEditScreen";

namespace {


POINT scroll;                           // the view's top-left, in zoomed pixels
bool composeDue = true;

// The view is drawn off screen, then copied to the window in one step: on
// some systems every drawing call into a window costs a trip to the display.
struct ViewBuffer {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ firstBitmap;
    SIZE size;
};
ViewBuffer buffer;
RECT shownMarks;                        // the selection's frame and handles as last painted, in view points

int Zoom()
{
    return editor.zoom < kMinZoom ? kMinZoom : editor.zoom > kMaxZoom ? kMaxZoom : editor.zoom;
}

RECT ClientRect()
{
    RECT client = {0, 0, 0, 0};
    GetClientRect(screenView, &client);
    return client;
}

void UpdateScrollBars()
{
    SIZE content = ScreenViewContentSize();
    RECT client = ClientRect();
    SetViewScrollBar(screenView, SB_HORZ, content.cx, client.right, scroll.x);
    SetViewScrollBar(screenView, SB_VERT, content.cy, client.bottom, scroll.y);
}

void InvalidateView(const RECT &rect)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        InvalidateRect(screenView, &rect, FALSE);
}

// The marks drawn over the picture: the selection's frame one view point
// outside the hot spot, and its handles.
RECT MarksOf(const RECT &screenRect)
{
    RECT marks = ScreenRectToView(screenRect);
    InflateRect(&marks, kHandleSize, kHandleSize);
    return marks;
}

// While the overlays are edited, the shown page's overlay is framed where it
// lands on the screen.
bool ShownOverlayRect(RECT *rect)
{
    if (ShownPanelTab() != TabOverlays || !pageOverlays || currentPage < 1 || currentPage > kOverlayCount)
        return false;
    const PageOverlay &overlay = pageOverlays[currentPage - 1];
    *rect = RECT{overlay.left, overlay.top, overlay.right, overlay.bottom};
    return rect->right > rect->left && rect->bottom > rect->top;
}

RECT ProposalRect(const ShapeRect &r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

RECT CurrentMarks()
{
    RECT marks = {0, 0, 0, 0};
    for (const ShapeRect &proposal : ListedProposals()) {
        RECT framed = MarksOf(ProposalRect(proposal));
        UnionRect(&marks, &marks, &framed);
    }
    RECT band;
    if (AddingBand(&band))
        marks = MarksOf(band);
    RECT overlay;
    if (ShownOverlayRect(&overlay)) {
        RECT framed = MarksOf(overlay);
        UnionRect(&marks, &marks, &framed);
    }
    int index = editor.selected;
    if (index >= 0 && index < hotSpotCount) {
        const HotSpot &spot = menuPage->slots[index];
        RECT selection = MarksOf(RECT{spot.left, spot.top, spot.right, spot.bottom});
        UnionRect(&marks, &marks, &selection);
    }
    return marks;
}

// Composes the picture when it is due and marks what changed for repaint,
// before the paint takes its region.
void ComposeWhenDue()
{
    if (composeDue) {
        composeDue = false;
        RECT changed = ComposeScreenSurface();
        InvalidateView(ScreenRectToView(changed));
    }
    RECT marks = CurrentMarks();
    if (!EqualRect(&marks, &shownMarks)) {
        InvalidateView(shownMarks);
        InvalidateView(marks);
        shownMarks = marks;
    }
}

void FillOutside(HDC dc, const RECT &paint)
{
    SIZE content = ScreenViewContentSize();
    HBRUSH grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RECT right = {content.cx - scroll.x, paint.top, paint.right, paint.bottom};
    RECT below = {paint.left, content.cy - scroll.y, paint.right, paint.bottom};
    if (right.left < right.right)
        FillRect(dc, &right, grey);
    if (below.top < below.bottom)
        FillRect(dc, &below, grey);
}

// The picture's pixels under the paint rectangle, each as a square of zoom
// by zoom points.
void CopyZoomed(HDC dc, const RECT &paint)
{
    int zoom = Zoom();
    int left = (paint.left + scroll.x) / zoom, top = (paint.top + scroll.y) / zoom;
    int right = (paint.right + scroll.x + zoom - 1) / zoom, bottom = (paint.bottom + scroll.y + zoom - 1) / zoom;
    right = right > kSurfaceWidth ? kSurfaceWidth : right;
    bottom = bottom > kSurfaceHeight ? kSurfaceHeight : bottom;
    if (right <= left || bottom <= top)
        return;
    int x = left * zoom - scroll.x, y = top * zoom - scroll.y;
    if (zoom == 1) {
        BitBlt(dc, x, y, right - left, bottom - top, ScreenSurfaceDC(), left, top, SRCCOPY);
        return;
    }
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, (right - left) * zoom, (bottom - top) * zoom, ScreenSurfaceDC(), left, top, right - left,
               bottom - top, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

void DrawHandles(HDC dc, const RECT &screenRect)
{
    RECT handles[kHandleCount];
    SelectionHandles(screenRect, handles);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (RECT &handle : handles) {
        FillRect(dc, &handle, black);
        InflateRect(&handle, -1, -1);
        FillRect(dc, &handle, white);
    }
}

// A frame of two colours one point outside the rectangle, seen on any skin.
void DrawFrame(HDC dc, const RECT &screenRect, COLORREF colour, bool dashed)
{
    RECT r = ScreenRectToView(screenRect);
    InflateRect(&r, 1, 1);
    HPEN pen = CreatePen(dashed ? PS_DOT : PS_SOLID, 0, colour);
    HPEN oldPen = static_cast<HPEN>(SelectObject(dc, pen));
    HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(NULL_BRUSH)));
    int oldBackground = SetBkMode(dc, OPAQUE);
    COLORREF oldColour = SetBkColor(dc, RGB(0, 0, 0));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetBkColor(dc, oldColour);
    SetBkMode(dc, oldBackground);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The finder's proposals, dashed, those chosen in its list in their own colour.
void DrawProposals(HDC dc)
{
    const std::vector<ShapeRect> &listed = ListedProposals();
    for (size_t i = 0; i < listed.size(); ++i)
        DrawFrame(dc, ProposalRect(listed[i]), ProposalChosen(i) ? kChosenProposalColour : kProposalColour, true);
}

void DrawMarks(HDC dc)
{
    DrawProposals(dc);
    RECT band;
    if (AddingBand(&band))
        DrawFrame(dc, band, RGB(255, 0, 255), true);
    RECT overlay;
    if (ShownOverlayRect(&overlay))
        DrawFrame(dc, overlay, RGB(255, 0, 255), true);
    int index = editor.selected;
    if (index < 0 || index >= hotSpotCount)
        return;
    const HotSpot &spot = menuPage->slots[index];
    RECT rect = {spot.left, spot.top, spot.right, spot.bottom};
    DrawFrame(dc, rect, RGB(0, 255, 255), false);
    DrawHandles(dc, rect);
}

void DeleteViewBuffer()
{
    if (buffer.dc && buffer.firstBitmap)
        SelectObject(buffer.dc, buffer.firstBitmap);
    if (buffer.bitmap)
        DeleteObject(buffer.bitmap);
    if (buffer.dc)
        DeleteDC(buffer.dc);
    buffer = ViewBuffer{};
}

// A buffer of the client's size, made anew when the size changed.
bool EnsureViewBuffer(HDC window)
{
    RECT client = ClientRect();
    if (buffer.dc && buffer.size.cx == client.right && buffer.size.cy == client.bottom)
        return true;
    DeleteViewBuffer();
    if (client.right <= 0 || client.bottom <= 0)
        return false;
    buffer.dc = CreateCompatibleDC(window);
    buffer.bitmap = buffer.dc ? CreateCompatibleBitmap(window, client.right, client.bottom) : nullptr;
    if (!buffer.bitmap) {
        DeleteViewBuffer();
        return false;
    }
    buffer.firstBitmap = SelectObject(buffer.dc, buffer.bitmap);
    buffer.size = SIZE{client.right, client.bottom};
    return true;
}

void DrawView(HDC dc, const RECT &paint)
{
    CopyZoomed(dc, paint);
    FillOutside(dc, paint);
    DrawMarks(dc);
}

RECT Bounds(const RECT &a, const RECT &b)
{
    if (IsRectEmpty(&a))
        return b;
    if (IsRectEmpty(&b))
        return a;
    RECT both;
    UnionRect(&both, &a, &b);
    return both;
}

LRESULT OnPaint(HWND window)
{
    ComposeWhenDue();
    ShowDueStatus();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const RECT &r = paint.rcPaint;
    if (dc && EnsureViewBuffer(dc)) {
        HRGN clip = CreateRectRgnIndirect(&r);
        SelectClipRgn(buffer.dc, clip);
        DrawView(buffer.dc, r);
        SelectClipRgn(buffer.dc, nullptr);
        DeleteObject(clip);
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer.dc, r.left, r.top, SRCCOPY);
    } else if (dc) {
        DrawView(dc, r);
    }
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnScroll(int bar, WPARAM wParam)
{
    if (!TakeScrollRequest(screenView, bar, wParam, bar == SB_HORZ ? scroll.x : scroll.y))
        return 0;
    UpdateScrollBars();
    shownMarks = RECT{0, 0, 0, 0};
    InvalidateRect(screenView, nullptr, FALSE);
    return 0;
}

LRESULT OnSize()
{
    UpdateScrollBars();
    InvalidateRect(screenView, nullptr, FALSE);
    return 0;
}

int PointerX(LPARAM lParam)
{
    return static_cast<int16_t>(LOWORD(lParam));
}

int PointerY(LPARAM lParam)
{
    return static_cast<int16_t>(HIWORD(lParam));
}

LRESULT CALLBACK ScreenViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:          return OnPaint(window);
    case WM_SIZE:           return OnSize();
    case WM_HSCROLL:        return OnScroll(SB_HORZ, wParam);
    case WM_VSCROLL:        return OnScroll(SB_VERT, wParam);
    case WM_LBUTTONDOWN:    return OnScreenPress(PointerX(lParam), PointerY(lParam), wParam);
    case WM_MOUSEMOVE:      return OnScreenPointerMove(PointerX(lParam), PointerY(lParam), wParam);
    case WM_LBUTTONUP:      return OnScreenRelease(PointerX(lParam), PointerY(lParam));
    case WM_CAPTURECHANGED: return OnScreenCaptureLost();
    case WM_KEYDOWN:        return OnScreenKey(static_cast<int>(wParam));
    case WM_GETDLGCODE:     return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_DESTROY:        DeleteViewBuffer(); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

void RegisterScreenView(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ScreenViewProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_CROSS);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kScreenViewClass;
    RegisterClassA(&windowClass);
}

void ScreenChanged()
{
    composeDue = true;
    if (!screenView)
        return;
    // A paint is due; it finds the region itself once the picture is composed.
    RECT corner = {0, 0, 1, 1};
    InvalidateRect(screenView, &corner, FALSE);
}

void ScreenChangedByDrag(const RECT &rows)
{
    if (!screenView) {
        composeDue = true;
        return;
    }
    composeDue = false;
    RECT changed = ScreenRectToView(ComposeScreenSurfaceIn(rows.top, rows.bottom));
    RECT marks = CurrentMarks();
    RECT area = Bounds(Bounds(changed, shownMarks), marks);
    shownMarks = marks;
    RECT client = ClientRect();
    IntersectRect(&area, &area, &client);
    ShowDueStatus();
    // Straight into the window: on some systems a buffer copy costs more than
    // the few marks drawn over the picture.
    HDC dc = GetDC(screenView);
    if (dc && !IsRectEmpty(&area)) {
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        DrawView(dc, area);
    }
    ReleaseDC(screenView, dc);
}

void ScreenMarksChanged()
{
    if (screenView)
        InvalidateRect(screenView, nullptr, FALSE);
}

void ScreenZoomChanged()
{
    if (!screenView)
        return;
    UpdateScrollBars();
    shownMarks = RECT{0, 0, 0, 0};
    composeDue = true;
    InvalidateRect(screenView, nullptr, FALSE);
}

SIZE ScreenViewContentSize()
{
    return SIZE{kSurfaceWidth * Zoom(), kSurfaceHeight * Zoom()};
}

POINT ViewToScreen(int x, int y)
{
    int zoom = Zoom();
    int sx = x + scroll.x, sy = y + scroll.y;
    return POINT{sx >= 0 ? sx / zoom : (sx - zoom + 1) / zoom, sy >= 0 ? sy / zoom : (sy - zoom + 1) / zoom};
}

POINT ScreenToView(int x, int y)
{
    return POINT{x * Zoom() - scroll.x, y * Zoom() - scroll.y};
}

RECT ScreenRectToView(const RECT &rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return RECT{0, 0, 0, 0};
    POINT topLeft = ScreenToView(rect.left, rect.top), bottomRight = ScreenToView(rect.right, rect.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void SelectionHandles(const RECT &screenRect, RECT *handles)
{
    RECT r = ScreenRectToView(screenRect);
    InflateRect(&r, 1, 1);
    const int xs[3] = {r.left, (r.left + r.right) / 2, r.right - 1};
    const int ys[3] = {r.top, (r.top + r.bottom) / 2, r.bottom - 1};
    // Clockwise from the top-left corner.
    const int at[kHandleCount][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < kHandleCount; ++i) {
        int cx = xs[at[i][0]], cy = ys[at[i][1]];
        handles[i] = RECT{cx - kHandleSize / 2, cy - kHandleSize / 2, cx + kHandleSize / 2 + 1, cy + kHandleSize / 2 + 1};
    }
}
