// The page change, in one place: the save of pending changes that comes
// before it, the follow of a page link by path or by number, Load Skin's
// store and reload, the fresh read of the skin's files that "Update Skin"
// and the live reload make, and what the user is told when a save fails.
#pragma once

#include <windows.h>

enum SaveOutcome {
    SavedAll,                           // nothing was marked, or all of it was written
    PageNotSaved,
    ListNotSaved,
};

// Writes the page and the shared items when they changed and "Save Changes"
// is on. A write that fails leaves its mark set and stops there;
// lastSaveFailure names the file and the system's reason.
SaveOutcome SavePendingChanges();

// A tap on a page link: the pending changes are saved, then the page file at
// path (or the page with the two digits) is shown. When the save fails the
// user is told, and the page stays as it is with its changes marked.
void FollowPageFile(const char *path);
void FollowPageNumber(const char *digits);

// A page file handed over by a second start of the program: the same page
// change as a link to it, with its own advice when the save before it fails.
void FollowHandedPage(const char *path);

// Load Skin once a bitmap was chosen: the pending changes are saved, the
// skin is stored in the page files and the page is read again with it. A
// save that fails stops it before anything changes; a page that cannot take
// the skin stops the store there. The user is told of either.
void LoadChosenSkin(char *chosenPath);

// "Update Skin": both skin files are read again, the bitmap even under the
// name it had.
void ReadSkinFilesAgain();

// Takes currentPage from pagePath's page digits, loads the page, gives its
// items their icons and repaints. The info sheet keeps the hot spot pressed
// last while its index is one of the new table's hot spots ("Update Skin",
// a live reload, Load Skin); a page change forgets it, since it belongs to
// the table of the page left.
void ReloadPage();

// Applies a settled change of the skin's files when nothing would be lost:
// no change mark, no press in progress, the main window alive. Called by the
// message loop between messages, where no nested loop is open.
void ApplySettledSkinChange(DWORD now);

// Says a failure to the user; a message box over the main window unless a
// test puts a recorder here.
extern void (*tellUser)(const char *text);
extern void (*const defaultTellUser)(const char *text);
