// Composing the screen picture and finding what changed in it.
#include "tools/skinedit/screen_surface.h"

#include <cstring>
#include <vector>

#include "pages/page_model.h"
#include "render/frame.h"
#include "render/item_drawing.h"
#include "render/today_panels.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/skinedit/editor_state.h"

namespace {

HDC surfaceDC;
HBITMAP surfaceBitmap;
HGDIOBJ surfaceFirstBitmap;
uint32_t *surfaceBits;
std::vector<uint32_t> lastBits;         // the picture composed before
bool forgotten = true;

// A hot spot's outline and pressed look lie inside its rectangle; a pixel
// more on each side costs nothing and leaves no doubt.
constexpr int kSpotMargin = 1;

void DrawSelectionPressed(HDC dc)
{
    int index = editor.selected;
    if (!editor.pressedLook || index < 0 || index >= hotSpotCount || menuPage->slots[index].type >= TypeAppointments)
        return;
    DrawPressedFeedback(dc, false, static_cast<int16_t>(index));
}

// The pixels of area that differ from the picture before, which then holds
// them; area lies inside the picture.
RECT ChangedSinceLast(const RECT &area)
{
    RECT changed = {kSurfaceWidth, kSurfaceHeight, 0, 0};
    size_t width = static_cast<size_t>(area.right - area.left);
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t *now = surfaceBits + y * kSurfaceWidth + area.left;
        uint32_t *before = lastBits.data() + y * kSurfaceWidth + area.left;
        if (!forgotten && memcmp(now, before, width * sizeof *now) == 0)
            continue;
        int left = 0, right = static_cast<int>(width);
        if (!forgotten) {
            while (now[left] == before[left])
                ++left;
            while (now[right - 1] == before[right - 1])
                --right;
        }
        changed.left = area.left + left < changed.left ? area.left + left : changed.left;
        changed.right = area.left + right > changed.right ? area.left + right : changed.right;
        changed.top = y < changed.top ? y : changed.top;
        changed.bottom = y + 1;
        memcpy(before, now, width * sizeof *now);
    }
    forgotten = false;
    if (changed.right <= changed.left)
        return RECT{0, 0, 0, 0};
    return changed;
}

} // namespace

RECT JoinedRects(const RECT &a, const RECT &b)
{
    if (IsRectEmpty(&a))
        return b;
    if (IsRectEmpty(&b))
        return a;
    RECT both;
    UnionRect(&both, &a, &b);
    return both;
}


bool CreateScreenSurface()
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSurfaceWidth, -kSurfaceHeight, 1, 32, BI_RGB};
    surfaceDC = CreateCompatibleDC(nullptr);
    void *bits = nullptr;
    surfaceBitmap = surfaceDC ? CreateDIBSection(surfaceDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!surfaceBitmap) {
        DestroyScreenSurface();
        return false;
    }
    surfaceBits = static_cast<uint32_t *>(bits);
    surfaceFirstBitmap = SelectObject(surfaceDC, surfaceBitmap);
    lastBits.assign(kSurfaceWidth * kSurfaceHeight, 0);
    forgotten = true;
    return true;
}

void DestroyScreenSurface()
{
    if (surfaceDC && surfaceFirstBitmap)
        SelectObject(surfaceDC, surfaceFirstBitmap);
    if (surfaceBitmap)
        DeleteObject(surfaceBitmap);
    if (surfaceDC)
        DeleteDC(surfaceDC);
    surfaceDC = nullptr;
    surfaceBitmap = nullptr;
    surfaceFirstBitmap = nullptr;
    surfaceBits = nullptr;
}

RECT ComposeScreenSurface()
{
    return ComposeScreenSurfaceIn(RECT{0, 0, kSurfaceWidth, kSurfaceHeight});
}

static void ComposeDocumentPageIn(HDC dc, const RECT &area);

RECT ComposeScreenSurfaceIn(const RECT &area)
{
    if (!surfaceDC || !menuPage)
        return RECT{0, 0, 0, 0};
    const RECT whole = {0, 0, kSurfaceWidth, kSurfaceHeight};
    RECT within = whole;
    if (!forgotten && !IntersectRect(&within, &area, &whole))
        return RECT{0, 0, 0, 0};
    // Until a file is open the emulator holds only the skin it started on,
    // which is nothing the designer edits.
    if (editor.source == SourceNothing) {
        FillRect(surfaceDC, &whole, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        GdiFlush();
        return ChangedSinceLast(whole);
    }
    // Drawing outside the area is clipped away; what lies wholly outside it
    // is not drawn at all.
    HRGN clip = EqualRect(&within, &whole) ? nullptr : CreateRectRgnIndirect(&within);
    if (clip)
        SelectClipRgn(surfaceDC, clip);
    ComposeDocumentPageIn(surfaceDC, within);
    if (clip) {
        SelectClipRgn(surfaceDC, nullptr);
        DeleteObject(clip);
    }
    GdiFlush();
    return ChangedSinceLast(within);
}

// What lies wholly outside area is left out, as the emulator's paint leaves
// out what lies outside its update region.
static void ComposeDocumentPageIn(HDC dc, const RECT &area)
{
    if (!menuPage)
        return;
    showHotSpots = editor.outlines ? 1 : 0;
    ComposeFrameIn(dc, area);
    if (editor.outlines && editor.labels)
        DrawHotSpotLabels(dc);
    DrawSelectionPressed(dc);
}

void ComposeDocumentPage(HDC dc)
{
    ComposeDocumentPageIn(dc, RECT{0, 0, 0x7FFF, 0x7FFF});
}

RECT DrawnAreaOf(int index)
{
    if (!menuPage || index < 0 || index >= hotSpotCount || index >= kMaxHotSpots)
        return RECT{0, 0, 0, 0};
    const HotSpot &spot = menuPage->slots[index];
    RECT area = {spot.left < spot.right ? spot.left : spot.right, spot.top < spot.bottom ? spot.top : spot.bottom,
                 spot.left < spot.right ? spot.right : spot.left, spot.top < spot.bottom ? spot.bottom : spot.top};
    InflateRect(&area, kSpotMargin, kSpotMargin);
    int16_t at = static_cast<int16_t>(index);
    bool panel = spot.type >= TypeAppointments && spot.type <= TypeOwner;
    area = JoinedRects(area, panel ? TodayPanelReach(at) : surfaceDC ? MeasuredItemReach(surfaceDC, at) : HotSpotItemReach(at));
    if (editor.outlines && editor.labels)
        area = JoinedRects(area, HotSpotLabelReach(at));
    return area;
}

void ForgetScreenSurface()
{
    forgotten = true;
}

HDC ScreenSurfaceDC()
{
    return surfaceDC;
}

const uint32_t *ScreenSurfaceBits()
{
    return surfaceBits;
}

COLORREF ScreenSurfacePixel(int x, int y)
{
    if (!surfaceBits || x < 0 || y < 0 || x >= kSurfaceWidth || y >= kSurfaceHeight)
        return CLR_INVALID;
    uint32_t bit = surfaceBits[y * kSurfaceWidth + x];
    return RGB((bit >> 16) & 0xFF, (bit >> 8) & 0xFF, bit & 0xFF);
}
