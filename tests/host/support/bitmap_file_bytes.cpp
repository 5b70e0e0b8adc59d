// The smallest whole bitmap file of a size.
#include "tests/host/support/bitmap_file_bytes.h"

#include <cstdint>

// Builds a one-bit bitmap in memory by appending its headers, two-colour palette and zeroed rows
// in file order, least significant byte first.
std::string BitmapFile(int width, int height)
{
    // Rows are padded to four bytes: a width of 32 gives 4, a width of 33 gives 8.
    uint32_t rowSize = static_cast<uint32_t>((width + 31) / 32 * 4);
    uint32_t pixelOffset = 14 + 40 + 8;
    std::string file = "BM";
    auto le32 = [&file](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    auto le16 = [&file](uint16_t v) {
        file += static_cast<char>(v & 0xFF);
        file += static_cast<char>(v >> 8);
    };
    le32(pixelOffset + rowSize * static_cast<uint32_t>(height)), le32(0), le32(pixelOffset);
    le32(40), le32(static_cast<uint32_t>(width)), le32(static_cast<uint32_t>(height)), le16(1), le16(1);
    le32(0), le32(rowSize * static_cast<uint32_t>(height)), le32(2835), le32(2835), le32(2), le32(0);
    le32(0x000000), le32(0xFFFFFF);
    // A zero bit picks palette entry 0, so the whole picture is black.
    return file + std::string(rowSize * static_cast<size_t>(height), '\0');
}
