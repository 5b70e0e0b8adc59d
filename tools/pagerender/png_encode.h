// PNG files' bytes from the 32-bit pixels the renderer draws into, free of
// the platform so that the host tests read back what it makes: 8-bit RGB,
// the screen's resolution, one IDAT, each row filtered cheaply and deflated
// at a fast level, since the renderer writes a contact sheet of many pages
// on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Rows of width pixels, 4 bytes each in the order blue, green, red and one
// unused (a 32-bit DIB's layout); row y starts at top + y * stride, so a
// bottom-up bitmap gives its last row and a negative stride.
struct PngSource {
    const uint8_t *top;
    ptrdiff_t stride;
    int width, height;
};

// The filter types that a row of the file may carry, as the format numbers
// them. The writer uses one for every row.
enum class PngRowFilter : uint8_t { None = 0, Sub = 1, Up = 2 };

// The filter the renderer's files are written with: chosen by measurement,
// for speed first and then size.
constexpr PngRowFilter kPngFilter = PngRowFilter::Up;

// Replaces png by the whole file for source. False (png empty) when the
// size is 0, when the filtered rows would pass 2 GB, or when memory runs
// out. Large pictures are deflated in bands on several threads.
bool EncodePng(const PngSource &source, PngRowFilter filter, std::vector<uint8_t> &png);
