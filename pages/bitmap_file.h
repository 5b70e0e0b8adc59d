// Skin bitmap files read from their bytes, free of the platform: the layout
// that a file's headers describe, checked against the file's size, and its
// pixels decoded the way ImageMagick decodes them, for the flavours that the
// system's own bitmap loader shows wrongly. No side is too long in itself: a
// bitmap is refused only when the memory for its pixels cannot be had.
//
//   0    14   file header: "BM", file size, two reserved words, pixel offset
//   14   12   OS/2 core header: size, 16-bit width and height, planes, bits
//   14   40+  info header: size, width, height (negative: rows from the top),
//             planes, bits, compression, image size, resolution, colours
//             used, colours important; V4 (108) and V5 (124) add the masks
//             and colour space in the header itself
//   then      the three bit field masks after a 40-byte header, the palette
//             (B, G, R and a zero byte; three bytes in a core file), and
//             the pixels at the pixel offset: rows padded to four bytes, or
//             a run-length stream
#pragma once

#include <cstddef>
#include <cstdint>

// The bytes at the file's start that hold every header field the layout
// needs: the file header and the longest info header.
constexpr size_t kBitmapHeadSize = 14 + 124;

enum BitmapCompression : uint32_t {
    BitmapPlain = 0,
    BitmapRle8 = 1,
    BitmapRle4 = 2,
    BitmapFields = 3,
};

struct BitmapLayout {
    int32_t width;
    int32_t height;                     // rows, counted positive
    bool topDown;                       // the first stored row is the top one
    uint16_t bitCount;                  // 1, 4, 8, 16, 24 or 32
    uint32_t compression;               // BitmapCompression
    uint32_t headerSize;                // 12 for the OS/2 core header
    uint32_t masks[4];                  // red, green, blue, alpha of 16- and 32-bit pixels
    uint32_t paletteOffset;
    uint32_t paletteCount;              // entries; 0 above 8 bits
    uint32_t paletteEntrySize;          // 4, or 3 in a core file
    uint32_t pixelOffset;
    uint32_t rowSize;                   // bytes of a stored row with its padding
};

// Reads the layout from the first headSize bytes of a file of fileSize
// bytes. False for a file that is no bitmap shown here (another format, an
// unknown header, compression or pixel size, a side of 0, a stored row
// beyond 4 GB, masks that overlap or have gaps, more colours than the pixels
// can index) and for one too short for its headers, masks and palette or,
// when its rows are stored as they are, for its rows.
bool ReadBitmapLayout(const uint8_t *head, size_t headSize, uint64_t fileSize, BitmapLayout *layout);

// The bytes of the decoded picture, four for each of its width * height
// pixels, counted without overflow. False when a size_t cannot count them, so
// that no caller asks for an allocation it cannot even name; whatever else
// bounds a picture is what the caller can allocate, and a caller whose
// allocation fails refuses the file.
bool DecodedPixelBytes(const BitmapLayout &layout, size_t *bytes);

// Decodes the whole file's pixels into pixels: width * height values
// 0x00RRGGBB, rows from the top. False, with the pixels in any state, when
// the file does not hold what its layout says: a palette index past the
// palette, or a run-length stream that ends before its end-of-bitmap mark,
// or whose runs or jumps leave the picture. Pixels that a run-length stream
// jumps over show palette entry 0.
bool DecodeBitmapPixels(const uint8_t *file, size_t fileSize, const BitmapLayout &layout, uint32_t *pixels);
