// A menu page written out once as plain values and painted by hand with the
// same drawing calls the frame makes: the floor the benchmarks time the
// emulator against. The values are plain data that can be stored as bytes;
// the drawing objects they name by number are kept apart in FixedObjects,
// to be borrowed from the running program or made again.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "dialogs/pim_data.h"
#include "pages/font_code.h"
#include "pages/page_model.h"
#include "render/info_lines.h"

enum FixedFont : int16_t { FixedFirstFont, FixedSecondFont, kFixedFontCount };

enum FixedIcon : int16_t {
    FixedNoIcon,
    FixedFolderLarge,
    FixedFolderSmall,
    FixedFileLarge,
    FixedFileSmall,
    kFixedIconCount
};

enum FixedPen : int16_t {
    FixedWhitePen,                      // white and black are stock pens
    FixedBlackPen,
    FixedRedPen,
    FixedGreenPen,
    FixedBluePen,
    FixedYellowPen,
    kFixedPenCount
};

// One item as the frame draws it, with everything the drawing needs resolved.
struct FixedItem {
    int16_t icon;                       // a FixedIcon
    int x, y, size;
    char label[kLabelSize];
    int labelLength;
    int16_t style;                      // the icon style, IconNone when the item has no label
    int16_t font;                       // a FixedFont
    FontCode code;
};

// One text of a today panel, with its picture when it is a list row.
struct FixedRow {
    int16_t image;                      // -1: no picture
    char text[kPimTextSize];
    int length;
};

// A today panel: its rows drawn down from the box, each moving it by the
// height its text took and the gap.
struct FixedPanel {
    RECT box;
    int16_t font;                       // a FixedFont
    FontCode code;
    UINT format;
    int drop, gap;
    int rowCount;
    FixedRow rows[kPimRecordCount];
};

struct FixedOutline {
    RECT rect;
    int16_t pen;                        // a FixedPen
};

// The first item with a pressed picture: its rectangle, where that picture
// lies in the skin, its drawing when one is assigned, and the info sheet's
// lines that a press on it shows.
struct FixedPress {
    int16_t slot;                       // -1: the page has no item with a pressed picture
    RECT rect;
    POINT source;
    int item;                           // index into the fixed items, -1 for none
    HotSpotLines lines;
};

constexpr int kFixedOutlineCount = 3 * kMaxHotSpots;

// After FixPage nothing is read from the page model, nothing parsed and
// nothing formatted.
struct FixedPage {
    RECT overlay;
    POINT overlaySource;
    COLORREF text;
    int itemCount;
    FixedItem items[kMaxHotSpots];
    int panelCount;
    FixedPanel panels[kMaxHotSpots];
    char name[kNameSize];
    int nameLength;
    POINT namePosition;
    int16_t nameFont;                   // a FixedFont
    FontCode nameCode;
    bool strip;                         // the skin gives the bottom strip a colour
    COLORREF stripColour;
    PageLines sheet;
    bool sheetShowsHotSpot;             // the sheet still shows the hot spot pressed last
    HotSpotLines sheetHotSpot;
    int outlineCount;
    FixedOutline outlines[kFixedOutlineCount];
    bool showOutlines;
    FixedPress press;
};

// The drawing objects the fixed page names by number. Borrowed ones belong
// to the program (or to whoever made them); only the coloured pens are
// made here, by MakeFixedPens.
struct FixedObjects {
    HDC skin;                           // the skin bitmap's memory surface
    HFONT fonts[kFixedFontCount];
    HICON icons[kFixedIconCount];       // FixedNoIcon stays null
    HBRUSH strip;
    HIMAGELIST pictures;                // the today panels' row pictures
    HPEN pens[kFixedPenCount];
};

extern FixedPage fixedPage;
extern FixedObjects fixedObjects;

// Captures the program's current page into fixedPage and borrows its drawing
// objects into fixedObjects, making the coloured pens; the program must have
// its page loaded.
void FixPage();

// The stock pens and the coloured ones; FreeFixedPens deletes the coloured.
void MakeFixedPens();
void FreeFixedPens();

// The whole frame: skin, overlay, panels, items, page name, strip, divider,
// outlines when shown, and the info sheet's page lines.
void PaintFixedPage(HDC dc);
void PaintFixedItem(HDC dc, const FixedItem &item);
// The info sheet: the hot spot part when hotSpot is given, then the page part.
void PaintFixedSheet(HDC dc, const HotSpotLines *hotSpot);
