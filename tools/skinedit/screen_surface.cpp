// Composing the screen picture and finding what changed in it.
#include "tools/skinedit/screen_surface.h"

#include <cstring>
#include <vector>

#include "pages/page_model.h"
#include "render/frame.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/skinedit/editor_state.h"

namespace {

HDC surfaceDC;
HBITMAP surfaceBitmap;
HGDIOBJ surfaceFirstBitmap;
uint32_t *surfaceBits;
std::vector<uint32_t> lastBits;         // the picture composed before
bool forgotten = true;

void DrawSelectionPressed(HDC dc)
{
    int index = editor.selected;
    if (!editor.pressedLook || index < 0 || index >= hotSpotCount || menuPage->slots[index].type >= TypeAppointments)
        return;
    DrawPressedFeedback(dc, false, static_cast<int16_t>(index));
}

RECT ChangedSinceLast()
{
    RECT changed = {kSurfaceWidth, kSurfaceHeight, 0, 0};
    for (int y = 0; y < kSurfaceHeight; ++y) {
        const uint32_t *now = surfaceBits + y * kSurfaceWidth;
        uint32_t *before = lastBits.data() + y * kSurfaceWidth;
        if (!forgotten && memcmp(now, before, kSurfaceWidth * sizeof *now) == 0)
            continue;
        int left = 0, right = kSurfaceWidth;
        if (!forgotten) {
            while (now[left] == before[left])
                ++left;
            while (now[right - 1] == before[right - 1])
                --right;
        }
        changed.left = left < changed.left ? left : changed.left;
        changed.right = right > changed.right ? right : changed.right;
        changed.top = y < changed.top ? y : changed.top;
        changed.bottom = y + 1;
        memcpy(before, now, kSurfaceWidth * sizeof *now);
    }
    forgotten = false;
    if (changed.right <= changed.left)
        return RECT{0, 0, 0, 0};
    return changed;
}

} // namespace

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
    if (!surfaceDC || !menuPage)
        return RECT{0, 0, 0, 0};
    // Until a file is open the emulator holds only the skin it started on,
    // which is nothing the designer edits.
    if (editor.source == SourceNothing) {
        RECT all = {0, 0, kSurfaceWidth, kSurfaceHeight};
        FillRect(surfaceDC, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        GdiFlush();
        return ChangedSinceLast();
    }
    showHotSpots = editor.outlines ? 1 : 0;
    ComposeFrame(surfaceDC);
    if (editor.outlines && editor.labels)
        DrawHotSpotLabels(surfaceDC);
    DrawSelectionPressed(surfaceDC);
    GdiFlush();
    return ChangedSinceLast();
}

void ForgetScreenSurface()
{
    forgotten = true;
}

HDC ScreenSurfaceDC()
{
    return surfaceDC;
}

COLORREF ScreenSurfacePixel(int x, int y)
{
    if (!surfaceBits || x < 0 || y < 0 || x >= kSurfaceWidth || y >= kSurfaceHeight)
        return CLR_INVALID;
    uint32_t bit = surfaceBits[y * kSurfaceWidth + x];
    return RGB((bit >> 16) & 0xFF, (bit >> 8) & 0xFF, bit & 0xFF);
}
