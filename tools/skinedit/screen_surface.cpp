// Composing the screen picture and finding what changed in it.
#include "tools/skinedit/screen_surface.h"

#include <cstring>
#include <vector>

#include "dialogs/pim_data.h"
#include "pages/font_code.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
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

constexpr int kLargeIcon = 32;
constexpr int kShadowAndEdge = 2;
constexpr int kLabelBelowTop = 31;      // a label below its icon starts here, from the icon's top
constexpr int kRowGap = 5;              // the widest gap between a panel's rows

// A line of text in the skin font of the code, with its leading: the font's
// character height and half as much again.
int LineHeightOf(FontCode code)
{
    int height = -FontShapeOfCode(code).height;
    return height + height / 2 + 2;
}

// An item's label runs right of its icon, or centred below it and past the
// hot spot's edges, a line more for each line break in it.
int LabelBottom(const HotSpot &spot, int iconTop)
{
    if (spot.kind == KindNone || !spot.label)
        return spot.bottom;
    int lines = 1;
    for (size_t i = 0; i < kLabelSize && spot.label[i]; ++i)
        lines += spot.label[i] == '\r' || spot.label[i] == '\n';
    switch (spot.icon) {
    case IconLargeLabelBelow: return iconTop + kLabelBelowTop + lines * LineHeightOf(secondFontCode);
    case IconSmallFirstFontLabel: return iconTop + LineHeightOf(firstFontCode);
    case IconSmallSecondFontLabel: return iconTop + LineHeightOf(secondFontCode);
    default: return spot.bottom;
    }
}

// A list panel's rows keep the panel's height as they move down, so they run
// on below the panel: at most x loc rows, or the one saying it is empty.
int PanelRowsBottom(const HotSpot &spot)
{
    int rows = spot.xLoc < 1 ? 1 : spot.xLoc > kPimRecordCount ? kPimRecordCount : spot.xLoc;
    int height = spot.bottom - spot.top;
    return spot.top + rows * ((height > 0 ? height : 0) + kRowGap);
}

void DrawSelectionPressed(HDC dc)
{
    int index = editor.selected;
    if (!editor.pressedLook || index < 0 || index >= hotSpotCount || menuPage->slots[index].type >= TypeAppointments)
        return;
    DrawPressedFeedback(dc, false, static_cast<int16_t>(index));
}

RECT ChangedSinceLast(int firstRow, int endRow)
{
    RECT changed = {kSurfaceWidth, kSurfaceHeight, 0, 0};
    for (int y = firstRow; y < endRow; ++y) {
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
    return ComposeScreenSurfaceIn(0, kSurfaceHeight);
}

static void ComposeDocumentPageIn(HDC dc, const RECT &area);

RECT ComposeScreenSurfaceIn(int firstRow, int endRow)
{
    if (!surfaceDC || !menuPage)
        return RECT{0, 0, 0, 0};
    firstRow = firstRow < 0 || forgotten ? 0 : firstRow;
    endRow = endRow > kSurfaceHeight || forgotten ? kSurfaceHeight : endRow;
    if (endRow <= firstRow)
        return RECT{0, 0, 0, 0};
    // Until a file is open the emulator holds only the skin it started on,
    // which is nothing the designer edits.
    if (editor.source == SourceNothing) {
        RECT all = {0, 0, kSurfaceWidth, kSurfaceHeight};
        FillRect(surfaceDC, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        GdiFlush();
        return ChangedSinceLast(0, kSurfaceHeight);
    }
    // Drawing outside the rows is clipped away; what lies wholly outside them
    // is not drawn at all.
    bool whole = firstRow == 0 && endRow == kSurfaceHeight;
    HRGN rows = whole ? nullptr : CreateRectRgn(0, firstRow, kSurfaceWidth, endRow);
    if (rows)
        SelectClipRgn(surfaceDC, rows);
    ComposeDocumentPageIn(surfaceDC, RECT{0, firstRow, kSurfaceWidth, endRow});
    if (rows) {
        SelectClipRgn(surfaceDC, nullptr);
        DeleteObject(rows);
    }
    GdiFlush();
    return ChangedSinceLast(firstRow, endRow);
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

RECT DrawnRowsOf(const HotSpot &spot)
{
    int iconTop = spot.top + iconOffsetY;
    int top = (spot.top < iconTop ? spot.top : iconTop) - 1;
    int bottom = spot.bottom > iconTop + kLargeIcon ? spot.bottom : iconTop + kLargeIcon;
    int below = spot.type == TypeAppointments || spot.type == TypeTodo ? PanelRowsBottom(spot)
        : spot.type == TypeDate || spot.type == TypeOwner              ? spot.bottom
                                                                       : LabelBottom(spot, iconTop);
    bottom = (below > bottom ? below : bottom) + kShadowAndEdge;
    return RECT{0, top, kSurfaceWidth, bottom < kSurfaceHeight ? bottom : kSurfaceHeight};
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
