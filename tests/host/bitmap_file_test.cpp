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

// A 24-bit picture whose every pixel tells where it lies: x in red and blue
// (low and high byte), y in green and the top of blue.
uint32_t PixelAt(int32_t x, int32_t y)
{
    return uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t(((x >> 8) & 0x0F) | ((y >> 4) & 0xF0));
}

Bytes PictureFile(int32_t width, int32_t height, bool topDown)
{
    Bytes b = Headers(width, topDown ? -height : height, 24, BitmapPlain, 0, 0);
    size_t rowSize = (size_t(width) * 3 + 3) / 4 * 4;
    b.reserve(b.size() + rowSize * size_t(height));
    for (int32_t r = 0; r < height; ++r) {
        int32_t y = topDown ? r : height - 1 - r;
        for (int32_t x = 0; x < width; ++x)
            Put(b, PixelAt(x, y), 3);
        b.resize(b.size() + rowSize - size_t(width) * 3, 0);
    }
    return b;
}

// A skin's bitmap may be as tall or as wide as its pressed looks, popup
// pieces and overlays need: the system's loader takes such files whole, and
// so does the decoder, bounded only by what its caller can allocate.
TEST(BitmapFile, SidesOfAnyLengthAreDecodedWhole)
{
    const struct {
        const char *name;
        int32_t width;
        int32_t height;
        bool topDown;
    } cases[] = {
        {"a screen with 1806 rows of spare area below", 240, 2100, false},
        {"a strip of pages side by side", 3000, 300, true},
        {"just past 2048 both ways", 2049, 2049, false},
        {"a single row of 70000", 70000, 1, false},
        {"a single column of 70000", 1, 70000, true},
    };
    for (const auto &c : cases) {
        Decoded d = Decode(PictureFile(c.width, c.height, c.topDown));
        ASSERT_TRUE(d.decoded) << c.name;
        EXPECT_EQ(d.layout.width, c.width) << c.name;
        EXPECT_EQ(d.layout.height, c.height) << c.name;
        const int32_t xs[] = {0, c.width / 2, c.width - 1};
        const int32_t ys[] = {0, c.height / 2, c.height - 1};
        for (int32_t y : ys)
            for (int32_t x : xs)
                EXPECT_EQ(d.pixels[size_t(y) * size_t(c.width) + size_t(x)], PixelAt(x, y))
                    << c.name << " at " << x << ", " << y;
    }

    // A run-length stream of four bytes may claim far more: the first pixel
    // of the bottom row, and the end.
    Decoded runs = Decode(PaletteFile(3000, 5000, 8, BitmapRle8, {1, 2, 0, 1}));
    ASSERT_TRUE(runs.decoded);
    EXPECT_EQ(runs.pixels[size_t(4999) * 3000], kColour[2]);
    EXPECT_EQ(runs.pixels[size_t(4999) * 3000 + 1], kColour[0]);
    EXPECT_EQ(runs.pixels[0], kColour[0]);
}

TEST(BitmapFile, DecodedBytesAreCountedWithoutOverflow)
{
    BitmapLayout layout = {};
    size_t bytes = 0;
    const struct {
        int32_t width;
        int32_t height;
        uint64_t bytes;                 // 0: refused
    } cases[] = {
        {1, 1, 4},
        {240, 2100, 2016000},
        {70000, 70000, 19600000000},
        {0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFC00000004},
        {0, 5, 0},
        {5, -1, 0},
    };
    for (const auto &c : cases) {
        layout.width = c.width;
        layout.height = c.height;
        bool counted = DecodedPixelBytes(layout, &bytes);
        bool fits = c.bytes != 0 && c.bytes <= SIZE_MAX;
        EXPECT_EQ(counted, fits) << c.width << " x " << c.height;
        if (counted && fits) {
            EXPECT_EQ(bytes, c.bytes) << c.width << " x " << c.height;
        }
    }
}

// A one-row file of 16 or 32 bits with its masks in a header of 56 bytes:
// the 40 of Windows 3 followed by the red, green, blue and alpha masks.
Bytes MaskedFile(uint16_t bits, const uint32_t (&masks)[4], const std::vector<uint32_t> &pixels)
{
    Bytes b = Headers(static_cast<int32_t>(pixels.size()), 1, bits, BitmapFields, 0, 16);
    b[14] = 56;
    for (uint32_t mask : masks)
        Put(b, mask, 4);
    for (uint32_t pixel : pixels)
        Put(b, pixel, bits / 8);
    while ((b.size() - 70) % 4)
        b.push_back(0);
    return b;
}

