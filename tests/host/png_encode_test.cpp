// The renderer's PNG writer, read back by a reader of our own over zlib's
// inflate: every chunk's CRC holds, the header says 8-bit RGB of the
// picture's size, and the rows unfilter to the pixels given, whatever the
// row filter, the width (odd, one pixel, a page, a sheet of many pages) or
// the direction of the rows; the unused fourth byte of a pixel never shows.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/pagerender/png_encode.h"

namespace {

typedef std::vector<uint8_t> Bytes;

uint32_t GetUint32(const uint8_t *at)
{
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | at[3];
}

struct Decoded {
    std::string problem;                // empty when the file read cleanly
    std::string chunks;                 // the chunk types in order, space-separated
    uint32_t width = 0, height = 0;
    Bytes rgb;
};

int Paeth(int a, int b, int c)
{
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the format's five row filters in place, 3 bytes a pixel.
std::string Unfilter(const Bytes &raw, uint32_t width, uint32_t height, Bytes &rgb)
{
    size_t stride = static_cast<size_t>(width) * 3;
    if (raw.size() != (stride + 1) * height)
        return "the image data is " + std::to_string(raw.size()) + " bytes";
    rgb.assign(stride * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t *in = raw.data() + y * (stride + 1);
        uint8_t *row = rgb.data() + y * stride;
        const uint8_t *up = y ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
            int predicted[] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
            if (in[0] > 4)
                return "row " + std::to_string(y) + " has filter " + std::to_string(in[0]);
            row[i] = static_cast<uint8_t>(in[1 + i] + predicted[in[0]]);
        }
    }
    return "";
}

std::string Inflate(const Bytes &compressed, size_t expected, Bytes &raw)
{
    raw.assign(expected + 1, 0);        // one more, to see a stream that runs long
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK)
        return "the image data does not inflate";
    raw.resize(size);
    return "";
}

Decoded ReadPng(const Bytes &png)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Decoded d;
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) {
        d.problem = "no signature";
        return d;
    }
    Bytes compressed;
    size_t at = 8;
    while (at < png.size()) {
        if (png.size() - at < 12) {
            d.problem = "a chunk cut short";
            return d;
        }
        uint32_t size = GetUint32(&png[at]);
        if (size > png.size() - at - 12) {
            d.problem = "a chunk runs past the file";
            return d;
        }
        std::string type(reinterpret_cast<const char *>(&png[at + 4]), 4);
        d.chunks += (d.chunks.empty() ? "" : " ") + type;
        if (crc32(0, &png[at + 4], size + 4) != GetUint32(&png[at + 8 + size]))
            d.problem = "the CRC of " + type + " is wrong";
        const uint8_t *data = &png[at + 8];
        if (type == "IHDR" && size == 13) {
            d.width = GetUint32(data);
            d.height = GetUint32(data + 4);
            if (data[8] != 8 || data[9] != 2 || data[10] || data[11] || data[12])
                d.problem = "not 8-bit RGB, plain";
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + size);
        }
        at += 12 + size;
    }
    if (!d.problem.empty())
        return d;
    Bytes raw;
    d.problem = Inflate(compressed, (static_cast<size_t>(d.width) * 3 + 1) * d.height, raw);
    if (d.problem.empty())
        d.problem = Unfilter(raw, d.width, d.height, d.rgb);
    return d;
}

// A picture of flat bands and a few noisy pixels, the kind the renderer
// writes, in 32-bit rows whose fourth byte is junk.
struct Picture {
    int width, height;
    Bytes bgrx, rgb;
};

Picture MakePicture(int width, int height, unsigned seed)
{
    Picture p{width, height, Bytes(static_cast<size_t>(width) * height * 4), Bytes()};
    p.rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245 + 12345;
            bool noisy = (seed >> 16) % 7 == 0;
            uint8_t r = static_cast<uint8_t>(noisy ? seed >> 8 : y / 9 * 40);
            uint8_t g = static_cast<uint8_t>(noisy ? seed >> 16 : x / 13 * 30);
            uint8_t b = static_cast<uint8_t>(noisy ? seed >> 24 : (x + y) & 0xFF);
            uint8_t *px = &p.bgrx[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = b;
            px[1] = g;
            px[2] = r;
            px[3] = static_cast<uint8_t>(seed);
            p.rgb.insert(p.rgb.end(), {r, g, b});
        }
    return p;
}

