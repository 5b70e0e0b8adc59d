// The program's own skin on the emulated screen: a start-up in a program
// folder without page files shows default00.bmp's base screen, each press
// shows the picture the definition names for it, and each page link marks
// its own page. Expected pixels come from the bitmap file itself. A page whose
// own skin is missing shows the default in its place and keeps its skin.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/memory_fault.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "resources/resource_ids.h"
#include "shell/page_change.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell/startup_paths.h"
#include "tests/win/support/painted_skin.h"

namespace {

// The folder of the test program, where the build stages the default skin.
std::string ProgramFolder()
{
    char module[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    std::string path(module, length < sizeof module ? length : 0);
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string ReadFileBytes(const std::string &path)
{
    std::string bytes;
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    fclose(file);
    return bytes;
}

// The skin bitmap's pixels, decoded from its 24-bit bottom-up rows.
struct SkinPixels {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return CLR_INVALID;
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

uint32_t LittleEndian(const std::string &bytes, size_t at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | (at + i < bytes.size() ? static_cast<uint8_t>(bytes[at + i]) : 0);
    return value;
}

SkinPixels ReadSkinPixels(const std::string &path)
{
    SkinPixels skin;
    std::string bytes = ReadFileBytes(path);
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || LittleEndian(bytes, 28, 2) != 24)
        return skin;
    int width = static_cast<int>(LittleEndian(bytes, 18, 4)), height = static_cast<int>(LittleEndian(bytes, 22, 4));
    size_t offset = LittleEndian(bytes, 10, 4), rowSize = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    if (width <= 0 || height <= 0 || offset + rowSize * height > bytes.size())
        return skin;
    skin.width = width;
    skin.height = height;
    skin.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t at = offset + rowSize * (height - 1 - y) + 3 * x;
            skin.pixels[static_cast<size_t>(y) * width + x] =
                RGB(static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]),
                    static_cast<uint8_t>(bytes[at]));
        }
    return skin;
}

struct Area {
    int left, top, right, bottom;

