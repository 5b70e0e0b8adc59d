// Stylus handling on the emulated screen.
#include "shell/pointer_input.h"

#include <cstring>

#include "dialogs/pim_data.h"
#include "dialogs/pim_popup.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "shell/start_up.h"

static bool Contains(const HotSpot &spot, int x, int y)
{
    return spot.left <= x && x < spot.right && spot.top <= y && y < spot.bottom;
}

// Today panels and every type from 30 on take no pressed look and no timer.
static bool IsPressable(const HotSpot &spot)
{
    return spot.type < TypeAppointments;
}

static HotSpot *SelectedHotSpot()
{
    if (pressedIndex < 0 || pressedIndex >= hotSpotCount || pressedIndex >= kMaxHotSpots)
        return nullptr;
    return &menuPage->slots[pressedIndex];
}

int16_t HotSpotAt(int x, int y)
{
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i)
        if (Contains(menuPage->slots[i], x, y))
            return i;
    return -1;
}

static void StopHoldTimer()
{
    if (holdTimer == 0)
        return;
    KillTimer(mainWindow, holdTimer);
    holdTimer = 0;
}

static void ShowPressedLook(bool release)
{
    HDC dc = GetDC(mainWindow);
    DrawPressedFeedback(dc, release, pressedIndex);
    ReleaseDC(mainWindow, dc);
}

LRESULT OnStylusPress(int x, int y)
{
    pressedIndex = -1;
    lastPointer = {x, y};
    HDC dc = GetDC(mainWindow);
    int16_t hit = HotSpotAt(x, y);
    if (hit >= 0) {
        pressedIndex = hit;
        DrawInfoSheet(dc, hit, kInfoSheetX, kInfoSheetY);
        if (IsPressable(menuPage->slots[hit])) {
            DrawPressedFeedback(dc, false, hit);
            pressedShown = 1;
            holdTimer = SetTimer(mainWindow, kHoldTimerId, kHoldMilliseconds, nullptr);
        }
    }
    ReleaseDC(mainWindow, dc);
    return 0;
}

LRESULT OnStylusDrag(WPARAM keys, int x, int y)
{
    const HotSpot *spot = SelectedHotSpot();
    if (!spot || keys != MK_LBUTTON)
        return 0;
    lastPointer = {x, y};
    if (Contains(*spot, x, y)) {
        if (!pressedShown) {
            ShowPressedLook(false);
            pressedShown = 1;
        }
    } else if (pressedShown) {
        ShowPressedLook(true);
        pressedShown = 0;
        StopHoldTimer();
    }
    return 0;
}

static void OpenMenuAt(HMENU menu, POINT clientPoint, UINT flags)
{
    menuPoint = clientPoint;
    ClientToScreen(mainWindow, &menuPoint);
    TrackPopupMenuEx(menu, flags, menuPoint.x, menuPoint.y, mainWindow, nullptr);
}

LRESULT OnStylusHold()
{
    if (holdTimer == 0)
        return 0;
    StopHoldTimer();
    const HotSpot *spot = SelectedHotSpot();
    if (!spot || !IsItemSlot(*spot))
        return 0;
    // pressedIndex stays: the command picked from the menu acts on this hot spot.
    OpenMenuAt(itemsMenu, POINT{lastPointer.x, lastPointer.y}, 0);
    return 0;
}

void SavePendingChanges()
{
    if (pageDirty && saveChanges)
        WritePageFile();
    if (listDirty && saveChanges)
        WriteSharedList();
}

void LaunchItem(HWND, const char *, int)
{
}

static bool EndsInPageExtension(const char *path)
{
    size_t length = BoundedLength(path, kPathSize);
    return length >= 4 && memcmp(path + length - 4, ".pmd", 4) == 0;
}

static void FollowPageFile(const char *path)
{
    SavePendingChanges();
    CopyText(pagePath, kPathSize, path);
    ReadSharedList();
    ReloadPage();
    ApplySkinChangeAfterPageChange();
}

// The two page digits of pagePath become the link's; a page path too short
// to hold them stays as it is.
static void FollowPageNumber(const char *digits)
{
    SavePendingChanges();
    size_t length = BoundedLength(pagePath, kPathSize);
    if (length >= 6 && digits && BoundedLength(digits, kPathSize) >= 2) {
        pagePath[length - 6] = digits[0];
        pagePath[length - 5] = digits[1];
    }
    ReloadPage();
    ApplySkinChangeAfterPageChange();
}

static void InvalidateHotSpot(const HotSpot &spot)
{
    RECT r = {spot.left, spot.top, spot.right, spot.bottom};
    InvalidateRect(mainWindow, &r, FALSE);
}

static void OpenOptionsMenuBeside(const HotSpot &spot)
{
    OpenMenuAt(optionsMenu, POINT{spot.left, spot.top}, TPM_RIGHTALIGN);
}

// Performs the tap on hot spot `spot`. False when the main window is gone
// and nothing more may be touched.
static bool PerformTap(const HotSpot &spot)
{
    if (spot.kind == KindFile && IsItemSlot(spot)) {
        if (EndsInPageExtension(spot.path))
            FollowPageFile(spot.path);
        else
            LaunchItem(mainWindow, spot.path, 0);
        return true;
    }
    if (spot.kind == KindDirectory && IsItemSlot(spot)) {
        ShowPimPopup();
        return true;
    }
    switch (spot.type) {
    case TypeOptions:      OpenOptionsMenuBeside(spot); break;
    case TypeExit:         DestroyWindow(mainWindow); return false;
    case TypeCommand:      LaunchItem(mainWindow, spot.path, 0); break;
    case TypePageLink:     FollowPageNumber(spot.path); break;
    case TypePimPopup:     ShowPimPopup(); break;
    case TypeMenuCommand:  PostMessageA(mainWindow, WM_COMMAND, IDM_MENU_COMMAND, 0); break;
    case TypeAppointments: FillSampleAppointments(); InvalidateHotSpot(spot); break;
    case TypeTodo:         FillSampleTodos(); InvalidateHotSpot(spot); break;
    }
    return true;
}

LRESULT OnStylusTap(int x, int y)
{
    StopHoldTimer();
    const HotSpot *spot = SelectedHotSpot();
    if (!spot)
        return 0;
    lastPointer = {x, y};
    if (Contains(*spot, x, y)) {
        // A page change rewrites the slot in place; tap on a copy of it.
        HotSpot tapped = *spot;
        if (!PerformTap(tapped))
            return 0;
    }
    pressedShown = 0;
    if (const HotSpot *after = SelectedHotSpot())
        InvalidateHotSpot(*after);
    pressedIndex = -1;
    UpdateWindow(mainWindow);
    return 0;
}
