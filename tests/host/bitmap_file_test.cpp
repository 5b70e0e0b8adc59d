// The skin bitmap reader on hand-made files: rows, palettes, masks and
// run-length codes decode to their pixels, and hostile headers, files cut at
// any byte and malformed pixels are refused without a read past the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pages/bitmap_file.h"

namespace {

typedef std::vector<uint8_t> Bytes;

void Put(Bytes &bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Append(Bytes &bytes, const Bytes &more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The file header and a 40-byte info header; `extra` bytes (masks, palette)
// lie between them and the pixels.
Bytes Headers(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t colours, size_t extra)
{
    Bytes b = {'B', 'M'};
    Put(b, 0, 4);                       // the file size, which readers leave alone
    Put(b, 0, 4);
    Put(b, static_cast<uint32_t>(14 + 40 + extra), 4);
    Put(b, 40, 4);
    Put(b, static_cast<uint32_t>(width), 4);
    Put(b, static_cast<uint32_t>(height), 4);
    Put(b, 1, 2);
    Put(b, bits, 2);
    Put(b, compression, 4);
    Put(b, 0, 4);
    Put(b, 0, 4);
    Put(b, 0, 4);
    Put(b, colours, 4);
    Put(b, 0, 4);
    return b;
}

// Four palette entries (B, G, R, 0); entry 0 is not black.
const Bytes kFourColours = {0x10, 0x20, 0x30, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
const uint32_t kColour[4] = {0x302010, 0x0000FF, 0x00FF00, 0xFF0000};

Bytes PaletteFile(int32_t width, int32_t height, uint16_t bits, uint32_t compression, const Bytes &pixels)
{
    Bytes b = Headers(width, height, bits, compression, 4, kFourColours.size());
    Append(b, kFourColours);
    Append(b, pixels);
    return b;
}

struct Decoded {
    bool layoutRead = false;
    bool decoded = false;
    BitmapLayout layout = {};
    std::vector<uint32_t> pixels;
};

Decoded Decode(const Bytes &file)
{
    Decoded d;
    size_t head = file.size() < kBitmapHeadSize ? file.size() : kBitmapHeadSize;
    d.layoutRead = ReadBitmapLayout(file.data(), head, file.size(), &d.layout);
    if (!d.layoutRead)
        return d;
    d.pixels.assign(size_t(d.layout.width) * d.layout.height, 0xDEADBEEF);
    d.decoded = DecodeBitmapPixels(file.data(), file.size(), d.layout, d.pixels.data());
    return d;
}

// 3 x 2 pixels of 24 bits, the bottom row first, each row padded to 12 bytes.
Bytes TrueColourFile(int32_t height)
{
    Bytes b = Headers(3, height, 24, BitmapPlain, 0, 0);
    Append(b, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE});
    return b;
}

TEST(BitmapFile, StoredRowsComeOutTopFirstWithoutTheirPadding)
{
    Decoded up = Decode(TrueColourFile(2));
    ASSERT_TRUE(up.decoded);
    EXPECT_EQ(up.layout.width, 3);
    EXPECT_EQ(up.layout.height, 2);
    EXPECT_FALSE(up.layout.topDown);
    EXPECT_EQ(up.layout.rowSize, 12u);
    EXPECT_EQ(up.layout.pixelOffset, 54u);
    EXPECT_EQ(up.pixels, (std::vector<uint32_t>{0x0C0B0A, 0x0F0E0D, 0x121110, 0x030201, 0x060504, 0x090807}));

    Decoded down = Decode(TrueColourFile(-2));
    ASSERT_TRUE(down.decoded);
    EXPECT_TRUE(down.layout.topDown);
    EXPECT_EQ(down.layout.height, 2);
    EXPECT_EQ(down.pixels, (std::vector<uint32_t>{0x030201, 0x060504, 0x090807, 0x0C0B0A, 0x0F0E0D, 0x121110}));
}

TEST(BitmapFile, PaletteIndexesAreTakenHighBitsFirst)
{
    // Ten 1-bit pixels: 1000 0001 01, the row padded to four bytes.
    Bytes ones = Headers(10, 1, 1, BitmapPlain, 2, 8);
    Append(ones, {0x10, 0x20, 0x30, 0, 0xFF, 0, 0, 0, 0x81, 0x40, 0, 0});
    Decoded d = Decode(ones);
    ASSERT_TRUE(d.decoded);
    std::vector<uint32_t> expected(10, kColour[0]);
    expected[0] = expected[7] = expected[9] = kColour[1];
    EXPECT_EQ(d.pixels, expected);

    // Three 4-bit pixels 3, 1, 2.
    d = Decode(PaletteFile(3, 1, 4, BitmapPlain, {0x31, 0x20, 0, 0}));
    ASSERT_TRUE(d.decoded);
    EXPECT_EQ(d.pixels, (std::vector<uint32_t>{kColour[3], kColour[1], kColour[2]}));
}

// A one-pixel file of 16 or 32 bits with the masks after the header.
Bytes MaskedFile(uint16_t bits, std::vector<uint32_t> masks, uint32_t pixel)
{
    Bytes b = Headers(1, 1, bits, BitmapFields, 0, 12);
    for (uint32_t mask : masks)
        Put(b, mask, 4);
    Put(b, pixel, bits / 8);
    if (bits == 16)
        Put(b, 0, 2);
    return b;
}

TEST(BitmapFile, MaskedChannelsWidenAsImageMagickShowsThem)
{
    const struct {
        const char *name;
        uint16_t bits;
        std::vector<uint32_t> masks;
        uint32_t pixel;
        uint32_t shown;
    } cases[] = {
        {"565 white", 16, {0xF800, 0x07E0, 0x001F}, 0xFFFF, 0xFFFFFF},
        {"565 halves: five bits and six repeat their top bits", 16, {0xF800, 0x07E0, 0x001F}, 0x8410, 0x848284},
        {"555 halves", 16, {0x7C00, 0x03E0, 0x001F}, 0x4210, 0x848484},
        {"444: four bits shift up only", 16, {0x0F00, 0x00F0, 0x000F}, 0x0F81, 0xF08010},
        {"32 bits, red in the low byte", 32, {0x0000FF, 0x00FF00, 0xFF0000}, 0xAB332211, 0x112233},
        // Ten-bit channels are rounded from their top sixteen bits: 0x3FF
        // lifts to 0xFFC0, which is 254.75 of 255.
        {"32 bits of 10-10-10", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FF80155, 0xFF8055},
    };
    for (const auto &c : cases) {
        Decoded d = Decode(MaskedFile(c.bits, c.masks, c.pixel));
        ASSERT_TRUE(d.decoded) << c.name;
        EXPECT_EQ(d.pixels[0], c.shown) << c.name << ": 0x" << std::hex << d.pixels[0];
    }
}

TEST(BitmapFile, RunLengthCodesDrawRunsStretchesAndJumps)
{
    // 4 x 3, from the bottom row: one pixel of 1, a stretch of three (2 3 1)
    // padded to a word, the end of the line; a jump of 2 right and 1 up over
    // the middle row; a run of two 3s; the end.
    Decoded d = Decode(PaletteFile(4, 3, 8, BitmapRle8, {1, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 1, 2, 3, 0, 1}));
    ASSERT_TRUE(d.decoded);
    const uint32_t *c = kColour;
    EXPECT_EQ(d.pixels, (std::vector<uint32_t>{c[0], c[0], c[3], c[3], c[0], c[0], c[0], c[0], c[1], c[2], c[3], c[1]}))
        << "the pixels jumped over show entry 0";

    // 5 x 2 in four bits: a run of five alternating 1 and 2, the end of the
    // line, then a stretch of three nibbles in two bytes.
    d = Decode(PaletteFile(5, 2, 4, BitmapRle4, {5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1}));
    ASSERT_TRUE(d.decoded);
    EXPECT_EQ(d.pixels, (std::vector<uint32_t>{c[3], c[1], c[2], c[0], c[0], c[1], c[2], c[1], c[2], c[1]}));
}

// Valid files to break: 2 x 2 of 8 bits with four colours, stored as they
// are and as runs, and 16-bit with masks.
Bytes PlainBase()
{
    return PaletteFile(2, 2, 8, BitmapPlain, {0, 1, 0, 0, 2, 3, 0, 0});
}

Bytes RunBase()
{
    return PaletteFile(2, 2, 8, BitmapRle8, {2, 1, 0, 0, 2, 3, 0, 1});
}

Bytes MaskBase()
{
    Bytes b = Headers(2, 2, 16, BitmapFields, 0, 12);
    for (uint32_t mask : {0xF800, 0x07E0, 0x001F})
        Put(b, mask, 4);
    Append(b, {1, 2, 3, 4, 5, 6, 7, 8});
    return b;
}

Bytes Patched(Bytes bytes, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

TEST(BitmapFile, HostileHeadersAreRefused)
{
    ASSERT_TRUE(Decode(PlainBase()).decoded);
    ASSERT_TRUE(Decode(RunBase()).decoded);
    ASSERT_TRUE(Decode(MaskBase()).decoded);
    const struct {
        const char *name;
        Bytes (*base)();
        size_t at;
        uint32_t value;
        int size;
    } cases[] = {
        {"no BM", PlainBase, 0, 'X', 1},
        {"header size 0", PlainBase, 14, 0, 4},
        {"header size 41", PlainBase, 14, 41, 4},
        {"header size past the file", PlainBase, 14, 0xFFFFFFFF, 4},
        {"width 0", PlainBase, 18, 0, 4},
        {"width negative", PlainBase, 18, 0xFFFFFFFE, 4},
        {"width beyond any skin", PlainBase, 18, kMaxBitmapSide + 1, 4},
        {"width and height whose product overflows", PlainBase, 18, 0x7FFFFFFF, 4},
        {"height 0", PlainBase, 22, 0, 4},
        {"height beyond any skin", PlainBase, 22, kMaxBitmapSide + 1, 4},
        {"top-down beyond any skin", PlainBase, 22, static_cast<uint32_t>(-kMaxBitmapSide - 1), 4},
        {"the most negative height", PlainBase, 22, 0x80000000, 4},
        {"two planes", PlainBase, 26, 2, 2},
        {"2 bits a pixel", PlainBase, 28, 2, 2},
        {"64 bits a pixel", PlainBase, 28, 64, 2},
        {"JPEG inside", PlainBase, 30, 4, 4},
        {"PNG inside", PlainBase, 30, 5, 4},
        {"unknown compression", PlainBase, 30, 0xFFFFFFFF, 4},
        {"4-bit runs in 8 bits", PlainBase, 30, BitmapRle4, 4},
        {"masks on 8 bits", PlainBase, 30, BitmapFields, 4},
        {"257 colours in 8 bits", PlainBase, 46, 257, 4},
        {"a palette whose size overflows", PlainBase, 46, 0xFFFFFFFF, 4},
        {"pixels inside the headers", PlainBase, 10, 20, 4},
        {"pixels inside the palette", PlainBase, 10, 60, 4},
        {"pixels past the end", PlainBase, 10, 0xFFFFFFF0, 4},
        {"top-down runs", RunBase, 22, static_cast<uint32_t>(-2), 4},
        {"runs past the end", RunBase, 10, 0xFFFFFFFF, 4},
        {"red mask empty", MaskBase, 54, 0, 4},
        {"masks overlapping", MaskBase, 58, 0xFC00, 4},
        {"a mask with a gap", MaskBase, 62, 0x0015, 4},
        {"a mask past 16 bits", MaskBase, 62, 0x1F0000, 4},
    };
    for (const auto &c : cases) {
        Decoded d = Decode(Patched(c.base(), c.at, c.value, c.size));
        EXPECT_FALSE(d.decoded) << c.name;
    }
}

TEST(BitmapFile, FilesCutAtAnyByteAreRefused)
{
    for (Bytes (*base)() : {PlainBase, RunBase, MaskBase}) {
        Bytes whole = base();
        for (size_t size = 0; size < whole.size(); ++size) {
            Bytes cut(whole.begin(), whole.begin() + size);
            EXPECT_FALSE(Decode(cut).decoded) << "cut to " << size << " of " << whole.size();
        }
    }
}

TEST(BitmapFile, MalformedPixelsAreRefused)
{
    const struct {
        const char *name;
        Bytes file;
    } cases[] = {
        {"an index past a palette of two", [] {
             Bytes b = Headers(2, 1, 8, BitmapPlain, 2, 8);
             Append(b, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 1, 2, 0, 0});
             return b;
         }()},
        {"a run of an index past the palette", PaletteFile(2, 1, 8, BitmapRle8, {2, 9, 0, 1})},
        {"a run past the row's end", PaletteFile(2, 2, 8, BitmapRle8, {3, 1, 0, 1})},
        {"a stretch past the row's end", PaletteFile(2, 2, 8, BitmapRle8, {0, 3, 1, 1, 1, 0, 0, 1})},
        {"a stretch cut short", PaletteFile(4, 1, 8, BitmapRle8, {0, 4, 1, 1})},
        {"a jump past the right edge", PaletteFile(2, 2, 8, BitmapRle8, {0, 2, 3, 0, 0, 1})},
        {"a jump past the top", PaletteFile(2, 2, 8, BitmapRle8, {0, 2, 0, 2, 0, 1})},
        {"a line end past the last row", PaletteFile(2, 1, 8, BitmapRle8, {2, 1, 0, 0, 0, 0, 0, 1})},
        {"a run after the last row", PaletteFile(2, 1, 8, BitmapRle8, {2, 1, 0, 0, 1, 1, 0, 1})},
        {"no end-of-bitmap mark", PaletteFile(2, 1, 8, BitmapRle8, {2, 1, 0, 0})},
    };
    for (const auto &c : cases) {
        Decoded d = Decode(c.file);
        EXPECT_TRUE(d.layoutRead) << c.name << ": the headers are whole";
        EXPECT_FALSE(d.decoded) << c.name;
    }
}

TEST(BitmapFile, PixelsAreDecodedOnlyForTheSidesTheyWereMadeFor)
{
    Bytes file = PlainBase();
    BitmapLayout other = Decode(TrueColourFile(2)).layout;
    std::vector<uint32_t> pixels(size_t(other.width) * other.height);
    EXPECT_FALSE(DecodeBitmapPixels(file.data(), file.size(), other, pixels.data()));
}

}  // namespace
