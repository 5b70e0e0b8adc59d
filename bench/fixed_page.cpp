// The hand-written paint of a page: values captured once from the program's
// page model, then drawn with the frame's own calls and nothing else.
#include "bench/fixed_page.h"

#include <algorithm>

#include "pages/text_buffer.h"
#include "render/drop_shadow.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "render/today_panels.h"
#include "shell/item_icons.h"
#include "shell/shell_state.h"

// Flattens the current page into plain values, then paints from those values alone. FixPage walks
// the hot spots, turning each into an item, a panel and outlines as its type asks, and copies the
// program's drawing handles into fixedObjects. The paint functions read these two globals, where
// small numbers in the page pick fonts, icons and pens from the object arrays. Both must therefore
// be filled before the first paint, and a later change in the page model shows only after another
// capture.
FixedPage fixedPage;
FixedObjects fixedObjects;

namespace {

// Picks the colour of the middle one of the three rectangles that FixOutline nests; the types not
// named here share blue.
int16_t OutlinePen(int16_t type)
{
    switch (type) {
    case TypeItem:       return FixedWhitePen;
    case TypeOptions:    return FixedGreenPen;
    case TypePageLink:   return FixedRedPen;
    case TypeSharedItem: return FixedYellowPen;
    default:             return FixedBluePen;
    }
}

int16_t FixedIconOf(const HotSpot &spot)
{
    // The order must follow FixedIcon, since the index found here is stored and later looks up
    // fixedObjects.icons.
    const IconObject icons[kFixedIconCount] = {nullptr, folderIconLarge, folderIconSmall, fileIconLarge,
                                               fileIconSmall};
    // Starts past the null entry; a spot without a handle, or with one that is none of these four,
    // gets FixedNoIcon and is painted without a picture.
    for (int16_t i = FixedFolderLarge; i < kFixedIconCount; ++i)
        if (spot.iconHandle && spot.iconHandle == icons[i])
            return i;
    return FixedNoIcon;
}

void FixPress(int16_t slot, const HotSpot &spot, int item)
{
    // The first match wins: a slot of 0 or more means that one was already found, which relies on
    // FixPage setting -1 before the loop.
    if (fixedPage.press.slot >= 0 || spot.type != TypeItem || spot.animate != AnimateSkinImage)
        return;
    // For these spots xLoc and yLoc are the pressed picture's place in the skin; the panel types
    // use the same fields as options.
    fixedPage.press = FixedPress{slot, RECT{spot.left, spot.top, spot.right, spot.bottom},
                                 POINT{spot.xLoc, spot.yLoc}, item};
}

void FixItem(int16_t slot, const HotSpot &spot)
{
    bool drawn = spot.kind != KindNone && spot.icon != IconNone && spot.type < TypeAppointments
        && fixedPage.itemCount < kMaxHotSpots;
    // Runs before the item is stored, so itemCount is the index the item is about to get. A spot
    // that isn't drawn can still be pressed, with item -1.
    FixPress(slot, spot, drawn ? fixedPage.itemCount : -1);
    if (!drawn)
        return;
    // The fields not listed start at zero. The two large styles are drawn 32 pixels wide and high,
    // the others 16.
    FixedItem item = {FixedIconOf(spot), spot.left + iconOffsetX, spot.top + iconOffsetY,
                      spot.icon == IconLarge || spot.icon == IconLargeLabelBelow ? 32 : 16};
    CopyText(item.label, kLabelSize, spot.label ? spot.label : "");
    item.labelLength = static_cast<int>(BoundedLength(item.label, kLabelSize));
    // Without a label the style becomes IconNone, which makes PaintFixedItem stop after the icon.
    item.style = spot.label ? spot.icon : static_cast<int16_t>(IconNone);
    bool first = spot.icon == IconSmallFirstFontLabel;
    item.font = first ? FixedFirstFont : FixedSecondFont;
    item.code = first ? firstFontCode : secondFontCode;
    fixedPage.items[fixedPage.itemCount++] = item;
}

FixedPanel PanelAt(const HotSpot &spot)
{
    FixedPanel panel = {RECT{spot.left, spot.top, spot.right, spot.bottom}};
    // A yLoc of 0 chooses the second font; any other value chooses the first, whose row pictures
    // sit 3 pixels lower beside the text.
    bool second = spot.yLoc == 0;
    panel.font = second ? FixedSecondFont : FixedFirstFont;
    panel.code = second ? secondFontCode : firstFontCode;
    panel.format = DT_LEFT;
    panel.drop = second ? 0 : 3;
    return panel;
}

void AddPanel(const FixedPanel &panel)
{
    if (fixedPage.panelCount < kMaxHotSpots)
        fixedPage.panels[fixedPage.panelCount++] = panel;
}

void AddRow(FixedPanel &panel, int16_t image, const char *text, size_t size)
{
    // Rows beyond the array are dropped, so rowCount stays a valid bound for the paint loop.
    if (panel.rowCount >= kPimRecordCount)
        return;
    FixedRow &row = panel.rows[panel.rowCount++];
    row.image = image;
    CopyText(row.text, sizeof row.text, text);
    // The count is limited by both the source buffer's size and the row's own.
    row.length = static_cast<int>(BoundedLength(text, size < sizeof row.text ? size : sizeof row.text));
}

void FixDatePanel(const HotSpot &spot)
{
    static const char *const pictures[4] = {"ddd',' MMM dd',' yyyy", "dddd',' MMMM d", "MMMM d',' yyyy",
                                            "MM'/'dd'/'yyyy"};
    FixedPanel panel = PanelAt(spot);
    // xLoc packs two choices: 8 aligns right, 16 centres, and the low three bits number the date
    // picture. So 17 is centred with picture 1, and 24 is right-aligned because 8 is tested first.
    panel.format = spot.xLoc & 8 ? DT_RIGHT : spot.xLoc & 16 ? DT_CENTER : DT_LEFT;
    // The low bits can reach 7 but there are four pictures, so 4 to 7 fall back to 0.
    int picture = (spot.xLoc & 7) <= 3 ? spot.xLoc & 7 : 0;
    SYSTEMTIME now;
    // The date is fixed at capture; repaints after midnight still show the old one.
    GetLocalTime(&now);
    char date[50] = "";
    // A failed format leaves an empty row instead of whatever the buffer held.
    if (GetDateFormatA(0, 0, &now, pictures[picture], date, sizeof date) == 0)
        date[0] = 0;
    AddRow(panel, -1, date, sizeof date);
    AddPanel(panel);
}

void FixOwnerPanel(const HotSpot &spot)
{
    FixedPanel panel = PanelAt(spot);
    AddRow(panel, -1, ownerName, kNameSize);
    AddPanel(panel);
}

template <typename Record>
void FixListPanel(const HotSpot &spot, const Record *records, int16_t count, int gap, const char *emptyText)
{
    FixedPanel panel = PanelAt(spot);
    // Leaves a 15-pixel column for the picture; PaintFixedPanel subtracts the same 15 to draw it,
    // so the two numbers must change together.
    panel.box.left += 15;
    panel.gap = gap;
    // A null list or a negative count shows nothing, and a count above the array's size is cut to
    // it.
    int shown = records ? std::clamp<int>(count, 0, kPimRecordCount) : 0;
    for (int i = 0; i < shown && i < spot.xLoc; ++i)
        AddRow(panel, records[i].imageIndex, records[i].text, kPimTextSize);
    // Reached with no records and also with an xLoc of 0 or less. The message takes picture 5, so
    // it is drawn like a list row.
    if (panel.rowCount == 0)
        AddRow(panel, 5, emptyText, kPimTextSize);
    AddPanel(panel);
}

void FixPanel(const HotSpot &spot)
{
    switch (spot.type) {
    case TypeDate:         FixDatePanel(spot); break;
    case TypeOwner:        FixOwnerPanel(spot); break;
    case TypeAppointments: FixListPanel(spot, appointments, appointmentCount, 5, "No upcoming appointments"); break;
    case TypeTodo:         FixListPanel(spot, todos, todoCount, 2, "No todo items"); break;
    }
}

void FixOutline(const HotSpot &spot)
{
    RECT r = {spot.left, spot.top, spot.right, spot.bottom};
    // Three one-pixel frames, each one pixel inside the last: 10,10,50,30 in black, 11,11,49,29 in
    // colour, 12,12,48,28 in black. The array holds three for each possible hot spot.
    const int16_t pens[3] = {FixedBlackPen, OutlinePen(spot.type), FixedBlackPen};
    for (int16_t pen : pens) {
        if (fixedPage.outlineCount >= kFixedOutlineCount)
            return;
        fixedPage.outlines[fixedPage.outlineCount++] = FixedOutline{r, pen};
        InflateRect(&r, -1, -1);
    }
}

void FixStrip()
{
    LOGBRUSH brush = {};
    // Besides testing the brush this fetches its colour, from which MakeFixedObjects can build an
    // equal brush in another process, where the handle means nothing.
    fixedPage.strip = bottomBarBrush && GetObjectA(static_cast<HBRUSH>(bottomBarBrush), sizeof brush, &brush);
    fixedPage.stripColour = brush.lbColor;
}

// Copies handles without taking ownership. FreeFixedObjects deletes the whole set, so it must not
// be used on objects borrowed here.
void BorrowProgramObjects()
{
    fixedObjects.skin = static_cast<HDC>(skinDC);
    fixedObjects.fonts[FixedFirstFont] = static_cast<HFONT>(firstFont);
    fixedObjects.fonts[FixedSecondFont] = static_cast<HFONT>(secondFont);
    fixedObjects.icons[FixedNoIcon] = nullptr;
    fixedObjects.icons[FixedFolderLarge] = static_cast<HICON>(folderIconLarge);
    fixedObjects.icons[FixedFolderSmall] = static_cast<HICON>(folderIconSmall);
    fixedObjects.icons[FixedFileLarge] = static_cast<HICON>(fileIconLarge);
    fixedObjects.icons[FixedFileSmall] = static_cast<HICON>(fileIconSmall);
    fixedObjects.strip = static_cast<HBRUSH>(bottomBarBrush);
    fixedObjects.pictures = pimImages;
}

void PaintFixedPanel(HDC dc, const FixedPanel &panel)
{
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, fixedObjects.fonts[panel.font]));
    RECT box = panel.box;
    for (int i = 0; i < panel.rowCount; ++i) {
        const FixedRow &row = panel.rows[i];
        int height = DrawShadowTextInBox(dc, row.text, row.length, box, panel.format, panel.code);
        // A row without a picture leaves the box where it is, which suits the date and owner
        // panels with their single row.
        if (row.image < 0)
            continue;
        ImageList_Draw(fixedObjects.pictures, row.image, dc, box.left - 15, box.top + panel.drop,
                       ILD_TRANSPARENT);
        // With a text height of 16 and the appointments' gap of 5, the next row starts 21 pixels
        // lower.
        OffsetRect(&box, 0, height + panel.gap);
    }
    SelectObject(dc, oldFont);
}

