// The problems list under the views: the checker's problems with the bytes as
// they stand, each at its line and column. Choosing one selects the line it
// is in; a slip that shifts the reading can be mended as the checker proposes,
// alone or with all the others, each time as one edit.
#pragma once

#include <windows.h>

// The list shows editor.problems.
void ShowProblems();

// The list's selection changed.
void OnProblemChosen();

// Makes the checker's mend of the chosen problem, or every mend.
void MendChosenProblem();
void MendAllProblems();

// The line a problem's place lies in, selected in the views and the panel.
void GoToProblem(int index);
