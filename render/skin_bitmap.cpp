// Reading a skin bitmap file: its headers first, then either the system
// loader's own steps or the core's decoder into a 32-bit section, as the
// flavour needs.
#include "render/skin_bitmap.h"

#include <cstdint>
#include <cstring>

#include "pages/bitmap_file.h"

namespace {

bool IsByteMask(uint32_t mask)
{
    return mask == 0xFF || mask == 0xFF00 || mask == 0xFF0000 || mask == 0xFF000000;
}

bool IsCommonMasks(const BitmapLayout &layout)
{
    const uint32_t *m = layout.masks;
    if (layout.bitCount == 16)
        return m[2] == 0x1F && ((m[0] == 0x7C00 && m[1] == 0x3E0) || (m[0] == 0xF800 && m[1] == 0x7E0));
    return IsByteMask(m[0]) && IsByteMask(m[1]) && IsByteMask(m[2]);
}

// The flavours that Wine 8's LoadImageA was seen to show as ImageMagick
// does: rows stored from the bottom as they are, under headers of 12, 40,
// 108 and 124 bytes, with a full palette or the common masks (5-5-5, 5-6-5,
// and 8-bit channels in any byte order). It draws top-down files black,
// widens 4-bit channels otherwise, leaves black the pixels that a
// run-length stream jumps over (ImageMagick shows palette entry 0 there),
// and draws a file cut short black, or partly, yet counts it loaded; so a
// file reaches it only once its headers and rows were found whole. A short
// palette goes to the decoder, which alone checks each index against it.
// The common bottom-up files that start-up and page changes load go through
// its steps.
bool SystemLoaderShowsRight(const BitmapLayout &layout)
{
    uint32_t h = layout.headerSize;
    if (layout.topDown || (h != 12 && h != 40 && h != 108 && h != 124))
        return false;
    if (layout.compression != BitmapPlain && layout.compression != BitmapFields)
        return false;
    if (layout.bitCount <= 8)
        return layout.paletteCount == (1u << layout.bitCount);
    return layout.bitCount == 24 || IsCommonMasks(layout);
}

bool ReadFileInto(HANDLE file, uint8_t *bytes, uint64_t size)
{
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0)
        return false;
    // One read takes a 32-bit count; a file beyond 4 GB comes in parts.
    const uint64_t kLongestRead = uint64_t{1} << 30;
    uint64_t done = 0;
    while (done < size) {
        DWORD got = 0;
        DWORD part = static_cast<DWORD>(size - done < kLongestRead ? size - done : kLongestRead);
        if (!ReadFile(file, bytes + done, part, &got, nullptr) || got == 0)
            return false;
        done += got;
    }
    return true;
}

// A section holds what the decoder writes when its rows, as the system laid
// them out, cover all of it.
bool SectionHolds(HBITMAP section, size_t pixelBytes)
{
    DIBSECTION made = {};
    if (GetObjectA(section, sizeof made, &made) != sizeof made || made.dsBm.bmWidthBytes <= 0)
        return false;
    return uint64_t(made.dsBm.bmWidthBytes) * uint64_t(made.dsBm.bmHeight) >= pixelBytes;
}

// A top-down 32-bit section whose pixels are 0x00RRGGBB, as the decoder
// writes them; null when the system cannot make one so large.
HBITMAP MakeSection(const BitmapLayout &layout, size_t pixelBytes, void **bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = layout.width;
    info.bmiHeader.biHeight = -layout.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (section && (!*bits || !SectionHolds(section, pixelBytes))) {
        DeleteObject(section);
        section = nullptr;
    }
    return section;
}

// What it takes is bounded by what can be allocated: the whole file, and a
// section for its pixels.
HBITMAP DecodeThroughCore(HANDLE file, uint64_t size, const BitmapLayout &layout)
{
    size_t pixelBytes = 0;
    if (size > SIZE_MAX || !DecodedPixelBytes(layout, &pixelBytes))
        return nullptr;
    uint8_t *bytes = static_cast<uint8_t *>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(size)));
    if (!bytes)
        return nullptr;
    HBITMAP section = nullptr;
    void *bits = nullptr;
    if (ReadFileInto(file, bytes, size))
        section = MakeSection(layout, pixelBytes, &bits);
    if (section && !DecodeBitmapPixels(bytes, static_cast<size_t>(size), layout, static_cast<uint32_t *>(bits))) {
        DeleteObject(section);
        section = nullptr;
    }
    HeapFree(GetProcessHeap(), 0, bytes);
    return section;
}

