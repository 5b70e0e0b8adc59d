// Writing pictures as PNG files: the bitmap's pixels through the renderer's
// own encoder, the bytes through the platform's file calls.
#include "tools/pagerender/png_file.h"

#include <vector>

#include "pages/page_model.h"
#include "platform/files.h"
#include "render/skin_bitmap.h"
#include "tools/pagerender/png_encode.h"

static bool SameColours(const uint8_t *a, const uint8_t *b, int width)
{
    for (int x = 0; x < width; ++x, a += 4, b += 4)
        if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2])
            return false;
    return true;
}

// Row y of the picture as drawing sees it, into a one-row top-down section.
static bool DrawnRow(HBITMAP picture, int width, int y, std::vector<uint8_t> &row)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -1, 1, 32, BI_RGB};
    void *bits = nullptr;
    HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    bool drawn = false;
    if (strip && from && to) {
        HBITMAP oldFrom = static_cast<HBITMAP>(SelectObject(from, picture));
        HBITMAP oldTo = static_cast<HBITMAP>(SelectObject(to, strip));
        drawn = BitBlt(to, 0, 0, width, 1, from, 0, y, SRCCOPY) && GdiFlush();
        SelectObject(to, oldTo);
        SelectObject(from, oldFrom);
        if (drawn)
            row.assign(static_cast<uint8_t *>(bits), static_cast<uint8_t *>(bits) + static_cast<size_t>(width) * 4);
    }
    if (to)
        DeleteDC(to);
    if (from)
        DeleteDC(from);
    if (strip)
        DeleteObject(strip);
    return drawn;
}

// A 32-bit DIB section's own rows, read in place, as the renderer's
// pictures are. The header that GetObject gives back has a positive height
// for a top-down section too, so the direction is told by one row that
// differs from its mirror row, read as drawing sees it; a picture without
// one reads the same either way.
static bool RowsInPlace(HBITMAP picture, PngSource &source)
{
    DIBSECTION dib = {};
    if (GetObjectA(picture, sizeof dib, &dib) != static_cast<int>(sizeof dib) || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32 || dib.dsBmih.biCompression != BI_RGB || dib.dsBm.bmWidth <= 0 ||
        dib.dsBm.bmHeight <= 0)
        return false;
    GdiFlush();                         // drawing still queued for the bitmap lands first
    uint8_t *bits = static_cast<uint8_t *>(dib.dsBm.bmBits);
    ptrdiff_t stride = dib.dsBm.bmWidthBytes;
    int width = dib.dsBm.bmWidth, height = dib.dsBm.bmHeight;
    source = {bits, stride, width, height};
    int y = 0;
    while (y < height / 2 && SameColours(bits + y * stride, bits + (height - 1 - y) * stride, width))
        ++y;
    if (y == height / 2)
        return true;
    std::vector<uint8_t> row;
    if (!DrawnRow(picture, width, y, row))
        return false;
    if (SameColours(row.data(), bits + y * stride, width))
        return true;
    source = {bits + (height - 1) * stride, -stride, width, height};
    return SameColours(row.data(), bits + (height - 1 - y) * stride, width);
}

// Any other picture's pixels, copied out as top-down 32-bit rows.
static bool CopiedRows(HBITMAP picture, std::vector<uint8_t> &copy, PngSource &source)
{
    BITMAP shape = {};
    if (!GetObjectA(picture, sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0)
        return false;
    BITMAPINFO info = TopDownPixelsInfo(shape.bmWidth, shape.bmHeight);
    copy.resize(static_cast<size_t>(shape.bmWidth) * shape.bmHeight * 4);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, picture, 0, shape.bmHeight, copy.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    source = {copy.data(), static_cast<ptrdiff_t>(shape.bmWidth) * 4, shape.bmWidth, shape.bmHeight};
    return rows == shape.bmHeight;
}

// Replaces whatever path held by bytes; a file that could not be written
// whole is removed rather than left as a picture cut short.
static bool WriteWholeFile(const char *path, const std::vector<uint8_t> &bytes)
{
    FileHandle file = OpenForWriting(path);
    if (!file)
        return false;
    size_t put = 0;
    bool written = WriteBytes(file, bytes.data(), bytes.size(), &put) && put == bytes.size() && EndFileHere(file);
    CloseFile(file);
    if (!written)
        DeleteFileAt(path);
    return written;
}

bool SavePicturePng(HBITMAP picture, const char *path)
{
    PngSource source = {};
    std::vector<uint8_t> copy, png;
    if (!RowsInPlace(picture, source) && !CopiedRows(picture, copy, source))
        return false;
    return EncodePng(source, kPngFilter, png) && WriteWholeFile(path, png);
}
