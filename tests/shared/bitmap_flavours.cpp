// The skin bitmap flavours of the window and host tests, written byte by byte
// from the file format's own description, independent of the reader.
#include "tests/shared/bitmap_flavours.h"

namespace {

// Odd sizes, so that every pixel size needs padding at a row's end.
const int kWidth = 243;
const int kHeight = 297;

// The flavour being written, the picture's size, and the picture it shows.
struct Canvas {
    const BitmapFlavour &f;
    int width;
    int height;
    std::vector<uint32_t> &shown;
};

const uint32_t kMasks555[4] = {0x7C00, 0x03E0, 0x001F, 0};
const uint32_t kMasks565[4] = {0xF800, 0x07E0, 0x001F, 0};
const uint32_t kMasks888[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0};
const uint32_t kMasks8888[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
const uint32_t kMasksRgbx[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0};
const uint32_t kMasks4444[4] = {0x0F00, 0x00F0, 0x000F, 0xF000};
const uint32_t kNoMasks[4] = {0, 0, 0, 0};

BitmapFlavour Flavour(const char *name, uint32_t header, uint16_t bits, uint32_t compression, bool topDown,
                      const uint32_t (&masks)[4] = kNoMasks, uint32_t colours = 0, bool skips = false)
{
    BitmapFlavour f = {name, header, bits, compression, topDown, {}, colours, skips, CutNone};
    for (int i = 0; i < 4; ++i)
        f.masks[i] = masks[i];
    return f;
}

BitmapFlavour Cut(BitmapFlavour flavour, const char *name, BitmapCut cut)
{
    flavour.name = name;
    flavour.cut = cut;
    return flavour;
}

std::vector<BitmapFlavour> MakeFlavours()
{
    BitmapFlavour up24 = Flavour("bottom-up 24", 40, 24, 0, false);
    BitmapFlavour down32 = Flavour("top-down 32", 40, 32, 0, true);
    BitmapFlavour up8 = Flavour("bottom-up 8", 40, 8, 0, false);
    BitmapFlavour rle8 = Flavour("RLE8", 40, 8, 1, false);
    BitmapFlavour rle4 = Flavour("RLE4", 40, 4, 2, false);
    return {
        Flavour("bottom-up 1", 40, 1, 0, false),
        Flavour("top-down 1", 40, 1, 0, true),
        Flavour("bottom-up 4", 40, 4, 0, false),
        Flavour("top-down 4", 40, 4, 0, true),
        up8,
        Flavour("top-down 8", 40, 8, 0, true),
        Flavour("bottom-up 8 of 200 colours", 40, 8, 0, false, kNoMasks, 200),
        Flavour("bottom-up 16", 40, 16, 0, false),
        Flavour("top-down 16", 40, 16, 0, true),
        Flavour("bottom-up 16 555 fields", 40, 16, 3, false, kMasks555),
        Flavour("top-down 16 555 fields", 40, 16, 3, true, kMasks555),
        Flavour("bottom-up 16 565 fields", 40, 16, 3, false, kMasks565),
        Flavour("top-down 16 565 fields", 40, 16, 3, true, kMasks565),
        up24,
        Flavour("top-down 24", 40, 24, 0, true),
        Flavour("bottom-up 32", 40, 32, 0, false),
        down32,
        Flavour("bottom-up 32 fields", 40, 32, 3, false, kMasks888),
        Flavour("top-down 32 fields", 40, 32, 3, true, kMasks888),
        Flavour("bottom-up 32 fields red low", 40, 32, 3, false, kMasksRgbx),
        rle8,
        Flavour("RLE8 with a jump and an early end", 40, 8, 1, false, kNoMasks, 0, true),
        rle4,
        Flavour("RLE4 with a jump and an early end", 40, 4, 2, false, kNoMasks, 0, true),
        Flavour("OS/2 1", 12, 1, 0, false),
        Flavour("OS/2 8", 12, 8, 0, false),
        Flavour("OS/2 24", 12, 24, 0, false),
        Flavour("V4 bottom-up 32 fields alpha", 108, 32, 3, false, kMasks8888),
        Flavour("V4 top-down 16 565 fields", 108, 16, 3, true, kMasks565),
        Flavour("V4 bottom-up 16 4444 fields alpha", 108, 16, 3, false, kMasks4444),
        Flavour("V5 bottom-up 24", 124, 24, 0, false),
        Flavour("V5 top-down 32 fields alpha", 124, 32, 3, true, kMasks8888),
        Flavour("V5 top-down 8", 124, 8, 0, true),
        Flavour("V5 RLE8", 124, 8, 1, false),
        Cut(up24, "bottom-up 24 cut in the file header", CutInFileHeader),
        Cut(up24, "bottom-up 24 cut in the info header", CutInInfoHeader),
        Cut(up24, "bottom-up 24 cut in the rows", CutInRows),
        Cut(up24, "bottom-up 24 a byte short", CutLastByte),
        Cut(down32, "top-down 32 cut in the rows", CutInRows),
        Cut(down32, "top-down 32 a byte short", CutLastByte),
        Cut(up8, "bottom-up 8 cut in the palette", CutInPalette),
        Cut(up8, "bottom-up 8 cut in the rows", CutInRows),
        Cut(rle8, "RLE8 cut in the stream", CutInRows),
        Cut(rle8, "RLE8 without its end mark", CutEndMark),
        Cut(rle4, "RLE4 cut in the stream", CutInRows),
    };
}

void Put(std::string &bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

int PaletteSize(const BitmapFlavour &f)
{
    if (f.bitCount > 8)
        return 0;
    return f.colours ? static_cast<int>(f.colours) : 1 << f.bitCount;
}

// Entry 0 is no plain black, so that pixels a reader leaves unset show.
uint32_t PaletteColour(int i)
{
    return Rgb(i * 37 + 20, i * 91 + 50, i * 53 + 90);
}

// Runs of nine on the left half, a new index at every pixel on the right.
int IndexAt(const Canvas &c, int x, int y, int count)
{
    if (x < c.width / 2)
        return (x / 9 + (y / 7) * 3) % count;
    return (x * 7 + y * 3) % count;
}

// A channel of `bits` bits (four to eight) as an 8-bit value, as ImageMagick
// shows it: a five-bit channel and the six-bit green of a 16-bit pixel
// repeat their top bits below them, so that their largest value is 255;
// the others stand as they are, shifted up.
uint32_t Widen(uint32_t value, int bits, bool green)
{
    if (bits == 5 || (bits == 6 && green))
        return (value << (8 - bits)) | (value >> (2 * bits - 8));
    return value << (8 - bits);
}

int MaskBits(uint32_t mask)
{
    int bits = 0;
    for (; mask; mask >>= 1)
        bits += mask & 1;
    return bits;
}

int MaskShift(uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The three channels of the picture at (x, y), each of `bits` bits.
void ChannelsAt(const Canvas &c, int x, int y, const int bits[3], uint32_t out[3])
{
    out[0] = (x * 255 / (c.width - 1)) >> (8 - bits[0]);
    out[1] = (y * 255 / (c.height - 1)) >> (8 - bits[1]);
    out[2] = ((((x / 8) ^ (y / 8)) * 29 + 40) & 0xFF) >> (8 - bits[2]);
}

const uint32_t *MasksOf(const BitmapFlavour &f)
{
    if (f.compression == 3)
        return f.masks;
    return f.bitCount == 16 ? kMasks555 : kMasks888;
}

// The picture's pixel at (x, y) as the file stores it; what it shows goes
// into the canvas.
uint32_t StoredPixel(const Canvas &c, int x, int y)
{
    const BitmapFlavour &f = c.f;
    uint32_t &shown = c.shown[size_t(y) * c.width + x];
    int count = PaletteSize(f);
    if (count) {
        int index = IndexAt(c, x, y, count);
        shown = PaletteColour(index);
        return static_cast<uint32_t>(index);
    }
    const uint32_t *masks = MasksOf(f);
    int bits[3] = {MaskBits(masks[0]), MaskBits(masks[1]), MaskBits(masks[2])};
    uint32_t channel[3];
    ChannelsAt(c, x, y, bits, channel);
    shown = Rgb(Widen(channel[0], bits[0], false), Widen(channel[1], bits[1], true), Widen(channel[2], bits[2], false));
    uint32_t stored = 0;
    for (int i = 0; i < 3; ++i)
        stored |= channel[i] << MaskShift(masks[i]);
    // The alpha channel, where there is one, goes from clear to opaque:
    // the skin shows the colours whatever it says.
    if (masks[3])
        stored |= (static_cast<uint32_t>(x) << MaskShift(masks[3])) & masks[3];
    else if (f.bitCount == 32)
        stored |= static_cast<uint32_t>(y & 0xFF) << 24;
    return stored;
}

std::string PlainRow(const Canvas &c, int y)
{
    const BitmapFlavour &f = c.f;
    std::string row;
    uint32_t acc = 0;
    int accBits = 0;
    for (int x = 0; x < c.width; ++x) {
        uint32_t value = StoredPixel(c, x, y);
        if (f.bitCount < 8) {
            acc = acc << f.bitCount | value;
            accBits += f.bitCount;
            if (accBits == 8) {
                row += static_cast<char>(acc);
                acc = accBits = 0;
            }
        } else {
            Put(row, value, f.bitCount / 8);
        }
    }
    if (accBits)
        row += static_cast<char>(acc << (8 - accBits));
    size_t stride = ((c.width * f.bitCount + 31) / 32) * 4;
    row.resize(stride, '\0');
    return row;
}

// The length of the run of one index at x, counting no further than `most`.
int RunAt(const std::vector<int> &index, int x, int to, int most)
{
    int run = 1;
    while (x + run < to && run < most && index[x + run] == index[x])
        ++run;
    return run;
}

void PutRun(const BitmapFlavour &f, int count, int value, std::string &out)
{
    out += static_cast<char>(count);
    out += static_cast<char>(f.bitCount == 8 ? value : (value << 4 | value));
}

// An absolute stretch: its length, then its indexes, padded to a whole word.
void PutStretch(const BitmapFlavour &f, const std::vector<int> &index, int x, int count, std::string &out)
{
    out += '\0';
    out += static_cast<char>(count);
    std::string data;
    for (int i = 0; i < count; ++i) {
        if (f.bitCount == 8)
            data += static_cast<char>(index[x + i]);
        else if (i % 2 == 0)
            data += static_cast<char>(index[x + i] << 4);
        else
            data.back() = static_cast<char>(data.back() | index[x + i]);
    }
    if (data.size() % 2)
        data += '\0';
    out += data;
}

// Pixels from..to of the row as run-length codes: runs of three or more
// encoded, the pixels between them in absolute stretches where there are at
// least three (fewer cannot be written so), else as runs of one.
void RunCodes(const BitmapFlavour &f, const std::vector<int> &index, int from, int to, std::string &out)
{
    int x = from;
    while (x < to) {
        int run = RunAt(index, x, to, 255);
        if (run >= 3) {
            PutRun(f, run, index[x], out);
            x += run;
            continue;
        }
        int stretch = 0;
        while (x + stretch < to && stretch < 255 && RunAt(index, x + stretch, to, 3) < 3)
            ++stretch;
        if (stretch < 3) {
            for (int i = 0; i < stretch; ++i)
                PutRun(f, 1, index[x + i], out);
        } else {
            PutStretch(f, index, x, stretch, out);
        }
        x += stretch;
    }
}

// Where the jump of a skipping stream starts and how far it goes, in file
// rows counted from the bottom, and the row where the stream ends early.
struct Jump {
    int row, x, right, up, endRow;
};

Jump JumpOf(const Canvas &c)
{
    return {c.height / 8, c.width / 12, c.width / 8, 2, c.height - c.height / 15 - 1};
}

bool Skipped(const Jump &j, int x, int fileRow)
{
    if (fileRow >= j.endRow)
        return true;
    if (fileRow == j.row)
        return x >= j.x;
    if (fileRow > j.row && fileRow < j.row + j.up)
        return true;
    return fileRow == j.row + j.up && x < j.x + j.right;
}

std::vector<int> IndexRow(const Canvas &c, int fileRow)
{
    std::vector<int> index(c.width);
    for (int x = 0; x < c.width; ++x)
        index[x] = static_cast<int>(StoredPixel(c, x, c.height - 1 - fileRow));
    return index;
}

std::string RunLengthStream(const Canvas &c)
{
    const BitmapFlavour &f = c.f;
    Jump jump = JumpOf(c);
    std::string out;
    for (int fileRow = 0; fileRow < c.height; ++fileRow) {
        std::vector<int> index = IndexRow(c, fileRow);
        // Two bytes of padding follow the early end, as writers that round
        // the stream to whole words leave them.
        if (f.skips && fileRow == jump.endRow) {
            out += std::string("\0\1\0\0", 4);
            break;
        }
        if (f.skips && fileRow == jump.row) {
            RunCodes(f, index, 0, jump.x, out);
            out += std::string("\0\2", 2);
            out += static_cast<char>(jump.right);
            out += static_cast<char>(jump.up);
            fileRow += jump.up;
            index = IndexRow(c, fileRow);
            RunCodes(f, index, jump.x + jump.right, c.width, out);
        } else {
            RunCodes(f, index, 0, c.width, out);
        }
        out += std::string(fileRow == c.height - 1 ? "\0\1" : "\0\0", 2);
    }
    if (f.skips)
        for (int fileRow = 0; fileRow < c.height; ++fileRow)
            for (int x = 0; x < c.width; ++x)
                if (Skipped(jump, x, fileRow))
                    c.shown[size_t(c.height - 1 - fileRow) * c.width + x] = PaletteColour(0);
    return out;
}

std::string PixelData(const Canvas &c)
{
    if (c.f.compression == 1 || c.f.compression == 2)
        return RunLengthStream(c);
    std::string data;
    for (int fileRow = 0; fileRow < c.height; ++fileRow)
        data += PlainRow(c, c.f.topDown ? fileRow : c.height - 1 - fileRow);
    return data;
}

std::string InfoHeader(const Canvas &c, uint32_t imageSize)
{
    const BitmapFlavour &f = c.f;
    std::string h;
    Put(h, f.headerSize, 4);
    if (f.headerSize == 12) {
        Put(h, c.width, 2);
        Put(h, c.height, 2);
        Put(h, 1, 2);
        Put(h, f.bitCount, 2);
        return h;
    }
    Put(h, c.width, 4);
    Put(h, static_cast<uint32_t>(f.topDown ? -c.height : c.height), 4);
    Put(h, 1, 2);
    Put(h, f.bitCount, 2);
    Put(h, f.compression, 4);
    Put(h, imageSize, 4);
    Put(h, 2835, 4);
    Put(h, 2835, 4);
    Put(h, f.colours, 4);
    Put(h, 0, 4);
    if (f.headerSize >= 108) {
        for (uint32_t mask : f.masks)
            Put(h, mask, 4);
        Put(h, 0x73524742, 4);          // "sRGB": no end points or gammas follow in use
        h.append(36 + 12, '\0');
    }
    if (f.headerSize >= 124) {
        Put(h, 4, 4);                   // rendering intent: pictures
        h.append(12, '\0');             // no profile
    }
    return h;
}

std::string Palette(const BitmapFlavour &f)
{
    std::string p;
    for (int i = 0; i < PaletteSize(f); ++i) {
        uint32_t c = PaletteColour(i);
        Put(p, c, 3);
        if (f.headerSize != 12)
            p += '\0';
    }
    return p;
}

size_t CutLength(const BitmapFlavour &f, size_t size, size_t paletteStart, size_t pixelStart)
{
    switch (f.cut) {
    case CutNone: return size;
    case CutInFileHeader: return 9;
    case CutInInfoHeader: return 14 + f.headerSize / 2;
    case CutInPalette: return paletteStart + (pixelStart - paletteStart) / 2;
    case CutInRows: return pixelStart + (size - pixelStart) / 2;
    case CutLastByte: return size - 1;
    case CutEndMark: return size - 2;
    }
    return size;
}

}  // namespace

const std::vector<BitmapFlavour> &BitmapFlavours()
{
    static const std::vector<BitmapFlavour> flavours = MakeFlavours();
    return flavours;
}

const BitmapFlavour *BitmapFlavourNamed(const std::string &name)
{
    for (const BitmapFlavour &flavour : BitmapFlavours())
        if (name == flavour.name)
            return &flavour;
    return nullptr;
}

BitmapSample MakeBitmapSample(const BitmapFlavour &flavour)
{
    return MakeBitmapSample(flavour, kWidth, kHeight);
}

BitmapSample MakeBitmapSample(const BitmapFlavour &flavour, int width, int height)
{
    BitmapSample sample;
    sample.width = width;
    sample.height = height;
    sample.pixels.assign(size_t(width) * height, 0);
    Canvas canvas = {flavour, width, height, sample.pixels};
    std::string pixels = PixelData(canvas);
    std::string info = InfoHeader(canvas, static_cast<uint32_t>(pixels.size()));
    if (flavour.compression == 3 && flavour.headerSize == 40)
        for (int i = 0; i < 3; ++i)
            Put(info, flavour.masks[i], 4);
    std::string palette = Palette(flavour);
    size_t paletteStart = 14 + info.size();
    size_t pixelStart = paletteStart + palette.size();
    std::string &bytes = sample.bytes;
    bytes = "BM";
    Put(bytes, static_cast<uint32_t>(pixelStart + pixels.size()), 4);
    Put(bytes, 0, 4);
    Put(bytes, static_cast<uint32_t>(pixelStart), 4);
    bytes += info + palette + pixels;
    bytes.resize(CutLength(flavour, bytes.size(), paletteStart, pixelStart));
    return sample;
}

std::string BitmapFlavourFileName(const BitmapFlavour &flavour)
{
    std::string name = flavour.name;
    for (char &c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '-';
    return name + ".bmp";
}