void PaintFixedOutlines(HDC dc)
{
    // The hollow brush keeps Rectangle from filling the hot spots it frames.
    HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(NULL_BRUSH)));
    // Black is selected just to learn the old pen; the loop replaces it at once.
    HPEN oldPen = static_cast<HPEN>(SelectObject(dc, GetStockObject(BLACK_PEN)));
    for (int i = 0; i < fixedPage.outlineCount; ++i) {
        const FixedOutline &outline = fixedPage.outlines[i];
        SelectObject(dc, fixedObjects.pens[outline.pen]);
        Rectangle(dc, outline.rect.left, outline.rect.top, outline.rect.right, outline.rect.bottom);
    }
    // A pen still selected into a surface can't be deleted, so the old one returns before
    // FreeFixedPens may run.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

}  // namespace

// Overwrites the handles without deleting them, so coloured pens from an earlier call must be
// freed first or they leak.
void MakeFixedPens()
{
    fixedObjects.pens[FixedWhitePen] = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    fixedObjects.pens[FixedBlackPen] = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    fixedObjects.pens[FixedRedPen] = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    fixedObjects.pens[FixedGreenPen] = CreatePen(PS_SOLID, 0, RGB(0, 255, 0));
    fixedObjects.pens[FixedBluePen] = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
    fixedObjects.pens[FixedYellowPen] = CreatePen(PS_SOLID, 0, RGB(255, 255, 0));
}

