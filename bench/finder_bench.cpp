// The shape finder's case: it looks at the base screen only, so a tall
// bitmap costs it no more than a short one, and the whole of its work stays
// within a few plain reads of the picture it is given.
#include "bench/finder_bench.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pages/bitmap_file.h"
#include "tools/skinedit/shape_finder.h"

namespace {

constexpr double kFindBudget = 20.0;
constexpr int kWidth = 240;
constexpr int kHeight = 2048;

struct FinderCase {
    std::vector<uint32_t> pixels;       // kWidth x kHeight, rows from the top
    std::string file;                   // the same picture as a 24-bit bitmap file
    std::vector<ShapeRect> proposals;
    uint64_t sum;
};

void FindOnPixels(void *context)
{
    FinderCase &c = *static_cast<FinderCase *>(context);
    FindShapes(c.pixels.data(), kWidth, kHeight, kWidth, nullptr, 0, &c.proposals);
}

// One plain read of every pixel, which the compiler may not leave out.
void ReadEveryPixel(void *context)
{
    FinderCase &c = *static_cast<FinderCase *>(context);
    uint64_t sum = 0;
    for (uint32_t pixel : c.pixels)
        sum += pixel;
    c.sum += sum;
}

void FindInFile(void *context)
{
    FinderCase &c = *static_cast<FinderCase *>(context);
    FindShapesInBitmap(reinterpret_cast<const uint8_t *>(c.file.data()), c.file.size(), nullptr, 0, &c.proposals);
}

bool ReadDefaultSkin(const char *folder, std::vector<uint32_t> &pixels, int *width, int *height)
{
    std::ifstream in(std::string(folder) + "default00.bmp", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t *file = reinterpret_cast<const uint8_t *>(bytes.data());
    BitmapLayout layout;
    size_t pixelBytes = 0;
    if (!ReadBitmapLayout(file, bytes.size() < kBitmapHeadSize ? bytes.size() : kBitmapHeadSize, bytes.size(),
                          &layout)
        || !DecodedPixelBytes(layout, &pixelBytes))
        return false;
    pixels.assign(pixelBytes / sizeof(uint32_t), 0);
    *width = layout.width;
    *height = layout.height;
    return DecodeBitmapPixels(file, bytes.size(), layout, pixels.data());
}

void Put(std::string &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::string BitmapFileOf(const std::vector<uint32_t> &pixels)
{
    const uint32_t rowSize = kWidth * 3, imageSize = rowSize * kHeight;
    std::string out = "BM";
    Put(out, 54 + imageSize, 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, kWidth, 4);
    Put(out, kHeight, 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, 0, 4);
    Put(out, imageSize, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x)
            Put(out, pixels[static_cast<size_t>(y) * kWidth + x], 3);
    return out;
}

// The default skin at the top, as far as it goes, and a gradient below it,
// as the pressed images and overlays of a tall skin would fill the rest.
bool MakeCase(const char *folder, FinderCase &c)
{
    std::vector<uint32_t> skin;
    int width = 0, height = 0;
    if (!ReadDefaultSkin(folder, skin, &width, &height) || width < kWidth)
        return false;
    c.pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            c.pixels[static_cast<size_t>(y) * kWidth + x] = y < height
                ? skin[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]
                : static_cast<uint32_t>(y * 255 / kHeight) << 16 | static_cast<uint32_t>(x) << 8 | 0x60;
    c.file = BitmapFileOf(c.pixels);
    c.sum = 0;
    return true;
}

} // namespace

void MeasureShapeFinder(const BenchPlan &plan, const char *folder)
{
    static FinderCase c;
    if (!MakeCase(folder, c)) {
        PrintNote("find hot spots, 240 x 2048", "the default skin could not be read");
        return;
    }
    PrintCaseRow("find hot spots, 240 x 2048", MeasurePair(plan, FindOnPixels, ReadEveryPixel, &c), kFindBudget);
    PrintInfoRow("find hot spots from the file", MeasureOne(plan, FindInFile, &c));
    if (c.proposals.empty())
        PrintNote("find hot spots, 240 x 2048", "no shapes found on the default skin");
}
