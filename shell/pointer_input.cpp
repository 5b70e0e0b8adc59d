// Stylus handling on the emulated screen.
#include "shell/pointer_input.h"

#include <cstring>

#include "dialogs/pim_data.h"
#include "dialogs/pim_popup.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "render/item_drawing.h"
#include "resources/resource_ids.h"
#include "shell/frame_repaint.h"
#include "shell/modality.h"
#include "shell/page_change.h"
#include "shell/shell_state.h"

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

// The pressed look covers the hot spot's rectangle and its item; a hot spot
// placed over the sheet, or a label long enough to run on to it, draws over
// it. The label is measured only when its open reach gets there.
static bool FeedbackMeetsInfoSheet(HDC dc, int16_t index)
{
    const HotSpot &spot = menuPage->slots[index];
    RECT rect = {spot.left, spot.top, spot.right, spot.bottom};
    RECT item = HotSpotItemReach(index);
    RECT met;
    if (IntersectRect(&met, &rect, &kInfoSheetReach))
        return true;
    if (!IntersectRect(&met, &item, &kInfoSheetReach))
        return false;
    item = MeasuredItemReach(dc, index);
    return IntersectRect(&met, &item, &kInfoSheetReach) != 0;
}

static void ShowPressedLook(bool release)
{
    HDC dc = GetFrameDC();
    DrawPressedFeedback(dc, release, pressedIndex);
    if (FeedbackMeetsInfoSheet(dc, pressedIndex))
        ForgetShownInfoSheet();
    ReleaseFrameDC(dc);
}

LRESULT OnStylusPress(int x, int y)
{
    if (ModalInProgress())
        return 0;
    pressedIndex = -1;
    stylusDown = true;
    lastPointer = {x, y};
    HDC dc = GetFrameDC();
    int16_t hit = HotSpotAt(x, y);
    if (hit >= 0) {
        pressedIndex = hit;
        // The sheet is drawn again only when its texts changed or something
        // drew over it since the last press: the paints, a page change and
        // every other drawing of the sheet end the record of what it shows.
        ShowInfoSheetFor(dc, hit, kInfoSheetX, kInfoSheetY);
        if (IsPressable(menuPage->slots[hit])) {
            DrawPressedFeedback(dc, false, hit);
            pressedShown = 1;
            holdTimer = SetTimer(mainWindow, kHoldTimerId, kHoldMilliseconds, nullptr);
            if (FeedbackMeetsInfoSheet(dc, hit))
                ForgetShownInfoSheet();
        }
    }
    ReleaseFrameDC(dc);
    return 0;
}

LRESULT OnStylusDrag(WPARAM keys, int x, int y)
{
    if (ModalInProgress())
        return 0;
    // The window does not capture the pointer: a button let go outside it
    // shows here as a move without the button.
    if (!(keys & MK_LBUTTON))
        stylusDown = false;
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
    TrackMenuModally(menu, flags, menuPoint);
}

LRESULT OnStylusHold()
{
    if (holdTimer == 0 || ModalInProgress())
        return 0;
    StopHoldTimer();
    const HotSpot *spot = SelectedHotSpot();
    if (!spot || !IsItemSlot(*spot))
        return 0;
    // The menu takes the stylus over. pressedIndex stays: the command picked
    // from the menu acts on this hot spot.
    stylusDown = false;
    OpenMenuAt(itemsMenu, POINT{lastPointer.x, lastPointer.y}, 0);
    return 0;
}

void LaunchItem(HWND, const char *, int)
{
}

static bool EndsInPageExtension(const char *path)
{
    size_t length = BoundedLength(path, kPathSize);
    return length >= 4 && memcmp(path + length - 4, ".pmd", 4) == 0;
}

static void InvalidateHotSpot(const HotSpot &spot)
{
    RECT r = {spot.left, spot.top, spot.right, spot.bottom};
    InvalidateFrameArea(&r);
}

static void OpenOptionsMenuBeside(const HotSpot &spot)
{
    OpenMenuAt(optionsMenu, POINT{spot.left, spot.top}, TPM_RIGHTALIGN);
}

// Performs the tap on hot spot `spot`. The options menu, the exit and a
// page change's message may each end with the main window gone.
static void PerformTap(const HotSpot &spot)
{
    if (spot.kind == KindFile && IsItemSlot(spot)) {
        if (EndsInPageExtension(spot.path))
            FollowPageFile(spot.path);
        else
            LaunchItem(mainWindow, spot.path, 0);
        return;
    }
    if (spot.kind == KindDirectory && IsItemSlot(spot)) {
        ShowPimPopup();
        return;
    }
    switch (spot.type) {
    case TypeOptions:      OpenOptionsMenuBeside(spot); break;
    case TypeExit:         DestroyWindow(mainWindow); break;
    case TypeCommand:      LaunchItem(mainWindow, spot.path, 0); break;
    case TypePageLink:     FollowPageNumber(spot.path); break;
    case TypePimPopup:     ShowPimPopup(); break;
    case TypeMenuCommand:  PostMessageA(mainWindow, WM_COMMAND, IDM_MENU_COMMAND, 0); break;
    case TypeAppointments: FillSampleAppointments(); InvalidateHotSpot(spot); break;
    case TypeTodo:         FillSampleTodos(); InvalidateHotSpot(spot); break;
    }
}

LRESULT OnStylusTap(int x, int y)
{
    if (ModalInProgress())
        return 0;
    stylusDown = false;
    StopHoldTimer();
    const HotSpot *spot = SelectedHotSpot();
    if (!spot)
        return 0;
    lastPointer = {x, y};
    if (Contains(*spot, x, y)) {
        // A page change rewrites the slot in place; tap on a copy of it.
        HotSpot tapped = *spot;
        PerformTap(tapped);
        // Nothing may be touched once the window and its records are gone.
        if (!MainWindowAlive())
            return 0;
    }
    pressedShown = 0;
    const HotSpot *after = SelectedHotSpot();
    RECT r = after ? RECT{after->left, after->top, after->right, after->bottom} : RECT{};
    pressedIndex = -1;
    // The paint does not look at the selection: the hot spot's rectangle is
    // invalidated and painted in one call.
    if (after)
        RepaintFrameArea(&r);
    else
        UpdateWindow(mainWindow);
    return 0;
}