// What ImageMagick 6.9 (Q16) shows of each pixel, read from its 8-bit
// output: "convert FILE -depth 8 txt:-" on these very bytes. Channels that
// repeat their bits come out the same however 16 bits are brought down to
// eight; the odd ones show that ImageMagick rounds down, where rounding to
// the nearest would read one higher in about half the pixels.
TEST(BitmapFile, MaskedChannelsWidenAsImageMagickShowsThem)
{
    const struct {
        const char *name;
        uint16_t bits;
        uint32_t masks[4];
        std::vector<uint32_t> pixels;
        std::vector<uint32_t> shown;
    } cases[] = {
        {"16-bit 5-6-5: five bits and six repeat their top bits", 16, {0xF800, 0x07E0, 0x001F, 0},
         {0xFFFF, 0x8410, 0x1234}, {0xFFFFFF, 0x848284, 0x1045A5}},
        {"16-bit 5-5-5", 16, {0x7C00, 0x03E0, 0x001F, 0}, {0x4210, 0x7FFF}, {0x848484, 0xFFFFFF}},
        {"16-bit 4-4-4: four bits repeat as a byte", 16, {0x0F00, 0x00F0, 0x000F, 0},
         {0x0FFF, 0x0F81, 0x0888}, {0xF0F0F0, 0xF08010, 0x808080}},
        {"16-bit 2-3-1", 16, {0x0030, 0x000E, 0x0001, 0}, {0x003F, 0x0025, 0x001A}, {0xC0E080, 0x804080, 0x40A000}},
        {"16-bit 3-10-3", 16, {0xE000, 0x1FF8, 0x0007, 0}, {0xFFFF, 0x8004, 0x2DB5}, {0xE0FEE0, 0x800080, 0x206DA0}},
        {"16-bit 1-9-2, alpha 4", 16, {0x8000, 0x7FC0, 0x0030, 0x000F}, {0xFFFF, 0x4021, 0xBFEF},
         {0x80FEC0, 0x007F80, 0x807F80}},
        {"32-bit, red in the low byte", 32, {0x0000FF, 0x00FF00, 0xFF0000, 0}, {0xAB332211}, {0x112233}},
        {"32-bit 4-4-4: no repeat in 32 bits", 32, {0x0F00, 0x00F0, 0x000F, 0}, {0x0FFF, 0x0F81, 0x0888},
         {0xEFEFEF, 0xEF7F0F, 0x7F7F7F}},
        {"32-bit 7-1-8, alpha 7", 32, {0xFE000000, 0x01000000, 0x00FF0000, 0x0000FE00},
         {0xFFFFFFFF, 0x81807F00, 0x3F00C0FF}, {0xFD7FFF, 0x7F7F80, 0x3D7F00}},
        {"32-bit 11-11-10", 32, {0xFFE00000, 0x001FFC00, 0x000003FF, 0}, {0xFFFFFFFF, 0x80100200, 0x12345678},
         {0xFEFEFE, 0x7F7F7F, 0x12A19D}},
        {"32-bit 10-10-10, alpha 2: 0x3FF lifts to 0xFFC0, 254.75 of 255", 32,
         {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, {0xFFFFFFFF, 0x3FF80155, 0x20080200},
         {0xFEFEFE, 0xFE7F54, 0x7F7F7F}},
        {"32-bit 8-12-8, alpha 4", 32, {0xFF000000, 0x00FFF000, 0x00000FF0, 0xF}, {0xFFFFFFFF, 0x80800800, 0x12345678},
         {0xFFFEFF, 0x807F80, 0x123467}},
        {"32-bit 6-17-5, alpha 4: a channel wider than 16 bits keeps its top 16", 32,
         {0xFC000000, 0x03FFFE00, 0x000001F0, 0xF}, {0xFFFFFFFF, 0x82000100, 0x12345678},
         {0xFBFFF7, 0x7F7F7F, 0x0F8C37}},
    };
    for (const auto &c : cases) {
        Decoded d = Decode(MaskedFile(c.bits, c.masks, c.pixels));
        ASSERT_TRUE(d.decoded) << c.name;
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(d.pixels[i], c.shown[i]) << c.name << ", pixel " << i << ": 0x" << std::hex << d.pixels[i];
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
        {"a 24-bit row beyond 4 GB", [] { return TrueColourFile(2); }, 18, 0x7FFFFFFF, 4},
        {"width and height whose product overflows", PlainBase, 18, 0x7FFFFFFF, 4},
        {"height 0", PlainBase, 22, 0, 4},
        {"rows past the end", PlainBase, 22, 3, 4},
        {"top-down rows past the end", PlainBase, 22, static_cast<uint32_t>(-3), 4},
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