    bool Holds(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

Area AreaOf(const HotSpot &spot)
{
    return {spot.left, spot.top, spot.right, spot.bottom};
}

// What the screen shows where it shows the skin: its base screen with the
// current page's overlay copied over it.
std::vector<COLORREF> ExpectedScreen(const SkinPixels &skin, int page)
{
    std::vector<COLORREF> screen(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            screen[y * kScreenWidth + x] = skin.At(x, y);
    const PageOverlay &overlay = pageOverlays[page - 1];
    for (int y = overlay.top; y < overlay.bottom; ++y)
        for (int x = overlay.left; x < overlay.right; ++x)
            screen[y * kScreenWidth + x] = skin.At(overlay.srcX + x - overlay.left, overlay.srcY + y - overlay.top);
    return screen;
}

// Points of `area` on the screen whose colour is not the picture's at
// (fromX, fromY) onwards; `where` names the first of them.
int Mismatches(const ClientPixels &screen, Area area, const SkinPixels &skin, int fromX, int fromY,
               std::string &where)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (screen.At(x, y) != skin.At(fromX + x - area.left, fromY + y - area.top) && count++ == 0)
                where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count;
}

class DefaultSkin : public PaintedEmulator {
protected:
    // The steps of start-up with the program's folder moved to a fresh one
    // that holds nothing but the default skin.
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        for (const char *name : {"default00.bmp", "default00.txt"})
            ASSERT_TRUE(CopyFileA((ProgramFolder() + name).c_str(), (folder + name).c_str(), FALSE)) << name;
        skin = ReadSkinPixels(folder + "default00.bmp");
        ASSERT_GE(skin.height, kScreenHeight);
        ResetProgramState();
        FailAllocationsFrom(0);
        ASSERT_TRUE(AllocateProgramRecords());
        DeriveProgramDirectory((folder + "pelmemu.exe").c_str(), programDirectory);
        CopyText(skinDirectory, kPathSize, programDirectory);
        DeriveFirstPagePath("", programDirectory, pagePath);
        started = true;
        ASSERT_EQ(CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOWDEFAULT), 1);
        PumpWaitingMessages();
    }

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    static void Press(const HotSpot &spot)
    {
        SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, At((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2));
    }
    static void ReleaseInside(const HotSpot &spot)
    {
        SendMessageA(mainWindow, WM_LBUTTONUP, 0, At((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2));
    }
    // Over the info sheet, where a release taps nothing.
    static void ReleaseOutside() { SendMessageA(mainWindow, WM_LBUTTONUP, 0, At(300, 200)); }

    SkinPixels skin;
};

TEST_F(DefaultSkin, StartsInAFolderWithoutPagesOnTheDefaultSkin)
{
    EXPECT_EQ(std::string(skinDefinitionPath), folder + "default00.txt");
    EXPECT_EQ(std::string(skinBitmapPath), folder + "default00.bmp");
    EXPECT_NE(GetFileAttributesA((folder + "page01.pmd").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_STREQ(pageName, "") << "a new page has no name to draw";
    ASSERT_GT(hotSpotCount, 0);

    // The today panels write their texts with shadows one pixel right and
    // down; everywhere else the screen is the skin's.
    std::vector<Area> texts;
    for (int i = 0; i < hotSpotCount; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (spot.type >= TypeAppointments && spot.type <= TypeOwner)
            texts.push_back({spot.left, spot.top, spot.right + 1, spot.bottom + 1});
    }
    EXPECT_EQ(texts.size(), 4u);
    std::vector<COLORREF> expected = ExpectedScreen(skin, 1);
    ClientPixels screen = Repaint();
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            bool text = false;
            for (const Area &t : texts)
                text = text || t.Holds(x, y);
            if (!text && screen.At(x, y) != expected[y * kScreenWidth + x] && mismatches++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
}

// A press shows the picture at (xLoc, yLoc) in the hot spot, or a sunken
// edge around the untouched skin; a release outside puts the page back.
TEST_F(DefaultSkin, PressesShowTheSkinsPressedLooks)
{
    std::vector<COLORREF> page = ExpectedScreen(skin, 1);
    for (int i = 0; i < hotSpotCount; ++i) {
        const HotSpot spot = menuPage->slots[i];
        if (spot.animate != AnimateSkinImage && spot.animate != AnimateSunkenEdge)
            continue;
        SCOPED_TRACE("hot spot " + std::to_string(i));
        Press(spot);
        ClientPixels pressed = Capture();
        std::string where;
        if (spot.animate == AnimateSkinImage) {
            EXPECT_EQ(Mismatches(pressed, AreaOf(spot), skin, spot.xLoc, spot.yLoc, where), 0) << where;
        } else {
            Area inside = {spot.left + 2, spot.top + 2, spot.right - 2, spot.bottom - 2};
            EXPECT_EQ(Mismatches(pressed, inside, skin, inside.left, inside.top, where), 0) << where;
            EXPECT_NE(pressed.At(spot.left, spot.top), skin.At(spot.left, spot.top)) << "no edge";
        }
        ReleaseOutside();
        ClientPixels released = Capture();
        int restored = 0;
        for (int y = spot.top; y < spot.bottom; ++y)
            for (int x = spot.left; x < spot.right; ++x)
                restored += released.At(x, y) == page[y * kScreenWidth + x];
        EXPECT_EQ(restored, (spot.right - spot.left) * (spot.bottom - spot.top)) << "after the release";
    }
}

// Each page link leads to its page of the folder, which comes up on the
// default skin again with that page's link highlighted and the others not.
TEST_F(DefaultSkin, PageLinksMarkTheirOwnPage)
{
    std::vector<int16_t> links;
    for (int i = 0; i < hotSpotCount; ++i)
        if (menuPage->slots[i].type == TypePageLink)
            links.push_back(static_cast<int16_t>(i));
    ASSERT_EQ(links.size(), 3u);
    for (int page : {2, 3, 1}) {
        SCOPED_TRACE("page " + std::to_string(page));
        const HotSpot link = menuPage->slots[links[page - 1]];
        Press(link);
        ReleaseInside(link);
        ASSERT_EQ(currentPage, page);
        EXPECT_EQ(std::string(skinBitmapPath), folder + "default00.bmp");
        ClientPixels screen = Capture();
        for (int other = 1; other <= 3; ++other) {
            const PageOverlay &mark = pageOverlays[other - 1];
            Area area = {mark.left, mark.top, mark.right, mark.bottom};
            std::string where;
            int fromX = other == page ? mark.srcX : mark.left, fromY = other == page ? mark.srcY : mark.top;
            EXPECT_EQ(Mismatches(screen, area, skin, fromX, fromY, where), 0)
                << "link " << other << (other == page ? " not marked" : " marked") << " at " << where;
        }
    }
}

// A page's own skin with more item slots than the default skin has, a page
// link to page 2 below them.
std::string OwnSkinDefinition(int items)
{
    std::string text = DefinitionHead();
    for (int i = 0; i < items; ++i) {
        char line[64];
        snprintf(line, sizeof line, "00,0,1,%03d,%03d,%03d,%03d,000,000\r\n", 10 + i % 4 * 55, 10 + i / 4 * 55,
                 60 + i % 4 * 55, 60 + i / 4 * 55);
        text += line;
    }
    return text + "04,0,0,010,250,060,290,000,000,02*";
}

int16_t FirstSlotWhere(bool (*wanted)(const HotSpot &))
{
    for (int16_t i = 0; i < hotSpotCount; ++i)
        if (wanted(menuPage->slots[i]))
            return i;
    return -1;
}

void TapCentre(const HotSpot &spot)
{
    LPARAM centre = MAKELPARAM((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2);
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, centre);
}

class StoodInSkin : public PaintedEmulator {};

// While a page's skin files are missing the default skin stands in for them.
// A save of the page then keeps the skin the page names and the records of
// the item slots that the default lacks; once the files are back, the page
// shows its own skin again with every item.
TEST_F(StoodInSkin, APageKeepsItsSkinWhileTheDefaultStandsIn)
{
    const COLORREF own = RGB(30, 160, 90);
    const int kProbeX = 235, kProbeY = 200;     // the skin alone, no item over it
    std::vector<PageRecord> records;
    for (int i = 0; i < 11; ++i)
        records.push_back({KindFile, "C:\\apps\\tool" + std::to_string(i) + ".exe", "Tool" + std::to_string(i)});
    StartWithSkin(SkinPicture(240, 294, own), OwnSkinDefinition(11), records, "Own");
    const std::string page = folder + "page01.pmd";
    const std::string stored = ReadFileBytes(page);
    ASSERT_EQ(Repaint().At(kProbeX, kProbeY), own);

    for (const char *extension : {".bmp", ".txt"})
        ASSERT_TRUE(MoveFileA((folder + "skin" + extension).c_str(), (folder + "away" + extension).c_str()));
    SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0);
    ASSERT_EQ(std::string(skinBitmapPath), std::string(programDirectory) + "default00.bmp");
    EXPECT_NE(Capture().At(kProbeX, kProbeY), own) << "the default skin does not show";

    // The default's first item is cleared, then its link to page 2 saves the page.
    int16_t item = FirstSlotWhere([](const HotSpot &spot) { return spot.type == TypeItem && IsItemSlot(spot); });
    int16_t link = FirstSlotWhere([](const HotSpot &spot) {
        return spot.type == TypePageLink && spot.path && strcmp(spot.path, "02") == 0;
    });
    ASSERT_GE(item, 0);
    ASSERT_GE(link, 0);
    pressedIndex = item;
    SendMessageA(mainWindow, WM_COMMAND, IDM_CLEAR, 0);
    ASSERT_EQ(pageDirty, 1);
    TapCentre(menuPage->slots[link]);
    ASSERT_EQ(currentPage, 2);
    EXPECT_EQ(pageDirty, 0);
    std::string expected = stored;
    expected.replace(296, 292, std::string(292, '\0'));
    EXPECT_EQ(ReadFileBytes(page), expected) << "the page lost its skin or the records past the default's";

    for (const char *extension : {".bmp", ".txt"})
        ASSERT_TRUE(MoveFileA((folder + "away" + extension).c_str(), (folder + "skin" + extension).c_str()));
    link = FirstSlotWhere([](const HotSpot &spot) {
        return spot.type == TypePageLink && spot.path && strcmp(spot.path, "01") == 0;
    });
    ASSERT_GE(link, 0);
    TapCentre(menuPage->slots[link]);
    ASSERT_EQ(currentPage, 1);
    EXPECT_EQ(std::string(skinBitmapPath), folder + "skin.bmp");
    EXPECT_EQ(Repaint().At(kProbeX, kProbeY), own) << "the page's own skin does not show again";
    ASSERT_EQ(hotSpotCount, 12);
    EXPECT_EQ(menuPage->slots[0].kind, KindNone);
    EXPECT_EQ(menuPage->slots[10].kind, KindFile);
    EXPECT_STREQ(menuPage->slots[10].label, "Tool10");
}

} // namespace

// The first page that the Linux launcher writes for a user who has none (a
// zero head, "xyz.bmp" in the skin field, an empty name: a file the desktop
// types by its name, where it types an empty one as text) shows as the
// empty page file that the start-up made does, pixel for pixel, and holds
// the same model.
TEST_F(DefaultSkin, AWholeEmptyFirstPageShowsAsTheEmptyOne)
{
    ASSERT_EQ(::ReadFileBytes(folder + "page01.pmd").size(), 0u);
    ClientPixels empty = Repaint();
    std::string emptyItems(reinterpret_cast<const char *>(textBlock), sizeof *textBlock);
    std::string emptyPaths(reinterpret_cast<const char *>(pathBlock), sizeof *pathBlock);
    int16_t emptyCount = hotSpotCount;

    std::string whole(296, '\0');
    whole.replace(4, 7, "xyz.bmp");
    WriteFileBytes(folder + "page01.pmd", whole);
    ReadSkinFilesAgain();
    ClientPixels shown = Repaint();

    EXPECT_EQ(std::string(skinBitmapPath), folder + "default00.bmp");
    EXPECT_EQ(hotSpotCount, emptyCount);
    EXPECT_TRUE(std::string(reinterpret_cast<const char *>(textBlock), sizeof *textBlock) == emptyItems);
    EXPECT_TRUE(std::string(reinterpret_cast<const char *>(pathBlock), sizeof *pathBlock) == emptyPaths);
    ASSERT_EQ(shown.width, empty.width);
    ASSERT_EQ(shown.height, empty.height);
    int differ = 0;
    for (size_t i = 0; i < shown.bits.size(); ++i)
        differ += shown.bits[i] != empty.bits[i];
    EXPECT_EQ(differ, 0) << "pixels differ of " << shown.bits.size();
    EXPECT_EQ(::ReadFileBytes(folder + "page01.pmd"), whole) << "loading leaves the page as it is";
}
