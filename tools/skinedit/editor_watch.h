// The editor's watch over the files it shows, the open definition and its
// skin bitmap, kept by the emulator's own live reload (shell/skin_watch.h):
// the same folder handles, the same wait for the writes to settle. A settled
// change is taken in: the bitmap is read again at once, the definition read
// again when no edit is pending, and otherwise after asking. And the check
// before a save that the file still holds what the editor read, so that the
// editor never saves over a change it did not read.
#pragma once

#include <windows.h>

// A document was opened: its definition and bitmap are watched from now on.
void WatchEditorFiles();

// The document's bytes changed: when they name another bitmap, the watch
// follows it.
void WatchFollowsDocument();

// Takes in a change of the files that has settled by now, unless a drag or a
// modal loop holds it back.
void TakeSettledFileChange(DWORD now);

// Before a save: true when the file holds what the editor read or last saved,
// or the user, asked, lets the save replace what another program wrote.
bool MaySaveOverFile();
