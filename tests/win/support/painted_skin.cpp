// Test skins and the read-back of the emulator's client area.
#include "tests/win/support/painted_skin.h"

#include <cstdio>

#include "shell/shell_state.h"
#include "tests/win/support/temp_tree.h"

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
        // A file of 5000 bytes arrives as 4096, then 904, and the read of 0 ends the loop.
        while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.append(chunk, got);
        fclose(file);
    }
    return bytes;
}

void WriteSkinBitmap(const std::string &path, const SkinPicture &picture)
{
    WriteFileBytes(path, SkinBitmapBytes(picture));
}

void PaintedEmulator::SetUp()
{
    folder = MakeTempTree("skin");
    ASSERT_NE(folder, "") << "no new folder could be made under the temporary folder";
}

void PaintedEmulator::TearDown()
{
    // The emulator is closed before its folder is removed, and the base part is skipped when no
    // start method got as far as starting it.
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
    // A failed assertion inside Start only leaves Start, so the flag is still set and TearDown
    // cleans up a partial start.
    started = true;
}

ClientPixels PaintedEmulator::Repaint()
{
    InvalidateRect(mainWindow, nullptr, FALSE);
    // UpdateWindow has the paint handled before it returns, so the capture that follows sees its
    // result.
    UpdateWindow(mainWindow);
    return Capture();
}

ClientPixels PaintedEmulator::Capture()
{
    return ReadClientPixels(mainWindow);
}
