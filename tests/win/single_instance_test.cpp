// The real emulator program: a second start brings the running one to the
// front and ends with 0 without a window of its own; closing the window ends
// the program with 0.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// The emulator's path as Wine sees it: the build folder lies on drive Z.
std::string EmulatorPath()
{
    std::string path = std::string("Z:") + PELMEMU_EXE;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

struct Process {
    PROCESS_INFORMATION info = {};
    bool started = false;

    explicit Process(const std::string &path)
    {
        STARTUPINFOA startup = {sizeof startup};
        std::string commandLine = "\"" + path + "\"";
        started = CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &startup, &info);
    }
    ~Process()
    {
        if (!started)
            return;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info.hProcess, 99);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    // The exit code, or -1 when the process is still running after timeoutMs.
    long WaitForExit(DWORD timeoutMs)
    {
        if (WaitForSingleObject(info.hProcess, timeoutMs) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        return static_cast<long>(code);
    }
};

HWND WaitForEmulatorWindow(DWORD timeoutMs)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
        if (HWND window = FindWindowA("PelmShellb", "PelmMenuII Emulator 1.17"))
            return window;
        Sleep(20);
    }
    return nullptr;
}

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
    Process first(EmulatorPath());
    ASSERT_TRUE(first.started) << EmulatorPath();
    HWND window = WaitForEmulatorWindow(20000);
    ASSERT_NE(window, nullptr);

    // Something else in front, so that the second start has something to do.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 600, 500, 50, 50,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);

    Process second(EmulatorPath());
    ASSERT_TRUE(second.started);
    int windowsOfSecond = 0;
    long secondCode = -1;
    for (int i = 0; i < 1000 && secondCode == -1; ++i) {
        windowsOfSecond += TopLevelWindowsOf(second.info.dwProcessId);
        secondCode = second.WaitForExit(10);
    }
    EXPECT_EQ(secondCode, 0);
    EXPECT_EQ(windowsOfSecond, 0) << "the second start opened a window";
    EXPECT_EQ(GetForegroundWindow(), window);
    DestroyWindow(other);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.WaitForExit(20000), 0);
    EXPECT_EQ(FindWindowA("PelmShellb", nullptr), nullptr);
}

} // namespace
