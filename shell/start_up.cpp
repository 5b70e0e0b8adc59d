// Start-up of the emulator and the page reload of the shell.
#include "shell/start_up.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "dialogs/pim_data.h"
#include "dialogs/pim_popup.h"
#include "pages/page_digits.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "pages/shared_list.h"
#include "platform/code_page_names.h"
#include "render/popup_brush.h"
#include "render/today_panels.h"
#include "resources/resource_ids.h"
#include "shell/desktop_open.h"
#include "shell/item_icons.h"
#include "shell/main_window.h"
#include "shell/page_change.h"
#include "shell/page_handover.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "shell/startup_paths.h"

// Long enough for any module name Windows hands out, so that the folder rule
// sees the whole name rather than a cut one.
constexpr DWORD kModuleNameSize = 32768;

int RunEmulator(HINSTANCE instance, const char *commandLine)
{
    if (HWND running = FindWindowA(kMainClassName, kMainWindowTitle))
        return HandOverToRunningInstance(running, commandLine);
    InitialiseCommonControls();
    if (!AllocateProgramRecords())
        return 1;
    std::string why;
    if (!DeriveStartUpPaths(instance, commandLine, &why)) {
        TellNameProblem("pelmemu", "Program folder", why, true);
        return 1;
    }
    if (!CreateMainWindow(instance, SW_SHOW))
        return 1;
    return RunMessageLoop();
}

static void BringForward(HWND running)
{
    if (IsIconic(running))
        ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
}

// The second start has no window of its own: a line for a console it was
// started from, and a box for a start from the desktop.
static void TellSecondStartFailure(const char *what, const char *page)
{
    char text[kPathSize + 512];
    snprintf(text, sizeof text, "%s\n\nPage file: %s", what, page);
    fprintf(stderr, "pelmemu: %s (%s)\n", what, page);
    fflush(stderr);
    MessageBoxA(nullptr, text, "Emulator already running", MB_OK | MB_ICONWARNING);
}

// The page's full path: the running emulator has another working folder.
static bool FullPagePath(const char *page, char *full)
{
    DWORD length = GetFullPathNameA(page, kPathSize, full, nullptr);
    return length > 0 && length < kPathSize;
}

int HandOverToRunningInstance(HWND running, const char *commandLine)
{
    BringForward(running);
    char page[kPathSize], full[kPathSize];
    switch (ReadPageArgument(commandLine ? commandLine : "", page)) {
    case NoPageArgument:
        return 0;
    case PageArgumentTooLong:
        TellSecondStartFailure("The page file's path is too long for the emulator; it stays on its page.",
                               commandLine);
        return 1;
    case PageArgumentTaken:
        break;
    }
    if (!FullPagePath(page, full)) {
        TellSecondStartFailure("The page file's full path is too long for the emulator; it stays on its page.",
                               page);
        return 1;
    }
    if (!HandPageTo(running, full)) {
        TellSecondStartFailure("The running emulator did not answer, so it could not be given the page file.",
                               full);
        return 1;
    }
    return 0;
}

void InitialiseCommonControls()
{
    InitCommonControls();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    controls.dwICC = ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);
}

bool DeriveStartUpPaths(HINSTANCE instance, const char *commandLine, std::string *why)
{
    static char moduleName[kModuleNameSize];
    std::string problem;
    bool named = CodePageModuleName(instance, moduleName, kModuleNameSize, &problem);
    if (!named)
        moduleName[0] = 0;
    if (why)
        *why = problem;
    DeriveProgramDirectory(moduleName, programDirectory);
    CopyText(skinDirectory, kPathSize, programDirectory);
    DeriveFirstPagePath(commandLine ? commandLine : "", programDirectory, pagePath);
    return named;
}

static void RegisterWindowClass(HINSTANCE instance, const char *name, WNDPROC procedure)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

void RegisterWindowClasses(HINSTANCE instance, const char *mainClassName)
{
    RegisterWindowClass(instance, mainClassName, MainWindowProc);
    RegisterWindowClass(instance, kPopupClassName, PimPopupProc);
}

