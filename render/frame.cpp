// Composition of the frame, the pressed look and the hot spot outlines.
#include "render/frame.h"

#include <algorithm>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/drop_shadow.h"
#include "render/info_sheet.h"
#include "render/item_drawing.h"
#include "render/today_panels.h"

// Draws the emulated screen back to front from shared page and skin state: skin pixels, page
// overlay, hot spot contents, page name, strip and divider, then outlines and the info sheet.
// PaintFrame runs this for the window, and ComposeFrame does it for a device context given by the
// caller. DrawPressedFeedback skips the composition and redraws one hot spot from the same skin
// surface.
uint8_t pressedShown;
uint8_t showHotSpots;

static HDC SkinSurface()
{
    return static_cast<HDC>(skinDC);
}

static void CopyFromSkin(HDC dc, int x, int y, int width, int height, int srcX, int srcY)
{
    BitBlt(dc, x, y, width, height, SkinSurface(), srcX, srcY, SRCCOPY);
}

// Every coordinate a drawing can have: the area of a composition that leaves
// nothing out.
constexpr RECT kEverywhere = {-kOpenEdge, -kOpenEdge, kOpenEdge, kOpenEdge};

// What lies wholly outside the area is left out: the clip would discard it
// all, yet a drawing call into the window costs its time all the same (a
// PIM picture's, hundreds of microseconds under Wine).
static bool Meets(const RECT &reach, const RECT &area)
{
    RECT met;
    return IntersectRect(&met, &reach, &area) != 0;
}

// The base screen comes from the same place of the skin, so only the area's
// part of it needs copying.
static void CopyBaseScreen(HDC dc, const RECT &area)
{
    RECT screen = {0, 0, kScreenWidth, kScreenHeight}, part;
    if (IntersectRect(&part, &screen, &area))
        CopyFromSkin(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, part.left,
                     part.top);
}

// Pages outside 1 to 20 have no overlay entry: the base skin shows alone.
// An entry whose corners are given the wrong way round still copies (the
// copy turns its extents round), so its reach is taken the right way round.
static void CopyPageOverlay(HDC dc, const RECT &area)
{
    if (currentPage < 1 || currentPage > kOverlayCount)
        return;
    const PageOverlay &overlay = pageOverlays[currentPage - 1];
    RECT reach = {std::min(overlay.left, overlay.right), std::min(overlay.top, overlay.bottom),
                  std::max(overlay.left, overlay.right), std::max(overlay.top, overlay.bottom)};
    if (!Meets(reach, area))
        return;
    CopyFromSkin(dc, overlay.left, overlay.top, overlay.right - overlay.left,
                 overlay.bottom - overlay.top, overlay.srcX, overlay.srcY);
}

static void DrawHotSpotContent(HDC dc, int16_t index, const RECT &area)
{
    const HotSpot &spot = menuPage->slots[index];
    if (spot.type >= TypeAppointments && spot.type <= TypeOwner && !Meets(TodayPanelReach(index), area))
        return;
    switch (spot.type) {
    case TypeAppointments: DrawAppointmentsPanel(dc, index); break;
    case TypeTodo:         DrawTodoPanel(dc, index); break;
    case TypeDate:         DrawDatePanel(dc, index); break;
    case TypeOwner:        DrawOwnerPanel(dc, index); break;
    default:
        if (spot.kind == KindNone)
            break;
        if (Meets(HotSpotItemReach(index), area))
            DrawHotSpotItem(dc, index);
    }
}

static void DrawPageName(HDC dc, const RECT &area)
{
    if (pageNameX >= kScreenWidth || !Meets(ShadowTextReach(pageNameX, pageNameY, secondFontCode), area))
        return;
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, static_cast<HFONT>(secondFont)));
    DrawShadowTextAt(dc, pageNameX, pageNameY, pageName, BoundedLength(pageName, kNameSize),
                     secondFontCode);
    SelectObject(dc, oldFont);
}

static void DrawStripAndDivider(HDC dc, const RECT &area)
{
    RECT strip = {0, kStripTop, kScreenWidth, kStripBottom};
    if (bottomBarBrush && Meets(strip, area))
        FillRect(dc, &strip, static_cast<HBRUSH>(bottomBarBrush));
    RECT divider = {kDividerLeft, 0, kDividerLeft + 4, 322};
    if (Meets(divider, area))
        DrawEdge(dc, &divider, EDGE_RAISED, BF_RECT);
}

static void DrawHotSpotOutlinesIn(HDC dc, const RECT &area);

void ComposeFrameIn(HDC dc, const RECT &area)
{
    CopyBaseScreen(dc, area);
    CopyPageOverlay(dc, area);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor);
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i)
        DrawHotSpotContent(dc, i, area);
    DrawPageName(dc, area);
    DrawStripAndDivider(dc, area);
    pressedShown = 1;
    if (showHotSpots)
        DrawHotSpotOutlinesIn(dc, area);
    // Only a paint's update region can leave the sheet out: its drawing has
    // no effect on the records, and the clip would discard all of it.
    if (Meets(kInfoSheetReach, area))
        DrawInfoSheet(dc, kInfoShownLast, kInfoSheetX, kInfoSheetY);
}

