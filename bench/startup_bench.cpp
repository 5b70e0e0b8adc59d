// The start-up benchmark of the Windows build: the emulator started as a
// process of its own, timed from CreateProcessA until its first frame is on
// the screen, against the floor program (bench/startup_floor.cpp), started
// the same way from the same folder on the same skin, which opens a window
// of the same size and paints the hand-written frame once.
//
// A frame counts as on the screen when the window's client area, read back
// through a DC of the window (which under Wine reads the X drawable, so the
// window surface must have been flushed), holds every pixel of the frame as
// the program's own code composes it in this process. WaitForInputIdle comes
// first, but only the pixels count: a program can be idle before its surface
// reaches the screen. Comparing the pixels and closing each program are
// left out of the times.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_table.h"
#include "bench/fixed_page.h"
#include "bench/fixed_page_file.h"
#include "bench/win_bench.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "shell/main_window.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

namespace {

constexpr double kStartUpBudget = 1.25;
constexpr DWORD kWaitMilliseconds = 10000;
constexpr int kPixels = kClientWidth * kClientHeight;

// Time spent comparing frames and closing programs, taken out of the clock
// the batches read.
double uncountedSeconds;

double StartUpSeconds()
{
    return PerformanceSeconds() - uncountedSeconds;
}

typedef std::vector<uint32_t> Frame;    // the client area, 32-bit pixels, top row first
// A read of the screen and a drawing on a memory surface may leave the
// fourth byte of a pixel differently; only the colour counts.
constexpr uint32_t kColourBits = 0x00FFFFFF;

Frame FrameOf(const Capture &capture)
{
    GdiFlush();
    return capture.bits ? Frame(capture.bits, capture.bits + kPixels) : Frame(kPixels, 0);
}

// The emulator's buttons are child windows that the floor does not have;
// their pixels are not part of the frame.
bool UnderAButton(int x, int y)
{
    for (const EmulatorButton &button : kEmulatorButtons)
        if (x >= button.x && x < button.x + button.width && y >= button.y && y < button.y + button.height)
            return true;
    return false;
}

// Points where two frames differ outside the buttons, and the rectangle
// that holds them.
int Differences(const Frame &a, const Frame &b, RECT &bounds)
{
    int differences = 0;
    bounds = RECT{kClientWidth, kClientHeight, 0, 0};
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) {
            if (((a[y * kClientWidth + x] ^ b[y * kClientWidth + x]) & kColourBits) == 0 || UnderAButton(x, y))
                continue;
            ++differences;
            bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                          std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
        }
    return differences;
}

// What one program is started for: where it lies, the frame it must show,
// and what its starts saw.
struct Program {
    char path[kPathSize];
    const char *arguments;              // after the program's name on its command line
    Frame expected;
    Frame lastSeen;                     // the client area when its frame was found, or at the timeout
    int starts;
    int shownAtIdle;                    // starts whose frame was there when WaitForInputIdle returned
    int mostPolls;
    int failures;                       // starts that never showed the frame, or did not end
};

struct StartUpRun {
    char folder[kPathSize];             // the programs' folder, ending in a backslash; their working folder
    char floorData[kPathSize];          // the floor's page, as it reads it
    Program emulator;
    Program floor;
    Program finerFloor;                 // the floor with the emulator's child windows
    bool childrenHere;                  // the floor started in this process makes them too
};

FixedPageFile stored;

struct FoundWindow {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM context)
{
    FoundWindow &found = *reinterpret_cast<FoundWindow *>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found.process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
        return TRUE;
    found.window = window;
    return FALSE;
}

