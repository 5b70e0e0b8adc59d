// "Show in emulator" with the real emulator, started as its own process from
// the editor's folder: on the page file opened, on the page file of the
// folder that loads a bare definition, or on a page of the editor's own
// preview set; and, while it runs, handed the edited page as a second start
// hands one over, so that it shows that page, not its own. The preview set's
// page links lead to pages that show the set's own skins.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pages/page_file.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/emulator_process.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/emulator_launch.h"
#include "tools/skinedit/preview_pages.h"
#include "tools/skinedit/status_line.h"

namespace {

const std::string kLines = "00,0,1,010,010,060,060,000,000\r\n02,0,0,190,250,230,290,000,000*";

class EmulatorLaunch : public EditorTest {
protected:
    void TearDown() override
    {
        // Whatever the test left running ends before its folder goes.
        for (int i = 0; i < 50; ++i) {
            HWND running = FindWindowA("PelmShellb", "PelmMenuII Emulator 1.17");
            if (!running)
                break;
            PostMessageA(running, WM_CLOSE, 0, 0);
            Sleep(100);
        }
        for (const std::string &definition : skins)
            RemovePreviewSetOf(definition);
        EditorTest::TearDown();
    }

    // The preview set the editor made for the skin, with the shared list
    // the emulator made beside it, and the previews' folder once empty.
    static void RemovePreviewSetOf(const std::string &definition)
    {
        std::string why;
        std::string set = PreviewFolderOf(definition, &why);
        if (set.empty())
            return;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((set + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((set + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(set.c_str());
        std::string previews = set.substr(0, set.find_last_of('\\', set.size() - 2));
        RemoveDirectoryA(previews.c_str());
    }

    void MakeSkin(const std::string &name, COLORREF colour = RGB(40, 40, 90),
                  const std::vector<std::string> &lines = {"00,0,1,010,010,060,060,000,000",
                                                           "02,0,0,190,250,230,290,000,000"})
    {
        WriteBitmapFile(folder / (name + ".bmp"), SkinPicture(240, 300, colour));
        PutFile(folder / (name + ".txt"), TestDefinition(lines));
        skins.push_back(folder / (name + ".txt"));
    }

    // The emulator's screen once it shows colour in the middle of it, the
    // editor's loop running meanwhile; false when it did not within the
    // time a loaded machine needs.
    bool EmulatorShows(HWND emulator, COLORREF colour)
    {
        return RunEditorUntil([&] { return IsWindow(emulator) && WindowPixels(emulator).At(120, 150) == colour; },
                              12000);
    }

    std::vector<std::string> skins;     // whose preview sets go with the test
};

const COLORREF kBlue = RGB(20, 60, 200);
const COLORREF kGreen = RGB(30, 170, 80);
const COLORREF kRed = RGB(200, 40, 30);

bool InFolder(const std::string &path, const std::string &folder)
{
    return path.size() > folder.size() && _strnicmp(path.c_str(), folder.c_str(), folder.size()) == 0 &&
           path.find('\\', folder.size()) == std::string::npos;
}

std::string StoredSkin(const std::string &page)
{
    std::string bytes = FileBytesAt(page);
    if (bytes.size() < kPageRecordsOffset)
        return "";
    std::string skin = bytes.substr(kPageSkinOffset, 260);
    return skin.substr(0, skin.find('\0'));
}

TEST_F(EmulatorLaunch, ABareDefinitionShowsThroughThePageOfItsFolderThatLoadsIt)
{
    MakeSkin("tide00");
    PutFile(folder / "tide02.txt", TestDefinition({"01,0,0,010,010,060,060,000,000"}));
    // Page 02 has a definition of its own; page 05 takes the general one.
    PutFile(folder / "page05.pmd", PageFileBytes(folder / "tide00.bmp", "Five"));
    PutFile(folder / "page02.pmd", PageFileBytes(folder / "tide00.bmp", "Two"));
    ASSERT_TRUE(StartOn(folder / "tide02.txt"));
    std::string why;
    EXPECT_EQ(PageFileForShowing(&why), folder / "page02.pmd");
    ASSERT_TRUE(OpenEditorFile(folder / "tide00.txt"));
    EXPECT_EQ(PageFileForShowing(&why), folder / "page05.pmd");
}

// The preview pages are whole page files in a folder of the editor's own,
// one set for each skin; nothing is written beside the skin.
TEST_F(EmulatorLaunch, WithoutSuchAPageAPreviewSetIsWrittenInTheEditorsOwnFolderAndTheEmulatorStartsOnIt)
{
    MakeSkin("skin", kBlue);
    ASSERT_TRUE(StartOn(folder / "skin.txt"));
    std::string why;
    std::string page = PageFileForShowing(&why);
    ASSERT_FALSE(page.empty()) << why;
    std::string previews = page.substr(0, page.find_last_of('\\') + 1);
    EXPECT_FALSE(InFolder(page, folder.path)) << page;
    EXPECT_EQ(page, previews + "page01.pmd");
    for (int number = 1; number <= 20; ++number) {
        char name[16];
        snprintf(name, sizeof name, "page%02d.pmd", number);
        std::string bytes = FileBytesAt(previews + name);
        SCOPED_TRACE(name);
        EXPECT_EQ(bytes.size(), kPageRecordsOffset) << "a whole page file: head, skin and name";
        EXPECT_EQ(StoredSkin(previews + name), folder / "skin.bmp");
        std::string pageName = "Page " + std::to_string(number);
        EXPECT_EQ(bytes.substr(kPageSkinOffset + 260, pageName.size() + 1), pageName + '\0');
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder / "*.pmd").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a page file was written beside the skin: " << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);

    // Another skin of the same name in another folder has a set of its own.
    std::string other = folder / "other\\";
    ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
    WriteBitmapFile(other + "skin.bmp", SkinPicture(240, 300, kGreen));
    PutFile(other + "skin.txt", TestDefinition({"02,0,0,190,250,230,290,000,000"}));
    skins.push_back(other + "skin.txt");
    ASSERT_TRUE(OpenEditorFile(other + "skin.txt"));
    std::string otherPage = PageFileForShowing(&why);
    EXPECT_NE(otherPage.substr(0, otherPage.find_last_of('\\') + 1), previews) << otherPage;
    EXPECT_EQ(StoredSkin(otherPage), other + "skin.bmp");

    ASSERT_TRUE(OpenEditorFile(folder / "skin.txt"));
    Command(IDM_EDITOR_SHOW_EMULATOR);
    HWND emulator = WaitForEmulatorWindow(15000);
    ASSERT_NE(emulator, nullptr) << StatusText();
    DWORD process = 0;
    GetWindowThreadProcessId(emulator, &process);
    EXPECT_NE(process, GetCurrentProcessId());
    EXPECT_TRUE(EmulatorShows(emulator, kBlue)) << StatusText();
}

// The page shown is the one the editor shows when it loads the definition,
// else the first page of the set that does.
TEST_F(EmulatorLaunch, ThePreviewPageShownIsThePageEditedThatLoadsTheDefinition)
{
    MakeSkin("tide01");
    MakeSkin("tide02");
    MakeSkin("tide00");
    MakeSkin("plain");
    const struct {
        const char *definition;
        int pageDown;                   // PgDn presses before F9
        const char *page;
    } rows[] = {
        {"tide01.txt", 0, "page01.pmd"}, {"tide02.txt", 0, "page02.pmd"}, {"tide00.txt", 0, "page03.pmd"},
        {"tide00.txt", 4, "page05.pmd"}, {"plain.txt", 0, "page01.pmd"}, {"plain.txt", 2, "page03.pmd"},
    };
    ASSERT_TRUE(StartOn(""));
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.definition) + " after " + std::to_string(row.pageDown) + " PgDn");
        ASSERT_TRUE(OpenEditorFile(folder / row.definition));
        for (int i = 0; i < row.pageDown; ++i)
            Command(IDM_EDITOR_PAGE_NEXT);
        std::string why;
        std::string page = PageFileForShowing(&why);
        ASSERT_FALSE(page.empty()) << why;
        EXPECT_EQ(page.substr(page.find_last_of('\\') + 1), row.page);
        EXPECT_FALSE(InFolder(page, folder.path)) << page;
    }
}

// F9 while the emulator runs moves it to the page edited, as a second start
// of the emulator would: one emulator, now on the other skin's page.
TEST_F(EmulatorLaunch, WhileTheEmulatorRunsItIsHandedThePageEdited)
{
    MakeSkin("first", kBlue);
    MakeSkin("second", kGreen);
    ASSERT_TRUE(StartOn(folder / "first.txt"));
    Command(IDM_EDITOR_SHOW_EMULATOR);
    HWND emulator = WaitForEmulatorWindow(15000);
    ASSERT_NE(emulator, nullptr) << StatusText();
    ASSERT_TRUE(EmulatorShows(emulator, kBlue)) << StatusText();

    ASSERT_TRUE(OpenEditorFile(folder / "second.txt"));
    Command(IDM_EDITOR_SHOW_EMULATOR);
    EXPECT_NE(StatusText().find("shows"), std::string::npos) << StatusText();
    EXPECT_TRUE(EmulatorShows(emulator, kGreen)) << StatusText();
    EXPECT_EQ(FindWindowA("PelmShellb", "PelmMenuII Emulator 1.17"), emulator);

    // A page file opened is the page handed over, as it is.
    PutFile(folder / "page03.pmd", PageFileBytes(folder / "first.bmp", "Three"));
    ASSERT_TRUE(OpenEditorFile(folder / "page03.pmd"));
    Command(IDM_EDITOR_SHOW_EMULATOR);
    EXPECT_TRUE(EmulatorShows(emulator, kBlue)) << StatusText();
}

// A numbered set's preview pages lead to each other: a tap on page 1's page
// link in the emulator shows page 2 with its own bitmap, and page 3, which
// has no files of its own, the set's general ones.
TEST_F(EmulatorLaunch, ThePreviewSetsPageLinksShowTheSetsOtherPages)
{
    MakeSkin("tide01", kBlue, {"04,0,0,010,250,060,290,000,000,02", "04,0,0,070,250,120,290,000,000,03"});
    MakeSkin("tide02", kGreen, {"04,0,0,010,250,060,290,000,000,01"});
    MakeSkin("tide00", kRed, {"04,0,0,010,250,060,290,000,000,01"});
    ASSERT_TRUE(StartOn(folder / "tide01.txt"));
    Command(IDM_EDITOR_SHOW_EMULATOR);
    HWND emulator = WaitForEmulatorWindow(15000);
    ASSERT_NE(emulator, nullptr) << StatusText();
    ASSERT_TRUE(EmulatorShows(emulator, kBlue)) << StatusText();

    const struct {
        int x;
        COLORREF shows;
    } taps[] = {{30, kGreen}, {30, kBlue}, {90, kRed}};
    for (const auto &tap : taps) {
        PostMessageA(emulator, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tap.x, 270));
        PostMessageA(emulator, WM_LBUTTONUP, 0, MAKELPARAM(tap.x, 270));
        EXPECT_TRUE(EmulatorShows(emulator, tap.shows)) << "after a tap at " << tap.x;
    }
}

} // namespace
