// The editor's window of the shape finder (tools/skinedit/shape_finder.h): the
// shapes drawn on the skin bitmap's base screen that no hot spot covers yet,
// listed there and marked dashed on the screen view, for the designer to take
// as hot spots of the type they choose. A modeless window beside the views,
// so that the screen stays in sight while proposals are chosen; the marks
// go with it when it closes.
#pragma once

#include <windows.h>

#include <vector>

#include "tools/skinedit/shape_finder.h"

// The finder's window while it is open, or null.
extern HWND finderWindow;

// Runs the finder on the picture the editor shows, with the document's hot
// spots as covered, and lists what it proposes: opens the window, or brings
// it up to date when it is open already.
void ShowFinder();

// Closes the window; its proposals and their marks go with it.
void CloseFinder();

// The proposals the window lists, in its order; none while it is closed.
const std::vector<ShapeRect> &ListedProposals();

// Whether the listed proposal is one of those chosen in the list.
bool ProposalChosen(size_t index);

// Takes the chosen proposals (or all of them) as hot spots of the type the
// window names, last in the table, as one step of the history. Those taken
// leave the list. False when none was taken (nothing chosen, or more than
// the table has room for: the window says so).
bool TakeProposals(bool all);

// The window's keyboard handling, for the editor's message loop.
bool FinderDialogMessage(MSG &message);
