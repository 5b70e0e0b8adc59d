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

void DrawInfoSheet(HDC dc, int16_t index, int16_t x, int16_t y);

// The sheet shows no hot spot any more: its hot spot part is painted white
// and infoIndex becomes -1, as after a page change, whose table the hot spot
// pressed last does not belong to.
void ForgetInfoHotSpot(HDC dc, int16_t x);
