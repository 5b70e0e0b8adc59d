// The status line under the editor's views: where the pointer is, on the
// screen and in the skin bitmap, the colour under it, and the outcome of the
// last thing done.
#pragma once

#include <windows.h>

#include <string>

// The pointer over the screen view at screen pixel (x, y). While a drag goes
// on, the line is told soon (ShowDueStatus, with the picture's drawing, a few
// times a second), since setting its text costs as much as part of a frame.
void ShowPointerOnScreen(int x, int y);
void ShowPointerOnScreenSoon(int x, int y);
void ShowDueStatus();

// The pointer over the bitmap view at bitmap pixel (x, y).
void ShowPointerOnBitmap(int x, int y);

// The pointer left the views.
void ForgetPointer();

// What the last command did, or why it was not done.
void ShowNote(const std::string &note);

// The text the status line holds, in UTF-8, for the tests.
std::string StatusText();

// Where a screen point's pixel comes from in the skin bitmap: the page's
// overlay where it covers the point, otherwise the same place; false in the
// strip below the screen, which is drawn, not copied.
bool BitmapPointOfScreen(int x, int y, POINT *bitmapPoint);
