// The main window under its own menus, dialogs, chooser and message boxes,
// with messages arriving from another thread or program while each nested
// loop is open: the window takes no input, a posted command does not run,
// and a close ends the program cleanly without touching a freed record or
// writing a file.
#include <windows.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "resources/resource_ids.h"
#include "shell/pointer_input.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/win/support/emulator_process.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win/support/temp_tree.h"

namespace {

std::string ModalDefinition()
{
    return DefinitionHead() +
           "00,0,1,010,010,060,060,000,000\r\n"     // 0 item
           "01,0,0,070,010,120,060,000,000\r\n"     // 1 options
           "04,0,0,130,010,180,060,000,000,02*";    // 2 page number link to 02
}

const POINT kItem = {30, 30};
const POINT kOptions = {90, 30};
const POINT kPageLink = {150, 30};

// What another program does: its message reaches the queue while the
// emulator's thread sits in a nested loop.
void PostFromAnotherThread(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    std::thread poster([=] { PostMessageA(window, message, wParam, lParam); });
    poster.join();
}

void SendPress(POINT at)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

void SendTap(POINT at)
{
    SendPress(at);
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

BOOL CALLBACK CountDialog(HWND window, LPARAM count)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    *reinterpret_cast<int *>(count) += strcmp(name, "#32770") == 0 && IsWindowVisible(window);
    return TRUE;
}

int OpenDialogCount()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountDialog, reinterpret_cast<LPARAM>(&count));
    return count;
}

// A step that waits a few turns of the timer, so that posted messages have
// been dispatched by the nested loop.
ModalStep Pause(int turns)
{
    auto left = std::make_shared<int>(turns);
    return [left] { return --*left <= 0; };
}

class Modality : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(SkinPicture(240, 294, RGB(10, 120, 200)), ModalDefinition(),
                      {{KindFile, "C:\\old.exe", "Old"}}, "One");
        WriteFileBytes(folder + "page02.pmd", PageFileBytes(folder + "skin.bmp", "Two", {{KindFile, "C:\\two.exe", "T"}}));
        for (const char *name : {"page00.pmd", "page01.pmd", "page02.pmd"})
            filesBefore.push_back(ReadFileBytes(folder + name));
    }

    void ExpectFilesAsBefore()
    {
        const char *names[] = {"page00.pmd", "page01.pmd", "page02.pmd"};
        for (size_t i = 0; i < filesBefore.size(); ++i)
            EXPECT_EQ(ReadFileBytes(folder + names[i]), filesBefore[i]) << names[i] << " was written";
    }

    std::vector<std::string> filesBefore;
};

// The chooser closing enables its owner again: owned by the dialog, it
// leaves the main window disabled, so that no tap changes the page under
// the dialog and the label goes to the slot the dialog was opened for.
TEST_F(Modality, MainWindowStaysDisabledAfterTheChooserOfTheAssignDialog)
{
    std::string tool = folder + "tool.exe";
    WriteFileBytes(tool, "MZ");
    pressedIndex = 0;
    bool enabledAfterChooser = true;
    bool done = RunWithModalSteps([] { SendMessageA(mainWindow, WM_COMMAND, IDM_ASSIGN_FILE, 0); },
                                  {[] {
                                       HWND dialog = OpenDialog("Assign Item");
                                       if (!dialog)
                                           return false;
                                       PostMessageA(GetDlgItem(dialog, IDC_BROWSE), BM_CLICK, 0, 0);
                                       return true;
                                   },
                                   [&] {
                                       HWND chooser = OpenDialog("Choose file");
                                       if (!chooser)
                                           return false;
                                       ConfirmChooserPath(chooser, tool);
                                       return true;
                                   },
                                   [&] {
                                       if (OpenDialog("Choose file") || !OpenDialog("Assign Item"))
                                           return false;
                                       enabledAfterChooser = IsWindowEnabled(mainWindow) != FALSE;
                                       // A tap on the page link, as a click would bring it.
                                       PostFromAnotherThread(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON,
                                                             MAKELPARAM(kPageLink.x, kPageLink.y));
                                       PostFromAnotherThread(mainWindow, WM_LBUTTONUP, 0,
                                                             MAKELPARAM(kPageLink.x, kPageLink.y));
                                       return true;
                                   },
                                   Pause(5),
                                   [] {
                                       HWND dialog = OpenDialog("Assign Item");
                                       SetDlgItemTextA(dialog, IDC_LABEL, "Tool");
                                       PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                       return true;
                                   }});
    ASSERT_TRUE(done);
    EXPECT_FALSE(enabledAfterChooser);
    EXPECT_EQ(std::string(pagePath), folder + "page01.pmd") << "the page changed under the dialog";
    EXPECT_STREQ(pageName, "One");
    EXPECT_EQ(menuPage->slots[0].kind, KindFile);
    EXPECT_EQ(std::string(menuPage->slots[0].path), tool);
    EXPECT_STREQ(menuPage->slots[0].label, "Tool");
    EXPECT_EQ(pageDirty, 1);
    ExpectFilesAsBefore();
}

