// "Show in emulator" with the real emulator, started as its own process from
// the editor's folder: on the page file opened, on the page file of the
// folder that loads a bare definition, or on a preview page made beside it;
// and brought forward, not started again, while it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pages/page_file.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/emulator_process.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/emulator_launch.h"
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
        EditorTest::TearDown();
    }

    void MakeSkin(const std::string &name)
    {
        WriteBitmapFile(folder / (name + ".bmp"), SkinPicture(240, 300, RGB(40, 40, 90)));
        PutFile(folder / (name + ".txt"), TestDefinition({"00,0,1,010,010,060,060,000,000", "02,0,0,190,250,230,290,000,000"}));
    }
};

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

TEST_F(EmulatorLaunch, WithoutSuchAPageAPreviewPageIsMadeAndTheEmulatorStartsOnIt)
{
    MakeSkin("skin");
    ASSERT_TRUE(StartOn(folder / "skin.txt"));
    Command(IDM_EDITOR_SHOW_EMULATOR);
    EXPECT_EQ(StoredSkin(folder / "preview01.pmd"), folder / "skin.bmp");
    HWND emulator = WaitForEmulatorWindow(15000);
    ASSERT_NE(emulator, nullptr) << StatusText();
    // Shown again while it runs, it is brought forward, not started twice.
    Command(IDM_EDITOR_SHOW_EMULATOR);
    EXPECT_NE(StatusText().find("brought forward"), std::string::npos) << StatusText();
    DWORD process = 0;
    GetWindowThreadProcessId(emulator, &process);
    EXPECT_NE(process, GetCurrentProcessId());
}

} // namespace
