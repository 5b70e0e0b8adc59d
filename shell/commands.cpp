// The command handler of the main window.
#include "shell/commands.h"

#include <shellapi.h>

#include "dialogs/assign_item.h"
#include "dialogs/file_chooser.h"
#include "dialogs/pim_popup.h"
#include "dialogs/settings_info.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "resources/resource_ids.h"
#include "shell/item_icons.h"
#include "shell/pointer_input.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "shell/start_up.h"

static void RepaintAll()
{
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
}

// The hot spot the items menu was opened for. Commands that arrive while none
// is selected (posted from outside the menus) leave every slot alone.
static HotSpot *SelectedItem()
{
    if (pressedIndex < 0 || pressedIndex >= hotSpotCount || pressedIndex >= kMaxHotSpots)
        return nullptr;
    HotSpot &spot = menuPage->slots[pressedIndex];
    return IsItemSlot(spot) ? &spot : nullptr;
}

static void RepaintSelected(const HotSpot &spot)
{
    RECT r = {spot.left, spot.top, spot.right, spot.bottom};
    InvalidateRect(mainWindow, &r, FALSE);
    UpdateWindow(mainWindow);
}

static void MarkChanged(const HotSpot &spot)
{
    if (spot.type == TypeItem)
        pageDirty = 1;
    else
        listDirty = 1;
}

static void Toggle(uint8_t &flag, int id)
{
    flag = !flag;
    CheckMenuItem(optionsMenu, id, MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
}

static void ToggleSaveChanges()
{
    Toggle(saveChanges, IDM_SAVE_CHANGES);
}

static void ToggleHotSpots()
{
    Toggle(showHotSpots, IDM_SHOW_HOTSPOTS);
    RepaintAll();
}

static void CancelSelection()
{
    InvalidateRect(mainWindow, nullptr, FALSE);
    pressedIndex = -1;
    UpdateWindow(mainWindow);
}

static void ClearSelected()
{
    HotSpot *spot = SelectedItem();
    if (!spot)
        return;
    spot->kind = KindNone;
    spot->path[0] = 0;
    spot->iconHandle = nullptr;
    spot->label[0] = 0;
    RepaintAll();
    MarkChanged(*spot);
    pressedIndex = -1;
}

static void AssignToSelected(AssignMode mode)
{
    HotSpot *spot = SelectedItem();
    if (!spot)
        return;
    if (!AssignItemDialog(mainWindow, mode, pressedIndex)) {
        pressedIndex = -1;
        return;
    }
    spot->kind = mode == AssignFile ? KindFile : KindDirectory;
    AssignHotSpotIcons(pressedIndex);
    RepaintSelected(*spot);
    MarkChanged(*spot);
    pressedIndex = -1;
}

static void RepaintSelection(bool markChanged)
{
    HotSpot *spot = SelectedItem();
    if (!spot)
        return;
    RepaintSelected(*spot);
    if (markChanged)
        MarkChanged(*spot);
    pressedIndex = -1;
}

static void ShowSettingsInfo()
{
    if (SettingsInfoDialog(mainWindow))
        RepaintAll();
}

// The folder part of a path, up to and with its last backslash.
static void KeepFolder(char *path)
{
    size_t length = BoundedLength(path, kPathSize);
    while (length > 0 && path[length - 1] != '\\')
        --length;
    path[length < kPathSize ? length : kPathSize - 1] = 0;
}

static void LoadSkin()
{
    char chosen[kPathSize];
    CopyText(chosen, kPathSize, skinDirectory);
    AppendText(chosen, kPathSize, "a.bmp");
    if (!ChooseFile(chosen, mainWindow, FilterSkins, "Choose Skin"))
        return;
    SavePendingChanges();
    CopyText(skinDirectory, kPathSize, chosen);
    KeepFolder(skinDirectory);
    StoreSkinInPages(chosen);
    ReloadPage();
    ApplySkinChangeAfterPageChange();
}

// Names no real bitmap or definition, so that the reload reads both files anew.
static void UpdateSkin()
{
    CopyText(skinBitmapPath, kPathSize, "\\zxs.bmp");
    CopyText(skinDefinitionPath, kPathSize, "\\zxs.txt");
    ReloadPage();
}

static void OpenOptionsMenuButton()
{
    menuPoint = {260, 260};
    ClientToScreen(mainWindow, &menuPoint);
    TrackPopupMenuEx(optionsMenu, TPM_RIGHTALIGN, menuPoint.x, menuPoint.y, mainWindow, nullptr);
}

static void ShellOpen(HWND owner, const char *path)
{
    ShellExecuteA(owner, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL);
}

void (*openWithShell)(HWND owner, const char *path) = ShellOpen;

static void OpenWithShell(const char *path)
{
    openWithShell(mainWindow, path);
}

LRESULT RunCommand(int id)
{
    switch (id) {
    case IDM_SAVE_CHANGES:      ToggleSaveChanges(); break;
    case IDM_CLEAR:             ClearSelected(); break;
    case IDM_CANCEL:            CancelSelection(); break;
    case IDM_ASSIGN_FILE:       AssignToSelected(AssignFile); break;
    case IDM_ASSIGN_DIRECTORY:  AssignToSelected(AssignDirectory); break;
    case IDM_SHOW_HOTSPOTS:
    case IDC_HOT_SPOTS:         ToggleHotSpots(); break;
    case IDM_SETTINGS_INFO:     ShowSettingsInfo(); break;
    case IDM_LOAD_SKIN:
    case IDC_LOAD_SKIN:         LoadSkin(); break;
    case IDM_SHOW_PIM_POPUP:    ShowPimPopup(); break;
    case IDM_REPAINT_CHANGED:   RepaintSelection(true); break;
    case IDM_REPAINT_SELECTED:  RepaintSelection(false); break;
    case IDM_UPDATE_SKIN:
    case IDC_UPDATE_SKIN:       UpdateSkin(); break;
    case IDC_OPTIONS_MENU:      OpenOptionsMenuButton(); break;
    case IDC_OPEN_BITMAP:       OpenWithShell(skinBitmapPath); break;
    case IDC_OPEN_DEFINITION:   OpenWithShell(skinDefinitionPath); break;
    }
    return 0;
}
