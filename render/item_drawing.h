// What an assigned hot spot shows on the emulated screen: its icon and, by
// its icon style, its name beside or below the icon.
#pragma once

#include <windows.h>

#include <cstdint>

void DrawHotSpotItem(HDC dc, int16_t index);

// A rectangle that holds every pixel DrawHotSpotItem can draw for hot spot
// index: its icon, and its label's band, open to the right beside the icon
// and open downwards and to both sides below it. Empty when it draws nothing.
RECT HotSpotItemReach(int16_t index);

// Where the item of hot spot index draws as its label stands, measured with
// the label's font in dc (which is left as it was): the icon and the text's
// cells with a margin for overhanging glyphs and the shadow. Inside the
// reach above, and no wider than the label.
RECT MeasuredItemReach(HDC dc, int16_t index);
