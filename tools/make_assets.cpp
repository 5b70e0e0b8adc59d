// Build-time generator for the launcher's folder/document icons and its strip of
// 16-colour item glyphs, drawn from the character art below so that the resource
// files come out byte-for-byte identical on every build without any binary
// art living in the repository. It also draws the program's own icon: for
// Windows as the .ico that every program carries first, for the Linux
// desktop's menus and file managers as PNG files in the sizes they look for.
//
// Usage: make_assets OUTDIR   (writes folder.ico, document.ico, pim_images.bmp,
//                              pelmemu.ico, pelmemu-N.png for N = 16, 32, 48,
//                              64, 128, 256)

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every multi-byte field goes through these so the output is little-endian on
// any host, whatever its own byte order or struct packing.
void put8(Bytes& out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v & 0xFFu)); }
void put16(Bytes& out, std::uint32_t v) { put8(out, v); put8(out, v >> 8); }
void put32(Bytes& out, std::uint32_t v) { put16(out, v & 0xFFFFu); put16(out, v >> 16); }
void putS32(Bytes& out, std::int32_t v) { put32(out, static_cast<std::uint32_t>(v)); }

struct Art {
    const char* name;
    int width;
    int height;
    const char* const* rows;
    int scale = 1;  // screen pixels drawn for each character of the rows
};

template <std::size_t N>
Art art(const char* name, int width, const char* const (&rows)[N]) {
    return Art{name, width, static_cast<int>(N), rows};
}

// The same art drawn `scale` times as large, each character a square of
// pixels: sharp at every size, as pixel art is meant to look.
Art scaled(const Art& a, int scale) {
    Art big = a;
    big.scale = a.scale * scale;
    return big;
}

int widthOf(const Art& a) { return a.width * a.scale; }
int heightOf(const Art& a) { return a.height * a.scale; }

char keyAt(const Art& a, int x, int y) { return a.rows[y / a.scale][x / a.scale]; }

// ---------------------------------------------------------------------------
// Desktop icons (32-bit, one-bit alpha)
// ---------------------------------------------------------------------------

struct Ink {
    char key;
    std::uint8_t r, g, b, a;
};

const Ink kIconInks[] = {
    {'.', 0, 0, 0, 0},          // transparent
    // folder
    {'o', 122, 84, 0, 255},     // outline
    {'d', 232, 168, 40, 255},   // back panel and tab, in the shadow of the front
    {'h', 255, 240, 168, 255},  // light catching the front's top and left edges
    {'y', 255, 212, 84, 255},   // front panel
    {'s', 214, 150, 24, 255},   // front's bottom and right edges turning away
    // document
    {'k', 64, 64, 64, 255},     // outline
    {'w', 255, 255, 255, 255},  // paper
    {'f', 200, 200, 200, 255},  // underside of the turned-down corner
    {'p', 232, 232, 232, 255},  // paper edge in shade
    {'g', 144, 144, 144, 255},  // text
    // the handheld of the program's icon (outlined with 'k')
    {'B', 52, 60, 78, 255},     // case
    {'E', 120, 132, 152, 255},  // light on the case's edges, the buttons
    {'S', 56, 140, 190, 255},   // screen
    {'L', 210, 236, 250, 255},  // the menu's tiles and marks on the screen
    {'N', 24, 40, 88, 255},     // the strip below the menu
};

const Ink* findInk(char key) {
    for (const Ink& ink : kIconInks)
        if (ink.key == key) return &ink;
    return nullptr;
}

const char* const kFolder32[] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "..oooooooooo....................",
    ".ohhhhhhhhhho...................",
    ".ohddddddddddooooooooooooooooo..",
    ".ohddddddddddddddddddddddddddso.",
    ".odddddddddddddddddddddddddddso.",
    ".oooooooooooooooooooooooooooooo.",
    ".ohhhhhhhhhhhhhhhhhhhhhhhhhhhho.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohyyyyyyyyyyyyyyyyyyyyyyyyyyso.",
    ".ohssssssssssssssssssssssssssso.",
    "..oooooooooooooooooooooooooooo..",
    "................................",
    "................................",
    "................................",
    "................................",
};