void ComposeFrame(HDC dc)
{
    ComposeFrameIn(dc, kEverywhere);
}

// Each visible child's rectangle taken out of dc's clip, one by one.
static void ExcludeEachChildWindow(HWND window, HDC dc)
{
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&r), 2);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
}

// Made with the main window and kept: a paint makes no object of its own.
static HRGN childClip;

void CreateChildClipRegion()
{
    if (!childClip)
        childClip = CreateRectRgn(0, 0, 0, 0);
}

void DeleteChildClipRegion()
{
    if (childClip)
        DeleteObject(childClip);
    childClip = nullptr;
}

// The child windows are not invalidated with the frame (shell/frame_repaint),
// so the paint must not draw over them: what it drew there would stay. The
// window's cached context that clips its children already holds the area
// left to the frame, as its system region (in screen coordinates), without
// the walk over the children, each step of which is a round trip to the
// window server under Wine (about 50 microseconds).
void LeaveChildWindowsOut(HWND window, HDC dc)
{
    HDC clipped = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
    if (clipped && childClip && GetRandomRgn(clipped, childClip, SYSRGN) == 1) {
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        OffsetRgn(childClip, -origin.x, -origin.y);
        ExtSelectClipRgn(dc, childClip, RGN_AND);
    } else {
        ExcludeEachChildWindow(window, dc);
    }
    if (clipped)
        ReleaseDC(window, clipped);
}

LRESULT PaintFrame(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc) {
        LeaveChildWindowsOut(window, dc);
        ComposeFrameIn(dc, paint.rcPaint);
    }
    EndPaint(window, &paint);
    return 0;
}

void DrawPressedFeedback(HDC dc, bool release, int16_t index)
{
    if (index < 0 || index >= hotSpotCount)
        return;
    const HotSpot &spot = menuPage->slots[index];
    RECT r = {spot.left, spot.top, spot.right, spot.bottom};
    int width = r.right - r.left, height = r.bottom - r.top;
    // Release copies the skin from the spot's own coordinates. A pressed 40 by 20 spot with
    // AnimateSkinImage, xLoc 300 and yLoc 50 shows the patch from (300, 50) to (340, 70) instead.
    if (release)
        CopyFromSkin(dc, r.left, r.top, width, height, r.left, r.top);
    else if (spot.animate == AnimateSkinImage)
        CopyFromSkin(dc, r.left, r.top, width, height, spot.xLoc, spot.yLoc);
    else if (spot.animate == AnimateSunkenEdge)
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    // A copy from the skin covers the icon and label, so the item is drawn again on top.
    if (spot.kind != KindNone)
        DrawHotSpotItem(dc, index);
}

struct OutlinePens {
    HPEN red, green, blue, yellow;
};

// Items white, options green, page links red, shared items yellow, every
// other hot spot (the today panels among them) blue.
static HPEN PenFor(const OutlinePens &pens, int16_t type)
{
    switch (type) {
    case TypeItem:       return static_cast<HPEN>(GetStockObject(WHITE_PEN));
    case TypeOptions:    return pens.green;
    case TypePageLink:   return pens.red;
    case TypeSharedItem: return pens.yellow;
    default:             return pens.blue;
    }
}

static void FrameOnce(HDC dc, RECT &r, HPEN pen)
{
    SelectObject(dc, pen);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // Shrinks the caller's rectangle so that the next frame nests inside this one: (10, 10, 50,
    // 30) becomes (11, 11, 49, 29).
    InflateRect(&r, -1, -1);
}

// A frame lies inside its hot spot's rectangle, whichever way round its
// corners are given; a pixel more on every side holds one of no extent.
static RECT OutlineReach(const HotSpot &spot)
{
    return RECT{std::min(spot.left, spot.right) - 1, std::min(spot.top, spot.bottom) - 1,
                std::max(spot.left, spot.right) + 1, std::max(spot.top, spot.bottom) + 1};
}

static void DrawHotSpotOutlinesIn(HDC dc, const RECT &area)
{
    OutlinePens pens = {CreatePen(PS_SOLID, 0, RGB(255, 0, 0)), CreatePen(PS_SOLID, 0, RGB(0, 255, 0)),
                        CreatePen(PS_SOLID, 0, RGB(0, 0, 255)), CreatePen(PS_SOLID, 0, RGB(255, 255, 0))};
    HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(NULL_BRUSH)));
    HPEN oldPen = static_cast<HPEN>(SelectObject(dc, GetStockObject(BLACK_PEN)));
    HPEN black = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (!Meets(OutlineReach(spot), area))
            continue;
        RECT r = {spot.left, spot.top, spot.right, spot.bottom};
        FrameOnce(dc, r, black);
        FrameOnce(dc, r, PenFor(pens, spot.type));
        FrameOnce(dc, r, black);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pens.red);
    DeleteObject(pens.green);
    DeleteObject(pens.blue);
    DeleteObject(pens.yellow);
}

void DrawHotSpotOutlines(HDC dc)
{
    DrawHotSpotOutlinesIn(dc, kEverywhere);
}
