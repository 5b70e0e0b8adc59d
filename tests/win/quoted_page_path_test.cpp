// A page path in double quotes, as Windows passes a file dropped onto the
// program or a path with a space typed in a console: the page in that file
// shows, in the emulator in this process and in the real program.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "shell/shell_state.h"
#include "tests/win/support/emulator_process.h"
#include "tests/win/support/painted_skin.h"

namespace {

const COLORREF kSkin = RGB(30, 160, 90);

class QuotedPagePath : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        spaced = folder + "my skins\\";
        ASSERT_TRUE(CreateDirectoryA(spaced.c_str(), nullptr));
        WriteSkinBitmap(spaced + "skin.bmp", SkinPicture(240, 294, kSkin));
        WriteFileBytes(spaced + "skin.txt", DefinitionHead() + "00,0,1,010,010,060,060,000,000*");
        WriteFileBytes(spaced + "page01.pmd", PageFileBytes(spaced + "skin.bmp", "Quoted"));
    }
    std::string spaced;
};

TEST_F(QuotedPagePath, ShowsThePageInsideTheQuotes)
{
    Start(("\"" + spaced + "page01.pmd\"").c_str());
    started = true;
    EXPECT_EQ(std::string(pagePath), spaced + "page01.pmd");
    EXPECT_STREQ(pageName, "Quoted");
    EXPECT_EQ(Repaint().At(200, 200), kSkin);
}

// The real program reads the shared list of the page's folder at start-up,
// made when missing: it appears beside the quoted page, and no file with a
// quote in its name is made anywhere.
TEST_F(QuotedPagePath, TheProgramTakesThePathWithoutItsQuotes)
{
    ProgramRun run = StartEmulator("\"" + spaced + "page01.pmd\"");
    ASSERT_TRUE(run.started);
    HWND window = WaitForEmulatorWindow(10000);
    EXPECT_NE(window, nullptr);
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(run, 10000), 0);
    FinishRun(run);
    EXPECT_NE(GetFileAttributesA((spaced + "page00.pmd").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the program did not read the quoted page's folder";
    EXPECT_EQ(ReadFileBytes(spaced + "page01.pmd"), PageFileBytes(spaced + "skin.bmp", "Quoted"));
}

} // namespace
