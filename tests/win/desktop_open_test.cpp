// "Open" with a file that no program takes, through the shell's default
// action (Wine's file associations know no program for an unknown file
// type): the real message box over the main window names the file, and it
// holds the main window's input as the other message boxes do.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "shell/desktop_open.h"
#include "shell/modality.h"
#include "shell/shell_state.h"
#include "tests/win/support/emulator_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win/support/temp_tree.h"

namespace {

const char kBoxCaption[] = "PelmMenuII Emulator 1.17";

class DesktopOpenFailure : public StartedEmulator {
protected:
    void SetUp() override
    {
        StartedEmulator::SetUp();
        folder = MakeTempTree("open");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override
    {
        StartedEmulator::TearDown();
        EXPECT_EQ(RemoveTempTree(folder), "");
    }
    std::string folder;
};

TEST_F(DesktopOpenFailure, AFileNoProgramTakesGetsAMessageBoxNamingIt)
{
    std::string file = folder + "nothing opens me.zzq";
    WriteFileBytes(file, "?");
    std::string told;
    bool modalWhileShown = false;
    bool answered = RunWithModalSteps([&] { OpenThroughShell(mainWindow, file.c_str()); },
                                      {[&] {
                                          HWND box = OpenDialog(kBoxCaption);
                                          if (!box)
                                              return false;
                                          char text[2048] = "";
                                          GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                                          told = text;
                                          modalWhileShown = ModalInProgress();
                                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                                          return true;
                                      }});
    ASSERT_TRUE(answered) << "no message box";
    EXPECT_NE(told.find("No program on this desktop opens"), std::string::npos) << told;
    // Under Wine the box names the Linux path, on Windows the Windows one:
    // both end in the test's own folder and the file.
    std::string leaf = folder.substr(folder.find_last_of('\\', folder.size() - 2) + 1);
    leaf.pop_back();
    EXPECT_NE(told.find(leaf), std::string::npos) << told;
    EXPECT_NE(told.find("nothing opens me.zzq"), std::string::npos) << told;
    EXPECT_TRUE(modalWhileShown) << "the main window took input under the box";
    EXPECT_FALSE(ModalInProgress());
    EXPECT_TRUE(MainWindowAlive());
}

}  // namespace