void FreeFixedPens()
{
    // Starts after white and black, which are stock pens; a new coloured pen belongs behind them
    // in FixedPen. Clearing each handle makes a second call harmless.
    for (int pen = FixedRedPen; pen < kFixedPenCount; ++pen) {
        if (fixedObjects.pens[pen])
            DeleteObject(fixedObjects.pens[pen]);
        fixedObjects.pens[pen] = nullptr;
    }
}

void FixPage()
{
    // The one setting that outlives the reset; everything else is captured afresh.
    bool showOutlines = fixedPage.showOutlines;
    fixedPage = FixedPage{};
    fixedPage.showOutlines = showOutlines;
    // currentPage counts from 1, the overlay array from 0.
    const PageOverlay &overlay = pageOverlays[currentPage - 1];
    fixedPage.overlay = RECT{overlay.left, overlay.top, overlay.right, overlay.bottom};
    fixedPage.overlaySource = POINT{overlay.srcX, overlay.srcY};
    fixedPage.text = textColor;
    // The reset left 0, a valid slot, which FixPress would take for a match already found.
    fixedPage.press.slot = -1;
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        FixItem(i, menuPage->slots[i]);
        FixPanel(menuPage->slots[i]);
        FixOutline(menuPage->slots[i]);
    }
    CopyText(fixedPage.name, kNameSize, pageName);
    fixedPage.nameLength = static_cast<int>(BoundedLength(fixedPage.name, kNameSize));
    fixedPage.namePosition = POINT{pageNameX, pageNameY};
    fixedPage.nameFont = FixedSecondFont;
    fixedPage.nameCode = secondFontCode;
    FixStrip();
    FormatPageLines(fixedPage.sheet);
    // A negative infoIndex skips the formatting, and the sheet is then painted without its hot
    // spot part.
    fixedPage.sheetShowsHotSpot = infoIndex >= 0 && FormatHotSpotLines(infoIndex, fixedPage.sheetHotSpot);
    if (fixedPage.press.slot >= 0)
        FormatHotSpotLines(fixedPage.press.slot, fixedPage.press.lines);
    BorrowProgramObjects();
    // Must come before MakeFixedPens, or each further capture would leak four pens.
    FreeFixedPens();
    MakeFixedPens();
}

