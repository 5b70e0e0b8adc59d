// Drawing of the designer's info sheet: the hot spot part from the slot
// shown, the page part always, each line tabbed into its columns.
#include "render/info_sheet.h"

#include <cstring>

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

static void DrawHotSpotPart(HDC dc, const HotSpotLines &hotSpot, int x, int y)
{
    FillWhite(dc, x, 0, x + 240, 180);
    for (int i = 0; i < hotSpot.count; ++i)
        DrawLine(dc, x, y + kHotSpotRows[i].offset, hotSpot.lines[i], kHotSpotRows[i].tabs);
}

static void DrawPagePart(HDC dc, const PageLines &page, int x)
{
    for (int i = 0; i < kPageLineCount; ++i) {
        const PageRow &row = kPageRows[i];
        if (row.cleared)
            FillWhite(dc, x, row.y, x + 170, row.y + 20);
        DrawLine(dc, x, row.y, page.lines[i], kTabsA);
    }
}

// What the last straight drawing for a hot spot put on the window, kept
// while nothing else has drawn over the sheet since: the texts decide its
// pixels, the context being a fresh one of the window each time.
struct ShownSheet {
    bool valid;
    int16_t index, x, y;
    HotSpotLines hotSpot;
    PageLines page;
};

static ShownSheet shownSheet;

void ForgetShownInfoSheet()
{
    shownSheet.valid = false;
}

static bool SameLine(const InfoLine &a, const InfoLine &b)
{
    return a.length == b.length && a.length >= 0 && a.length <= static_cast<int>(kInfoLineSize) &&
           memcmp(a.text, b.text, static_cast<size_t>(a.length)) == 0;
}

static bool SameHotSpotLines(const HotSpotLines &a, const HotSpotLines &b)
{
    if (a.count != b.count || a.count < 0 || a.count > kHotSpotLineCount)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (!SameLine(a.lines[i], b.lines[i]))
            return false;
    return true;
}

static bool SamePageLines(const PageLines &a, const PageLines &b)
{
    for (int i = 0; i < kPageLineCount; ++i)
        if (!SameLine(a.lines[i], b.lines[i]))
            return false;
    return true;
}

void ForgetInfoHotSpot(HDC dc, int16_t x)
{
    FillWhite(dc, x, 0, x + 240, 180);
    infoIndex = kInfoNoHotSpot;
    ForgetShownInfoSheet();
}

static void DrawSheet(HDC dc, const HotSpotLines *hotSpot, const PageLines &page, int16_t x, int16_t y)
{
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, GetStockObject(SYSTEM_FONT)));
    SetTextColor(dc, RGB(0, 0, 0));
    if (hotSpot)
        DrawHotSpotPart(dc, *hotSpot, x, y);
    DrawPagePart(dc, page, x);
    SelectObject(dc, oldFont);
}

// An index that names no slot is drawn like -1: the hot spot part is left as
// it stands and infoIndex keeps the hot spot shown last.
//
// The background mode is the caller's: the paint draws over the sheet's
// area, a fresh window context paints the text cells white.
void DrawInfoSheet(HDC dc, int16_t index, int16_t x, int16_t y)
{
    // Whatever context this is, and however it is clipped, the window's
    // sheet may no longer hold what the last straight drawing left.
    ForgetShownInfoSheet();
    if (index == kInfoShownLast)
        index = infoIndex;
    HotSpotLines hotSpot;
    bool withHotSpot = index != kInfoNoHotSpot && FormatHotSpotLines(index, hotSpot);
    PageLines page;
    FormatPageLines(page);
    DrawSheet(dc, withHotSpot ? &hotSpot : nullptr, page, x, y);
    if (withHotSpot)
        infoIndex = index;
}

void ShowInfoSheetFor(HDC dc, int16_t index, int16_t x, int16_t y)
{
    ShownSheet next;
    next.index = index;
    next.x = x;
    next.y = y;
    if (!FormatHotSpotLines(index, next.hotSpot)) {
        DrawInfoSheet(dc, index, x, y);
        return;
    }
    FormatPageLines(next.page);
    infoIndex = index;
    if (shownSheet.valid && shownSheet.index == index && shownSheet.x == x && shownSheet.y == y &&
        SameHotSpotLines(shownSheet.hotSpot, next.hotSpot) && SamePageLines(shownSheet.page, next.page))
        return;
    DrawSheet(dc, &next.hotSpot, next.page, x, y);
    next.valid = true;
    shownSheet = next;
}
