// What an assigned hot spot shows on the emulated screen: its icon and, by
// its icon style, its name beside or below the icon.
#pragma once

#include <windows.h>

#include <cstdint>

void DrawHotSpotItem(HDC dc, int16_t index);
