// Skin bitmaps under Windows: the kinds designers save load into the
// off-screen surface at their own size; every flavour of the shared table
// shows its picture through page loading, and a truncated or broken file
// leaves the previous bitmap in place with the items unread; a whole page
// loads from a folder of skin files; top-down skins reach the window.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "platform/memory_fault.h"
#include "resources/resource_ids.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "tests/shared/bitmap_flavours.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win/support/temp_tree.h"

namespace {

// A folder of the build tree as Wine sees it: on drive Z.
std::string WindowsPath(const std::string &unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string Fixture(const char *name)
{
    return WindowsPath(std::string(BITMAP_FIXTURES) + "/" + name);
}

COLORREF PixelOfSurface(int x, int y)
{
    return GetPixel(static_cast<HDC>(skinDC), x, y);
}

// The top-left width x height of the surface, 0x00RRGGBB, rows from the top.
std::vector<uint32_t> SurfacePixels(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(memory, section));
    BitBlt(memory, 0, 0, width, height, static_cast<HDC>(skinDC), 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    std::vector<uint32_t> pixels(source, source + size_t(width) * height);
    for (uint32_t &pixel : pixels)
        pixel &= 0xFFFFFF;
    SelectObject(memory, oldBitmap);
    DeleteObject(section);
    DeleteDC(memory);
    return pixels;
}

// The number of points of got that differ from want (both width wide), and
// the first of them, for a failure message; empty when they are alike.
std::string PictureDifferences(const std::vector<uint32_t> &got, const std::vector<uint32_t> &want, int width)
{
    if (got.size() != want.size())
        return "sizes differ";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && differing++ == 0)
            first = i;
    if (differing == 0)
        return "";
    char text[120];
    snprintf(text, sizeof text, "%zu points differ, first at %zu,%zu: 0x%06x, not 0x%06x", differing,
             first % width, first / width, got[first], want[first]);
    return text;
}

class SkinBitmap : public ::testing::Test {
protected:
    void SetUp() override
    {
        FailAllocationsFrom(0);
        ASSERT_TRUE(AllocateProgramRecords());
        skinDC = CreateCompatibleDC(nullptr);
        skinBitmap = nullptr;
        folder = MakeTempTree("bitmap");
        ASSERT_NE(folder, "") << "no new folder could be made under the temporary folder";
    }
    void TearDown() override
    {
        DeleteDC(static_cast<HDC>(skinDC));
        skinDC = nullptr;
        if (skinBitmap)
            DeleteObject(static_cast<HBITMAP>(skinBitmap));
        skinBitmap = nullptr;
        FreeProgramRecords();
        if (!folder.empty()) {
            EXPECT_EQ(RemoveTempTree(folder), "");
        }
    }
    bool Load(const std::string &path)
    {
        CopyText(skinBitmapPath, kPathSize, path.c_str());
        return LoadSkinBitmap();
    }
    // Loads the page again with its bitmap read afresh, as Update Skin does.
    void LoadPageAndBitmap()
    {
        skinBitmapPath[0] = 0;
        LoadPage();
    }

