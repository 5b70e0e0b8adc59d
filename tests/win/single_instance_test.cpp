// The real emulator program: a second start brings the running one to the
// front and ends with 0 without a window of its own; closing the window ends
// the program with 0.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/win/support/emulator_process.h"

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

} // namespace
