// The runs of the reader over a definition and its mended copies, and the
// choice between the ways of mending a slip.
#include "tools/skincheck/definition_check.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "tools/skincheck/definition_bytes.h"
#include "tools/skincheck/file_bytes.h"

#ifdef _WIN32
#include <process.h>
static int ProcessId() { return _getpid(); }
#else
#include <unistd.h>
static int ProcessId() { return static_cast<int>(getpid()); }
#endif

namespace {

// Enough for a definition with a slip in every field of every line.
constexpr int kMaxRuns = 600;
// How far a way of mending is followed to see what it leads to.
constexpr int kTrialRuns = 40;

// The file under check; the reader takes a file by name, so once its bytes
// are mended they go to a copy in the temporary folder.
struct Source {
    const std::string &path;
    const std::string &bytes;
    std::string copy;
};

// One way through the definition: the bytes as mended so far and what the
// last run of the reader read from them.
struct Follow {
    WorkText work;
    WalkState state;
    DefinitionReading reading;
    bool read;
};

std::string CopyName()
{
    static int copies = 0;
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::temp_directory_path(failed);
    std::string name = "skincheck-" + std::to_string(ProcessId()) + "-" + std::to_string(copies++) + ".txt";
    return failed ? name : (folder / name).string();
}

bool ReadAndWalk(Source &source, Follow &follow, Report &report, Repair *repair)
{
    std::string path = source.path;
    if (follow.work.bytes != source.bytes) {
        if (source.copy.empty())
            source.copy = CopyName();
        if (!WriteFileBytes(source.copy, follow.work.bytes)) {
            AddDiagnostic(report, 0, SeverityError,
                          "no copy could be made in the temporary folder to follow the reader");
            return false;
        }
        path = source.copy;
    }
    if (!ReadDefinitionAt(path, follow.reading)) {
        AddDiagnostic(report, 0, SeverityError, "the path is longer than the 259 characters the reader takes");
        return false;
    }
    follow.read = true;
    *repair = CheckReadBytes(follow.reading, follow.work, follow.state, report);
    return true;
}

// A slip is reported the way the chosen mend sees it, once for its line.
void ReportSlip(const Repair &repair, const Mend &mend, Follow &follow, Report &report)
{
    int slot = repair.line.first == LineHotSpot ? repair.line.second : kNoSlot;
    if (follow.state.shiftedLines.insert(repair.line).second)
        AddDiagnostic(report, follow.work.origin[mend.place], SeverityError,
                      mend.message + "; every field after it is read shifted", slot);
}

size_t ChooseMend(Source &source, const Follow &follow, const Repair &repair);

// Follows the reading to the end of the file, mending slip after slip; the
// result is how many mends it took, or more than maxRuns when it gave up.
int FollowToEnd(Source &source, Follow &follow, Report &report, int maxRuns, bool choose)
{
    for (int run = 0;; ++run) {
        Repair repair = {RepairNone, {}, {}};
        if (!ReadAndWalk(source, follow, report, &repair) || repair.kind == RepairNone)
            return run;
        if (repair.kind == RepairStop) {
            if (!repair.mends.empty())
                ReportSlip(repair, repair.mends.front(), follow, report);
            return run;
        }
        if (run == maxRuns) {
            uint32_t at = repair.mends.empty() ? 0 : repair.mends.front().at;
            AddDiagnostic(report, follow.work.origin[at], SeverityError, "too many slips: the rest is not checked");
            follow.state.checkedUpTo = at;
            return run + 1;
        }
        if (repair.kind == RepairEdit) {
            const Mend &mend = repair.mends[choose ? ChooseMend(source, follow, repair) : 0];
            ReportSlip(repair, mend, follow, report);
            ApplyMend(mend, follow.work);
        } else {
            MendLineEnds(repair.kind, follow.work);
        }
    }
}

// The mend after which the rest of the file needs the fewest mends and gives
// the fewest problems; the likeliest one when they come out even.
size_t ChooseMend(Source &source, const Follow &follow, const Repair &repair)
{
    size_t best = 0;
    size_t bestCost = SIZE_MAX;
    for (size_t k = 0; k < repair.mends.size() && repair.mends.size() > 1; ++k) {
        Follow trial = follow;
        Report scratch = BinaryReport(source.path);
        trial.state.shiftedLines.insert(repair.line);
        ApplyMend(repair.mends[k], trial.work);
        size_t cost = FollowToEnd(source, trial, scratch, kTrialRuns, false) + scratch.diagnostics.size();
        if (cost < bestCost) {
            best = k;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace

void CheckDefinition(const std::string &bytes, const SkinContext &context, Report &report)
{
    Source source = {context.definitionPath, bytes, ""};
    Follow follow = {WorkTextOf(bytes), NewWalkState(), {}, false};
    CheckByteOrderMark(follow.work, report);
    FollowToEnd(source, follow, report, kMaxRuns, true);
    if (!source.copy.empty())
        DeleteFileAt(source.copy.c_str());
    if (follow.read)
        CheckDefinitionMeaning(follow.reading, follow.work, follow.state, context, report);
}
