// Reading skin bitmap files from their bytes: every field is read through
// bounded little-endian helpers, and every offset is checked against the
// file's size in 64-bit arithmetic before anything is read at it.
#include "pages/bitmap_file.h"

#include <cstdint>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kMaskSize = 4;

uint32_t Le16At(const uint8_t *bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t Le32At(const uint8_t *bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The info header sizes in use: Windows 3 (40), its two extensions with the
// masks in the header (52, 56), V4 (108) and V5 (124).
bool KnownInfoHeaderSize(uint32_t size)
{
    return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

// An OS/2 file: 16-bit sides, its rows always from the bottom.
bool ReadCoreHeader(const uint8_t *head, size_t headSize, BitmapLayout *layout, uint32_t *planes)
{
    if (headSize < kFileHeaderSize + kCoreHeaderSize)
        return false;
    layout->width = static_cast<int32_t>(Le16At(head, 18));
    layout->height = static_cast<int32_t>(Le16At(head, 20));
    *planes = Le16At(head, 22);
    layout->bitCount = static_cast<uint16_t>(Le16At(head, 24));
    layout->compression = BitmapPlain;
    layout->paletteEntrySize = 3;
    layout->paletteCount = 0;
    return true;
}

// The masks follow a 40-byte header and lie inside the longer ones; the
// alpha mask only inside those of 56 bytes and more.
bool ReadMasks(const uint8_t *head, size_t headSize, BitmapLayout *layout)
{
    size_t at = kFileHeaderSize + kInfoHeaderSize;
    if (headSize < at + 3 * kMaskSize)
        return false;
    for (int i = 0; i < 3; ++i)
        layout->masks[i] = Le32At(head, at + i * kMaskSize);
    layout->masks[3] = layout->headerSize >= 56 ? Le32At(head, at + 3 * kMaskSize) : 0;
    return true;
}

bool ReadInfoHeader(const uint8_t *head, size_t headSize, BitmapLayout *layout, uint32_t *planes)
{
    if (!KnownInfoHeaderSize(layout->headerSize) || headSize < kFileHeaderSize + layout->headerSize)
        return false;
    int32_t height = static_cast<int32_t>(Le32At(head, 22));
    // The most negative height has no positive counterpart.
    if (height == INT32_MIN)
        return false;
    layout->width = static_cast<int32_t>(Le32At(head, 18));
    layout->topDown = height < 0;
    layout->height = height < 0 ? -height : height;
    *planes = Le16At(head, 26);
    layout->bitCount = static_cast<uint16_t>(Le16At(head, 28));
    layout->compression = Le32At(head, 30);
    layout->paletteCount = Le32At(head, 46);
    layout->paletteEntrySize = 4;
    if (layout->compression == BitmapFields)
        return ReadMasks(head, headSize, layout);
    return true;
}

bool KnownPixelFormat(const BitmapLayout &layout)
{
    switch (layout.compression) {
    case BitmapPlain:
        return layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8 || layout.bitCount == 16 ||
               layout.bitCount == 24 || layout.bitCount == 32;
    // Run-length bitmaps are stored from the bottom only.
    case BitmapRle8:
        return layout.bitCount == 8 && !layout.topDown;
    case BitmapRle4:
        return layout.bitCount == 4 && !layout.topDown;
    case BitmapFields:
        return layout.bitCount == 16 || layout.bitCount == 32;
    }
    return false;
}

// One run of ones within the pixel's bits; an empty alpha mask is allowed.
bool UsableMask(uint32_t mask, uint16_t bitCount, bool mayBeEmpty)
{
    if (mask == 0)
        return mayBeEmpty;
    if (bitCount < 32 && (mask >> bitCount) != 0)
        return false;
    uint32_t low = mask & (~mask + 1);
    return ((mask + low) & mask) == 0;
}

bool UsableMasks(const BitmapLayout &layout)
{
    uint32_t seen = 0;
    for (int i = 0; i < 4; ++i) {
        if (!UsableMask(layout.masks[i], layout.bitCount, i == 3) || (seen & layout.masks[i]))
            return false;
        seen |= layout.masks[i];
    }
    return true;
}

// Plain 16-bit pixels are 5-5-5, plain 32-bit ones 8-8-8 with a byte unused.
void SetPlainMasks(BitmapLayout *layout)
{
    bool sixteen = layout->bitCount == 16;
    layout->masks[0] = sixteen ? 0x7C00 : 0xFF0000;
    layout->masks[1] = sixteen ? 0x03E0 : 0x00FF00;
    layout->masks[2] = sixteen ? 0x001F : 0x0000FF;
    layout->masks[3] = 0;
}

bool SetPalette(BitmapLayout *layout)
{
    if (layout->bitCount > 8) {
        layout->paletteCount = 0;
        return true;
    }
    uint32_t most = 1u << layout->bitCount;
    if (layout->paletteCount == 0)
        layout->paletteCount = most;
    return layout->paletteCount <= most;
}

// Where the headers end: after the masks that follow a 40-byte header.
uint32_t HeadersEnd(const BitmapLayout &layout)
{
    uint32_t end = static_cast<uint32_t>(kFileHeaderSize + layout.headerSize);
    if (layout.compression == BitmapFields && layout.headerSize == kInfoHeaderSize)
        end += 3 * kMaskSize;
    return end;
}

// Headers, masks, palette and pixels lie in this order, each within the file;
// stored rows must be there whole, a run-length stream at least begin.
bool PartsFitFile(const BitmapLayout &layout, uint64_t fileSize)
{
    uint64_t paletteEnd = uint64_t{layout.paletteOffset} + uint64_t{layout.paletteCount} * layout.paletteEntrySize;
    if (paletteEnd > layout.pixelOffset)
        return false;
    if (layout.compression == BitmapRle8 || layout.compression == BitmapRle4)
        return uint64_t{layout.pixelOffset} + 2 <= fileSize;
    return uint64_t{layout.pixelOffset} + uint64_t{layout.rowSize} * uint64_t(layout.height) <= fileSize;
}

bool SidesInRange(const BitmapLayout &layout)
{
    return layout.width > 0 && layout.height > 0;
}

// A row of 2^31 - 1 pixels of 32 bits is 8 GB; the offsets of rows are
// counted in 32 bits, as the file's own fields are.
bool SetRowSize(BitmapLayout *layout)
{
    uint64_t rowSize = (uint64_t(layout->width) * layout->bitCount + 31) / 32 * 4;
    if (rowSize > UINT32_MAX)
        return false;
    layout->rowSize = static_cast<uint32_t>(rowSize);
    return true;
}

}  // namespace

bool ReadBitmapLayout(const uint8_t *head, size_t headSize, uint64_t fileSize, BitmapLayout *layout)
{
    *layout = BitmapLayout{};
    if (headSize > fileSize)
        headSize = static_cast<size_t>(fileSize);
    if (headSize < kFileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M')
        return false;
    layout->pixelOffset = Le32At(head, 10);
    layout->headerSize = Le32At(head, 14);
    uint32_t planes = 0;
    bool read = layout->headerSize == kCoreHeaderSize ? ReadCoreHeader(head, headSize, layout, &planes)
                                                      : ReadInfoHeader(head, headSize, layout, &planes);
    if (!read || planes != 1 || !SidesInRange(*layout) || !KnownPixelFormat(*layout) || !SetPalette(layout))
        return false;
    if (layout->compression == BitmapPlain && layout->bitCount >= 16)
        SetPlainMasks(layout);
    if (layout->bitCount >= 16 && layout->bitCount != 24 && !UsableMasks(*layout))
        return false;
    layout->paletteOffset = HeadersEnd(*layout);
    return SetRowSize(layout) && PartsFitFile(*layout, fileSize);
}

bool DecodedPixelBytes(const BitmapLayout &layout, size_t *bytes)
{
    // Both sides are below 2^31, so the product of 64 bits cannot overflow.
    uint64_t count = uint64_t(layout.width) * uint64_t(layout.height) * 4;
    if (layout.width <= 0 || layout.height <= 0 || count > SIZE_MAX)
        return false;
    *bytes = static_cast<size_t>(count);
    return true;
}

namespace {

struct Palette {
    uint32_t colours[256];
    uint32_t count;
};

void ReadPalette(const uint8_t *file, const BitmapLayout &layout, Palette *palette)
{
    palette->count = layout.paletteCount;
    for (uint32_t i = 0; i < layout.paletteCount; ++i) {
        const uint8_t *entry = file + layout.paletteOffset + size_t{i} * layout.paletteEntrySize;
        palette->colours[i] = uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
    }
}

uint32_t *ShownRow(const BitmapLayout &layout, uint32_t *pixels, int32_t storedRow)
{
    int32_t y = layout.topDown ? storedRow : layout.height - 1 - storedRow;
    return pixels + size_t(y) * size_t(layout.width);
}

const uint8_t *StoredRow(const uint8_t *file, const BitmapLayout &layout, int32_t storedRow)
{
    return file + layout.pixelOffset + size_t(storedRow) * layout.rowSize;
}

uint32_t IndexAt(const uint8_t *row, int32_t x, uint16_t bitCount)
{
    if (bitCount == 8)
        return row[x];
    if (bitCount == 4)
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
    return (row[x / 8] >> (7 - x % 8)) & 0x01;
}

bool DecodeIndexedRows(const uint8_t *file, const BitmapLayout &layout, const Palette &palette, uint32_t *pixels)
{
    for (int32_t r = 0; r < layout.height; ++r) {
        const uint8_t *row = StoredRow(file, layout, r);
        uint32_t *shown = ShownRow(layout, pixels, r);
        for (int32_t x = 0; x < layout.width; ++x) {
            uint32_t index = IndexAt(row, x, layout.bitCount);
            if (index >= palette.count)
                return false;
            shown[x] = palette.colours[index];
        }
    }
    return true;
}

// How a mask's channel widens to eight bits, as ImageMagick widens it: the
// channel's bits are lifted to the top of a 16-bit value and repeated below
// themselves (in 16-bit pixels five-bit channels and six-bit green in full,
// and every channel of eight bits or fewer by its top byte; in 32-bit pixels
// eight-bit channels), and the 16-bit value is brought down to eight bits
// as ImageMagick writes 8-bit pixels: divided by 257 and rounded down. So a
// five-bit 31 shows 255 but a four-bit 15 shows 240, and a ten-bit 1023,
// lifted to 0xFFC0, shows 254. The channels that repeat their bits lift to
// a multiple of 257, where no rounding matters; only the odd ones (a channel
// of more than eight bits, or of other than eight in a 32-bit pixel) see it.
struct Channel {
    uint32_t mask;
    int lift;                           // left shift that puts the mask's top bit at bit 31
    int bits;
    bool repeatFive, repeatSix, repeatByte;
};

Channel ChannelOf(uint32_t mask, uint16_t bitCount, bool green)
{
    Channel c = {mask, 0, 0, false, false, false};
    while (((mask << c.lift) & 0x80000000u) == 0)
        ++c.lift;
    for (uint32_t m = mask; m; m >>= 1)
        c.bits += m & 1;
    bool sixteen = bitCount == 16;
    c.repeatFive = sixteen && c.bits == 5;
    c.repeatSix = sixteen && green && c.bits == 6;
    c.repeatByte = sixteen ? c.bits <= 8 : c.bits == 8;
    return c;
}

uint32_t ChannelValue(const Channel &c, uint32_t pixel)
{
    uint32_t wide = ((pixel & c.mask) << c.lift) >> 16;
    if (c.repeatFive)
        wide |= (wide & 0xE000) >> 5;
    if (c.repeatSix)
        wide |= (wide & 0xC000) >> 6;
    if (c.repeatByte)
        wide |= (wide & 0xFF00) >> 8;
    return wide / 257;
}

void DecodeFieldRows(const uint8_t *file, const BitmapLayout &layout, uint32_t *pixels)
{
    Channel red = ChannelOf(layout.masks[0], layout.bitCount, false);
    Channel green = ChannelOf(layout.masks[1], layout.bitCount, true);
    Channel blue = ChannelOf(layout.masks[2], layout.bitCount, false);
    for (int32_t r = 0; r < layout.height; ++r) {
        const uint8_t *row = StoredRow(file, layout, r);
        uint32_t *shown = ShownRow(layout, pixels, r);
        for (int32_t x = 0; x < layout.width; ++x) {
            uint32_t pixel = layout.bitCount == 16 ? Le16At(row, size_t(x) * 2) : Le32At(row, size_t(x) * 4);
            shown[x] = ChannelValue(red, pixel) << 16 | ChannelValue(green, pixel) << 8 | ChannelValue(blue, pixel);
        }
    }
}

void DecodeTrueColourRows(const uint8_t *file, const BitmapLayout &layout, uint32_t *pixels)
{
    for (int32_t r = 0; r < layout.height; ++r) {
        const uint8_t *row = StoredRow(file, layout, r);
        uint32_t *shown = ShownRow(layout, pixels, r);
        for (int32_t x = 0; x < layout.width; ++x) {
            const uint8_t *p = row + size_t(x) * 3;
            shown[x] = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
    }
}

// Where a run-length stream stands: its next byte, and the pixel it draws
// next (x, and the row counted from the bottom).
struct RunStream {
    const uint8_t *file;
    size_t size;
    size_t at;
    int32_t x;
    int32_t row;
};

bool TakeBytes(RunStream *s, size_t count, const uint8_t **bytes)
{
    if (count > s->size - s->at)
        return false;
    *bytes = s->file + s->at;
    s->at += count;
    return true;
}

// Room in the current row for count pixels from x.
bool RowHasRoom(const RunStream &s, const BitmapLayout &layout, uint32_t count)
{
    return s.row < layout.height && uint64_t(s.x) + count <= uint64_t(layout.width);
}

bool PutIndex(RunStream *s, const BitmapLayout &layout, const Palette &palette, uint32_t *pixels, uint32_t index)
{
    if (index >= palette.count)
        return false;
    ShownRow(layout, pixels, s->row)[s->x++] = palette.colours[index];
    return true;
}

// An encoded run: count pixels of one index, or of two alternating ones in a
// 4-bit stream.
bool DrawRun(RunStream *s, const BitmapLayout &layout, const Palette &palette, uint32_t *pixels, uint32_t count,
             uint8_t value)
{
    if (!RowHasRoom(*s, layout, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = layout.bitCount == 8 ? value : (i % 2 ? value & 0x0F : value >> 4);
        if (!PutIndex(s, layout, palette, pixels, index))
            return false;
    }
    return true;
}

// An absolute stretch: count indexes as they are, padded to a whole word.
bool DrawStretch(RunStream *s, const BitmapLayout &layout, const Palette &palette, uint32_t *pixels, uint32_t count)
{
    size_t bytes = layout.bitCount == 8 ? count : (count + 1) / 2;
    const uint8_t *data = nullptr;
    if (!RowHasRoom(*s, layout, count) || !TakeBytes(s, bytes + bytes % 2, &data))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = layout.bitCount == 8 ? data[i] : (i % 2 ? data[i / 2] & 0x0F : data[i / 2] >> 4);
        if (!PutIndex(s, layout, palette, pixels, index))
            return false;
    }
    return true;
}

bool Jump(RunStream *s, const BitmapLayout &layout)
{
    const uint8_t *delta = nullptr;
    if (!TakeBytes(s, 2, &delta))
        return false;
    s->x += delta[0];
    s->row += delta[1];
    return s->x <= layout.width && s->row < layout.height;
}

// The row after the last one may be reached, where only the end may follow.
bool EndLine(RunStream *s, const BitmapLayout &layout)
{
    if (s->row >= layout.height)
        return false;
    s->x = 0;
    ++s->row;
    return true;
}

enum RunStep { RunGoesOn, RunEnded, RunBroken };

// One code of the stream: a count and an index, or 0 and an escape (the end
// of a line, the end of the bitmap, a jump, or the length of a stretch).
RunStep TakeCode(RunStream *s, const BitmapLayout &layout, const Palette &palette, uint32_t *pixels)
{
    const uint8_t *code = nullptr;
    if (!TakeBytes(s, 2, &code))
        return RunBroken;
    bool drawn;
    if (code[0] > 0)
        drawn = DrawRun(s, layout, palette, pixels, code[0], code[1]);
    else if (code[1] == 0)
        drawn = EndLine(s, layout);
    else if (code[1] == 1)
        return RunEnded;
    else if (code[1] == 2)
        drawn = Jump(s, layout);
    else
        drawn = DrawStretch(s, layout, palette, pixels, code[1]);
    return drawn ? RunGoesOn : RunBroken;
}

// Every code takes at least two bytes and nothing is read past the file's
// end, so the stream comes to its end mark or breaks off.
bool DecodeRunLengths(const uint8_t *file, size_t fileSize, const BitmapLayout &layout, const Palette &palette,
                      uint32_t *pixels)
{
    for (size_t i = 0; i < size_t(layout.width) * size_t(layout.height); ++i)
        pixels[i] = palette.colours[0];
    RunStream s = {file, fileSize, layout.pixelOffset, 0, 0};
    RunStep step;
    do
        step = TakeCode(&s, layout, palette, pixels);
    while (step == RunGoesOn);
    return step == RunEnded;
}

}  // namespace

bool DecodeBitmapPixels(const uint8_t *file, size_t fileSize, const BitmapLayout &layout, uint32_t *pixels)
{
    BitmapLayout again;
    // The layout is read again from the file itself, so that nothing is read
    // by a layout of another file; its sides must be the ones pixels was made for.
    size_t pixelBytes = 0;
    if (!ReadBitmapLayout(file, fileSize < kBitmapHeadSize ? fileSize : kBitmapHeadSize, fileSize, &again) ||
        again.width != layout.width || again.height != layout.height || !DecodedPixelBytes(again, &pixelBytes))
        return false;
    Palette palette;
    ReadPalette(file, again, &palette);
    if (again.compression == BitmapRle8 || again.compression == BitmapRle4)
        return DecodeRunLengths(file, fileSize, again, palette, pixels);
    if (again.bitCount <= 8)
        return DecodeIndexedRows(file, again, palette, pixels);
    if (again.bitCount == 24)
        DecodeTrueColourRows(file, again, pixels);
    else
        DecodeFieldRows(file, again, pixels);
    return true;
}