void PaintFixedSheet(HDC dc, const HotSpotLines *hotSpot)
{
    static const INT tabsA[4] = {40, 90, 170, 240};
    static const INT tabsB[4] = {100, 200, 300, 400};
    static const int hotSpotRows[kHotSpotLineCount] = {0, 16, 40, 56, 80, 96, 120, 136};
    static const INT *const hotSpotTabs[kHotSpotLineCount] = {tabsA, tabsA, tabsB, tabsB,
                                                               tabsB, tabsB, tabsA, tabsA};
    static const int pageRows[kPageLineCount] = {180, 196, 212, 228};
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, GetStockObject(SYSTEM_FONT)));
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // Not restored afterwards; PaintFixedPage calls this last, so its own text colour isn't
    // disturbed.
    SetTextColor(dc, RGB(0, 0, 0));
    if (hotSpot) {
        // Whitened first so that old lines don't show through. It ends at 180, where the first
        // page row begins.
        RECT area = {kInfoSheetX, 0, kInfoSheetX + 240, 180};
        FillRect(dc, &area, white);
        for (int i = 0; i < hotSpot->count && i < kHotSpotLineCount; ++i) {
            const InfoLine &line = hotSpot->lines[i];
            TabbedTextOutA(dc, kInfoSheetX, kInfoSheetY + hotSpotRows[i], line.text, line.length, 4,
                           hotSpotTabs[i], kInfoSheetX);
        }
    }
    for (int i = 0; i < kPageLineCount; ++i) {
        // The first two page rows are drawn without whitening beneath them; the last two each
        // clear a 170 by 20 area first.
        if (i >= 2) {
            RECT area = {kInfoSheetX, pageRows[i], kInfoSheetX + 170, pageRows[i] + 20};
            FillRect(dc, &area, white);
        }
        const InfoLine &line = fixedPage.sheet.lines[i];
        TabbedTextOutA(dc, kInfoSheetX, pageRows[i], line.text, line.length, 4, tabsA, kInfoSheetX);
    }
    SelectObject(dc, oldFont);
}

