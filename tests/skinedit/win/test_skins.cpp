// Test skins and pixels of the editor's window tests.
#include "tests/skinedit/win/test_skins.h"

#include <cstdio>

Picture FilledPicture(int width, int height, COLORREF colour)
{
    return Picture{width, height, std::vector<COLORREF>(static_cast<size_t>(width * height), colour)};
}

void FillArea(Picture &picture, int left, int top, int right, int bottom, COLORREF colour)
{
    for (int y = top < 0 ? 0 : top; y < bottom && y < picture.height; ++y)
        for (int x = left < 0 ? 0 : left; x < right && x < picture.width; ++x)
            picture.pixels[y * picture.width + x] = colour;
}

static void PutLittleEndian(std::string &bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void WriteBitmapFile(const std::string &path, const Picture &picture)
{
    int rowSize = (picture.width * 3 + 3) & ~3;
    uint32_t imageSize = static_cast<uint32_t>(rowSize * picture.height);
    std::string bytes = "BM";
    const uint32_t header[] = {54 + imageSize, 0, 54, 40, static_cast<uint32_t>(picture.width),
                               static_cast<uint32_t>(picture.height)};
    for (uint32_t value : header)
        PutLittleEndian(bytes, value, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    const uint32_t rest[] = {0, imageSize, 2835, 2835, 0, 0};
    for (uint32_t value : rest)
        PutLittleEndian(bytes, value, 4);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            COLORREF c = picture.pixels[y * picture.width + x];
            row += static_cast<char>(GetBValue(c));
            row += static_cast<char>(GetGValue(c));
            row += static_cast<char>(GetRValue(c));
        }
        row.resize(static_cast<size_t>(rowSize), '\0');
        bytes += row;
    }
    PutFile(path, bytes);
}

void PutFile(const std::string &path, const std::string &bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string FileBytesAt(const std::string &path)
{
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

std::string TestDefinition(const std::vector<std::string> &lines, const std::string &mark)
{
    std::string text = "000,000,000\r\n255,255,255\r\n000,000,128\r\n000\r\n000,000\r\n250,000\r\n"
                       "000,000,000,000\r\n000,000,000,000,000,000\r\n";
    for (size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() ? "\r\n" : mark);
    return text;
}

std::string PageBytes(const std::string &skin, const std::string &name, const std::vector<ItemRecord> &records)
{
    std::string bytes(4 + 260 + 32, '\0');
    bytes.replace(4, skin.size(), skin);
    bytes.replace(264, name.size(), name);
    for (const ItemRecord &r : records) {
        std::string record(292, '\0');
        record[0] = static_cast<char>(r.kind & 0xFF);
        record[1] = static_cast<char>((r.kind >> 8) & 0xFF);
        record.replace(2, r.path.size(), r.path);
        record.replace(262, r.label.size(), r.label);
        bytes += record;
    }
    return bytes;
}

COLORREF Pixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    uint32_t bit = bits[y * width + x];
    return RGB((bit >> 16) & 0xFF, (bit >> 8) & 0xFF, bit & 0xFF);
}

int Pixels::CountNot(COLORREF colour, int left, int top, int right, int bottom) const
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += At(x, y) != colour;
    return count;
}

Pixels WindowPixels(HWND window)
{
    UpdateWindow(window);
    Pixels pixels;
    RECT client;
    GetClientRect(window, &client);
    pixels.width = client.right;
    pixels.height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(memory, section));
    HDC dc = GetDC(window);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    if (source)
        pixels.bits.assign(source, source + pixels.width * pixels.height);
    SelectObject(memory, oldBitmap);
    DeleteObject(section);
    DeleteDC(memory);
    return pixels;
}
