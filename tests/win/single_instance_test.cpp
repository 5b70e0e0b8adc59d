// The real emulator program: a second start brings the running one to the
// front and ends with 0 without a window of its own; closing the window ends
// the program with 0. A second start with a page file hands it to the
// running emulator (here the one in this process), which saves its pending
// assignment and shows the page, after a dialog that was open when it came;
// data that are not a page handed over change nothing.
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "resources/resource_ids.h"
#include "shell/page_handover.h"
#include "shell/shell_state.h"
#include "tests/win/support/emulator_process.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"

namespace {

struct WindowCount {
    DWORD processId;
    int count;
};

BOOL CALLBACK CountWindowsOf(HWND window, LPARAM lParam)
{
    auto *counting = reinterpret_cast<WindowCount *>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    counting->count += owner == counting->processId;
    return TRUE;
}

int TopLevelWindowsOf(DWORD processId)
{
    WindowCount counting = {processId, 0};
    EnumWindows(CountWindowsOf, reinterpret_cast<LPARAM>(&counting));
    return counting.count;
}

TEST(SingleInstance, SecondStartBringsTheFirstForwardAndEndsWithZero)
{
    ASSERT_EQ(FindWindowA("PelmShellb", nullptr), nullptr) << "an emulator is already running";
    ProgramRun first = StartEmulator();
    ASSERT_TRUE(first.started) << EmulatorPath();
    HWND window = WaitForEmulatorWindow(20000);
    ASSERT_NE(window, nullptr);

    // Something else in front, so that the second start has something to do.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 600, 500, 50, 50,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);

    ProgramRun second = StartEmulator();
    ASSERT_TRUE(second.started);
    int windowsOfSecond = 0;
    long secondCode = -1;
    for (int i = 0; i < 1000 && secondCode == -1; ++i) {
        windowsOfSecond += TopLevelWindowsOf(second.info.dwProcessId);
        secondCode = WaitForExit(second, 10);
    }
    EXPECT_EQ(secondCode, 0);
    EXPECT_EQ(windowsOfSecond, 0) << "the second start opened a window";
    // The activation travels through the X server; a loaded machine may
    // take a moment to report it.
    for (int i = 0; i < 100 && GetForegroundWindow() != window; ++i)
        Sleep(20);
    EXPECT_EQ(GetForegroundWindow(), window);
    DestroyWindow(other);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(first, 20000), 0);
    EXPECT_EQ(FindWindowA("PelmShellb", nullptr), nullptr);
    FinishRun(second);
    FinishRun(first);
}

const COLORREF kFirstSkin = RGB(10, 120, 200);
const COLORREF kOtherSkin = RGB(30, 160, 90);

std::string ItemDefinition()
{
    return DefinitionHead() + "00,0,1,010,010,060,060,000,000*";
}

// The emulator started again as a file manager starts it: from the folder
// given, with the arguments after its quoted path.
ProgramRun StartAgainFrom(const std::string &workingFolder, const std::string &arguments)
{
    ProgramRun run = {};
    std::string exe = EmulatorPath();
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup = {sizeof startup};
    run.started = CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                 workingFolder.c_str(), &startup, &run.info) != FALSE;
    return run;
}

// The run's exit code while this thread's windows go on answering, as the
// running emulator's loop answers; -1 when it still runs after timeoutMs.
long WaitForExitAnswering(const ProgramRun &run, DWORD timeoutMs)
{
    for (DWORD started = GetTickCount(); GetTickCount() - started < timeoutMs;) {
        DWORD woke = MsgWaitForMultipleObjects(1, &run.info.hProcess, FALSE, 50, QS_ALLINPUT);
        PumpWaitingMessages();
        if (woke == WAIT_OBJECT_0)
            return WaitForExit(run, 0);
    }
    return -1;
}

ModalStep Pause(int turns)
{
    auto left = std::make_shared<int>(turns);
    return [left] { return --*left <= 0; };
}

