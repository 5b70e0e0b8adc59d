// The skin fonts measured once by GDI (tools/make_font_widths.cpp): the
// advance of every character and the cell height of each font a definition
// can name, so that the checker measures screen text alike on Linux, where it
// has no GDI, and on Windows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pages/page_model.h"

// A definition writes a font code in at most three hexadecimal digits: its
// shape bits 4 to 11 take 256 values, and the shadow bits 0 to 3 do not
// change the font.
constexpr int kMeasuredShapes = 256;
constexpr int kMeasuredCharacters = 256;

struct MeasuredFont {
    uint16_t widthRow;                  // into kFontWidthRows; fonts of the same advances share one
    uint8_t height;                     // the cell height (tmHeight)
};

extern const int kFontWidthRowCount;
extern const uint8_t kFontWidthRows[][kMeasuredCharacters];
extern const MeasuredFont kMeasuredFonts[kMeasuredShapes];

// Width and height in pixels of text of that length drawn in the font of the
// code as one run (ExtTextOut with no spacing): the sum of its advances and
// the cell height. False for a code no definition can write (above 0xFFF).
bool MeasureSkinText(FontCode code, const char *text, size_t length, int *width, int *height);
