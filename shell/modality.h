// The main window's nested message loops: its popup menus, the two dialogs,
// the file chooser and the message boxes. While one runs, the main window
// takes no input and runs no command, whoever sends them; and a handler that
// resumes after one asks whether the main window is still there (a close
// from another program may have come meanwhile) before it touches a record.
#pragma once

#include <windows.h>

// Around every nested loop of the main window; they may nest. Beginning one
// ends a hold in progress: its timer is stopped, so that no items menu opens
// once the loop is over.
void BeginModal();
void EndModal();

// A nested loop of the main window is running.
bool ModalInProgress();

// Work that arrives during a nested loop and must not run inside one waits
// for its end: message is posted to the main window once the last nested
// loop has ended. One message is remembered; a later call replaces it.
void PostWhenNestedLoopsEnd(UINT message);

// The main window exists: it was not destroyed while a nested loop ran.
bool MainWindowAlive();

// Opens the popup menu at the screen point, owned by the main window, and
// returns once it closed. False when the main window is gone by then.
bool TrackMenuModally(HMENU menu, UINT flags, POINT screenPoint);
