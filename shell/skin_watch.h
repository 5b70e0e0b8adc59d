// Live reload: watches the folders of the current skin definition and skin
// bitmap for the designer's saves, and tells when a change has settled. The
// page change applies it (shell/page_change.h) exactly as "Update Skin" does.
#pragma once

#include <windows.h>

// At most one folder for the definition and one for the bitmap.
constexpr int kMaxSkinWatches = 2;

// A change counts as settled after this much quiet, and is applied no later
// than the second figure after it was first seen even if writes go on.
constexpr DWORD kSkinQuietMs = 150;
constexpr DWORD kSkinLatestMs = 400;

// A folder handle that fired is left out of the wait this long, so that a
// handle that keeps firing costs a few wakes a second rather than a spin.
constexpr DWORD kSkinRestMs = 20;

// Called after every page load: watches the folders of skinDefinitionPath and
// skinBitmapPath (a folder already watched keeps its handle) and notes the
// two files as the emulator has now read them. bitmapRead says whether the
// load read the bitmap anew; the definition is read by every load.
void WatchSkinFiles(bool bitmapRead);

// Closes every folder handle and forgets any change seen.
void StopWatchingSkin();

// The handles the message loop waits on at `now` (resting ones left out);
// returns how many were put into handles (at most capacity).
int SkinWatchHandles(HANDLE *handles, int capacity, DWORD now);

// Services every watched folder whose handle has fired: re-arms it, drops a
// handle that failed or whose folder is gone or empty, and looks at the two
// files.
void ServiceSkinWatches(DWORD now);

// Drops the handles the system no longer takes (after a failed wait).
void DropBadSkinWatches();

// How long the loop may wait from `now` before the watch needs it again:
// when a change settles or a resting handle is due back. INFINITE when
// nothing is waiting.
DWORD SkinWatchWaitLimit(DWORD now);

// A change of the skin files is seen that the screen does not show yet.
bool SkinChangeSeen();

// A change is seen and its writes have settled by `now`: it is due.
bool SkinChangeSettled(DWORD now);

// The folders watched with a live handle, for the tests.
int WatchedSkinFolderCount();
