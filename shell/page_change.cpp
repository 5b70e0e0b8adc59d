// The page change and the saves that come before it.
#include "shell/page_change.h"

#include <cstdio>
#include <cstring>

#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "render/popup_brush.h"
#include "shell/frame_repaint.h"
#include "shell/item_icons.h"
#include "shell/modality.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"

static void ShowMessageBox(const char *text)
{
    BeginModal();
    MessageBoxA(mainWindow, text, kMainWindowTitle, MB_OK | MB_ICONWARNING);
    EndModal();
}

void (*tellUser)(const char *text) = ShowMessageBox;
void (*const defaultTellUser)(const char *text) = ShowMessageBox;

// A save that fails silently would be a failure reported as success: the
// user learns which file, the system's reason, and what to do.
static void TellSaveFailure(const char *what, const char *remedy)
{
    char reason[256];
    DescribeFileError(lastSaveFailure.error, reason, sizeof reason);
    char text[1024];
    snprintf(text, sizeof text, "%s\n\nFile: %s\nReason: %s\n\n%s", what, lastSaveFailure.file, reason, remedy);
    tellUser(text);
}

static const char kFreeIt[] = "Free the disk or the file (another program may hold it open)";
static const char kOrLeave[] = "To leave the page without saving, turn off \"Save Changes\" in the options menu.";

static void TellUnsaved(SaveOutcome outcome, const char *notDone, const char *retry)
{
    char what[256], remedy[512];
    snprintf(what, sizeof what, "The %s could not be saved, so %s.",
             outcome == PageNotSaved ? "page" : "shared items of this folder", notDone);
    snprintf(remedy, sizeof remedy, "%s, then %s. %s", kFreeIt, retry, kOrLeave);
    TellSaveFailure(what, remedy);
}

SaveOutcome SavePendingChanges()
{
    if (pageDirty && saveChanges && !WritePageFile())
        return PageNotSaved;
    if (listDirty && saveChanges && !WriteSharedList())
        return ListNotSaved;
    return SavedAll;
}

// True when the page may be left: what is marked is saved, or the user was
// told why not (and the main window may be gone by then).
static bool SavedBeforeLeaving(const char *notDone, const char *retry)
{
    SaveOutcome outcome = SavePendingChanges();
    if (outcome == SavedAll)
        return true;
    TellUnsaved(outcome, notDone, retry);
    return false;
}

static void ForgetShownHotSpot()
{
    if (!mainWindow) {
        infoIndex = kInfoNoHotSpot;
        return;
    }
    HDC dc = GetFrameDC();
    ForgetInfoHotSpot(dc, kInfoSheetX);
    ReleaseFrameDC(dc);
}

// The hot spot shown last is kept through a reload of the same page while
// the new table still has it; past its end it would show what an earlier
// table left in the slot.
static void ForgetShownHotSpotOutsideTable()
{
    if (infoIndex >= hotSpotCount || infoIndex >= kMaxHotSpots)
        ForgetShownHotSpot();
}


void ReloadPage()
{
    currentPage = PageNumberFromPath(pagePath, kPathSize);
    char shownBitmap[kPathSize];
    CopyText(shownBitmap, kPathSize, skinBitmapPath);
    LoadPage();
    // LoadPage reads the bitmap only when its name changed.
    WatchSkinFiles(strcmp(shownBitmap, skinBitmapPath) != 0);
    AssignHotSpotIcons(-1);
    ForgetShownHotSpotOutsideTable();
    // A tool that draws the page on the skin surface alone has no window.
    RepaintFrameAndPopup();
    ResetPopupBrush();
}

void ReadSkinFilesAgain()
{
    // Names no real bitmap or definition, so that the reload reads both anew.
    CopyText(skinBitmapPath, kPathSize, "\\zxs.bmp");
    CopyText(skinDefinitionPath, kPathSize, "\\zxs.txt");
    ReloadPage();
}

// A change held back by the change marks is applied once the page changed:
// the page was read anew, but under an unchanged name not its bitmap.
static void ApplySkinChangeAfterPageChange()
{
    if (SkinChangeSeen() && MainWindowAlive())
        ReadSkinFilesAgain();
}

static const char kPageStays[] = "the page stays shown with its changes";
static const char kChangeAgain[] = "change the page again";

static void FollowPath(const char *path, const char *retry)
{
    if (!SavedBeforeLeaving(kPageStays, retry))
        return;
    CopyText(pagePath, kPathSize, path);
    ReadSharedList();
    ForgetShownHotSpot();
    ReloadPage();
    ApplySkinChangeAfterPageChange();
}

void FollowPageFile(const char *path)
{
    FollowPath(path, kChangeAgain);
}

void FollowHandedPage(const char *path)
{
    FollowPath(path, "open the other page file again");
}

// The two page digits of pagePath become the link's; a page path too short
// to hold them stays as it is.
void FollowPageNumber(const char *digits)
{
    if (!SavedBeforeLeaving(kPageStays, kChangeAgain))
        return;
    size_t length = BoundedLength(pagePath, kPathSize);
    if (length >= 6 && digits && BoundedLength(digits, kPathSize) >= 2) {
        pagePath[length - 6] = digits[0];
        pagePath[length - 5] = digits[1];
    }
    ForgetShownHotSpot();
    ReloadPage();
    ApplySkinChangeAfterPageChange();
}

// The folder part of a path, up to and with its last backslash.
static void KeepFolder(char *path)
{
    size_t length = BoundedLength(path, kPathSize);
    while (length > 0 && path[length - 1] != '\\')
        --length;
    path[length < kPathSize ? length : kPathSize - 1] = 0;
}

void LoadChosenSkin(char *chosenPath)
{
    if (!SavedBeforeLeaving("the new skin was not loaded and the page stays shown with its changes",
                            "load the skin again"))
        return;
    CopyText(skinDirectory, kPathSize, chosenPath);
    KeepFolder(skinDirectory);
    if (!StoreSkinInPages(chosenPath)) {
        char remedy[256];
        snprintf(remedy, sizeof remedy, "%s, then load the skin again.", kFreeIt);
        TellSaveFailure("The new skin could not be stored in this page file; the page files after it keep the "
                        "skin they had.",
                        remedy);
        if (!MainWindowAlive())
            return;
    }
    ReloadPage();
    ApplySkinChangeAfterPageChange();
}

// What a reload now would cost: an unsaved assignment, or a press whose
// button is still down. A selection that a closed menu left behind holds
// nothing: the reload lets it go.
static bool NothingWouldBeLost()
{
    return MainWindowAlive() && !ModalInProgress() && !pageDirty && !listDirty && !(pressedIndex >= 0 && stylusDown);
}

void ApplySettledSkinChange(DWORD now)
{
    if (!SkinChangeSettled(now) || !NothingWouldBeLost())
        return;
    pressedIndex = -1;
    pressedShown = 0;
    ReadSkinFilesAgain();
}
