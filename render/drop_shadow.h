// The rule that all text on the emulated screen follows: with the background
// transparent, a one-pixel shadow down and to the right, black or white as
// the font code's shadow mode says, then the text itself in textColor.
#pragma once

#include <windows.h>

#include <cstddef>

#include "pages/page_model.h"

// Writes length characters of text from (x, y) as one run (ExtTextOut with
// no options, no clipping and no spacing).
void DrawShadowTextAt(HDC dc, int x, int y, const char *text, size_t length, FontCode code);

// Draws length characters of text into box with DrawText and format; the
// shadow goes into the box moved by (1, 1). Returns the height that the
// draw in textColor returns.
int DrawShadowTextInBox(HDC dc, const char *text, size_t length, RECT box, UINT format,
                        FontCode code);
