// Skin bitmaps, page files and client pixels of the window tests.
#include "tests/win/support/skin_pictures.h"

// Builds skin bitmaps, definition text and page files in memory, and reads a window's client area
// back for colour checks. Pixels are held row by row from the top on both sides: SkinBitmapBytes
// turns the rows over as it writes, and ReadClientPixels asks for a top-down copy, so the same x
// and y mean the same place in both. Rectangles leave out their right and bottom edges.
void SkinPicture::Fill(int left, int top, int right, int bottom, COLORREF colour)
{
    for (int y = top; y < bottom && y < height; ++y)
        for (int x = left; x < right && x < width; ++x)
            if (x >= 0 && y >= 0)
                pixels[y * width + x] = colour;
}

static void PutLittleEndian(std::string &bytes, uint32_t value, int width)
{
    // The lowest byte goes first: 0x1234 with width 2 gives 34 12.
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string SkinBitmapBytes(const SkinPicture &picture)
{
    // Rows are rounded up to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    int rowSize = (picture.width * 3 + 3) & ~3;
    uint32_t imageSize = static_cast<uint32_t>(rowSize * picture.height);
    std::string bytes = "BM";
    // The two headers take 14 + 40 = 54 bytes, so a 5 by 2 picture makes a file of 54 + 32 = 86.
    PutLittleEndian(bytes, 54 + imageSize, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, picture.width, 4);
    PutLittleEndian(bytes, picture.height, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, imageSize, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            COLORREF c = picture.pixels[y * picture.width + x];
            // The file wants blue first, while a COLORREF keeps red in its lowest byte.
            row += static_cast<char>(GetBValue(c));
            row += static_cast<char>(GetGValue(c));
            row += static_cast<char>(GetRValue(c));
        }
        row.resize(rowSize, '\0');
        bytes += row;
    }
    return bytes;
}

std::string DefinitionHead(const char *stripColour, const char *fontLine, const char *pageNamePosition)
{
    return std::string("000,000,000\r\n255,255,255\r\n") + stripColour + "\r\n" + fontLine +
           "\r\n000,000\r\n" + pageNamePosition + "\r\n000,000,000,000\r\n000,000,000,000,000,000\r\n";
}

std::string PageFileBytes(const std::string &skin, const std::string &name,
                          const std::vector<PageRecord> &records)
{
    std::string bytes(4 + 260 + 32, '\0');
    // Replacing as many bytes as are put in keeps the head at 296 while the texts fit; at most 259
    // and 31 characters leave a zero after each.
    bytes.replace(4, skin.size(), skin);
    bytes.replace(264, name.size(), name);
    for (const PageRecord &r : records) {
        // Each record adds 292 bytes, so two records make a file of 296 + 584 = 880. A path of up
        // to 259 and a label of up to 29 characters keep their closing zero.
        std::string record(292, '\0');
        record[0] = static_cast<char>(r.kind & 0xFF);
        record[1] = static_cast<char>((r.kind >> 8) & 0xFF);
        record.replace(2, r.path.size(), r.path);
        record.replace(262, r.label.size(), r.label);
        bytes += record;
    }
    return bytes;
}

COLORREF ClientPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    uint32_t bit = bits[y * width + x];
    return RGB((bit >> 16) & 0xFF, (bit >> 8) & 0xFF, bit & 0xFF);
}

int ClientPixels::Count(COLORREF colour, int left, int top, int right, int bottom) const
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += At(x, y) == colour;
    return count;
}

int ClientPixels::CountNot(COLORREF colour, int left, int top, int right, int bottom) const
{
    // Places outside the client area read as CLR_INVALID, so for a real colour they are counted
    // here as different.
    return (right - left) * (bottom - top) - Count(colour, left, top, right, bottom);
}

ClientPixels ReadClientPixels(HWND window)
{
    ClientPixels pixels;
    RECT client;
    GetClientRect(window, &client);
    pixels.width = client.right;
    pixels.height = client.bottom;
    BITMAPINFO info = {};
    // The negative height makes the first row in memory the top one.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(memory, section));
    HDC dc = GetDC(window);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    // GDI may batch its drawing, so the copy must be flushed before the section's memory is read
    // directly.
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    if (source)
        pixels.bits.assign(source, source + pixels.width * pixels.height);
    // The section has to be out of the device context before it can be deleted.
    SelectObject(memory, oldBitmap);
    DeleteObject(section);
    DeleteDC(memory);
    return pixels;
}
