// Fuzz target: the skin editor's shape finder over any picture and over any
// bytes taken as a bitmap file. Every proposal must lie on the base screen
// and on the picture, be no empty rectangle, come in reading order, and no
// more of them than a page holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tools/skinedit/shape_finder.h"

namespace {

void RequireSound(const std::vector<ShapeRect> &proposals, int32_t width, int32_t height)
{
    Require(proposals.size() <= kMostProposals, "more proposals than a page holds hot spots");
    int32_t right = width < kBaseScreenWidth ? width : kBaseScreenWidth;
    int32_t bottom = height < kBaseScreenHeight ? height : kBaseScreenHeight;
    for (size_t k = 0; k < proposals.size(); ++k) {
        const ShapeRect &r = proposals[k];
        Require(r.left >= 0 && r.top >= 0 && r.right <= right && r.bottom <= bottom, "a proposal off the screen");
        Require(r.left < r.right && r.top < r.bottom, "an empty proposal");
        if (k > 0) {
            const ShapeRect &p = proposals[k - 1];
            Require(p.top < r.top || (p.top == r.top && p.left <= r.left), "proposals out of reading order");
        }
    }
}

}  // namespace

// The first four bytes give the picture's sides, the next eight a covered
// rectangle, and the rest its pixels, three bytes each, over again as often
// as the picture needs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<ShapeRect> proposals;
    if (FindShapesInBitmap(data, size, nullptr, 0, &proposals))
        RequireSound(proposals, kBaseScreenWidth, kBaseScreenHeight);
    else
        Require(proposals.empty(), "a refused file with proposals");
    if (size < 15)
        return 0;
    int32_t width = 1 + (data[0] | data[1] << 8) % 300;
    int32_t height = 1 + (data[2] | data[3] << 8) % 400;
    ShapeRect covered{data[4] - 8, data[5] - 8, data[6] + data[7], data[8] + data[9]};
    const uint8_t *bytes = data + 12;
    size_t count = size - 12;
    static std::vector<uint32_t> pixels;
    pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        size_t at = (3 * i) % count;
        pixels[i] = uint32_t(bytes[at]) << 16 | uint32_t(bytes[(at + 1) % count]) << 8 | bytes[(at + 2) % count];
    }
    FindShapes(pixels.data(), width, height, size_t(width), &covered, data[10] & 1, &proposals);
    RequireSound(proposals, width, height);
    return 0;
}
