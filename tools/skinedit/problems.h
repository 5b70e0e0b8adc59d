// The problems of the document as the skin checker finds them, each with its
// line and column and, for a slip that puts the reading out of step, the mend
// the checker proposes for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/skincheck/report.h"
#include "tools/skinedit/drift_mends.h"

struct Problem {
    uint32_t offset;                    // in the document's bytes
    int line;                           // from 1, as a text editor counts CR LF, LF or CR lines
    int column;
    Severity severity;
    std::string message;
    int mend;                           // index into the plan's mends, or -1
};

struct ProblemList {
    std::vector<Problem> problems;      // in file order
    MendPlan plan;
};

// Checks bytes as the definition at path, with the page files whose links the
// check follows, and with the name of the page the editor shows (empty for
// none) drawn where the definition puts it. The page model's records must be
// allocated; the checker's reads leave its reading in them.
ProblemList FindProblems(const std::string &path, const std::string &bytes, const std::vector<std::string> &pageFiles,
                         const std::string &pageName = std::string());

// "12:5: error: message", as the checker prints a problem without its file.
std::string ProblemText(const Problem &problem);

// True when the list holds an error or a warning, not only notes.
bool HasSeriousProblem(const ProblemList &list);
