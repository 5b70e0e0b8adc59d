// The designer's info sheet right of the emulated screen: the numbers of the
// hot spot pressed last, the page number and the skin's file names.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr int16_t kInfoShownLast = -2;  // index: the hot spot the sheet showed last
constexpr int16_t kInfoNoHotSpot = -1;  // index: only the page part
constexpr int16_t kInfoSheetX = 260;
constexpr int16_t kInfoSheetY = 10;

extern int16_t infoIndex;               // the hot spot the sheet showed last, -1 for none

// What the sheet can touch: its white areas and its text, which starts at its
// left edge and may run on to the right, down to the last page row.
constexpr RECT kInfoSheetReach = {kInfoSheetX, 0, 0x7FFF, 250};

// Draws the sheet: the hot spot part of index (kInfoShownLast: of infoIndex;
// kInfoNoHotSpot: left as it stands) and the page part.
void DrawInfoSheet(HDC dc, int16_t index, int16_t x, int16_t y);

// The sheet for hot spot index drawn straight to the window with a fresh
// context of it, as a press shows it; left as it stands when the last such
// drawing showed the same texts at the same place and nothing has drawn over
// the sheet since. Every other drawing of the sheet, a forgotten hot spot and
// ForgetShownInfoSheet end that record.
void ShowInfoSheetFor(HDC dc, int16_t index, int16_t x, int16_t y);

// Something other than the sheet's drawing may have drawn over the window's
// sheet: the next ShowInfoSheetFor draws it in full.
void ForgetShownInfoSheet();

// The sheet shows no hot spot any more: its hot spot part is painted white
// and infoIndex becomes -1, as after a page change, whose table the hot spot
// pressed last does not belong to.
void ForgetInfoHotSpot(HDC dc, int16_t x);