// The emulator of this process on page 01 of a blue skin with one item, and
// page 03 of a green skin in a folder of its own beside it.
class HandOver : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(SkinPicture(240, 294, kFirstSkin), ItemDefinition(), {{KindFile, "C:\\old.exe", "Old"}},
                      "One");
        other = folder + "other set\\";
        ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
        WriteSkinBitmap(other + "skin.bmp", SkinPicture(240, 294, kOtherSkin));
        WriteFileBytes(other + "skin.txt", ItemDefinition());
        WriteFileBytes(other + "page03.pmd", PageFileBytes(other + "skin.bmp", "Three"));
        pageOneBefore = ReadFileBytes(folder + "page01.pmd");
    }

    // An item assigned and not saved yet, as the Assign Item dialog leaves it.
    void AssignPending(const std::string &path, const char *label)
    {
        HotSpot &slot = menuPage->slots[0];
        slot.kind = KindFile;
        CopyText(slot.path, kPathSize, path.c_str());
        CopyText(slot.label, kLabelSize, label);
        pageDirty = 1;
    }

    std::string PageOneWith(const std::string &path, const char *label)
    {
        return PageFileBytes(folder + "skin.bmp", "One", {{KindFile, path, label}});
    }

    void ExpectOtherPageShown()
    {
        EXPECT_EQ(std::string(pagePath), other + "page03.pmd");
        EXPECT_STREQ(pageName, "Three");
        EXPECT_EQ(currentPage, 3) << "the page number comes from the handed file's name";
        EXPECT_EQ(Capture().At(200, 200), kOtherSkin) << "the window does not show the handed page's skin";
        EXPECT_NE(GetFileAttributesA((other + "page00.pmd").c_str()), INVALID_FILE_ATTRIBUTES)
            << "the shared list of the handed page's folder was not read";
    }

    std::string other, pageOneBefore;
};

TEST_F(HandOver, ASecondStartWithAPageSavesThePendingAssignmentAndShowsThePage)
{
    AssignPending("C:\\tool.exe", "Tool");
    // A path relative to the second start's own folder, as a shell gives it.
    ProgramRun second = StartAgainFrom(other, "\"page03.pmd\"");
    ASSERT_TRUE(second.started);
    EXPECT_EQ(WaitForExitAnswering(second, 20000), 0);
    FinishRun(second);
    PumpWaitingMessages();
    EXPECT_EQ(ReadFileBytes(folder + "page01.pmd"), PageOneWith("C:\\tool.exe", "Tool"))
        << "the assignment was not saved before the page changed";
    EXPECT_EQ(pageDirty, 0);
    ExpectOtherPageShown();
}

// The dialog that was open when the page came stores its label in the page
// it was opened on; only then does the page change, saving that label.
TEST_F(HandOver, APageHandedDuringADialogWaitsForTheDialogsEnd)
{
    pressedIndex = 0;
    ProgramRun second = {};
    long secondCode = -1;
    std::string shownInside;
    bool done = RunWithModalSteps([] { SendMessageA(mainWindow, WM_COMMAND, IDM_ASSIGN_FILE, 0); },
                                  {[&] {
                                       if (!OpenDialog("Assign Item"))
                                           return false;
                                       second = StartAgainFrom(folder, "\"" + other + "page03.pmd\"");
                                       return true;
                                   },
                                   [&] {
                                       secondCode = WaitForExit(second, 0);
                                       return secondCode != -1;
                                   },
                                   Pause(5),
                                   [&] {
                                       shownInside = pagePath;
                                       HWND dialog = OpenDialog("Assign Item");
                                       SetDlgItemTextA(dialog, IDC_LABEL, "Typed");
                                       PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                       return true;
                                   }},
                                  20000);
    FinishRun(second);
    ASSERT_TRUE(done);
    EXPECT_EQ(secondCode, 0) << "the second start was not answered during the dialog";
    EXPECT_EQ(shownInside, folder + "page01.pmd") << "the page changed under the dialog";
    PumpWaitingMessages();
    EXPECT_EQ(ReadFileBytes(folder + "page01.pmd"), PageOneWith("C:\\old.exe", "Typed"));
    ExpectOtherPageShown();
}