TEST(PngEncode, RowsReadBackAsGivenForEveryFilterAndSize)
{
    struct Case {
        int width, height;
    } cases[] = {{1, 1}, {1, 5}, {3, 1}, {7, 3}, {241, 17}, {240, 294}, {4755, 330}};
    for (const Case &c : cases) {
        Picture picture = MakePicture(c.width, c.height, static_cast<unsigned>(c.width * 31 + c.height));
        PngSource source{picture.bgrx.data(), static_cast<ptrdiff_t>(c.width) * 4, c.width, c.height};
        for (PngRowFilter filter : {PngRowFilter::None, PngRowFilter::Sub, PngRowFilter::Up}) {
            std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " filter " +
                               std::to_string(static_cast<int>(filter));
            Bytes png;
            ASSERT_TRUE(EncodePng(source, filter, png)) << name;
            Decoded d = ReadPng(png);
            ASSERT_EQ(d.problem, "") << name;
            EXPECT_EQ(d.chunks, "IHDR pHYs IDAT IEND") << name;
            EXPECT_EQ(d.width, static_cast<uint32_t>(c.width)) << name;
            EXPECT_EQ(d.height, static_cast<uint32_t>(c.height)) << name;
            EXPECT_TRUE(d.rgb == picture.rgb) << name;
        }
    }
}

// Pixels that do not compress make the output outgrow its first guess.
TEST(PngEncode, NoiseThatOutgrowsTheFirstGuessReadsBack)
{
    Picture picture = MakePicture(1500, 900, 7);
    for (size_t i = 0; i < picture.bgrx.size(); ++i)
        picture.bgrx[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    picture.rgb.clear();
    for (size_t i = 0; i < picture.bgrx.size(); i += 4)
        picture.rgb.insert(picture.rgb.end(), {picture.bgrx[i + 2], picture.bgrx[i + 1], picture.bgrx[i]});
    PngSource source{picture.bgrx.data(), 1500 * 4, 1500, 900};
    Bytes png;
    ASSERT_TRUE(EncodePng(source, kPngFilter, png));
    Decoded d = ReadPng(png);
    ASSERT_EQ(d.problem, "");
    EXPECT_TRUE(d.rgb == picture.rgb);
}

// A bottom-up bitmap hands over its last row in memory as the top row.
TEST(PngEncode, BottomUpRowsComeOutTopFirst)
{
    Picture picture = MakePicture(5, 4, 3);
    Bytes flipped(picture.bgrx.size());
    for (int y = 0; y < 4; ++y)
        std::memcpy(&flipped[static_cast<size_t>(3 - y) * 20], &picture.bgrx[static_cast<size_t>(y) * 20], 20);
    PngSource source{flipped.data() + 3 * 20, -20, 5, 4};
    Bytes png;
    ASSERT_TRUE(EncodePng(source, kPngFilter, png));
    Decoded d = ReadPng(png);
    ASSERT_EQ(d.problem, "");
    EXPECT_TRUE(d.rgb == picture.rgb);
}

// Refused before a pixel is read: the large ones' rows are not there.
TEST(PngEncode, EmptyMissingOrOversizedPicturesAreRefused)
{
    uint8_t pixel[4] = {};
    PngSource cases[] = {{pixel, 4, 0, 1},          {pixel, 4, 1, 0},         {pixel, 4, -1, 1},
                         {nullptr, 4, 1, 1},        {pixel, 4, 0x7FFFFFFF, 1}, {pixel, 4, 30000, 30000}};
    for (const PngSource &source : cases) {
        Bytes png = {1, 2, 3};
        EXPECT_FALSE(EncodePng(source, kPngFilter, png)) << source.width << "x" << source.height;
        EXPECT_TRUE(png.empty());
    }
}

}  // namespace
