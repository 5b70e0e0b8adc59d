// Skins made by the window tests, with known colours in known places, and a
// started emulator showing them whose client area is read back as pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/win/support/emulator_fixture.h"

// A 24-bit picture; colours are COLORREF values (RGB(r, g, b)).
struct SkinPicture {
    int width;
    int height;
    std::vector<COLORREF> pixels;

    SkinPicture(int w, int h, COLORREF fill) : width(w), height(h), pixels(w * h, fill) {}
    void Fill(int left, int top, int right, int bottom, COLORREF colour);
};

// Writes the picture as a bottom-up 24-bit BMP file.
void WriteSkinBitmap(const std::string &path, const SkinPicture &picture);

void WriteFileBytes(const std::string &path, const std::string &bytes);
std::string ReadFileBytes(const std::string &path);

// A definition's eight head lines with the given third colour (the strip),
// font line and page name position; hot spot lines and the end follow.
std::string DefinitionHead(const char *stripColour = "000,000,128", const char *fontLine = "000",
                           const char *pageNamePosition = "250,000");

// The bytes of a page file naming the skin and the page name, with records
// (kind, path, label) for the page's items.
struct PageRecord {
    int16_t kind;
    std::string path, label;
};
std::string PageFileBytes(const std::string &skin, const std::string &name,
                          const std::vector<PageRecord> &records = {});

// The client area's pixels, read back from the window.
struct ClientPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> bits;         // 0x00RRGGBB, top-down

    COLORREF At(int x, int y) const;
    // Points of the rectangle whose colour is not `colour`.
    int CountNot(COLORREF colour, int left, int top, int right, int bottom) const;
    int Count(COLORREF colour, int left, int top, int right, int bottom) const;
};

// The emulator started on a page of a skin folder made by the test.
class PaintedEmulator : public StartedEmulator {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes skin.bmp, skin.txt and page01.pmd (the page file's name can be
    // changed) into a fresh folder and starts the emulator on that page.
    void StartWithSkin(const SkinPicture &picture, const std::string &definition,
                       const std::vector<PageRecord> &records = {}, const std::string &pageName = "Page",
                       const std::string &pageFile = "page01.pmd");
    // The same with the bitmap file's bytes as they are given.
    void StartWithSkinFile(const std::string &bitmapBytes, const std::string &definition,
                           const std::vector<PageRecord> &records = {}, const std::string &pageName = "Page",
                           const std::string &pageFile = "page01.pmd");

    // Repaints the whole client area and reads it back.
    ClientPixels Repaint();
    // Reads the client area back as it stands.
    ClientPixels Capture();

    // A new folder of the test's own (MakeTempTree), removed with all it holds
    // once the emulator is closed; a part of it that stays fails the test.
    std::string folder;
    bool started = false;

private:
    // Writes skin.txt and the page file beside skin.bmp and starts on the page.
    void StartBesideSkinBitmap(const std::string &definition, const std::vector<PageRecord> &records,
                               const std::string &pageName, const std::string &pageFile);
};
