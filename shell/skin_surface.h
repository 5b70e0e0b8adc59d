// The emulated handheld as a drawing surface: the off-screen skin surface,
// the two skin fonts, the item icons, the PIM pictures and the popup's brush.
// It needs no window, so that the emulator's main window and the tools that
// draw pages (with no display at all) make it and tear it down the same way.
#pragma once

#include <windows.h>

// Loads the four item icons, makes firstFont and secondFont from their
// default codes, loads pimImages, makes skinDC and the popup's brush, in that
// order. False when skinDC could not be made; what was made is still held,
// for DestroySkinSurface to free.
bool CreateSkinSurface(HINSTANCE instance);

// Deletes skinDC and then skinBitmap, the two skin fonts and the bottom bar
// brush, destroys the four item icons and pimImages, deletes the popup's
// brush, and forgets each of them.
void DestroySkinSurface();
