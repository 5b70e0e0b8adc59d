// The command handler of the main window.
#include "shell/commands.h"

#include "dialogs/assign_item.h"
#include "dialogs/file_chooser.h"
#include "dialogs/pim_popup.h"
#include "dialogs/settings_info.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "resources/resource_ids.h"
#include "shell/desktop_open.h"
#include "shell/frame_repaint.h"
#include "shell/item_icons.h"
#include "shell/modality.h"
#include "shell/page_change.h"
#include "shell/shell_state.h"

// Turns command ids into actions on the skin page, with RunCommand picking one static function for
// each id it knows. The item commands share pressedIndex: they fetch the slot through
// SelectedItem, work on it, repaint it and, where its content counts as changed, mark it before
// setting pressedIndex to -1. Dialogs and the file chooser run between BeginModal and EndModal,
// and MainWindowAlive is asked before their result is used.
static void RepaintAll()
{
    RepaintFrameArea(nullptr);
}

// The hot spot the items menu was opened for. Commands that arrive while none
// is selected (posted from outside the menus) leave every slot alone.
static HotSpot *SelectedItem()
{
    // The index has to pass both the page's own count and kMaxHotSpots; -1, the value for no
    // selection, fails the first test.
    if (pressedIndex < 0 || pressedIndex >= hotSpotCount || pressedIndex >= kMaxHotSpots)
        return nullptr;
    HotSpot &spot = menuPage->slots[pressedIndex];
    return IsItemSlot(spot) ? &spot : nullptr;
}

static void RepaintSelected(const HotSpot &spot)
{
    RECT r = {spot.left, spot.top, spot.right, spot.bottom};
    RepaintFrameArea(&r);
}

// The mark says which file the next save writes; the note says that this
// slot's record now comes from the model, not from what the file holds.
static void MarkChanged(const HotSpot &spot)
{
    if (spot.type == TypeItem)
        pageDirty = 1;
    else
        listDirty = 1;
    // Takes the slot from pressedIndex, not from spot, so callers must reset the index only after
    // this call.
    NoteAssignment(pressedIndex);
}

static void Toggle(uint8_t &flag, int id)
{
    // Any nonzero flag becomes 0 and 0 becomes 1, so the menu's check mark follows the stored
    // value.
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
    InvalidateFrameArea(nullptr);
    pressedIndex = -1;
    // Sends a pending WM_PAINT at once, so the index is cleared first and that paint finds nothing
    // selected.
    UpdateWindow(mainWindow);
}

static void ClearSelected()
{
    HotSpot *spot = SelectedItem();
    if (!spot)
        return;
    // Only the content is emptied; the type stays, since MarkChanged reads it below to choose
    // between pageDirty and listDirty.
    spot->kind = KindNone;
    ClearText(spot->path, kPathSize);
    spot->iconHandle = nullptr;
    ClearText(spot->label, kLabelSize);
    RepaintAll();
    MarkChanged(*spot);
    pressedIndex = -1;
}

static void AssignToSelected(AssignMode mode)
{
    HotSpot *spot = SelectedItem();
    if (!spot)
        return;
    BeginModal();
    INT_PTR assigned = AssignItemDialog(mainWindow, mode, pressedIndex);
    EndModal();
    if (!MainWindowAlive())
        return;
    // A zero result leaves the slot's kind and both dirty marks as they were and just drops the
    // selection.
    if (!assigned) {
        pressedIndex = -1;
        return;
    }
    spot->kind = mode == AssignFile ? KindFile : KindDirectory;
    // Receives just the index, so the new kind must already be stored in the slot.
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
    BeginModal();
    INT_PTR changed = SettingsInfoDialog(mainWindow);
    EndModal();
    if (changed && MainWindowAlive())
        RepaintAll();
}

static void LoadSkin()
{
    char chosen[kPathSize];
    CopyText(chosen, kPathSize, skinDirectory);
    // No separator is put in between, so skinDirectory must already end with one. The same buffer
    // carries the suggested name in and the confirmed skin out.
    AppendText(chosen, kPathSize, "a.bmp");
    BeginModal();
    bool confirmed = ChooseFile(chosen, mainWindow, FilterSkins, "Choose Skin");
    EndModal();
    if (confirmed && MainWindowAlive())
        LoadChosenSkin(chosen);
}

static void OpenOptionsMenuButton()
{
    menuPoint = {260, 260};
    // Popup menus are placed in screen coordinates; TPM_RIGHTALIGN then puts the menu's right edge
    // at this point.
    ClientToScreen(mainWindow, &menuPoint);
    TrackMenuModally(optionsMenu, TPM_RIGHTALIGN, menuPoint);
}

void (*openWithShell)(HWND owner, const char *path) = OpenOnDesktop;

static void OpenWithShell(const char *path)
{
    openWithShell(mainWindow, path);
}

LRESULT RunCommand(int id)
{
    // A command that arrives while a menu, a dialog or the chooser is open
    // (posted by another program) would change the page under it.
    if (ModalInProgress())
        return 0;
    // Menu ids start at 40007 and button ids run from 1000 to 1005, so both fit in one switch; an
    // id with no case, such as IDM_RENAME, changes nothing.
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
    case IDC_UPDATE_SKIN:       ReadSkinFilesAgain(); break;
    case IDC_OPTIONS_MENU:      OpenOptionsMenuButton(); break;
    case IDC_OPEN_BITMAP:       OpenWithShell(skinBitmapPath); break;
    case IDC_OPEN_DEFINITION:   OpenWithShell(skinDefinitionPath); break;
    }
    return 0;
}
