// Pictures of pages made by the emulator itself: its main window started in
// this process, out of sight and without a message loop, and its frame
// composed into bitmaps that hold the emulated screen.
#pragma once

#include <windows.h>

#include "pages/page_model.h"
#include "render/frame.h"

constexpr int kPictureWidth = kScreenWidth;
constexpr int kPictureHeight = kScreenHeight;          // the emulated screen
constexpr int kPictureWithStripHeight = kStripBottom;  // with the strip below it

// The emulator's records, and its paths with pagePath naming the page at
// path (a full path of fewer than 260 characters). False when there is no
// memory; StopPageEmulator cleans up either way.
bool PreparePageEmulator(HINSTANCE instance, const char *path);

// Sets pagePath to path and makes the main window exactly as start-up makes
// it, except that it lies away from the visible desktop, is never activated,
// bears the renderer's title, and that a missing shared list file is not
// created. False when the window could not be made.
bool OpenPageEmulator(HINSTANCE instance, const char *path);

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

// A bitmap of the display's own format, so that it holds colours exactly as
// the window shows them. Null when there is no memory.
HBITMAP CreateDisplayBitmap(int width, int height);

// Destroys the main window, whose teardown frees the records and drawing
// objects, runs the messages left up to its quit message, and frees what a
// start that failed part way left behind.
void StopPageEmulator();
