// The hot spots a skin's picture already shows: the shapes the designer drew
// on the base screen (tiles, buttons, bars: areas set off from what lies
// around them by an edge or by their colour), each proposed as a rectangle
// in the definition's terms, with nothing proposed for a shape that hot
// spots already cover. Free of the platform, so that the editor's window,
// its command line and the host tests all find the same shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle as a hot spot line gives it: a pixel is inside when
// left <= x < right and top <= y < bottom.
struct ShapeRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The base screen: the area of the skin bitmap at its top-left corner that
// the emulator copies to the screen.
constexpr int32_t kBaseScreenWidth = 240;
constexpr int32_t kBaseScreenHeight = 294;

// No page holds more hot spots than this, so no more shapes are proposed.
constexpr size_t kMostProposals = 40;

// Proposes a rectangle for each shape drawn on the base screen of a picture
// of width x height pixels (0x00RRGGBB, rows from the top, stride pixels from
// one row to the next; stride >= width: the core's decoded bitmap, or a
// 32-bit top-down DIB section as it lies in memory), in reading order (top to bottom,
// then left to right), at most kMostProposals. A shape of which at least
// half lies under the covered rectangles (the hot spots the definition has)
// is not proposed. A picture smaller than the base screen is looked at as
// far as it goes; a plain or noisy picture gives no proposals.
void FindShapes(const uint32_t *pixels, int32_t width, int32_t height, size_t stride, const ShapeRect *covered,
                size_t coveredCount, std::vector<ShapeRect> *proposals);

// The same for the bytes of a bitmap file, decoded by the core's own reader.
// False, with no proposals, when the bytes are no bitmap that the reader
// takes or its pixels cannot be had.
bool FindShapesInBitmap(const uint8_t *file, size_t fileSize, const ShapeRect *covered, size_t coveredCount,
                        std::vector<ShapeRect> *proposals);
