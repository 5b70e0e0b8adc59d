// Running the checker over the document's bytes.
#include "tools/skinedit/problems.h"

#include <algorithm>

#include "tools/skincheck/definition_check.h"
#include "tools/skincheck/page_name.h"
#include "tools/skinedit/held_bytes.h"

namespace {

// An empty start matches nothing, so a mend without a message is never tied to a problem.
bool StartsWith(const std::string &text, const std::string &start)
{
    return !start.empty() && text.compare(0, start.size(), start) == 0;
}

// A mend belongs to a diagnostic at the same offset whose message begins with the mend's, so the
// diagnostic may say more after it. The first such mend in the plan wins; -1 means none.
int MendFor(const Diagnostic &diagnostic, const MendPlan &plan)
{
    for (size_t i = 0; i < plan.mends.size(); ++i)
        if (plan.mends[i].place == diagnostic.offset && StartsWith(diagnostic.message, plan.mends[i].message))
            return static_cast<int>(i);
    return -1;
}

const char *SeverityWord(Severity severity)
{
    switch (severity) {
    case SeverityError: return "error";
    case SeverityWarning: return "warning";
    default: return "note";
    }
}

} // namespace

ProblemList FindProblems(const std::string &path, const std::string &bytes, const std::vector<std::string> &pageFiles,
                         const std::string &pageName)
{
    ProblemList list;
    Report report = TextReport(path, bytes);
    {
        // The block ends held's life before the mends are planned. ReadDefinitionAt gets only the
        // path, not the bytes, so it has to run while held exists. A failed read adds no
        // diagnostic of its own.
        HeldBytes held(path, bytes);
        CheckDefinition(bytes, SkinContext{path, pageFiles}, report);
        DefinitionReading reading;
        if (!pageName.empty() && ReadDefinitionAt(path, reading))
            CheckPageNameInDefinition(reading, pageName, report);
    }
    list.plan = PlanMends(path, bytes);
    std::vector<Diagnostic> sorted = report.diagnostics;
    // Stable, so diagnostics at one offset stay in the order the checks reported them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Diagnostic &a, const Diagnostic &b) { return a.offset < b.offset; });
    for (const Diagnostic &d : sorted) {
        // MendFor returns an index into list.plan, so the plan has to be set before this loop.
        // PlaceOf then fills in the line and column.
        Problem problem = {d.offset, 0, 0, d.severity, d.message, MendFor(d, list.plan)};
        PlaceOf(report, d.offset, &problem.line, &problem.column);
        list.problems.push_back(problem);
    }
    return list;
}

std::string ProblemText(const Problem &problem)
{
    return std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": "
        + SeverityWord(problem.severity) + ": " + problem.message;
}

bool HasSeriousProblem(const ProblemList &list)
{
    for (const Problem &problem : list.problems)
        if (problem.severity != SeverityNote)
            return true;
    return false;
}