static HWND CreateMainWindowAt(HINSTANCE instance)
{
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    RECT frame = {kClientLeft, kClientTop, kClientLeft + kClientWidth, kClientTop + kClientHeight};
    // Grows the client rectangle outward by the borders and caption, FALSE meaning no menu bar.
    // The client area thus stays at 100,100 to 590,420, while the outer left and top come out
    // smaller than 100.
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowExA(0, kMainClassName, kMainWindowTitle, style, frame.left, frame.top,
                           frame.right - frame.left, frame.bottom - frame.top,
                           nullptr, nullptr, instance, nullptr);
}

// A child window, so mainWindow must exist first, and destroying that destroys this one too; 80,50
// counts from the main window's client corner.
static HWND CreatePopupWindow(HINSTANCE instance)
{
    return CreateWindowExA(WS_EX_CLIENTEDGE, kPopupClassName, "",
                           WS_CHILD | WS_VISIBLE | WS_BORDER, 80, 50, 150, 200,
                           mainWindow, nullptr, instance, nullptr);
}

static void ShowFirstFrame()
{
    ShowWindow(mainWindow, SW_SHOW);
    InvalidateRect(mainWindow, nullptr, FALSE);
    // Sends the pending WM_PAINT at once instead of leaving it for the message loop, which has not
    // started yet.
    UpdateWindow(mainWindow);
}

int CreateMainWindow(HINSTANCE instance, int /*showCommand*/)
{
    instanceHandle = instance;
    RegisterWindowClasses(instance, kMainClassName);
    currentPage = 1;
    SetDefaultOwnerName();

    // Its creation makes the skin surface: the icons, fonts and PIM pictures
    // first, then skinDC.
    mainWindow = CreateMainWindowAt(instance);
    if (!mainWindow)
        return 0;
    LoadFirstPage();
    StopWatchingSkin();
    WatchSkinFiles(true);

    popupWindow = CreatePopupWindow(instance);
    if (!popupWindow) {
        // Teardown frees the records, so that a failed start leaves nothing behind.
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
        return 0;
    }
    ShowWindow(popupWindow, SW_HIDE);

    FillPimSamples();
    ShowFirstFrame();
    return 1;
}

void LoadFirstPage()
{
    // The page keeps currentPage 1 here, whatever page pagePath names: only
    // ReloadPage reads the number from the path.
    ReadSharedList();
    LoadPage();
    AssignHotSpotIcons(-1);
}

void FillPimSamples()
{
    FillSampleAppointments();
    FillSampleTodos();
    ResetPopupBrush();
}

int RunMessageLoop()
{
    int exitCode = 0;
    while (RunMessageLoopTurn(INFINITE, &exitCode)) {
    }
    return exitCode;
}

// Dispatches every message waiting; false once the quit message came.
static bool DispatchWaitingMessages(int *exitCode)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            *exitCode = static_cast<int>(message.wParam);
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

// INFINITE is the largest DWORD, so a plain comparison works: INFINITE against 20 gives 20.
static DWORD Shorter(DWORD a, DWORD b)
{
    return a < b ? a : b;
}

bool RunMessageLoopTurn(DWORD limit, int *exitCode)
{
    // A nested loop that the window's end came through may have taken the
    // quit message; the run is over all the same.
    if (!mainWindow) {
        DispatchWaitingMessages(exitCode);
        return false;
    }
    HANDLE handles[kMaxSkinWatches];
    DWORD now = GetTickCount();
    int count = SkinWatchHandles(handles, kMaxSkinWatches, now);
    DWORD wait = Shorter(Shorter(limit, SkinWatchWaitLimit(now)), DesktopOpenWaitLimit());
    DWORD woke = MsgWaitForMultipleObjectsEx(static_cast<DWORD>(count), handles, wait,
                                             QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_FAILED)
        DropBadSkinWatches();
    // Its message box may end the main window: the turn ends with it.
    ServiceDesktopOpens();
    if (!mainWindow) {
        DispatchWaitingMessages(exitCode);
        return false;
    }
    ServiceSkinWatches(GetTickCount());
    if (!DispatchWaitingMessages(exitCode) || !mainWindow)
        return false;
    ApplySettledSkinChange(GetTickCount());
    return true;
}
