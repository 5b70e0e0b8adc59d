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

// Far enough for any coordinate of the client area and beyond: the open side
// of a reach.
constexpr LONG kOpenEdge = 0x7FFF;

// How far a glyph of the font may reach past its text cell: a slanted or
// overhanging glyph by up to about the font's height, the shadow by a pixel
// right and down.
int GlyphMargin(FontCode code);

// A rectangle that holds every pixel DrawShadowTextAt can draw from (x, y)
// in the font of code, whatever the text: its cell, below twice the font's
// size, with the glyph margin around it, open to the right.
RECT ShadowTextReach(int x, int y, FontCode code);
