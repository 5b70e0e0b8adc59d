// The skin bitmap flavours that the window tests load, written to files by
// the same generator: ImageMagick decodes each whole one to the picture the
// generator meant and refuses each cut one, and the core's decoder agrees
// with it on every file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "pages/bitmap_file.h"
#include "tests/host/support/temp_folder.h"
#include "tests/shared/bitmap_flavours.h"

namespace {

std::string UnixPath(std::string path)
{
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// What ImageMagick makes of a file: its pixels as 16-bit channels, brought
// down to eight bits as it writes 8-bit pixels (divided by 257, rounded
// down), and whether it took the file without an error.
struct MagickPicture {
    bool read = false;
    std::vector<uint32_t> pixels;
};

uint32_t EightBits(const unsigned char *channel)
{
    return (uint32_t{channel[0]} << 8 | channel[1]) / 257;
}

MagickPicture DecodeWithImageMagick(const std::string &path, size_t pixelCount)
{
    MagickPicture picture;
    std::string command = "convert '" + path + "' -depth 16 -endian MSB rgb:- 2>/dev/null";
    FILE *output = popen(command.c_str(), "r");
    if (!output)
        return picture;
    std::vector<unsigned char> bytes(pixelCount * 6 + 1);
    size_t got = fread(bytes.data(), 1, bytes.size(), output);
    int status = pclose(output);
    picture.read = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (got != pixelCount * 6)
        return picture;
    for (size_t i = 0; i < pixelCount; ++i) {
        const unsigned char *p = &bytes[i * 6];
        picture.pixels.push_back(EightBits(p) << 16 | EightBits(p + 2) << 8 | EightBits(p + 4));
    }
    return picture;
}

// The core's decoder on the same bytes; empty when it refuses them.
std::vector<uint32_t> DecodeWithCore(const std::string &bytes)
{
    const uint8_t *file = reinterpret_cast<const uint8_t *>(bytes.data());
    BitmapLayout layout;
    size_t head = bytes.size() < kBitmapHeadSize ? bytes.size() : kBitmapHeadSize;
    if (!ReadBitmapLayout(file, head, bytes.size(), &layout))
        return {};
    std::vector<uint32_t> pixels(size_t(layout.width) * layout.height);
    if (!DecodeBitmapPixels(file, bytes.size(), layout, pixels.data()))
        return {};
    return pixels;
}

// The number of points that differ, and the first of them, for a failure message.
std::string Differences(const std::vector<uint32_t> &got, const BitmapSample &sample)
{
    if (got.size() != sample.pixels.size())
        return "sizes differ";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != sample.pixels[i] && differing++ == 0)
            first = i;
    if (differing == 0)
        return "";
    char text[120];
    snprintf(text, sizeof text, "%zu points differ, first at %zu,%zu: 0x%06x, not 0x%06x", differing,
             first % sample.width, first / sample.width, got[first], sample.pixels[first]);
    return text;
}

TEST(BitmapFlavours, ImageMagickAndTheDecoderShowEachFileAlike)
{
    TempFolder folder;
    for (const BitmapFlavour &flavour : BitmapFlavours()) {
        BitmapSample sample = MakeBitmapSample(flavour);
        std::string path = folder / BitmapFlavourFileName(flavour);
        WriteWholeFile(path, sample.bytes);
        MagickPicture magick = DecodeWithImageMagick(UnixPath(path), sample.pixels.size());
        std::vector<uint32_t> core = DecodeWithCore(sample.bytes);
        if (flavour.cut != CutNone) {
            EXPECT_FALSE(magick.read) << flavour.name << ": ImageMagick refuses it";
            EXPECT_TRUE(core.empty()) << flavour.name << ": the decoder refuses it";
            continue;
        }
        ASSERT_TRUE(magick.read) << flavour.name;
        EXPECT_EQ(Differences(magick.pixels, sample), "") << flavour.name << ": ImageMagick";
        EXPECT_EQ(Differences(core, sample), "") << flavour.name << ": the decoder";
    }
}

}  // namespace
