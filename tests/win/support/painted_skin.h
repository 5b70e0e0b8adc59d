// Skins made by the window tests, with known colours in known places, and a
// started emulator showing them whose client area is read back as pixels.
#pragma once

#include <string>
#include <vector>

#include "tests/win/support/emulator_fixture.h"
#include "tests/win/support/skin_pictures.h"

// Writes the picture as a bottom-up 24-bit BMP file.
void WriteSkinBitmap(const std::string &path, const SkinPicture &picture);

void WriteFileBytes(const std::string &path, const std::string &bytes);
std::string ReadFileBytes(const std::string &path);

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
