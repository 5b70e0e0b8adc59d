// Drawing of the designer's info sheet: the hot spot part from the slot
// shown, the page part always, each line tabbed into its columns.
#include "render/info_sheet.h"

#include "render/info_lines.h"

int16_t infoIndex = -1;

// Tab stops in pixels from the sheet's left edge: set A for the short
// columns of the type line, set B for the two corners and positions.
static const INT kTabsA[4] = {40, 90, 170, 240};
static const INT kTabsB[4] = {100, 200, 300, 400};

struct SheetRow {
    int16_t offset;                     // below the sheet's y
    const INT *tabs;
};

static const SheetRow kHotSpotRows[kHotSpotLineCount] = {
    {0, kTabsA}, {16, kTabsA}, {40, kTabsB}, {56, kTabsB},
    {80, kTabsB}, {96, kTabsB}, {120, kTabsA}, {136, kTabsA},
};

struct PageRow {
    int16_t y;
    bool cleared;                       // a shorter name must not leave a longer one's end behind
};

// The page part stands at these heights whatever y the sheet has, so that
// its file names stay beside the two "Open" buttons.
static const PageRow kPageRows[kPageLineCount] = {
    {180, false}, {196, false}, {212, true}, {228, true},
};

static void DrawLine(HDC dc, int x, int y, const InfoLine &line, const INT *tabs)
{
    TabbedTextOutA(dc, x, y, line.text, line.length, 4, tabs, x);
}

static void FillWhite(HDC dc, int left, int top, int right, int bottom)
{
    RECT area = {left, top, right, bottom};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// An index that names no slot is drawn like -1: the part is left as it
// stands and infoIndex keeps the hot spot shown last.
static void DrawHotSpotPart(HDC dc, int16_t index, int x, int y)
{
    HotSpotLines hotSpot;
    if (!FormatHotSpotLines(index, hotSpot))
        return;
    FillWhite(dc, x, 0, x + 240, 180);
    for (int i = 0; i < hotSpot.count; ++i)
        DrawLine(dc, x, y + kHotSpotRows[i].offset, hotSpot.lines[i], kHotSpotRows[i].tabs);
    infoIndex = index;
}

static void DrawPagePart(HDC dc, int x)
{
    PageLines page;
    FormatPageLines(page);
    for (int i = 0; i < kPageLineCount; ++i) {
        const PageRow &row = kPageRows[i];
        if (row.cleared)
            FillWhite(dc, x, row.y, x + 170, row.y + 20);
        DrawLine(dc, x, row.y, page.lines[i], kTabsA);
    }
}

void ForgetInfoHotSpot(HDC dc, int16_t x)
{
    FillWhite(dc, x, 0, x + 240, 180);
    infoIndex = kInfoNoHotSpot;
}

// The background mode is the caller's: the paint draws over the sheet's
// area, a fresh window context paints the text cells white.
void DrawInfoSheet(HDC dc, int16_t index, int16_t x, int16_t y)
{
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, GetStockObject(SYSTEM_FONT)));
    SetTextColor(dc, RGB(0, 0, 0));
    if (index == kInfoShownLast)
        index = infoIndex;
    if (index != kInfoNoHotSpot)
        DrawHotSpotPart(dc, index, x, y);
    DrawPagePart(dc, x);
    SelectObject(dc, oldFont);
}