const char* const kFolder16[] = {
    "................",
    "................",
    ".ooooo..........",
    "ohhhhhoooooooo..",
    "odddddddddddddo.",
    "oooooooooooooooo",
    "ohhhhhhhhhhhhhho",
    "ohyyyyyyyyyyyyso",
    "ohyyyyyyyyyyyyso",
    "ohyyyyyyyyyyyyso",
    "ohyyyyyyyyyyyyso",
    "ohyyyyyyyyyyyyso",
    "ohssssssssssssso",
    ".oooooooooooooo.",
    "................",
    "................",
};

const char* const kDocument32[] = {
    "................................",
    "................................",
    ".....kkkkkkkkkkkkkkk............",
    ".....kwwwwwwwwwwwwwkk...........",
    ".....kwwwwwwwwwwwwwkfk..........",
    ".....kwwwwwwwwwwwwwkffk.........",
    ".....kwwggggggggwwwkfffk........",
    ".....kwwwwwwwwwwwwwkffffk.......",
    ".....kwwwwwwwwwwwwwkfffffk......",
    ".....kwwwwwwwwwwwwwkkkkkkkk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwggggggggggggggggwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwggggggggggggggggwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwgggggggggggggwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwggggggggggggggggwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwggggggggggwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kwwwwwwwwwwwwwwwwwwwpk.....",
    ".....kppppppppppppppppppppk.....",
    ".....kkkkkkkkkkkkkkkkkkkkkk.....",
    "................................",
    "................................",
};

const char* const kDocument16[] = {
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwggggwkfk....",
    "..kwwwwwwkffk...",
    "..kwwwwwwkkkkk..",
    "..kwwwwwwwwwpk..",
    "..kwggggggggpk..",
    "..kwwwwwwwwwpk..",
    "..kwgggggggwpk..",
    "..kwwwwwwwwwpk..",
    "..kwggggwwwwpk..",
    "..kwwwwwwwwwpk..",
    "..kppppppppppk..",
    "..kkkkkkkkkkkk..",
    "................",
};

// The program's icon: the handheld with its menu of tiles on the screen.
const char* const kHandheld32[] = {
    "................................",
    ".......kkkkkkkkkkkkkkkkkk.......",
    "......kBEEEEEEEEEEEEEEEEBk......",
    "......kEBBBBBBBBBBBBBBBBBk......",
    "......kEBkkkkkkkkkkkkkkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkSLLSSLLSSLLSkBBk......",
    "......kEBkSLLSSLLSSLLSkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkSLLSSLLSSLLSkBBk......",
    "......kEBkSLLSSLLSSLLSkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkSLLLLLLLLLLSkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkSSSSSSSSSSSSkBBk......",
    "......kEBkNNNNNNNNNNNNkBBk......",
    "......kEBkNLLNNLLNNLLNkBBk......",
    "......kEBkNNNNNNNNNNNNkBBk......",
    "......kEBkkkkkkkkkkkkkkBBk......",
    "......kEBBBBBBBBBBBBBBBBBk......",
    "......kEBBBBBBBEEBBBBBBBBk......",
    "......kEBBEEEBEEEEBEEEBBBk......",
    "......kEBBEEEBEEEEBEEEBBBk......",
    "......kEBBEEEBEEEEBEEEBBBk......",
    "......kEBBBBBBBEEBBBBBBBBk......",
    "......kEBBBBBBBBBBBBBBBBBk......",
    "......kBBBBBBBBBBBBBBBBBBk......",
    ".......kkkkkkkkkkkkkkkkkk.......",
    "................................",
};

