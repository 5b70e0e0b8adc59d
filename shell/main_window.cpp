// Window procedure of the main window, with its creation and teardown.
#include "shell/main_window.h"

#include "pages/page_model.h"
#include "pages/skin_objects.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "render/today_panels.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/desktop_open.h"
#include "shell/frame_repaint.h"
#include "shell/item_icons.h"
#include "shell/page_handover.h"
#include "shell/pointer_input.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/skin_surface.h"
#include "shell/skin_watch.h"

// Builds the main window's menus and buttons when it is created, routes its messages to the
// handlers, and takes its state down when it is destroyed. A button click and a menu choice both
// arrive as WM_COMMAND and go to RunCommand by id. Pointer, timer and page hand-over messages go
// to their own handlers, and other messages fall through to DefWindowProcA. Creation and teardown
// share the global menu handles and mainWindow, whose null value tells other code that the window
// is gone.
const EmulatorButton kEmulatorButtons[6] = {
    {"Update Skin", IDC_UPDATE_SKIN, 250, 294, 110, 20},
    {"Load Skin", IDC_LOAD_SKIN, 370, 294, 110, 20},
    {"Options Menu", IDC_OPTIONS_MENU, 250, 270, 110, 20},
    {"Hot Spots", IDC_HOT_SPOTS, 370, 270, 110, 20},
    // The two "Open" buttons close the info sheet's skin definition and skin bitmap lines.
    {"Open", IDC_OPEN_DEFINITION, 430, 212, 50, 16},
    {"Open", IDC_OPEN_BITMAP, 430, 228, 50, 16},
};

static void LoadMenus()
{
    menuResource = LoadMenuA(instanceHandle, MAKEINTRESOURCEA(IDR_MENU));
    optionsMenu = GetSubMenu(menuResource, POPUP_OPTIONS);
    itemsMenu = GetSubMenu(menuResource, POPUP_ITEMS);
    // The tick starts from saveChanges, so the menu agrees with the setting before it is first
    // opened.
    CheckMenuItem(optionsMenu, IDM_SAVE_CHANGES,
                  MF_BYCOMMAND | (saveChanges ? MF_CHECKED : MF_UNCHECKED));
}

static void CreateEmulatorButtons(HWND window)
{
    for (const EmulatorButton &button : kEmulatorButtons) {
        // For a child window the menu argument carries the control id, which comes back in the low
        // word of WM_COMMAND's wParam.
        CreateWindowExA(0, "BUTTON", button.caption, WS_CHILD | WS_VISIBLE,
                        button.x, button.y, button.width, button.height, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)),
                        instanceHandle, nullptr);
    }
}

static LRESULT OnCreate(HWND window)
{
    CreateSkinSurface(instanceHandle);
    CreateChildClipRegion();
    LoadMenus();
    CreateEmulatorButtons(window);
    return 0;
}

static void DestroyMenus()
{
    // Destroying the menu resource destroys its submenus too, so all three handles are cleared
    // together.
    DestroyMenu(menuResource);
    menuResource = itemsMenu = optionsMenu = nullptr;
}

static LRESULT OnDestroy()
{
    StopWatchingSkin();
    ForgetDesktopOpens();
    ForgetHandedPage();
    DestroySkinSurface();
    DeleteChildClipRegion();
    DestroyMenus();
    FreeProgramRecords();
    // Handlers resuming from a nested loop test this through MainWindowAlive before they touch any
    // record.
    mainWindow = nullptr;
    PostQuitMessage(0);
    return 0;
}

void ShowInfoSheetWithoutSelection()
{
    if (!mainWindow)
        return;
    HDC dc = GetFrameDC();
    DrawInfoSheet(dc, kInfoNoHotSpot, kInfoSheetX, kInfoSheetY);
    ReleaseFrameDC(dc);
}

// Pointer messages carry the client point as two unsigned 16-bit halves.
static int PointerX(LPARAM lParam)
{
    // A coordinate of -1 reads as 65535, so a point left of the client area looks far to the
    // right.
    return static_cast<uint16_t>(lParam & 0xFFFF);
}

static int PointerY(LPARAM lParam)
{
    // An lParam of 0x00D401AE gives y 212 here and x 430 above.
    return static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:      return OnCreate(window);
    case WM_DESTROY:     return OnDestroy();
    case WM_PAINT:       return PaintFrame(window);
    case WM_COMMAND:     return RunCommand(LOWORD(wParam));
    // The timer id is not checked here; OnStylusHold ignores a tick that comes after holdTimer was
    // cleared.
    case WM_TIMER:       return OnStylusHold();
    case WM_MOUSEMOVE:   return OnStylusDrag(wParam, PointerX(lParam), PointerY(lParam));
    case WM_LBUTTONDOWN: return OnStylusPress(PointerX(lParam), PointerY(lParam));
    case WM_LBUTTONUP:   return OnStylusTap(PointerX(lParam), PointerY(lParam));
    case WM_COPYDATA:    return OnPageHandedOver(reinterpret_cast<const COPYDATASTRUCT *>(lParam));
    case kTakeHandedPageMessage: return TakeHandedPage();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
