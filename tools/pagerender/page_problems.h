// The skin checker's findings on the page the emulator shows: its skin
// definition and its page file checked as skincheck checks them, each
// finding numbered and tied to the hot spot it belongs to, beside the page's
// hot spots as the emulator read them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tools/skincheck/report.h"

struct PageProblem {
    int number;                         // from 1, in the order they are printed
    Severity severity;
    int slot;                           // the hot spot, or kNoSlot
    std::string text;                   // FILE:LINE:COLUMN: severity: message, the file by its name alone
};

// What the checks of one page or of several found, as counted for the line
// that closes a run.
struct ProblemTally {
    int pages;
    size_t files;
    int errors;
    int warnings;
    int unreadable;                     // files that could not be read
};

struct PageProblems {
    std::vector<PageProblem> problems;
    std::vector<RECT> hotSpots;         // slot by slot, as the shown page has them
    size_t filesChecked;
    std::string printed;                // skincheck's messages for the files, named by their full paths
    int code;                           // skincheck's exit code for them
    ProblemTally tally;                 // of this page alone
};

// Checks the definition and the page file of the shown page. The checker
// reads through the page model, so the page is loaded again afterwards and
// shows as it did before.
PageProblems CheckShownPage();

// The tally of both, page for page.
ProblemTally AddTallies(const ProblemTally &a, const ProblemTally &b);

// The line that closes a run over every page it checked, as skincheck's
// clean line for a clean run ("pagerender: 2 files checked, no problems"),
// and otherwise with what was found ("pagerender: 2 pages, 4 files checked,
// 1 error and 4 warnings").
std::string ClosingLine(const ProblemTally &tally);

// The worst severity among the problems of the hot spot, and their numbers
// joined by commas ("2,5"); false when the hot spot has none.
bool ProblemsOfSlot(const PageProblems &found, int slot, Severity *worst, std::string *numbers);