const char* const kHandheld16[] = {
    "....kkkkkkkk....",
    "...kBBBBBBBBk...",
    "...kBSSSSSSBk...",
    "...kBSLSSLSBk...",
    "...kBSSSSSSBk...",
    "...kBSLSSLSBk...",
    "...kBSSSSSSBk...",
    "...kBSSSSSSBk...",
    "...kBSSSSSSBk...",
    "...kBNLNNLNBk...",
    "...kBNNNNNNBk...",
    "...kBBBBBBBBk...",
    "...kBEBEEBEBk...",
    "...kBBBEEBBBk...",
    "...kBBBBBBBBk...",
    "....kkkkkkkk....",
};

bool checkIconArt(const Art& a) {
    for (int y = 0; y < a.height; ++y) {
        const std::string_view row(a.rows[y]);
        if (static_cast<int>(row.size()) != a.width) {
            std::fprintf(stderr, "make_assets: %s row %d is %zu wide, expected %d\n", a.name, y,
                         row.size(), a.width);
            return false;
        }
        for (char c : row) {
            if (!findInk(c)) {
                std::fprintf(stderr, "make_assets: %s row %d uses unknown ink '%c'\n", a.name, y, c);
                return false;
            }
        }
    }
    return true;
}

// One icon image as stored in an .ico: a DIB header whose height counts the
// colour rows and the mask rows together, BGRA rows, then the AND mask.
Bytes iconImage(const Art& a) {
    const int width = widthOf(a);
    const int height = heightOf(a);
    const std::uint32_t w = static_cast<std::uint32_t>(width);
    const std::uint32_t h = static_cast<std::uint32_t>(height);
    const std::uint32_t maskStride = (w + 31) / 32 * 4;

    Bytes out;
    put32(out, 40);
    putS32(out, width);
    putS32(out, height * 2);
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, 0);   // BI_RGB
    put32(out, w * h * 4 + maskStride * h);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);

    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Ink* ink = findInk(keyAt(a, x, y));
            put8(out, ink->b);
            put8(out, ink->g);
            put8(out, ink->r);
            put8(out, ink->a);
        }
    }
    // Older shells ignore alpha and cut the shape out with this mask alone,
    // so it must agree with the alpha channel pixel for pixel.
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        for (int x = 0; x < width; ++x) {
            if (findInk(keyAt(a, x, y))->a == 0)
                row.at(static_cast<std::size_t>(x / 8)) |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes pngFile(const Art& a);

// Images of 256 pixels go in as PNG, as Windows stores them since Vista; the
// smaller ones as DIBs, which every reader of icons takes.
constexpr int kPngIconSize = 256;

Bytes iconBody(const Art& a) {
    return widthOf(a) >= kPngIconSize ? pngFile(a) : iconImage(a);
}

Bytes iconFile(const std::vector<Art>& images) {
    std::vector<Bytes> bodies;
    for (const Art& a : images) bodies.push_back(iconBody(a));

    Bytes out;
    put16(out, 0);  // reserved
    put16(out, 1);  // resource type: icon
    put16(out, static_cast<std::uint32_t>(images.size()));

    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A size byte of 0 stands for 256.
        put8(out, static_cast<std::uint32_t>(widthOf(images[i])) & 0xFFu);
        put8(out, static_cast<std::uint32_t>(heightOf(images[i])) & 0xFFu);
        put8(out, 0);  // colour count: not palettised
        put8(out, 0);  // reserved
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const Bytes& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

// ---------------------------------------------------------------------------
// The program's icon as PNG (8-bit RGBA), for the Linux desktop
// ---------------------------------------------------------------------------

std::uint32_t crc32Of(const Bytes& data, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putBig32(Bytes& out, std::uint32_t v) {
    put8(out, v >> 24);
    put8(out, v >> 16);
    put8(out, v >> 8);
    put8(out, v);
}

// A chunk: its length, its type and data, and the CRC of those two.
void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32Of(out, start));
}

// A zlib stream of stored (uncompressed) blocks: an icon is a few kilobytes,
// and no compressor is needed to write one that every reader takes.
Bytes zlibStored(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t count = raw.size() - at < 65535 ? raw.size() - at : 65535;
        put8(out, at + count == raw.size() ? 1 : 0);  // the last block says so
        put16(out, static_cast<std::uint32_t>(count));
        put16(out, static_cast<std::uint32_t>(~count & 0xFFFFu));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putBig32(out, (b << 16) | a);
    return out;
}

Bytes pngFile(const Art& a) {
    const int w = widthOf(a);
    const int h = heightOf(a);
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        put8(raw, 0);  // filter: none
        for (int x = 0; x < w; ++x) {
            const Ink* ink = findInk(keyAt(a, x, y));
            put8(raw, ink->r);
            put8(raw, ink->g);
            put8(raw, ink->b);
            put8(raw, ink->a);
        }
    }
    Bytes header;
    putBig32(header, static_cast<std::uint32_t>(w));
    putBig32(header, static_cast<std::uint32_t>(h));
    put8(header, 8);  // bits per sample
    put8(header, 6);  // colour type: RGBA
    put8(header, 0);  // deflate
    put8(header, 0);  // adaptive filtering
    put8(header, 0);  // no interlace

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

// ---------------------------------------------------------------------------
// Item glyph strip (4-bit, pure blue keyed out by the loader)
// ---------------------------------------------------------------------------

struct PaletteEntry {
    std::uint8_t r, g, b;
};

// The fixed 16-colour VGA set, so the strip reads the same on any display.
const PaletteEntry kVga[16] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

constexpr std::uint8_t kKeyIndex = 12;  // pure blue: the transparent colour

// One key per palette slot, in palette order:
//   K black  m maroon  n dark green  o olive  v navy  p purple  t teal  s silver
//   g grey   R red     G green       Y yellow . blue  F fuchsia A aqua  W white
// '.' is the only way to reach pure blue, so no picture can punch an
// accidental hole in itself.
const char kGlyphKeys[] = "KmnovptsgRGY.FAW";

int glyphIndex(char key) {
    for (int i = 0; i < 16; ++i)
        if (kGlyphKeys[i] == key) return i;
    return -1;
}

constexpr int kCell = 12;
constexpr int kCellCount = 11;
constexpr int kStripWidth = kCell * kCellCount;

const char* const kClockLight[] = {
    "...KKKKK....",
    "..KssgssK...",
    ".KsssKsssK..",
    "KssssKssssK.",
    "KssssKssssK.",
    "KgsssKKKsgK.",
    "KsssssssssK.",
    "KsssssssssK.",
    ".KsssssssK..",
    "..KssgssK...",
    "...KKKKK....",
    "............",
};

const char* const kClockDark[] = {
    "...KKKKK....",
    "..KggsggK...",
    ".KgggKgggK..",
    "KggggKggggK.",
    "KggggKggggK.",
    "KsgggKKKgsK.",
    "KgggggggggK.",
    "KgggggggggK.",
    ".KgggggggK..",
    "..KggsggK...",
    "...KKKKK....",
    "............",
};

const char* const kTickRed[] = {
    "............",
    "............",
    "..........R.",
    ".........RR.",
    "........RRR.",
    ".R.....RRR..",
    ".RR...RRR...",
    ".RRR.RRR....",
    "..RRRRR.....",
    "...RRR......",
    "....R.......",
    "............",
};

const char* const kTickBlack[] = {
    "............",
    "............",
    "..........K.",
    ".........KK.",
    "........KKK.",
    ".K.....KKK..",
    ".KK...KKK...",
    ".KKK.KKK....",
    "..KKKKK.....",
    "...KKK......",
    "....K.......",
    "............",
};

const char* const kTickGrey[] = {
    "............",
    "............",
    "..........g.",
    ".........gg.",
    "........ggg.",
    ".g.....ggg..",
    ".gg...ggg...",
    ".ggg.ggg....",
    "..ggggg.....",
    "...ggg......",
    "....g.......",
    "............",
};

const char* const kBlank[] = {
    "............", "............", "............", "............",
    "............", "............", "............", "............",
    "............", "............", "............", "............",
};

const char* const kFlag[] = {
    ".K..........",
    ".KRRRRm.....",
    ".KRRRRmRRRR.",
    ".KRRRRmRRRR.",
    ".KRRRRmRRRR.",
    ".KRRRRmRRRR.",
    ".K.....RRRR.",
    ".K..........",
    ".K..........",
    ".K..........",
    ".K..........",
    "KKK.........",
};

const char* const kFolderClosed[] = {
    "............",
    ".KKKK.......",
    "KWWWWKKKKKK.",
    "KWYYYWWWWWWK",
    "KWYYYYYYYYoK",
    "KWYYYYYYYYoK",
    "KWYYYYYYYYoK",
    "KWYYYYYYYYoK",
    "KWYYYYYYYYoK",
    "KooooooooooK",
    "KKKKKKKKKKKK",
    "............",
};

const char* const kDeleteBox[] = {
    "ssssssssssK.",
    "sWWWWWWWWgK.",
    "sWsssssssgK.",
    "sWsKKsKKsgK.",
    "sWssKKKssgK.",
    "sWsssKsssgK.",
    "sWssKKKssgK.",
    "sWsKKsKKsgK.",
    "sWsssssssgK.",
    "sgggggggggK.",
    "KKKKKKKKKKK.",
    "............",
};

const char* const kFolderOpen[] = {
    "............",
    ".KKKK.......",
    "KWWWWKKKKK..",
    "KWooooooooK.",
    "KWKKKKKKKKKK",
    "KWKWWWWWWWWK",
    "KKWYYYYYYYK.",
    "KKWYYYYYYoK.",
    "KWYYYYYYoK..",
    "KWYYYYYYoK..",
    "KKKKKKKKKK..",
    "............",
};

const char* const kFolderUp[] = {
    "............",
    ".KKKK.......",
    "KWWWWKKKKKK.",
    "KWYYYKKWWWWK",
    "KWYYKKKKYYoK",
    "KWYKKKKKKYoK",
    "KWYYYKKYYYoK",
    "KWYYYKKYYYoK",
    "KWYYYKKYYYoK",
    "KooooooooooK",
    "KKKKKKKKKKKK",
    "............",
};

bool checkGlyphArt(const Art& a) {
    if (a.width != kCell || a.height != kCell) {
        std::fprintf(stderr, "make_assets: %s is %dx%d, expected %dx%d\n", a.name, a.width,
                     a.height, kCell, kCell);
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        const std::string_view row(a.rows[y]);
        if (static_cast<int>(row.size()) != kCell) {
            std::fprintf(stderr, "make_assets: %s row %d is %zu wide, expected %d\n", a.name, y,
                         row.size(), kCell);
            return false;
        }
        for (char c : row) {
            if (glyphIndex(c) < 0) {
                std::fprintf(stderr, "make_assets: %s row %d uses unknown colour '%c'\n", a.name, y, c);
                return false;
            }
        }
    }
    return true;
}

// Cell k of the strip sits at x = 12 * k; the loader slices it by that rule.
std::vector<std::uint8_t> composeStrip(const std::vector<Art>& cells) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kStripWidth * kCell), kKeyIndex);
    for (std::size_t k = 0; k < cells.size() && k < kCellCount; ++k) {
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * kStripWidth) + k * kCell + x;
                pixels.at(at) = static_cast<std::uint8_t>(glyphIndex(cells[k].rows[y][x]));
            }
        }
    }
    return pixels;
}

