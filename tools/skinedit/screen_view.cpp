// The screen view's window: painting at the zoom, scrolling and the messages.
#include "tools/skinedit/screen_view.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "pages/page_model.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/finder_window.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/status_line.h"
#include "tools/skinedit/view_scroll.h"

// Paints the composed screen picture into the view window at the editor's zoom, lays the
// selection, band and overlay marks over it, and hands pointer, key and scroll messages to their
// handlers. An ordinary change only sets composeDue and asks for a paint; the paint then composes
// the picture, invalidates the pixels that differ and draws them through an off-screen buffer. A
// drag takes a shorter way, composing a few rows and drawing them at once. Both ways share scroll,
// which every conversion between view points and screen pixels uses, and shownMarks, which
// remembers where marks must be wiped.
const char kScreenViewClass[] = "SkinEditScreen";

namespace {


POINT scroll;                           // the view's top-left, in zoomed pixels
// Starts true so that the first paint composes a picture even if nothing has reported a change.
bool composeDue = true;

// The view is drawn off screen, then copied to the window in one step: on
// some systems every drawing call into a window costs a trip to the display.
// It is a 32-bit DIB section, so that the picture's pixels are copied into
// it at the zoom directly, without a stretch through GDI.
struct ViewBuffer {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ firstBitmap;
    uint32_t *bits;                     // size.cx to a row, from the top
    SIZE size;
    bool whole;                         // every point of it was drawn: it holds what the window shows
};
ViewBuffer buffer;
// The marks as last painted, in view points: each frame with its handles,
// each guide, so that a step draws again only the marks that changed.
enum MarkKind {
    MarkProposal,
    MarkChosenProposal,
    MarkBand,
    MarkOverlay,
    MarkFrame,
    MarkKeyFrame,                       // with the handles
    MarkGuide,
};

struct Mark {
    RECT rect;
    MarkKind kind;
};

std::vector<Mark> shownMarks;

// The conversions below divide and multiply by this clamped value, not by editor.zoom itself, so a
// zoom out of range cannot upset them.
int Zoom()
{
    return editor.zoom < kMinZoom ? kMinZoom : editor.zoom > kMaxZoom ? kMaxZoom : editor.zoom;
}

RECT ClientRect()
{
    // Zeroed first, so that a failed call leaves an empty client area, for which no buffer is
    // made.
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

// Empty rectangles are dropped, so a composition that changed nothing causes no repaint. The
// background is not erased, because painting covers it all.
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
    // A handle is centred on the frame one point outside and reaches three points further, so four
    // would do; seven leaves a margin. A hot spot from 10 to 20 at zoom 2, unscrolled, lies at 20
    // to 40, its handles span 16 to 44, and the marks 13 to 47.
    InflateRect(&marks, kHandleSize, kHandleSize);
    return marks;
}

RECT SpotRect(int index)
{
    const HotSpot &spot = menuPage->slots[index];
    return RECT{spot.left, spot.top, spot.right, spot.bottom};
}

// A guide as the view draws it: a line one point wide along the edge,
// kept inside the picture at its right and bottom ends.
RECT GuideInView(const SnapGuide &guide)
{
    SIZE content = ScreenViewContentSize();
    int zoom = Zoom();
    int at = guide.at * zoom, from = guide.from * zoom, to = guide.to * zoom;
    if (guide.vertical) {
        at = at >= content.cx ? content.cx - 1 : at;
        return RECT{at - scroll.x, from - scroll.y, at + 1 - scroll.x, to - scroll.y};
    }
    at = at >= content.cy ? content.cy - 1 : at;
    return RECT{from - scroll.x, at - scroll.y, to - scroll.x, at + 1 - scroll.y};
}

// Everything drawn over the picture: the finder's proposals, the band being
// drawn, the picked overlay, the selection's frames and the key's handles, the guides.
RECT ProposalRect(const ShapeRect &r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

std::vector<Mark> CurrentMarks()
{
    std::vector<Mark> marks;
    const std::vector<ShapeRect> &listed = ListedProposals();
    for (size_t i = 0; i < listed.size(); ++i)
        marks.push_back(Mark{MarksOf(ProposalRect(listed[i])), ProposalChosen(i) ? MarkChosenProposal : MarkProposal});
    RECT band;
    if (AddingBand(&band))
        marks.push_back(Mark{MarksOf(band), MarkBand});
    RECT overlay;
    if (PickedOverlayOnScreen(&overlay))
        marks.push_back(Mark{MarksOf(overlay), MarkOverlay});
    std::vector<int> selection = SelectedHotSpots();
    for (size_t i = 0; i < selection.size(); ++i)
        if (selection[i] < hotSpotCount)
            marks.push_back(Mark{MarksOf(SpotRect(selection[i])), i == 0 ? MarkKeyFrame : MarkFrame});
    for (const SnapGuide &guide : DragGuides())
        marks.push_back(Mark{GuideInView(guide), MarkGuide});
    return marks;
}

bool HasMark(const std::vector<Mark> &marks, const Mark &mark)
{
    for (const Mark &m : marks)
        if (m.kind == mark.kind && EqualRect(&m.rect, &mark.rect))
            return true;
    return false;
}

// The marks of one list that the other does not hold: where a mark came or went.
void AddMarksNotIn(const std::vector<Mark> &marks, const std::vector<Mark> &others, std::vector<RECT> &areas)
{
    for (const Mark &mark : marks)
        if (!IsRectEmpty(&mark.rect) && !HasMark(others, mark))
            areas.push_back(mark.rect);
}

// A frame's line and its handles lie in a ring along the edges of its
// mark's rectangle: that reaches kHandleSize points outside the framed
// rectangle, and a handle, centred on the line a point outside it, reaches
// kHandleSize / 2 points inside. Within the ring the view shows the
// picture, so a drag step restores the ring alone where a frame went.
constexpr int kRingWidth = kHandleSize + kHandleSize / 2;

void AddMarkPiecesNotIn(const std::vector<Mark> &marks, const std::vector<Mark> &others, std::vector<RECT> &areas)
{
    for (const Mark &mark : marks) {
        const RECT &r = mark.rect;
        if (IsRectEmpty(&r) || HasMark(others, mark))
            continue;
        if (mark.kind == MarkGuide || r.right - r.left <= 2 * kRingWidth || r.bottom - r.top <= 2 * kRingWidth) {
            areas.push_back(r);
            continue;
        }
        areas.push_back(RECT{r.left, r.top, r.right, r.top + kRingWidth});
        areas.push_back(RECT{r.left, r.bottom - kRingWidth, r.right, r.bottom});
        areas.push_back(RECT{r.left, r.top + kRingWidth, r.left + kRingWidth, r.bottom - kRingWidth});
        areas.push_back(RECT{r.right - kRingWidth, r.top + kRingWidth, r.right, r.bottom - kRingWidth});
    }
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
    std::vector<Mark> marks = CurrentMarks();
    std::vector<RECT> areas;
    AddMarksNotIn(shownMarks, marks, areas);
    AddMarksNotIn(marks, shownMarks, areas);
    for (const RECT &area : areas)
        InvalidateView(area);
    shownMarks = marks;
}

void FillOutside(HDC dc, const RECT &paint)
{
    SIZE content = ScreenViewContentSize();
    HBRUSH grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    // The picture's right edge in view points: at zoom 2 scrolled by 100 it is 480 - 100 = 380.
    // When it lies left of the paint rectangle the strip starts outside it, and the caller's clip
    // cuts that off.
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
    // The near edges round down and the far ones up, so pixels partly under the paint rectangle
    // are copied whole. At zoom 3, unscrolled, points 4 to 8 give left 1 and right (8 + 2) / 3 =
    // 3: pixels 1 and 2, drawn over points 3 to 9. The caller's clip trims the excess.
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
    // COLORONCOLOR repeats pixels without blending them, so each stays a sharp square of its own
    // colour.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, (right - left) * zoom, (bottom - top) * zoom, ScreenSurfaceDC(), left, top, right - left,
               bottom - top, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

// Each source pixel as zoom points in a row, from the point phase of the
// first one's, for width points.
void WidenRow(const uint32_t *from, int zoom, int phase, uint32_t *to, size_t width)
{
    size_t x = 0;
    for (int lead = zoom - phase; lead > 0 && x < width && phase > 0; --lead)
        to[x++] = *from;
    from += phase > 0;
    if (zoom == 2) {
        for (; x + 2 <= width; x += 2, ++from)
            to[x] = to[x + 1] = *from;
    } else {
        for (; x + zoom <= width; x += zoom, ++from)
            for (int k = 0; k < zoom; ++k)
                to[x + k] = *from;
    }
    while (x < width)
        to[x++] = *from;
}

// The same into the buffer's own pixels, within rect and the buffer: each
// source row is widened once and copied to the zoom's rows, the picture's
// pixels as they stand after its composition.
void CopyZoomedToBuffer(const RECT &rect)
{
    const uint32_t *picture = ScreenSurfaceBits();
    int zoom = Zoom();
    SIZE content = ScreenViewContentSize();
    RECT r = {rect.left > 0 ? rect.left : 0, rect.top > 0 ? rect.top : 0,
              rect.right < buffer.size.cx ? rect.right : buffer.size.cx,
              rect.bottom < buffer.size.cy ? rect.bottom : buffer.size.cy};
    r.right = r.right < content.cx - scroll.x ? r.right : content.cx - scroll.x;
    r.bottom = r.bottom < content.cy - scroll.y ? r.bottom : content.cy - scroll.y;
    if (!picture || r.right <= r.left || r.bottom <= r.top)
        return;
    GdiFlush();
    size_t width = static_cast<size_t>(r.right - r.left);
    for (int y = r.top; y < r.bottom;) {
        int sourceY = (y + scroll.y) / zoom;
        int rows = (sourceY + 1) * zoom - scroll.y - y;
        rows = rows < r.bottom - y ? rows : r.bottom - y;
        const uint32_t *from = picture + sourceY * kSurfaceWidth + (r.left + scroll.x) / zoom;
        uint32_t *first = buffer.bits + static_cast<size_t>(y) * buffer.size.cx + r.left;
        WidenRow(from, zoom, (r.left + scroll.x) % zoom, first, width);
        for (int k = 1; k < rows; ++k)
            memcpy(first + static_cast<size_t>(k) * buffer.size.cx, first, width * sizeof *first);
        y += rows;
    }
}

void DrawHandles(HDC dc, const RECT &screenRect)
{
    RECT handles[kHandleCount];
    SelectionHandles(screenRect, handles);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (RECT &handle : handles) {
        // A black square with a white one inset by a point leaves a black edge, which shows on
        // light and dark skins alike.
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
    // In OPAQUE mode the gaps of a dotted pen are filled with the background colour, here black,
    // which gives a dashed frame its second colour.
    int oldBackground = SetBkMode(dc, OPAQUE);
    COLORREF oldColour = SetBkColor(dc, RGB(0, 0, 0));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SetBkColor(dc, oldColour);
    SetBkMode(dc, oldBackground);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    // Only after the old pen is selected again, as a pen still in use by a context must not be
    // deleted.
    DeleteObject(pen);
}

void DrawGuides(HDC dc)
{
    if (DragGuides().empty())
        return;
    HBRUSH brush = CreateSolidBrush(kGuideColour);
    for (const SnapGuide &guide : DragGuides()) {
        RECT line = GuideInView(guide);
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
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
    bool overlayShown = PickedOverlayOnScreen(&overlay);
    if (overlayShown)
        DrawFrame(dc, overlay, RGB(255, 0, 255), true);
    std::vector<int> selection = SelectedHotSpots();
    for (int index : selection)
        if (index < hotSpotCount)
            DrawFrame(dc, SpotRect(index), RGB(0, 255, 255), false);
    if (!selection.empty() && selection.front() < hotSpotCount)
        DrawHandles(dc, SpotRect(selection.front()));
    if (overlayShown)
        DrawHandles(dc, overlay);
    DrawGuides(dc);
}

// Copes with a buffer made only in part, and resets the fields so that a second call does nothing
// and the next paint builds a new one.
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
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB};
    void *bits = nullptr;
    buffer.dc = CreateCompatibleDC(window);
    buffer.bitmap = buffer.dc ? CreateDIBSection(buffer.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!buffer.bitmap) {
        DeleteViewBuffer();
        return false;
    }
    buffer.bits = static_cast<uint32_t *>(bits);
    buffer.firstBitmap = SelectObject(buffer.dc, buffer.bitmap);
    buffer.size = SIZE{client.right, client.bottom};
    return true;
}

void DrawView(HDC dc, const RECT &paint)
{
    if (dc == buffer.dc)
        CopyZoomedToBuffer(paint);
    else
        CopyZoomed(dc, paint);
    FillOutside(dc, paint);
    DrawMarks(dc);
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
        RECT client = ClientRect();
        buffer.whole = buffer.whole || (r.left <= 0 && r.top <= 0 && r.right >= client.right && r.bottom >= client.bottom);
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
    shownMarks.clear();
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
    // Signed, because a captured pointer can lie left of or above the view: 0xFFFB is -5, not
    // 65531.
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
    case WM_KEYDOWN:
    case WM_KEYUP:
        // With Ctrl held, Alt comes as a plain key.
        if (wParam == VK_MENU)
            return OnScreenAltKey(message == WM_KEYDOWN), 0;
        return message == WM_KEYDOWN ? OnScreenKey(static_cast<int>(wParam)) : 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && OnScreenAltKey(message == WM_SYSKEYDOWN))
            return 0;
        break;
    case WM_GETDLGCODE:     return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_DESTROY:        DeleteViewBuffer(); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A drag step in a buffer that holds what the window shows: the pieces that
// went are restored from the picture, and every mark is drawn again,
// unclipped, since one that stayed is drawn over itself; then the pieces'
// bounds go to the window in one copy, since every drawing call into a
// window may cost a trip to the display.
void DrawStepInWholeBuffer(HDC window, const std::vector<RECT> &areas, size_t restored, const RECT &bounds)
{
    for (size_t i = 0; i < restored; ++i)
        CopyZoomedToBuffer(areas[i]);
    FillOutside(buffer.dc, bounds);
    DrawMarks(buffer.dc);
    BitBlt(window, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, buffer.dc,
           bounds.left, bounds.top, SRCCOPY);
}

// Otherwise every piece is drawn again in full through the pieces' region,
// into target (the buffer, which then goes to the window through the same
// region, or the window itself).
void DrawStepClipped(HDC window, const std::vector<RECT> &areas, HDC target, const RECT &bounds)
{
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    for (const RECT &piece : areas) {
        if (IsRectEmpty(&piece))
            continue;
        HRGN part = CreateRectRgnIndirect(&piece);
        CombineRgn(clip, clip, part, RGN_OR);
        DeleteObject(part);
    }
    SelectClipRgn(target, clip);
    for (const RECT &piece : areas)
        if (!IsRectEmpty(&piece)) {
            if (target == buffer.dc)
                CopyZoomedToBuffer(piece);
            else
                CopyZoomed(target, piece);
        }
    FillOutside(target, bounds);
    DrawMarks(target);
    SelectClipRgn(target, nullptr);
    if (target != window) {
        SelectClipRgn(window, clip);
        BitBlt(window, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, target,
               bounds.left, bounds.top, SRCCOPY);
        SelectClipRgn(window, nullptr);
    }
    DeleteObject(clip);
}

} // namespace

void RegisterScreenView(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ScreenViewProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_CROSS);
    // No background brush: every paint fills its whole area itself, and erasing first would
    // flicker.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kScreenViewClass;
    RegisterClassA(&windowClass);
}

void ScreenChanged()
{
    // Set even without a window, so that the first paint finds it. Several changes before a paint
    // cost one composition.
    composeDue = true;
    if (!screenView)
        return;
    // A paint is due; it finds the region itself once the picture is composed.
    RECT corner = {0, 0, 1, 1};
    InvalidateRect(screenView, &corner, FALSE);
}

void ScreenChangedByDrag(const RECT &area)
{
    if (!screenView) {
        composeDue = true;
        return;
    }
    // A change of the whole picture still waiting for its paint (a view
    // setting, the files read again) is composed with the step: the step's
    // own area alone would take it back.
    RECT changed = composeDue ? ComposeScreenSurface() : ComposeScreenSurfaceIn(area);
    composeDue = false;
    // The picture is copied again where it changed and where a mark went;
    // where a mark came, the buffer holds the picture already.
    std::vector<RECT> areas = {ScreenRectToView(changed)};
    std::vector<Mark> marks = CurrentMarks();
    AddMarkPiecesNotIn(shownMarks, marks, areas);
    size_t restored = areas.size();
    AddMarkPiecesNotIn(marks, shownMarks, areas);
    shownMarks = marks;
    ShowDueStatus();
    // Only where the picture or a mark changed: a guide runs the length of
    // the screen but is one point wide.
    RECT client = ClientRect();
    RECT bounds = {0, 0, 0, 0};
    for (RECT &piece : areas) {
        IntersectRect(&piece, &piece, &client);
        bounds = JoinedRects(bounds, piece);
    }
    if (IsRectEmpty(&bounds))
        return;
    HDC dc = GetDC(screenView);
    if (dc) {
        bool buffered = EnsureViewBuffer(dc);
        if (buffered && buffer.whole)
            DrawStepInWholeBuffer(dc, areas, restored, bounds);
        else
            DrawStepClipped(dc, areas, buffered ? buffer.dc : dc, bounds);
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
    shownMarks.clear();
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
    // Rounds down for negative values too. At zoom 4, -1 gives (-1 - 4 + 1) / 4 = -1; plain
    // division would give 0 and take a point outside the picture for its first pixel.
    return POINT{sx >= 0 ? sx / zoom : (sx - zoom + 1) / zoom, sy >= 0 ? sy / zoom : (sy - zoom + 1) / zoom};
}

POINT ScreenToView(int x, int y)
{
    return POINT{x * Zoom() - scroll.x, y * Zoom() - scroll.y};
}

RECT ScreenRectToView(const RECT &rect)
{
    // An empty rectangle becomes all zeros wherever it lay, which InvalidateView and Bounds take
    // as nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return RECT{0, 0, 0, 0};
    POINT topLeft = ScreenToView(rect.left, rect.top), bottomRight = ScreenToView(rect.right, rect.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The array must have room for kHandleCount rectangles.
void SelectionHandles(const RECT &screenRect, RECT *handles)
{
    RECT r = ScreenRectToView(screenRect);
    InflateRect(&r, 1, 1);
    // Rectangle leaves out its right and bottom edges, so the frame's last column and row are one
    // less, and the handles sit centred on the drawn line.
    const int xs[3] = {r.left, (r.left + r.right) / 2, r.right - 1};
    const int ys[3] = {r.top, (r.top + r.bottom) / 2, r.bottom - 1};
    // Clockwise from the top-left corner.
    const int at[kHandleCount][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < kHandleCount; ++i) {
        int cx = xs[at[i][0]], cy = ys[at[i][1]];
        // Half of 7 is 3, so a handle runs from c - 3 up to but not including c + 4: seven points
        // around its centre.
        handles[i] = RECT{cx - kHandleSize / 2, cy - kHandleSize / 2, cx + kHandleSize / 2 + 1, cy + kHandleSize / 2 + 1};
    }
}