// Commands that another program posts while the dialog is open do not run:
// no second dialog, no chooser, no reload, no slot changed.
TEST_F(Modality, CommandsPostedDuringADialogAreIgnored)
{
    pressedIndex = 0;
    int dialogsSeen = 0;
    bool done = RunWithModalSteps([] { SendMessageA(mainWindow, WM_COMMAND, IDM_ASSIGN_FILE, 0); },
                                  {[] {
                                       if (!OpenDialog("Assign Item"))
                                           return false;
                                       for (int command : {IDM_ASSIGN_FILE, IDM_ASSIGN_DIRECTORY, IDM_UPDATE_SKIN,
                                                           IDM_LOAD_SKIN, IDM_CLEAR, IDM_SETTINGS_INFO})
                                           PostFromAnotherThread(mainWindow, WM_COMMAND, command);
                                       return true;
                                   },
                                   Pause(10),
                                   [&] {
                                       dialogsSeen = OpenDialogCount();
                                       HWND dialog = OpenDialog("Assign Item");
                                       SetDlgItemTextA(dialog, IDC_LABEL, "Kept");
                                       PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                       return true;
                                   }});
    ASSERT_TRUE(done);
    EXPECT_EQ(dialogsSeen, 1) << "a posted command opened a dialog or chooser of its own";
    EXPECT_EQ(menuPage->slots[0].kind, KindFile);
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\old.exe");
    EXPECT_STREQ(menuPage->slots[0].label, "Kept");
    EXPECT_EQ(pressedIndex, -1);
    ExpectFilesAsBefore();
}

struct NestedLoop {
    const char *name;
    std::function<void()> open;              // enters the loop; returns once it ended
    std::vector<std::function<bool()>> until; // steps that bring the loop to where it is closed
};

// Names the case in the test's listing, in place of its bytes.
void PrintTo(const NestedLoop &loop, std::ostream *out)
{
    *out << loop.name;
}

bool MenuOpen()
{
    return OpenMenuWindow() != nullptr;
}

std::function<bool()> DialogOpen(const char *caption)
{
    return [caption] { return OpenDialog(caption) != nullptr; };
}

bool ClickBrowse()
{
    HWND dialog = OpenDialog("Assign Item");
    if (!dialog)
        return false;
    PostMessageA(GetDlgItem(dialog, IDC_BROWSE), BM_CLICK, 0, 0);
    return true;
}

void OpenAssignDialog()
{
    pressedIndex = 0;
    SendMessageA(mainWindow, WM_COMMAND, IDM_ASSIGN_FILE, 0);
}

const NestedLoop kNestedLoops[] = {
    {"items menu", [] { SendPress(kItem); SendMessageA(mainWindow, WM_TIMER, 1, 0); }, {MenuOpen}},
    {"options menu of an options hot spot", [] { SendTap(kOptions); }, {MenuOpen}},
    {"options menu of its button", [] { SendMessageA(mainWindow, WM_COMMAND, IDC_OPTIONS_MENU, 0); }, {MenuOpen}},
    {"Assign Item dialog", OpenAssignDialog, {DialogOpen("Assign Item")}},
    {"chooser of the Assign Item dialog", OpenAssignDialog, {ClickBrowse, DialogOpen("Choose file")}},
    {"Settings Info dialog", [] { SendMessageA(mainWindow, WM_COMMAND, IDM_SETTINGS_INFO, 0); },
     {DialogOpen("Settings Info")}},
    {"skin chooser", [] { SendMessageA(mainWindow, WM_COMMAND, IDC_LOAD_SKIN, 0); }, {DialogOpen("Choose Skin")}},
};

// A hold armed before a nested loop does not outlive it: a command posted
// from outside opens a dialog while the item is held, the hold's timer comes
// during the dialog, and once the dialog closed no items menu opens by itself.
TEST_F(Modality, ANestedLoopEndsTheHoldInProgress)
{
    SendPress(kItem);
    ASSERT_NE(holdTimer, 0u);
    bool done = RunWithModalSteps(
        [] {
            PostFromAnotherThread(mainWindow, WM_COMMAND, IDM_SETTINGS_INFO);
            PumpWaitingMessages();
        },
        {DialogOpen("Settings Info"),
         [] {
             // The timer's message, as the dialog's loop would dispatch it.
             SendMessageA(mainWindow, WM_TIMER, kHoldTimerId, 0);
             PostMessageA(OpenDialog("Settings Info"), WM_COMMAND, IDCANCEL, 0);
             return true;
         }});
    ASSERT_TRUE(done);
    EXPECT_EQ(holdTimer, 0u);
    EXPECT_FALSE(KillTimer(mainWindow, kHoldTimerId)) << "the hold timer is still armed";
    OpenedMenu menu = CloseMenuOpenedBy([] { SendMessageA(mainWindow, WM_TIMER, kHoldTimerId, 0); });
    EXPECT_FALSE(menu.opened) << "the items menu opened after the dialog";
    ExpectFilesAsBefore();
}