// Zero bytes after the file's own in the buffer the system draws from: it
// takes a colour table of up to 256 entries after any info header, whatever
// the file holds there.
constexpr size_t kColourTableSlack = 256 * 4;

bool IsBlackThenWhite(const uint8_t *entries, size_t entrySize)
{
    const uint8_t *white = entries + entrySize;
    bool black = entries[0] == 0 && entries[1] == 0 && entries[2] == 0;
    bool whiteToo = white[0] == 0xFF && white[1] == 0xFF && white[2] == 0xFF;
    if (entrySize == 4)
        return black && whiteToo && entries[3] == 0 && white[3] == 0;
    return black && whiteToo;
}

// Where the loader makes a bitmap of one bit: a one-bit file whose colour
// table, as it reads it (after 40 bytes of any header but the core one),
// starts with black and then white.
bool LoaderMakesMonochrome(const uint8_t *bytes, const BitmapLayout &layout)
{
    if (layout.bitCount != 1)
        return false;
    if (layout.headerSize == 12)
        return IsBlackThenWhite(bytes + 14 + 12, 3);
    return IsBlackThenWhite(bytes + 14 + 40, 4);
}

// The system loader's steps for a bitmap file at its own size, taken on the
// file's bytes in memory: a bitmap like the screen's (of one bit where the
// loader makes one), and the file's rows drawn into it, with the halftone
// stretch mode above one bit, by the same calls, so that the pixels are the
// loader's.
HBITMAP DrawAsSystemLoader(const uint8_t *bytes, const BitmapLayout &layout)
{
    HBITMAP bitmap = nullptr;
    if (LoaderMakesMonochrome(bytes, layout)) {
        bitmap = CreateBitmap(layout.width, layout.height, 1, 1, nullptr);
    } else {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, layout.width, layout.height);
        ReleaseDC(nullptr, screen);
    }
    HDC dc = bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    if (layout.bitCount > 1)
        SetStretchBltMode(dc, HALFTONE);
    StretchDIBits(dc, 0, 0, layout.width, layout.height, 0, 0, layout.width, layout.height,
                  bytes + layout.pixelOffset, reinterpret_cast<const BITMAPINFO *>(bytes + 14), DIB_RGB_COLORS,
                  SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return bitmap;
}

// LoadImageA would open the file once more by its name and map it, four
// trips to the Wine server that reading the file whole through the handle
// held saves.
HBITMAP LoadAsSystemLoader(HANDLE file, uint64_t size, const BitmapLayout &layout)
{
    if (size > SIZE_MAX - kColourTableSlack)
        return nullptr;
    auto *bytes = static_cast<uint8_t *>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(size) + kColourTableSlack));
    if (!bytes)
        return nullptr;
    memset(bytes + size, 0, kColourTableSlack);
    HBITMAP bitmap = ReadFileInto(file, bytes, size) ? DrawAsSystemLoader(bytes, layout) : nullptr;
    HeapFree(GetProcessHeap(), 0, bytes);
    return bitmap;
}

bool ReadLayout(HANDLE file, uint64_t *size, BitmapLayout *layout)
{
    LARGE_INTEGER length;
    uint8_t head[kBitmapHeadSize];
    DWORD got = 0;
    if (!GetFileSizeEx(file, &length) || !ReadFile(file, head, sizeof head, &got, nullptr))
        return false;
    *size = static_cast<uint64_t>(length.QuadPart);
    return ReadBitmapLayout(head, got, *size, layout);
}

}  // namespace

// The file stays open, shared for reading only, until the bitmap is made,
// so that no program can rewrite it between the check of its headers and
// the read of its rows.
HBITMAP ReadSkinBitmapFile(const char *path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    HBITMAP bitmap = nullptr;
    uint64_t size = 0;
    BitmapLayout layout;
    if (ReadLayout(file, &size, &layout))
        bitmap = SystemLoaderShowsRight(layout) ? LoadAsSystemLoader(file, size, layout) : DecodeThroughCore(file, size, layout);
    CloseHandle(file);
    return bitmap;
}
