// Reading a skin bitmap file: its headers first, then either the system's
// loader or the core's decoder into a 32-bit section, as the flavour needs.
#include "render/skin_bitmap.h"

#include <cstdint>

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
// it, for the price of one read of their headers.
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

HBITMAP LoadThroughSystem(const char *path)
{
    return static_cast<HBITMAP>(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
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
    BITMAPINFO info = TopDownPixelsInfo(layout.width, layout.height);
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
// the system loader's own read.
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
        bitmap = SystemLoaderShowsRight(layout) ? LoadThroughSystem(path) : DecodeThroughCore(file, size, layout);
    CloseHandle(file);
    return bitmap;
}

BITMAPINFO TopDownPixelsInfo(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
