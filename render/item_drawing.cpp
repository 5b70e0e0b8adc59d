// Item drawing in the six icon styles.
#include "render/item_drawing.h"

#include "pages/font_code.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/drop_shadow.h"

// Draws a hot spot's item at the spot's top left corner moved by the page-wide icon offset. The
// icon style decides three things: whether anything is drawn, whether the icon is 32 or 16 pixels
// wide, and where the label goes and in which font. The icon comes first and the label over it.
static bool HasLargeIcon(int16_t icon)
{
    return icon == IconLarge || icon == IconLargeLabelBelow;
}

static void DrawItemIcon(HDC dc, const HotSpot &spot, int x0, int y0)
{
    int size = HasLargeIcon(spot.icon) ? 32 : 16;
    // A slot without an icon handle can still show its label.
    if (spot.iconHandle)
        DrawIconEx(dc, x0, y0, static_cast<HICON>(spot.iconHandle), size, size, 0, nullptr, DI_NORMAL);
}

static void DrawLabelBeside(HDC dc, const HotSpot &spot, int x0, int y0, HFONT font, FontCode code)
{
    SetBkMode(dc, TRANSPARENT);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    // The label starts 4 pixels right of the 16-pixel icon.
    DrawShadowTextAt(dc, x0 + 20, y0, spot.label, BoundedLength(spot.label, kLabelSize), code);
    SelectObject(dc, oldFont);
}

// Centred on the icon and not clipped: a long label overhangs on both sides,
// and a line break starts a new centred line.
static void DrawLabelBelow(HDC dc, const HotSpot &spot, int x0, int y0)
{
    SetBkMode(dc, TRANSPARENT);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, static_cast<HFONT>(secondFont)));
    // The box is as wide as the 32-pixel icon and starts on its last row, so the text sits close
    // below it.
    RECT box = {x0, y0 + 31, x0 + 32, y0 + 46};
    DrawShadowTextInBox(dc, spot.label, BoundedLength(spot.label, kLabelSize), box,
                        DT_CENTER | DT_NOCLIP, secondFontCode);
    SelectObject(dc, oldFont);
}

void DrawHotSpotItem(HDC dc, int16_t index)
{
    if (index < 0 || index >= hotSpotCount)
        return;
    const HotSpot &spot = menuPage->slots[index];
    if (spot.icon == IconNone)
        return;
    int x0 = spot.left + iconOffsetX;
    int y0 = spot.top + iconOffsetY;
    DrawItemIcon(dc, spot, x0, y0);
    if (!spot.label)
        return;
    // IconLarge has no case here, so it shows its icon without a label.
    switch (spot.icon) {
    case IconSmallFirstFontLabel:
        DrawLabelBeside(dc, spot, x0, y0, static_cast<HFONT>(firstFont), firstFontCode);
        break;
    case IconSmallSecondFontLabel:
        DrawLabelBeside(dc, spot, x0, y0, static_cast<HFONT>(secondFont), secondFontCode);
        break;
    case IconLargeLabelBelow:
        DrawLabelBelow(dc, spot, x0, y0);
        break;
    }
}

// A label's text cell is below twice its font's size; its shadow lies one
// pixel right and down, and an italic glyph overhangs its start a little.
static int LabelBand(FontCode code)
{
    int size = -FontShapeOfCode(code).height;
    return 2 * (size < 0 ? -size : size) + 4;
}

// The item's icon cell, into reach, and its hot spot when a label follows
// the icon; null when nothing more is drawn (an empty reach: no item).
static const HotSpot *LabelledItem(int16_t index, RECT &reach)
{
    reach = RECT{};
    if (index < 0 || index >= hotSpotCount)
        return nullptr;
    const HotSpot &spot = menuPage->slots[index];
    if (spot.icon == IconNone)
        return nullptr;
    int x0 = spot.left + iconOffsetX;
    int y0 = spot.top + iconOffsetY;
    int size = HasLargeIcon(spot.icon) ? 32 : 16;
    reach = RECT{x0, y0, x0 + size, y0 + size};
    return spot.label ? &spot : nullptr;
}

RECT HotSpotItemReach(int16_t index)
{
    RECT reach;
    const HotSpot *spot = LabelledItem(index, reach);
    if (!spot)
        return reach;
    int x0 = reach.left, y0 = reach.top;
    RECT label = {};
    switch (spot->icon) {
    case IconSmallFirstFontLabel:
        label = RECT{x0 + 20 - 8, y0 - 2, kOpenEdge, y0 + LabelBand(firstFontCode)};
        break;
    case IconSmallSecondFontLabel:
        label = RECT{x0 + 20 - 8, y0 - 2, kOpenEdge, y0 + LabelBand(secondFontCode)};
        break;
    case IconLargeLabelBelow:
        label = RECT{-kOpenEdge, y0 + 31 - 2, kOpenEdge, kOpenEdge};
        break;
    }
    UnionRect(&reach, &reach, &label);
    return reach;
}

RECT MeasuredItemReach(HDC dc, int16_t index)
{
    RECT reach;
    const HotSpot *spot = LabelledItem(index, reach);
    if (!spot)
        return reach;
    int x0 = reach.left, y0 = reach.top;
    int length = static_cast<int>(BoundedLength(spot->label, kLabelSize));
    RECT label = {};
    if (spot->icon == IconSmallFirstFontLabel || spot->icon == IconSmallSecondFontLabel) {
        bool first = spot->icon == IconSmallFirstFontLabel;
        FontCode code = first ? firstFontCode : secondFontCode;
        HFONT oldFont = static_cast<HFONT>(SelectObject(dc, static_cast<HFONT>(first ? firstFont : secondFont)));
        SIZE text = {};
        GetTextExtentPoint32A(dc, spot->label, length, &text);
        SelectObject(dc, oldFont);
        int margin = GlyphMargin(code);
        label = RECT{x0 + 20 - margin, y0 - margin, x0 + 20 + text.cx + margin, y0 + text.cy + margin};
    } else if (spot->icon == IconLargeLabelBelow) {
        HFONT oldFont = static_cast<HFONT>(SelectObject(dc, static_cast<HFONT>(secondFont)));
        RECT box = {x0, y0 + 31, x0 + 32, y0 + 46};
        DrawTextA(dc, spot->label, length, &box, DT_CENTER | DT_NOCLIP | DT_CALCRECT);
        SelectObject(dc, oldFont);
        // The lines are centred on the icon, each at most as wide as the box
        // the measure returns.
        int width = box.right - box.left, margin = GlyphMargin(secondFontCode);
        label = RECT{x0 + 16 - width / 2 - margin, y0 + 31 - margin, x0 + 16 + width / 2 + margin,
                     box.bottom + margin};
    }
    UnionRect(&reach, &reach, &label);
    return reach;
}