HWND ProcessWindow(DWORD process)
{
    FoundWindow found = {process, nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// The window's client area as the screen holds it.
void ReadClient(HWND window, Capture &capture)
{
    HDC dc = GetDC(window);
    BitBlt(capture.dc, 0, 0, kClientWidth, kClientHeight, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
}

Capture screenRead;                     // where the windows are read back, made once

// Polls until the program's window shows the expected frame; true when it
// did before the wait ran out. The frame was there when the read was made,
// so the comparison after it is not counted.
bool WaitForFrame(Program &program, DWORD process, HWND &window)
{
    DWORD deadline = GetTickCount() + kWaitMilliseconds;
    bool shown = false;
    int polls = 0;
    RECT bounds;
    do {
        if (polls > 0)
            Sleep(1);
        ++polls;
        if (!window)
            window = ProcessWindow(process);
        if (!window)
            continue;
        ReadClient(window, screenRead);
        double read = PerformanceSeconds();
        program.lastSeen = FrameOf(screenRead);
        shown = Differences(program.lastSeen, program.expected, bounds) == 0;
        uncountedSeconds += PerformanceSeconds() - read;
    } while (!shown && static_cast<LONG>(GetTickCount() - deadline) < 0);
    program.shownAtIdle += shown && polls == 1;
    program.mostPolls = std::max(program.mostPolls, polls);
    return shown;
}

// Closes the program the way a user does and waits for it to end; the time
// it takes is not start-up.
bool CloseProgram(HWND window, HANDLE process)
{
    double start = PerformanceSeconds();
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    bool ended = WaitForSingleObject(process, kWaitMilliseconds) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process, 1);
    uncountedSeconds += PerformanceSeconds() - start;
    return ended;
}

void StartProgram(Program &program, const char *folder)
{
    ++program.starts;
    char commandLine[kPathSize + 32];
    std::snprintf(commandLine, sizeof commandLine, "\"%s\"%s", program.path,
                  program.arguments ? program.arguments : "");
    STARTUPINFOA startUp = {sizeof startUp};
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(program.path, commandLine, nullptr, nullptr, FALSE, 0, nullptr, folder, &startUp,
                        &started)) {
        ++program.failures;
        return;
    }
    WaitForInputIdle(started.hProcess, kWaitMilliseconds);
    HWND window = nullptr;
    bool shown = WaitForFrame(program, started.dwProcessId, window);
    bool ended = CloseProgram(window, started.hProcess);
    program.failures += !shown || !ended;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

void StartEmulator(void *context)
{
    StartUpRun &run = *static_cast<StartUpRun *>(context);
    StartProgram(run.emulator, run.folder);
}

void StartFloor(void *context)
{
    StartUpRun &run = *static_cast<StartUpRun *>(context);
    StartProgram(run.floor, run.folder);
}

void StartFinerFloor(void *context)
{
    StartUpRun &run = *static_cast<StartUpRun *>(context);
    StartProgram(run.finerFloor, run.folder);
}

bool InFolder(char *path, const char *folder, const char *name)
{
    int length = std::snprintf(path, kPathSize, "%s%s", folder, name);
    return length > 0 && static_cast<size_t>(length) < kPathSize;
}

// Both frames as they are drawn here on white, before either program runs:
// the emulator's own composition and the hand-written paint.
void DrawExpectedFrames(StartUpRun &run)
{
    Capture emulator = OpenCapture(kClientWidth, kClientHeight), floor = OpenCapture(kClientWidth, kClientHeight);
    ComposeFrame(emulator.dc);
    PaintFixedPage(floor.dc);
    run.emulator.expected = FrameOf(emulator);
    run.floor.expected = FrameOf(floor);
    run.finerFloor.expected = run.floor.expected;
    CloseCapture(floor);
    CloseCapture(emulator);
}

// The page as the started emulator will show it: the emulator brought up in
// this process on the same folder, fixed, stored for the floor, and closed.
bool PrepareFloor(StartUpRun &run)
{
    if (!AllocateProgramRecords())
        return false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    DeriveStartUpPaths(instance, "");
    if (CreateMainWindow(instance, SW_SHOW) != 1)
        return false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    FixPage();
    DrawExpectedFrames(run);
    stored.page = fixedPage;
    stored.fontCodes[FixedFirstFont] = firstFontCode;
    stored.fontCodes[FixedSecondFont] = secondFontCode;
    DWORD length = GetFullPathNameA(skinBitmapPath, kPathSize, stored.bitmapPath, nullptr);
    bool written = length > 0 && length < kPathSize && WriteFixedPageFile(run.floorData, stored);
    FreeFixedPens();
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    RunMessageLoop();
    FreeProgramRecords();
    return written;
}

// Dispatches what is waiting, the quit message included, so that the next
// start in this process begins with an empty queue.
void DrainMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// The emulator's own start-up without the process around it: common controls,
// records, paths, and CreateMainWindow, which returns with the first frame
// painted. Closing it is not timed.
void StartEmulatorHere(void *context)
{
    StartUpRun &run = *static_cast<StartUpRun *>(context);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    InitialiseCommonControls();
    bool started = AllocateProgramRecords();
    DeriveStartUpPaths(instance, "");
    started = started && CreateMainWindow(instance, SW_SHOW) == 1;
    double start = PerformanceSeconds();
    if (mainWindow)
        SendMessageA(mainWindow, WM_CLOSE, 0, 0);
    DrainMessages();
    FreeProgramRecords();
    run.emulator.failures += !started;
    uncountedSeconds += PerformanceSeconds() - start;
}

// The floor program's work, likewise in this process.
void StartFloorHere(void *context)
{
    StartUpRun &run = *static_cast<StartUpRun *>(context);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    bool started = ReadFixedPageFile(run.floorData, stored);
    fixedPage = stored.page;
    textColor = stored.page.text;
    started = started && MakeFixedObjects(instance, stored);
    HWND window = started ? OpenFixedPageWindow(instance, run.childrenHere) : nullptr;
    double start = PerformanceSeconds();
    if (window)
        DestroyWindow(window);
    DrainMessages();
    FreeFixedObjects();
    run.floor.failures += !window;
    uncountedSeconds += PerformanceSeconds() - start;
}

// The limit: the first frame copied once, flushed, into a plain window of
// the client area's size that this process shows; the least any program
// pays to put that frame on the screen.
struct LimitWindow {
    HWND window;
    Capture frame;
};

LimitWindow limitWindow;

void OpenLimitWindow(const StartUpRun &run)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "StartUpLimit";
    RegisterClassA(&windowClass);
    limitWindow.window = CreateWindowExA(0, "StartUpLimit", "", WS_POPUP | WS_VISIBLE, 0, 0, kClientWidth,
                                         kClientHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
    limitWindow.frame = OpenCapture(kClientWidth, kClientHeight);
    if (limitWindow.frame.bits)
        std::memcpy(limitWindow.frame.bits, run.emulator.expected.data(), sizeof(uint32_t) * kPixels);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

void CopyFrameToScreen(void *)
{
    HDC dc = GetDC(limitWindow.window);
    BitBlt(dc, 0, 0, kClientWidth, kClientHeight, limitWindow.frame.dc, 0, 0, SRCCOPY);
    ReleaseDC(limitWindow.window, dc);
    GdiFlush();
}

void CloseLimitWindow()
{
    DestroyWindow(limitWindow.window);
    CloseCapture(limitWindow.frame);
}

// Where the time of a start goes: the same two starts without Wine's process
// creation and loading, to the first paint.
void MeasureStartsHere(const BenchPlan &plan, StartUpRun &run)
{
    Pair here = MeasurePair(plan, StartEmulatorHere, StartFloorHere, &run);
    run.childrenHere = true;
    Pair finer = MeasurePair(plan, StartEmulatorHere, StartFloorHere, &run);
    PrintInfoRow("part: start-up in process", here.subject);
    PrintInfoRow("part: floor in process", here.floor);
    PrintInfoRow("part: start-up in process again", finer.subject);
    PrintInfoRow("part: floor+children in process", finer.floor);
}

void PrintStarts(const char *name, const Program &program)
{
    char seen[160];
    std::snprintf(seen, sizeof seen, "%d starts, frame already on the screen at input idle in %d, "
                  "at most %d reads of the window, %d failed",
                  program.starts, program.shownAtIdle, program.mostPolls, program.failures);
    PrintNote(name, seen);
}

// True when both first frames showed the same pixels outside the buttons.
bool PrintIdentity(const StartUpRun &run)
{
    RECT bounds;
    int differences = Differences(run.emulator.lastSeen, run.floor.lastSeen, bounds);
    char verdict[112];
    if (differences)
        std::snprintf(verdict, sizeof verdict, "no (%d points differ, within %ld,%ld-%ld,%ld)", differences,
                      bounds.left, bounds.top, bounds.right, bounds.bottom);
    else
        std::snprintf(verdict, sizeof verdict, "yes");
    PrintNote("start-up first frames identical", verdict);
    return differences == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    static StartUpRun run;
    if (!ProgramFolder(run.folder) || !InFolder(run.emulator.path, run.folder, "pelmemu.exe")
        || !InFolder(run.floor.path, run.folder, "startup_floor.exe")
        || !InFolder(run.finerFloor.path, run.folder, "startup_floor.exe")
        || !InFolder(run.floorData, run.folder, "startup_floor.dat") || !PrepareFloor(run)) {
        std::fprintf(stderr, "startup_bench: the emulator did not start in this process\n");
        return 1;
    }
    if (!HasFlag(argc, argv, "--rows"))
        PrintTableHeader();
    BenchPlan plan = MakePlan(StartUpSeconds, HasFlag(argc, argv, "--once"));
    screenRead = OpenCapture(kClientWidth, kClientHeight);
    OpenLimitWindow(run);
    PrintCaseRow("start-up", MeasureCase(plan, StartEmulator, StartFloor, CopyFrameToScreen, &run),
                 kStartUpBudget);
    CloseLimitWindow();
    bool parts = HasFlag(argc, argv, "--parts");
    // What the emulator's window must hold besides its frame is Wine's to make.
    run.finerFloor.arguments = " children";
    if (parts)
        PrintCaseRow("part: start-up / floor+children", MeasurePair(plan, StartEmulator, StartFinerFloor, &run),
                     kStartUpBudget);
    CloseCapture(screenRead);
    bool same = PrintIdentity(run);
    PrintStarts("start-up emulator", run.emulator);
    PrintStarts("start-up floor", run.floor);
    if (parts) {
        PrintStarts("start-up floor with children", run.finerFloor);
        MeasureStartsHere(plan, run);
    }
    if (!same) {
        std::fprintf(stderr, "startup_bench: the emulator's first frame is not the floor's\n");
        return 1;
    }
    if (run.emulator.failures || run.floor.failures || run.finerFloor.failures) {
        std::fprintf(stderr, "startup_bench: a program did not show its first frame or did not end\n");
        return 1;
    }
    return 0;
}