    std::string folder;
};

TEST_F(SkinBitmap, DesignersFormatsLoadAtTheirOwnSize)
{
    for (const char *name : {"true24.bmp", "palette8.bmp", "alpha32.bmp"}) {
        BitmapObject previous = skinBitmap;
        ASSERT_TRUE(Load(Fixture(name))) << name;
        EXPECT_NE(skinBitmap, previous) << name;
        EXPECT_EQ(GetCurrentObject(static_cast<HDC>(skinDC), OBJ_BITMAP), skinBitmap) << name;
        if (previous) {
            EXPECT_EQ(GetObjectType(previous), 0u) << "the bitmap before " << name << " is destroyed";
        }
        BITMAP info = {};
        GetObjectA(static_cast<HBITMAP>(skinBitmap), sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 240) << name;
        EXPECT_EQ(info.bmHeight, 320) << name;
        EXPECT_EQ(PixelOfSurface(5, 5), RGB(255, 0, 0)) << name;
        COLORREF bottom = PixelOfSurface(120, 318);
        EXPECT_LT(GetRValue(bottom), 40) << name;
        EXPECT_GT(GetGValue(bottom), 200) << name;
    }
}

TEST_F(SkinBitmap, BrokenFileKeepsThePreviousBitmap)
{
    ASSERT_TRUE(Load(Fixture("true24.bmp")));
    BitmapObject loaded = skinBitmap;
    EXPECT_FALSE(Load(Fixture("broken.bmp")));
    EXPECT_FALSE(Load(Fixture("missing.bmp")));
    EXPECT_EQ(skinBitmap, loaded);
    EXPECT_EQ(GetCurrentObject(static_cast<HDC>(skinDC), OBJ_BITMAP), loaded);
    EXPECT_EQ(PixelOfSurface(5, 5), RGB(255, 0, 0));
}

TEST_F(SkinBitmap, WholePageLoadsFromAFolder)
{
    std::string skin = folder + "blue00.bmp";
    std::string page(4 + 260 + 32, '\0');
    page.replace(4, skin.size(), skin);
    page.replace(264, 5, "Games");
    std::string record(292, '\0');
    record[0] = 1;
    record.replace(2, 8, "C:\\a.exe");
    record.replace(262, 1, "A");
    WriteFileBytes(folder + "page03.pmd", page + record);
    WriteFileBytes(folder + "blue03.txt",
              "000,000,000\r\n255,255,255\r\n000,000,128\r\n000\r\n000,000\r\n000,000\r\n"
              "000,000,000,000\r\n000,000,000,000,000,000\r\n"
              "00,0,1,010,030,060,080,000,000\r\n01,0,0,190,250,230,290,000,000*");
    WriteFileBytes(folder + "blue03.bmp", ReadFileBytes(std::string(BITMAP_FIXTURES) + "/true24.bmp"));

    CopyText(pagePath, kPathSize, (folder + "page03.pmd").c_str());
    CopyText(programDirectory, kPathSize, folder.c_str());
    skinBitmapPath[0] = 0;
    currentPage = 3;
    LoadPage();

    EXPECT_EQ(std::string(skinDefinitionPath), folder + "blue03.txt");
    EXPECT_EQ(std::string(skinBitmapPath), folder + "blue03.bmp");
    EXPECT_STREQ(pageName, "Games");
    ASSERT_EQ(hotSpotCount, 2);
    EXPECT_EQ(menuPage->slots[0].kind, 1);
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\a.exe");
    EXPECT_EQ(menuPage->slots[1].type, TypeOptions);
    EXPECT_EQ(PixelOfSurface(5, 5), RGB(255, 0, 0)) << "the page's own bitmap is in the surface";
}

// A skin file to load: a flavour written out, whole or cut, or a text file.
struct SkinFileCase {
    std::string name;
    BitmapSample sample;
    bool whole;
};

std::vector<SkinFileCase> SkinFileCases()
{
    std::vector<SkinFileCase> cases;
    for (const BitmapFlavour &flavour : BitmapFlavours())
        cases.push_back({flavour.name, MakeBitmapSample(flavour), flavour.cut == CutNone});
    BitmapSample text;
    text.bytes = "BM but not a bitmap at all\r\n";
    cases.push_back({"a text file", text, false});
    return cases;
}

// Each case replaces a plain skin through the page's own loading: a whole
// flavour shows its picture at its own size and lets the item take its
// record; a cut one is refused exactly as a text file is, the plain skin
// staying in the surface and the item taking no record.
TEST_F(SkinBitmap, EveryFlavourShowsItsPictureOrIsRefusedLikeAText)
{
    const COLORREF kPlain = RGB(10, 120, 200);
    const std::vector<uint32_t> plainPixels(240 * 294, 0x0A78C8);
    WriteFileBytes(folder + "skin.txt", DefinitionHead() + "00,0,1,010,030,060,080,000,000*");
    WriteFileBytes(folder + "page01.pmd", PageFileBytes(folder + "skin.bmp", "Page", {{KindFile, "C:\\a.exe", "A"}}));
    CopyText(pagePath, kPathSize, (folder + "page01.pmd").c_str());
    CopyText(programDirectory, kPathSize, folder.c_str());
    currentPage = 1;
    for (const SkinFileCase &c : SkinFileCases()) {
        const char *name = c.name.c_str();
        WriteSkinBitmap(folder + "skin.bmp", SkinPicture(240, 294, kPlain));
        LoadPageAndBitmap();
        const HotSpot &item = menuPage->slots[0];
        ASSERT_EQ(item.kind, KindFile) << name << ": the plain skin loads first";
        BitmapObject plain = skinBitmap;

        WriteFileBytes(folder + "skin.bmp", c.sample.bytes);
        LoadPageAndBitmap();
        EXPECT_EQ(std::string(skinBitmapPath), folder + "skin.bmp") << name;
        if (!c.whole) {
            EXPECT_EQ(skinBitmap, plain) << name << ": the previous bitmap stays";
            EXPECT_EQ(GetCurrentObject(static_cast<HDC>(skinDC), OBJ_BITMAP), plain) << name;
            EXPECT_EQ(PictureDifferences(SurfacePixels(240, 294), plainPixels, 240), "") << name;
            EXPECT_EQ(item.kind, KindNone) << name << ": the item takes no record";
            continue;
        }
        EXPECT_NE(skinBitmap, plain) << name;
        EXPECT_EQ(GetObjectType(plain), 0u) << name << ": the plain skin is destroyed";
        BITMAP info = {};
        GetObjectA(static_cast<HBITMAP>(skinBitmap), sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.sample.width) << name;
        EXPECT_EQ(info.bmHeight, c.sample.height) << name;
        EXPECT_EQ(PictureDifferences(SurfacePixels(c.sample.width, c.sample.height), c.sample.pixels,
                                     c.sample.width), "")
            << name;
        EXPECT_EQ(item.kind, KindFile) << name << ": the item takes its record";
        EXPECT_STREQ(item.path, "C:\\a.exe") << name;
    }
}

// Skins as tall or as wide as their spare areas need, past 2048 pixels a
// side, through the system's loader and through the decoder alike: the whole
// picture lands in the surface and the page's item takes its record.
TEST_F(SkinBitmap, LongSidesShowTheirWholePictureAndTheItemsTheirRecords)
{
    const struct {
        const char *flavour;
        int width;
        int height;
    } cases[] = {
        {"bottom-up 24", 240, 2100},
        {"bottom-up 16 565 fields", 3000, 300},
        {"top-down 24", 3000, 300},
        {"RLE8", 240, 2100},
        {"V4 bottom-up 16 4444 fields alpha", 2049, 300},
    };
    WriteFileBytes(folder + "skin.txt", DefinitionHead() + "00,0,1,010,030,060,080,000,000*");
    WriteFileBytes(folder + "page01.pmd", PageFileBytes(folder + "skin.bmp", "Page", {{KindFile, "C:\\a.exe", "A"}}));
    CopyText(pagePath, kPathSize, (folder + "page01.pmd").c_str());
    CopyText(programDirectory, kPathSize, folder.c_str());
    currentPage = 1;
    for (const auto &c : cases) {
        std::string name = std::string(c.flavour) + " of " + std::to_string(c.width) + " x " + std::to_string(c.height);
        const BitmapFlavour *flavour = BitmapFlavourNamed(c.flavour);
        ASSERT_NE(flavour, nullptr) << name;
        BitmapSample sample = MakeBitmapSample(*flavour, c.width, c.height);
        WriteFileBytes(folder + "skin.bmp", sample.bytes);
        LoadPageAndBitmap();
        ASSERT_NE(skinBitmap, nullptr) << name;
        BITMAP info = {};
        GetObjectA(static_cast<HBITMAP>(skinBitmap), sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width) << name;
        EXPECT_EQ(info.bmHeight, c.height) << name;
        EXPECT_EQ(PictureDifferences(SurfacePixels(c.width, c.height), sample.pixels, c.width), "") << name;
        EXPECT_EQ(menuPage->slots[0].kind, KindFile) << name << ": the item takes its record";
    }
}

// The screen's 240 x 294 pixels of a sample, as the window must show them.
std::vector<uint32_t> ScreenOf(const BitmapSample &sample)
{
    std::vector<uint32_t> screen;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            screen.push_back(sample.pixels[size_t(y) * sample.width + x]);
    return screen;
}

std::vector<uint32_t> ScreenOf(const ClientPixels &shown)
{
    std::vector<uint32_t> screen;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            screen.push_back(shown.bits[size_t(y) * shown.width + x] & 0xFFFFFF);
    return screen;
}

class SkinOnScreen : public PaintedEmulator {};

// A designer starts on a top-down skin, saves another over it and presses
// Update Skin: the window shows each picture.
TEST_F(SkinOnScreen, TopDownSkinsShowInTheWindow)
{
    const BitmapFlavour *first = BitmapFlavourNamed("top-down 24");
    const BitmapFlavour *second = BitmapFlavourNamed("top-down 32");
    ASSERT_TRUE(first && second);
    BitmapSample sample = MakeBitmapSample(*first);
    StartWithSkinFile(sample.bytes, DefinitionHead() + "01,0,0,190,250,230,290,000,000*");
    EXPECT_EQ(PictureDifferences(ScreenOf(Repaint()), ScreenOf(sample), kScreenWidth), "") << first->name;

    sample = MakeBitmapSample(*second);
    WriteFileBytes(folder + "skin.bmp", sample.bytes);
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_UPDATE_SKIN, BN_CLICKED), 0);
    EXPECT_EQ(PictureDifferences(ScreenOf(Repaint()), ScreenOf(sample), kScreenWidth), "") << second->name;
}

} // namespace
