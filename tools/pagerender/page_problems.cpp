// Running the skin checker over the shown page and numbering what it finds.
#include "tools/pagerender/page_problems.h"

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "shell/page_change.h"
#include "tools/pagerender/linux_names.h"
#include "tools/skincheck/skincheck.h"

namespace {

// An element's index is its slot number, so no slot may be skipped here, and the count is held to
// the size of the slot table.
std::vector<RECT> ShownHotSpots()
{
    std::vector<RECT> spots;
    for (int i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        spots.push_back(RECT{spot.left, spot.top, spot.right, spot.bottom});
    }
    return spots;
}

// Cuts after the last separator of either kind; a path without one comes back whole.
std::string NameOnly(const std::string &path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The problems of the reports in the order they are printed. A picture is
// read on its own, so it names each file by its name alone.
std::vector<PageProblem> NumberProblems(const std::vector<Report> &reports)
{
    std::vector<PageProblem> problems;
    for (const Report &report : reports) {
        // Only this copy loses its folder: CheckShownPage prints the same reports later with their
        // full paths.
        Report named = report;
        named.file = NameOnly(report.file);
        // Numbers run on from one report to the next: after three problems in the first file, an
        // unreadable second file is problem 4.
        int next = static_cast<int>(problems.size()) + 1;
        if (report.unreadable) {
            problems.push_back(PageProblem{next, SeverityError, kNoSlot, named.file + ": error: the file cannot be read"});
            continue;
        }
        for (const Diagnostic &d : SortedDiagnostics(report))
            problems.push_back(PageProblem{static_cast<int>(problems.size()) + 1, d.severity, d.slot,
                                           WithLinuxNames(FormatDiagnostic(named, d, StyleCompiler))});
    }
    return problems;
}

// An unreadable file counts under unreadable alone, although NumberProblems lists it with the
// severity of an error. The tally starts at one page so that AddTallies can sum pages like the
// other counts.
ProblemTally TallyOf(const std::vector<Report> &reports)
{
    ProblemTally tally = {1, reports.size(), 0, 0, 0};
    for (const Report &report : reports) {
        if (report.unreadable) {
            ++tally.unreadable;
            continue;
        }
        for (const Diagnostic &d : SortedDiagnostics(report)) {
            // Each comparison adds 0 or 1; a diagnostic of another severity changes neither count.
            tally.errors += d.severity == SeverityError;
            tally.warnings += d.severity == SeverityWarning;
        }
    }
    return tally;
}

// Zero takes the plural, as every number but 1 does.
std::string Counted(int count, const char *one, const char *many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "1 error", "1 error and 4 warnings", "2 errors, 1 warning and 1 file unreadable".
std::string Findings(const ProblemTally &tally)
{
    std::vector<std::string> parts;
    if (tally.errors)
        parts.push_back(Counted(tally.errors, "error", "errors"));
    if (tally.warnings)
        parts.push_back(Counted(tally.warnings, "warning", "warnings"));
    if (tally.unreadable)
        parts.push_back(Counted(tally.unreadable, "file unreadable", "files unreadable"));
    std::string text;
    // The separator goes before a part: none before the first, even when it is also the last, "
    // and " before the last, a comma before one between them.
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

} // namespace

PageProblems CheckShownPage()
{
    PageProblems found = {};
    // Taken before the checker runs, because its reading goes through the same page model these
    // slots are in.
    found.hotSpots = ShownHotSpots();
    std::vector<std::string> files = {std::string(skinDefinitionPath, BoundedLength(skinDefinitionPath, kPathSize)),
                                      std::string(pagePath, BoundedLength(pagePath, kPathSize))};
    std::vector<Report> reports = CheckSkinFiles(files);
    ReloadPage();
    found.problems = NumberProblems(reports);
    found.filesChecked = reports.size();
    // The run's closing line sums up every page; a page prints its messages only.
    for (const Report &report : reports)
        found.printed += FormatReport(report, StyleCompiler);
    found.code = ExitCodeOfRun(reports);
    found.tally = TallyOf(reports);
    return found;
}

// Nothing is merged: a definition checked for two pages counts twice, with its findings, so two
// pages of 2 files each give 4 files.
ProblemTally AddTallies(const ProblemTally &a, const ProblemTally &b)
{
    return ProblemTally{a.pages + b.pages, a.files + b.files, a.errors + b.errors, a.warnings + b.warnings,
                        a.unreadable + b.unreadable};
}

std::string ClosingLine(const ProblemTally &tally)
{
    std::string findings = Findings(tally);
    // Several clean pages do not take this way out, since their line must also give the page
    // count: "pagerender: 2 pages, 4 files checked, no problems".
    if (findings.empty() && tally.pages <= 1)
        return CleanRunLine("pagerender", tally.files);
    std::string pages = tally.pages > 1 ? Counted(tally.pages, "page", "pages") + ", " : "";
    return "pagerender: " + pages + Counted(static_cast<int>(tally.files), "file", "files") + " checked, "
        + (findings.empty() ? "no problems" : findings) + "\n";
}

// Both results are reset first, so a slot without problems leaves an empty string and SeverityNote
// behind.
bool ProblemsOfSlot(const PageProblems &found, int slot, Severity *worst, std::string *numbers)
{
    numbers->clear();
    *worst = SeverityNote;
    for (const PageProblem &problem : found.problems) {
        if (problem.slot != slot)
            continue;
        *numbers += (numbers->empty() ? "" : ",") + std::to_string(problem.number);
        // Relies on the severities being declared in rising order: a warning numbered 2 and an
        // error numbered 5 give "2,5" and SeverityError.
        if (problem.severity > *worst)
            *worst = problem.severity;
    }
    return !numbers->empty();
}
