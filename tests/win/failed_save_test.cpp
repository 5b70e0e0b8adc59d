// Saves that the disk or another program refuses, with real files and the
// real message box: the page stays shown with its change marks, the user is
// told which file and why, the change reaches its own file once the file is
// free, and no page file is ever written with what another page left behind.
#include <windows.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"

namespace {

std::string LinkDefinition(const char *digits)
{
    return DefinitionHead() +
           "00,0,1,010,010,060,060,000,000\r\n"     // 0 item
           "00,0,1,070,010,120,060,000,000\r\n"     // 1 item
           "04,0,0,130,010,180,060,000,000," + digits + "*";
}

const POINT kLink = {150, 30};
const char kBoxCaption[] = "PelmMenuII Emulator 1.17";

void Tap(POINT at)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Another program holding the file open, as an editor or a copy does.
HANDLE HoldOpen(const std::string &path)
{
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

class FailedSave : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(SkinPicture(240, 294, RGB(10, 120, 200)), LinkDefinition("02"),
                      {{KindFile, "C:\\one.exe", "One A"}, {KindFile, "C:\\one2.exe", "One B"}}, "One");
        pageTwo = PageFileBytes(folder + "skin.bmp", "Two", {{KindFile, "C:\\two.exe", "Two A"}});
        WriteFileBytes(PageFile(2), pageTwo);
        pageOne = ReadFileBytes(PageFile(1));
    }
    void TearDown() override
    {
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        PaintedEmulator::TearDown();
    }
    std::string PageFile(int page) { return folder + "page0" + std::to_string(page) + ".pmd"; }

    // Clears item 1 through the items menu's command, as the user does.
    void ClearSecondItem()
    {
        pressedIndex = 1;
        SendMessageA(mainWindow, WM_COMMAND, IDM_CLEAR, 0);
        ASSERT_EQ(pageDirty, 1);
    }

    std::string pageOne, pageTwo;
    HANDLE held = INVALID_HANDLE_VALUE;
};

TEST_F(FailedSave, ALockedPageFileKeepsThePageAndSaysWhy)
{
    ClearSecondItem();
    held = HoldOpen(PageFile(1));
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string told;
    bool answered = RunWithModalSteps([] { Tap(kLink); },
                                      {[&] {
                                          HWND box = OpenDialog(kBoxCaption);
                                          if (!box)
                                              return false;
                                          char text[1024] = "";
                                          GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                                          told = text;
                                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                                          return true;
                                      }});
    ASSERT_TRUE(answered) << "no message box";
    EXPECT_NE(told.find("The page could not be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("File: " + PageFile(1) + "\n"), std::string::npos) << told;
    size_t reason = told.find("Reason: ");
    ASSERT_NE(reason, std::string::npos) << told;
    EXPECT_GT(told.find('\n', reason) - reason, strlen("Reason: ") + 3) << "the system's reason is missing: " << told;
    EXPECT_NE(told.find("\"Save Changes\""), std::string::npos) << told;
    EXPECT_EQ(std::string(pagePath), PageFile(1)) << "the page changed after a failed save";
    EXPECT_STREQ(pageName, "One");
    EXPECT_EQ(pageDirty, 1);
    EXPECT_EQ(menuPage->slots[1].kind, KindNone) << "the change is gone";
    EXPECT_EQ(ReadFileBytes(PageFile(1)), pageOne);

    // The other program lets the file go: the same tap saves and goes on.
    CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    Tap(kLink);
    EXPECT_EQ(std::string(pagePath), PageFile(2));
    EXPECT_STREQ(pageName, "Two");
    EXPECT_EQ(pageDirty, 0);
    EXPECT_EQ(ReadFileBytes(PageFile(1)),
              PageFileBytes(folder + "skin.bmp", "One", {{KindFile, "C:\\one.exe", "One A"}, {KindNone, "", ""}}));
    EXPECT_EQ(ReadFileBytes(PageFile(2)), pageTwo);
}

TEST_F(FailedSave, CloseDuringTheMessageBoxWritesNothing)
{
    ClearSecondItem();
    held = HoldOpen(PageFile(1));
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    bool closed = RunWithModalSteps([] { Tap(kLink); },
                                    {[] {
                                        if (!OpenDialog(kBoxCaption))
                                            return false;
                                        std::thread closer([] { PostMessageA(mainWindow, WM_CLOSE, 0, 0); });
                                        closer.join();
                                        return true;
                                    }});
    EXPECT_TRUE(closed);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(RunMessageLoop(), 0);
    CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    EXPECT_EQ(ReadFileBytes(PageFile(1)), pageOne);
    EXPECT_EQ(ReadFileBytes(PageFile(2)), pageTwo);
}

// With "Save Changes" off the change mark is carried to the next page. When
// that page's skin does not load, its records are never read: the save that
// the mark causes later keeps them, and nothing of page 1 goes into page 2.
TEST_F(FailedSave, ACarriedMarkNeverWritesAnotherPagesTexts)
{
    WriteFileBytes(folder + "broken.bmp", "not a bitmap");
    WriteFileBytes(folder + "broken.txt", LinkDefinition("03"));
    pageTwo = PageFileBytes(folder + "broken.bmp", "Two",
                            {{KindFile, "C:\\two.exe", "Two A"}, {KindDirectory, "C:\\two", "Two B"}});
    WriteFileBytes(PageFile(2), pageTwo);
    SendMessageA(mainWindow, WM_COMMAND, IDM_SAVE_CHANGES, 0);
    ASSERT_EQ(saveChanges, 0);
    ClearSecondItem();
    Tap(kLink);
    ASSERT_EQ(std::string(pagePath), PageFile(2));
    ASSERT_EQ(pageDirty, 1) << "the mark is carried";
    EXPECT_STREQ(menuPage->slots[0].path, "") << "a text of page 1 stays in page 2's items";

    SendMessageA(mainWindow, WM_COMMAND, IDM_SAVE_CHANGES, 0);
    Tap(kLink);
    EXPECT_EQ(std::string(pagePath), PageFile(3));
    EXPECT_EQ(pageDirty, 0);
    EXPECT_EQ(ReadFileBytes(PageFile(2)), pageTwo) << "page 2 was written with what it never read";
    EXPECT_EQ(ReadFileBytes(PageFile(1)), pageOne);
}

} // namespace