Bytes bmpFile(const std::vector<std::uint8_t>& pixels, int width, int height) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 4 + 31) / 32 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    const std::uint32_t dataOffset = 14 + 40 + 16 * 4;

    Bytes out;
    put8(out, 'B');
    put8(out, 'M');
    put32(out, dataOffset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, dataOffset);

    put32(out, 40);
    putS32(out, width);
    putS32(out, height);  // positive: rows run bottom-up
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);  // BI_RGB
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);  // colours used
    put32(out, 0);

    for (const PaletteEntry& c : kVga) {
        put8(out, c.b);
        put8(out, c.g);
        put8(out, c.r);
        put8(out, 0);
    }

    for (int y = height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = pixels.at(static_cast<std::size_t>(y * width + x)) & 0x0Fu;
            // The left pixel of each pair lives in the high nibble.
            const unsigned shift = (x % 2 == 0) ? 4u : 0u;
            row.at(static_cast<std::size_t>(x / 2)) |= static_cast<std::uint8_t>(index << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// ---------------------------------------------------------------------------

bool writeFile(const std::string& path, const Bytes& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "make_assets: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool wrote = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    const int writeErr = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        std::fprintf(stderr, "make_assets: cannot write %s: %s\n", path.c_str(),
                     std::strerror(wrote ? errno : writeErr));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: make_assets OUTDIR\n");
        return 2;
    }
    std::string dir(argv[1]);
    if (dir.back() != '/') dir += '/';

    const std::vector<Art> folder = {art("folder 32", 32, kFolder32), art("folder 16", 16, kFolder16)};
    const std::vector<Art> document = {art("document 32", 32, kDocument32),
                                       art("document 16", 16, kDocument16)};
    const Art handheld32 = art("program 32", 32, kHandheld32);
    const Art handheld16 = art("program 16", 16, kHandheld16);
    // Order is the glyph numbering the launcher uses; append, never reorder.
    const std::vector<Art> glyphs = {
        art("clock (light)", kCell, kClockLight), art("clock (dark)", kCell, kClockDark),
        art("tick (red)", kCell, kTickRed),       art("tick (black)", kCell, kTickBlack),
        art("tick (grey)", kCell, kTickGrey),     art("blank", kCell, kBlank),
        art("flag", kCell, kFlag),                art("folder", kCell, kFolderClosed),
        art("delete box", kCell, kDeleteBox),     art("open folder", kCell, kFolderOpen),
        art("folder up", kCell, kFolderUp),
    };

    bool ok = glyphs.size() == kCellCount;
    if (!ok) std::fprintf(stderr, "make_assets: %zu glyphs, expected %d\n", glyphs.size(), kCellCount);
    for (const Art& a : folder) ok = checkIconArt(a) && ok;
    for (const Art& a : document) ok = checkIconArt(a) && ok;
    ok = checkIconArt(handheld32) && ok;
    ok = checkIconArt(handheld16) && ok;
    for (const Art& a : glyphs) ok = checkGlyphArt(a) && ok;
    if (!ok) return 1;

    if (!writeFile(dir + "folder.ico", iconFile(folder))) return 1;
    if (!writeFile(dir + "document.ico", iconFile(document))) return 1;
    if (!writeFile(dir + "pim_images.bmp", bmpFile(composeStrip(glyphs), kStripWidth, kCell))) return 1;
    // Each size from the art that scales to it whole: 16 and 48 from the
    // small drawing, the others from the large one. Windows scales its icon
    // views from the sizes it has, so 128 is left to it.
    const Art program16 = handheld16, program32 = handheld32, program48 = scaled(handheld16, 3),
              program64 = scaled(handheld32, 2), program128 = scaled(handheld32, 4),
              program256 = scaled(handheld32, 8);
    if (!writeFile(dir + "pelmemu.ico", iconFile({program16, program32, program48, program64, program256})))
        return 1;
    for (const Art& a : {program16, program32, program48, program64, program128, program256}) {
        if (!writeFile(dir + "pelmemu-" + std::to_string(widthOf(a)) + ".png", pngFile(a))) return 1;
    }
    return 0;
}
