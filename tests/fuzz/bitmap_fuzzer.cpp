// Fuzz target: the skin bitmap reader over any bytes. A file whose layout is
// read must claim sides of at least a pixel; a file that decodes
// must leave no pixel unwritten and every pixel a colour of 24 bits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pages/bitmap_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// No decoded pixel has its top byte set.
const uint32_t kUnwritten = 0xFF000000;

// A few bytes may claim a run-length picture of any size; the target decodes
// no more than 4096 x 4096 pixels, well inside the fuzzer's memory limit.
const size_t kMostPixelBytes = size_t{64} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    BitmapLayout layout;
    if (!ReadBitmapLayout(data, size < kBitmapHeadSize ? size : kBitmapHeadSize, size, &layout))
        return 0;
    size_t pixelBytes = 0;
    Require(layout.width > 0 && layout.height > 0, "a layout claims a side of no pixels");
    if (!DecodedPixelBytes(layout, &pixelBytes) || pixelBytes > kMostPixelBytes)
        return 0;
    static std::vector<uint32_t> pixels;
    pixels.assign(size_t(layout.width) * size_t(layout.height), kUnwritten);
    if (!DecodeBitmapPixels(data, size, layout, pixels.data()))
        return 0;
    for (uint32_t pixel : pixels)
        Require((pixel & kUnwritten) == 0, "a decoded file left a pixel unwritten");
    return 0;
}
