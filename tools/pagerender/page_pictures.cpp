// The emulator started inside the page renderer, and its frame drawn into
// bitmaps.
#include "tools/pagerender/page_pictures.h"

#include <cstdio>
#include <cstring>

#include "pages/page_digits.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "shell/page_change.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

// Far outside any desktop, so that the window paints without being seen.
constexpr int kAwayX = -20000;
constexpr int kAwayY = -20000;

static const char kRendererTitle[] = "pagerender";

static HHOOK activationHook;
static HHOOK creationHook;

// No window of the renderer takes the focus from the program that started it.
static LRESULT CALLBACK RefuseActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        return 1;
    return CallNextHookEx(activationHook, code, wParam, lParam);
}

// The main window, the thread's only top-level window, goes far away as soon
// as it is made, before it is first shown.
static LRESULT CALLBACK MoveAwayWhenMade(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT *message = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && message->message == WM_CREATE && !GetParent(message->hwnd))
        SetWindowPos(message->hwnd, nullptr, kAwayX, kAwayY, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CallNextHookEx(creationHook, code, wParam, lParam);
}

bool PreparePageEmulator(HINSTANCE instance, const char *path)
{
    if (!AllocateProgramRecords())
        return false;
    DeriveStartUpPaths(instance, path);
    return true;
}

bool OpenPageEmulator(HINSTANCE instance, const char *path)
{
    CopyText(pagePath, kPathSize, path);
    createMissingSharedList = 0;
    activationHook = SetWindowsHookExA(WH_CBT, RefuseActivation, nullptr, GetCurrentThreadId());
    creationHook = SetWindowsHookExA(WH_CALLWNDPROCRET, MoveAwayWhenMade, nullptr,
                                     GetCurrentThreadId());
    if (CreateMainWindow(instance, SW_SHOWNOACTIVATE) != 1)
        return false;
    // An emulator started meanwhile looks for a running one by this title:
    // it must not hand itself over to the renderer.
    SetWindowTextA(mainWindow, kRendererTitle);
    return true;
}

void ShowPage(const char *path)
{
    if (strcmp(path, pagePath) == 0 && PageNumberFromPath(path, kPathSize) == currentPage)
        return;
    CopyText(pagePath, kPathSize, path);
    ReloadPage();
}

static HFONT CreateLabelFont()
{
    LOGFONTA font = {};
    font.lfHeight = -9;
    font.lfWeight = FW_NORMAL;
    CopyText(font.lfFaceName, sizeof font.lfFaceName, "Tahoma");
    return CreateFontIndirectA(&font);
}

void DrawHotSpotLabels(HDC dc)
{
    HFONT font = CreateLabelFont();
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        char label[16];
        int length = snprintf(label, sizeof label, "%d:%d", i, spot.type);
        if (length > 0 && length < static_cast<int>(sizeof label))
            TextOutA(dc, spot.left + 3, spot.top + 3, label, length);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

HBITMAP CreateDisplayBitmap(int width, int height)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP DrawShownPage(int height, bool outlines)
{
    HBITMAP picture = CreateDisplayBitmap(kPictureWidth, height);
    HDC dc = picture ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
        if (picture)
            DeleteObject(picture);
        return nullptr;
    }
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, picture));
    showHotSpots = outlines ? 1 : 0;
    ComposeFrame(dc);
    if (outlines)
        DrawHotSpotLabels(dc);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return picture;
}

void StopPageEmulator()
{
    if (mainWindow && IsWindow(mainWindow)) {
        DestroyWindow(mainWindow);
        RunMessageLoop();
    }
    FreeProgramRecords();
    if (creationHook)
        UnhookWindowsHookEx(creationHook);
    if (activationHook)
        UnhookWindowsHookEx(activationHook);
    creationHook = activationHook = nullptr;
}