// Load Skin whose chooser ends without a file: a quit message that reaches
// its loop, or a close of the chooser itself. No save runs, no page file
// takes a skin, and the skin shown and the chooser's folder stay.
TEST_F(Modality, SkinChooserEndedWithoutAFileChangesNothing)
{
    const struct {
        const char *name;
        void (*end)(HWND chooser);
    } ends[] = {
        {"a quit message", [](HWND) { PostQuitMessage(0); }},
        {"a close of the chooser", [](HWND chooser) { PostMessageA(chooser, WM_CLOSE, 0, 0); }},
    };
    const std::string bitmapBefore = skinBitmapPath, folderBefore = skinDirectory;
    for (const auto &end : ends) {
        SCOPED_TRACE(end.name);
        pageDirty = listDirty = 1;              // a save would write, if one ran
        bool done = RunWithModalSteps([] { SendMessageA(mainWindow, WM_COMMAND, IDC_LOAD_SKIN, 0); },
                                      {[&] {
                                          HWND chooser = OpenDialog("Choose Skin");
                                          if (chooser)
                                              end.end(chooser);
                                          return chooser != nullptr;
                                      }});
        // The quit message goes back into the queue for the outer loop; the
        // test's loop takes it.
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_TRUE(done) << "the chooser had to be ended by the watchdog";
        ASSERT_NE(mainWindow, nullptr);
        EXPECT_EQ(pageDirty, 1);
        EXPECT_EQ(std::string(skinBitmapPath), bitmapBefore);
        EXPECT_EQ(std::string(skinDirectory), folderBefore);
        ExpectFilesAsBefore();
    }
    pageDirty = listDirty = 0;
}

class CloseDuringANestedLoop : public Modality, public ::testing::WithParamInterface<NestedLoop> {};

// taskkill without /F and automation tools close a window with WM_CLOSE.
TEST_P(CloseDuringANestedLoop, EndsTheProgramCleanlyAndWritesNothing)
{
    const NestedLoop &loop = GetParam();
    pageDirty = listDirty = 1;                  // a save would write, if one ran
    std::vector<ModalStep> steps(loop.until.begin(), loop.until.end());
    steps.push_back([] {
        PostFromAnotherThread(mainWindow, WM_CLOSE);
        return true;
    });
    bool done = RunWithModalSteps(loop.open, steps);
    EXPECT_TRUE(done) << "the loop had to be ended by the watchdog";
    EXPECT_EQ(mainWindow, nullptr) << "the close did not end the window";
    EXPECT_EQ(RunMessageLoop(), 0);
    ExpectFilesAsBefore();
}

struct MenuSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMenuOf(HWND window, LPARAM lParam)
{
    auto *search = reinterpret_cast<MenuSearch *>(lParam);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && strcmp(name, "#32768") == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitFor(const std::function<HWND()> &find)
{
    for (int waited = 0; waited < 10000; waited += 20) {
        if (HWND found = find())
            return found;
        Sleep(20);
    }
    return nullptr;
}

// The real program, closed by another one while the options menu of an
// options hot spot is open, ends with exit code 0.
TEST(ModalityOfTheProgram, CloseDuringTheOptionsMenuEndsWithZero)
{
    std::string folder = MakeTempTree("modal");
    ASSERT_NE(folder, "");
    WriteSkinBitmap(folder + "skin.bmp", SkinPicture(240, 294, RGB(10, 120, 200)));
    WriteFileBytes(folder + "skin.txt", ModalDefinition());
    const std::string page = PageFileBytes(folder + "skin.bmp", "One", {{KindFile, "C:\\old.exe", "Old"}});
    WriteFileBytes(folder + "page01.pmd", page);

    ProgramRun run = StartEmulator(folder + "page01.pmd");
    ASSERT_TRUE(run.started);
    HWND window = WaitForEmulatorWindow(10000);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kOptions.x, kOptions.y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(kOptions.x, kOptions.y));
    HWND menu = WaitFor([&] {
        MenuSearch search = {run.info.dwProcessId, nullptr};
        EnumWindows(FindMenuOf, reinterpret_cast<LPARAM>(&search));
        return search.found;
    });
    EXPECT_NE(menu, nullptr) << "the options menu did not open";
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(run, 10000), 0);
    FinishRun(run);
    EXPECT_EQ(ReadFileBytes(folder + "page01.pmd"), page);
    EXPECT_EQ(RemoveTempTree(folder), "");
}

INSTANTIATE_TEST_SUITE_P(Loops, CloseDuringANestedLoop, ::testing::ValuesIn(kNestedLoops),
                         [](const ::testing::TestParamInfo<NestedLoop> &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
