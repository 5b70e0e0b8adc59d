// Pictures of pages made by the emulator's own core: the skin surface and
// the page loaded as the emulator's start-up and page change load them, and
// the frame composed into bitmaps that hold the emulated screen. No window,
// no message loop and no display are needed.
#pragma once

#include <windows.h>

#include "pages/page_model.h"
#include "render/frame.h"

constexpr int kPictureWidth = kScreenWidth;
constexpr int kPictureHeight = kScreenHeight;          // the emulated screen
constexpr int kPictureWithStripHeight = kStripBottom;  // with the strip below it

// The emulator's records, and its paths with pagePath naming the page at
// path (a full path of fewer than 260 characters). False when there is no
// memory; ClosePageSurface cleans up either way.
bool PreparePageSurface(HINSTANCE instance, const char *path);

// Sets pagePath to path and makes the skin surface and the first page on it
// exactly as the emulator's start-up does, with no window: a missing shared
// list file is not created. False when the surface could not be made.
bool OpenPageSurface(HINSTANCE instance, const char *path);

// Shows the page at path as the emulator shows it once the page is reached:
// nothing to do when it is on the screen already under its own page number
// (the first page after start-up); otherwise the shell's page reload.
void ShowPage(const char *path);

// The shown page as the screen holds it, in a new bitmap compatible with the
// display, kPictureWidth wide and height high. With outlines, the hot spot
// outlines and each hot spot's index and type. Null when there is no memory.
HBITMAP DrawShownPage(int height, bool outlines);

// Each hot spot's "index:type", numbered as the skin definition and the
// info sheet number them, white on black inside its outline's corner.
void DrawHotSpotLabels(HDC dc);

// A rectangle that holds every pixel of hot spot index's label, background
// and all.
RECT HotSpotLabelReach(int16_t index);

// A 32-bit DIB section, which holds every colour exactly as the emulator's
// window shows it and needs no display. Null when there is no memory.
HBITMAP CreatePictureBitmap(int width, int height);

// Frees the skin surface, the records and what a start that failed part
// way left behind.
void ClosePageSurface();