TEST_F(HandOver, AQuotedPathHandedIsTakenWithoutItsQuotes)
{
    std::string quoted = "\"" + other + "page03.pmd\"";
    COPYDATASTRUCT data = {kHandedPageId, static_cast<DWORD>(quoted.size() + 1), &quoted[0]};
    EXPECT_EQ(SendMessageA(mainWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
    PumpWaitingMessages();
    ExpectOtherPageShown();
}

struct BadHandOver {
    const char *name;
    ULONG_PTR id;
    std::string bytes;                  // what lpData points at
    DWORD size;                         // cbData
    bool noData;
};

// Whatever another program sends that is not one page path ending with its
// zero byte is refused: the page, its pending assignment and its file stay.
TEST_F(HandOver, DataThatAreNotAHandedPageChangeNothing)
{
    AssignPending("C:\\tool.exe", "Tool");
    std::string page = other + "page03.pmd";
    std::string terminated = page + '\0';
    std::string tooLong = "C:\\" + std::string(kPathSize, 'a') + ".pmd" + '\0';
    std::string zeroInside = page + '\0' + "more" + '\0';
    const BadHandOver cases[] = {
        {"another id", kHandedPageId + 1, terminated, static_cast<DWORD>(terminated.size()), false},
        {"no zero byte at its end", kHandedPageId, page, static_cast<DWORD>(page.size()), false},
        {"a zero byte before its end", kHandedPageId, zeroInside, static_cast<DWORD>(zeroInside.size()), false},
        {"longer than a path", kHandedPageId, tooLong, static_cast<DWORD>(tooLong.size()), false},
        {"too short to name a page", kHandedPageId, std::string("a.b") + '\0', 4, false},
        {"no bytes", kHandedPageId, terminated, 0, false},
        {"no data", kHandedPageId, "", 12, true},
    };
    for (const BadHandOver &c : cases) {
        std::string bytes = c.bytes;
        COPYDATASTRUCT data = {c.id, c.size, c.noData ? nullptr : &bytes[0]};
        EXPECT_EQ(SendMessageA(mainWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), FALSE) << c.name;
        PumpWaitingMessages();
        EXPECT_EQ(std::string(pagePath), folder + "page01.pmd") << c.name;
        EXPECT_EQ(pageDirty, 1) << c.name;
        EXPECT_EQ(Capture().At(200, 200), kFirstSkin) << c.name;
    }
    EXPECT_EQ(ReadFileBytes(folder + "page01.pmd"), pageOneBefore);
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\tool.exe");
}

// Run in a process of its own by the test below: a window that a second
// start takes for the running emulator, on a thread that never answers.
TEST(StandIn, DISABLED_AWindowThatNeverAnswers)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PelmShellb";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    ASSERT_NE(CreateWindowExA(0, "PelmShellb", "PelmMenuII Emulator 1.17", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, windowClass.hInstance, nullptr),
              nullptr);
    Sleep(60000);
}

struct BoxSearch {
    DWORD processId;
    HWND box;
};

BOOL CALLBACK FindBoxOf(HWND window, LPARAM lParam)
{
    auto *search = reinterpret_cast<BoxSearch *>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (owner == search->processId && strcmp(name, "#32770") == 0 && IsWindowVisible(window))
        search->box = window;
    return search->box == nullptr;
}

HWND WaitForMessageBoxOf(const ProgramRun &run, DWORD timeoutMs)
{
    for (DWORD started = GetTickCount(); GetTickCount() - started < timeoutMs; Sleep(20)) {
        BoxSearch search = {run.info.dwProcessId, nullptr};
        EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&search));
        if (search.box)
            return search.box;
    }
    return nullptr;
}

TEST(SecondStart, SaysSoAndFailsWhenTheRunningWindowDoesNotAnswer)
{
    ASSERT_EQ(FindWindowA("PelmShellb", nullptr), nullptr) << "an emulator is already running";
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine = std::string("\"") + self +
                              "\" --gtest_also_run_disabled_tests --gtest_filter=StandIn.DISABLED_AWindowThatNeverAnswers";
    ProgramRun standIn = {};
    STARTUPINFOA startup = {sizeof startup};
    standIn.started = CreateProcessA(self, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                     &standIn.info) != FALSE;
    ASSERT_TRUE(standIn.started);
    ASSERT_NE(WaitForEmulatorWindow(20000), nullptr);

    ProgramRun second = StartEmulator("C:\\pages\\page05.pmd");
    ASSERT_TRUE(second.started);
    HWND box = WaitForMessageBoxOf(second, 30000);
    ASSERT_NE(box, nullptr) << "the second start did not say that its page was not handed over";
    char text[512] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_NE(strstr(text, "did not answer"), nullptr) << text;
    EXPECT_NE(strstr(text, "C:\\pages\\page05.pmd"), nullptr) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitForExit(second, 20000), 1);
    FinishRun(second);
    FinishRun(standIn);
}

} // namespace
