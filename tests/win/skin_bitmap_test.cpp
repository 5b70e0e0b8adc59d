// Skin bitmaps under Windows: the kinds designers save load into the
// off-screen surface at their own size; a broken file leaves the previous
// bitmap in place; a whole page loads from a folder of skin files.
#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "platform/memory_fault.h"
#include "shell/program_records.h"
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

class SkinBitmap : public ::testing::Test {
protected:
    void SetUp() override
    {
        FailAllocationsFrom(0);
        ASSERT_TRUE(AllocateProgramRecords());
        skinDC = CreateCompatibleDC(nullptr);
        skinBitmap = nullptr;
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

    std::string folder;         // made by the test that needs one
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
    folder = MakeTempTree("load");
    ASSERT_NE(folder, "") << "no new folder could be made under the temporary folder";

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

} // namespace
