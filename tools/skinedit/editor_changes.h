// What follows a change of the document, in one place: the page model filled
// again from the new bytes, the views and the panel brought up to date, the
// title's mark, and the checker run once the edits have paused.
#pragma once

#include <string>
#include <vector>

#include "tools/skinedit/definition_edits.h"

// The editor's window timer that runs the checks.
constexpr unsigned kCheckTimer = 1;
constexpr unsigned kCheckDelayMs = 300;

// A made edit is shown; one not made is said in the status line with why.
// True when it was made.
bool TakeEditOutcome(const EditOutcome &outcome, const std::string &done);

// The document's bytes changed (an edit, undo, redo) or were opened: the
// page model, the views, the panel and the title follow them, and the checks
// run after a pause.
void ShowDocumentChanged();

// Selects hot spot index (-1 for none) alone and shows it in the views and
// panel.
void SelectHotSpot(int index);

// Selects several, the first the key (whose fields the panel shows); says
// how many when there are more than one.
void SelectHotSpots(const std::vector<int> &selection);

// Runs the checker now over the bytes as they stand and lists its problems.
void CheckNow();

// Saves the document; says why when it could not. True when saved.
bool SaveDocument();

// The main window's title: the file's name, with a mark for unsaved changes.
void UpdateTitle();

// The title as it should read now, in UTF-8.
std::string EditorTitleText();