void PaintFixedItem(HDC dc, const FixedItem &item)
{
    HICON icon = fixedObjects.icons[item.icon];
    if (icon)
        DrawIconEx(dc, item.x, item.y, icon, item.size, item.size, 0, nullptr, DI_NORMAL);
    if (item.style == IconNone || item.style == IconLarge || item.style == IconSmall)
        return;
    if (item.style == IconLargeLabelBelow) {
        HFONT oldFont = static_cast<HFONT>(SelectObject(dc, fixedObjects.fonts[fixedPage.nameFont]));
        // The label sits under the 32-pixel icon, overlapping its last row: for y 100 the box runs
        // from 131 to 146. DT_NOCLIP lets a longer label spread beyond both sides.
        RECT box = {item.x, item.y + 31, item.x + 32, item.y + 46};
        DrawShadowTextInBox(dc, item.label, item.labelLength, box, DT_CENTER | DT_NOCLIP, fixedPage.nameCode);
        SelectObject(dc, oldFont);
        return;
    }
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, fixedObjects.fonts[item.font]));
    // The styles that get here have 16-pixel icons, so 20 leaves a gap of 4.
    DrawShadowTextAt(dc, item.x + 20, item.y, item.label, item.labelLength, item.code);
    SelectObject(dc, oldFont);
}

void PaintFixedPage(HDC dc)
{
    HDC skin = fixedObjects.skin;
    // The skin covers the whole screen area and wipes the previous frame, so it comes first; the
    // overlay and all else go on top.
    BitBlt(dc, 0, 0, kScreenWidth, kScreenHeight, skin, 0, 0, SRCCOPY);
    BitBlt(dc, fixedPage.overlay.left, fixedPage.overlay.top, fixedPage.overlay.right - fixedPage.overlay.left,
           fixedPage.overlay.bottom - fixedPage.overlay.top, skin, fixedPage.overlaySource.x,
           fixedPage.overlaySource.y, SRCCOPY);
    // Text drawn from here on leaves the skin visible between its letters; the panels and items
    // rely on this and on the colour set next.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fixedPage.text);
    for (int i = 0; i < fixedPage.panelCount; ++i)
        PaintFixedPanel(dc, fixedPage.panels[i]);
    for (int i = 0; i < fixedPage.itemCount; ++i)
        PaintFixedItem(dc, fixedPage.items[i]);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, fixedObjects.fonts[fixedPage.nameFont]));
    DrawShadowTextAt(dc, fixedPage.namePosition.x, fixedPage.namePosition.y, fixedPage.name, fixedPage.nameLength,
                     fixedPage.nameCode);
    SelectObject(dc, oldFont);
    RECT strip = {0, kStripTop, kScreenWidth, kStripBottom};
    if (fixedPage.strip && fixedObjects.strip)
        FillRect(dc, &strip, fixedObjects.strip);
    RECT divider = {kDividerLeft, 0, kDividerLeft + 4, 322};
    DrawEdge(dc, &divider, EDGE_RAISED, BF_RECT);
    if (fixedPage.showOutlines)
        PaintFixedOutlines(dc);
    PaintFixedSheet(dc, fixedPage.sheetShowsHotSpot ? &fixedPage.sheetHotSpot : nullptr);
}
