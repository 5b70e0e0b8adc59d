// Running the skin checker over the shown page and numbering what it finds.
#include "tools/pagerender/page_problems.h"

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "shell/page_change.h"
#include "tools/pagerender/linux_names.h"
#include "tools/skincheck/skincheck.h"

namespace {

// Copies the rectangles by value out of the page model, so the result stays valid when the model
// is loaded with something else. The index in the vector is the slot number, which is how
// FrameProblemSpots pairs a rectangle with its problems, so no slot may be skipped here.
std::vector<RECT> ShownHotSpots()
{
    std::vector<RECT> spots;
    for (int i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        spots.push_back(RECT{spot.left, spot.top, spot.right, spot.bottom});
    }
    return spots;
}

std::string NameOnly(const std::string &path)
{
    // Either separator counts: "skins\blue/menu.pmd" gives "menu.pmd", a path without one comes
    // back whole, and one that ends in a separator gives an empty name.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The problems of the reports in the order they are printed. A picture is
// read on its own, so it names each file by its name alone.
std::vector<PageProblem> NumberProblems(const std::vector<Report> &reports)
{
    std::vector<PageProblem> problems;
    for (const Report &report : reports) {
        Report named = report;
        named.file = NameOnly(report.file);
        // Numbers run on across the reports instead of restarting: after three problems from the
        // first file, the second file begins at 4.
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

} // namespace

PageProblems CheckShownPage()
{
    PageProblems found = {};
    // The hot spots and both paths are copied before the check, because the checker reads its
    // files through the same page model.
    found.hotSpots = ShownHotSpots();
    std::vector<std::string> files = {std::string(skinDefinitionPath, BoundedLength(skinDefinitionPath, kPathSize)),
                                      std::string(pagePath, BoundedLength(pagePath, kPathSize))};
    std::vector<Report> reports = CheckSkinFiles(files);
    ReloadPage();
    found.problems = NumberProblems(reports);
    found.filesChecked = reports.size();
    found.printed = FormatRun(reports, StyleCompiler, "pagerender");
    found.code = ExitCodeOfRun(reports);
    return found;
}

bool ProblemsOfSlot(const PageProblems &found, int slot, Severity *worst, std::string *numbers)
{
    // A slot with problems 1 (warning) and 4 (error) ends with "1,4" and the error severity.
    // Without a match the outputs are still set, to an empty string and SeverityNote.
    numbers->clear();
    *worst = SeverityNote;
    for (const PageProblem &problem : found.problems) {
        if (problem.slot != slot)
            continue;
        *numbers += (numbers->empty() ? "" : ",") + std::to_string(problem.number);
        // The comparison needs the Severity values to rise from note through warning to error.
        if (problem.severity > *worst)
            *worst = problem.severity;
    }
    return !numbers->empty();
}
