// Test skins and the read-back of the emulator's client area.
#include "tests/win/support/painted_skin.h"

#include <cstdio>

#include "shell/shell_state.h"
#include "tests/win/support/temp_tree.h"

void SkinPicture::Fill(int left, int top, int right, int bottom, COLORREF colour)
{
    for (int y = top; y < bottom && y < height; ++y)
        for (int x = left; x < right && x < width; ++x)
            if (x >= 0 && y >= 0)
                pixels[y * width + x] = colour;
}

static void PutLittleEndian(std::string &bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void WriteFileBytes(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

std::string ReadFileBytes(const std::string &path)
{
    std::string bytes;
    if (FILE *file = fopen(path.c_str(), "rb")) {
        char chunk[4096];
        size_t got;
        while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.append(chunk, got);
        fclose(file);
    }
    return bytes;
}

void WriteSkinBitmap(const std::string &path, const SkinPicture &picture)
{
    int rowSize = (picture.width * 3 + 3) & ~3;
    uint32_t imageSize = static_cast<uint32_t>(rowSize * picture.height);
    std::string bytes = "BM";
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
            row += static_cast<char>(GetBValue(c));
            row += static_cast<char>(GetGValue(c));
            row += static_cast<char>(GetRValue(c));
        }
        row.resize(rowSize, '\0');
        bytes += row;
    }
    WriteFileBytes(path, bytes);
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
    bytes.replace(4, skin.size(), skin);
    bytes.replace(264, name.size(), name);
    for (const PageRecord &r : records) {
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
    return (right - left) * (bottom - top) - Count(colour, left, top, right, bottom);
}

void PaintedEmulator::SetUp()
{
    folder = MakeTempTree("skin");
    ASSERT_NE(folder, "") << "no new folder could be made under the temporary folder";
}

void PaintedEmulator::TearDown()
{
    if (started)
        StartedEmulator::TearDown();
    if (!folder.empty()) {
        EXPECT_EQ(RemoveTempTree(folder), "");
    }
}

void PaintedEmulator::StartWithSkin(const SkinPicture &picture, const std::string &definition,
                                    const std::vector<PageRecord> &records, const std::string &pageName,
                                    const std::string &pageFile)
{
    WriteSkinBitmap(folder + "skin.bmp", picture);
    StartBesideSkinBitmap(definition, records, pageName, pageFile);
}

void PaintedEmulator::StartWithSkinFile(const std::string &bitmapBytes, const std::string &definition,
                                        const std::vector<PageRecord> &records, const std::string &pageName,
                                        const std::string &pageFile)
{
    WriteFileBytes(folder + "skin.bmp", bitmapBytes);
    StartBesideSkinBitmap(definition, records, pageName, pageFile);
}

void PaintedEmulator::StartBesideSkinBitmap(const std::string &definition, const std::vector<PageRecord> &records,
                                            const std::string &pageName, const std::string &pageFile)
{
    WriteFileBytes(folder + "skin.txt", definition);
    WriteFileBytes(folder + pageFile, PageFileBytes(folder + "skin.bmp", pageName, records));
    Start((folder + pageFile).c_str());
    started = true;
}

ClientPixels PaintedEmulator::Repaint()
{
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
    return Capture();
}

ClientPixels PaintedEmulator::Capture()
{
    ClientPixels pixels;
    RECT client;
    GetClientRect(mainWindow, &client);
    pixels.width = client.right;
    pixels.height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(memory, section));
    HDC window = GetDC(mainWindow);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, window, 0, 0, SRCCOPY);
    ReleaseDC(mainWindow, window);
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    pixels.bits.assign(source, source + pixels.width * pixels.height);
    SelectObject(memory, oldBitmap);
    DeleteObject(section);
    DeleteDC(memory);
    return pixels;
}
