// The editor's commands, from its menu, its keys and the panel's buttons, as
// one table of ids, each a call.
#pragma once

#include <windows.h>

#include "tools/skinedit/editor_ids.h"

void RunEditorCommand(int id);

// The menu's checks and greyed items as the state stands, when it opens.
void UpdateEditorMenu(HMENU menu);

// The text of the keys dialog (F1): headings, and keys with a tab before
// what they do.
const char *EditorKeysText();
