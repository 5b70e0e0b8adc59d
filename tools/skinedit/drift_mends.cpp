// Following the reader over a drifted definition and keeping the mends.
#include "tools/skinedit/drift_mends.h"

#include <cstdint>

#include "tools/skincheck/definition_bytes.h"
#include "tools/skincheck/definition_reads.h"
#include "tools/skinedit/held_bytes.h"

namespace {

// Enough for a file with a slip in most of its lines; past it, the first
// ones are to be mended before the rest is planned.
constexpr int kMaxRuns = 120;
// How far a way of mending is followed to see what it leads to, as the
// checker does.
constexpr int kTrialRuns = 40;

struct Follow {
    WorkText work;
    WalkState state;
};

Repair RunReader(const std::string &path, Follow &follow, Report &report)
{
    DefinitionReading reading;
    HeldBytes held(path, follow.work.bytes);
    if (!ReadDefinitionAt(path, reading))
        return Repair{RepairStop, {}, {}};
    return CheckReadBytes(reading, follow.work, follow.state, report);
}

void TakeRepair(const Repair &repair, size_t choice, Follow &follow)
{
    if (repair.kind == RepairEdit) {
        follow.state.shiftedLines.insert(repair.line);
        ApplyMend(repair.mends[choice], follow.work);
    } else {
        MendLineEnds(repair.kind, follow.work);
    }
}

// The mends a way of mending leads to and the problems it leaves.
size_t CostOf(const std::string &path, Follow follow)
{
    Report scratch = BinaryReport(path);
    for (int run = 0; run <= kTrialRuns; ++run) {
        Repair repair = RunReader(path, follow, scratch);
        if (repair.kind == RepairNone || repair.kind == RepairStop)
            return static_cast<size_t>(run) + scratch.diagnostics.size();
        TakeRepair(repair, 0, follow);
    }
    return SIZE_MAX / 2;
}

size_t ChooseMend(const std::string &path, const Follow &follow, const Repair &repair)
{
    size_t best = 0;
    size_t bestCost = SIZE_MAX;
    for (size_t k = 0; k < repair.mends.size() && repair.mends.size() > 1; ++k) {
        Follow trial = follow;
        TakeRepair(repair, k, trial);
        size_t cost = CostOf(path, trial);
        if (cost < bestCost)
            best = k, bestCost = cost;
    }
    return best;
}

// The work text's place as a place in the document's bytes.
uint32_t OnDisk(const WorkText &work, uint32_t at)
{
    return at < work.origin.size() ? work.origin[at] : work.origin.back();
}

DriftMend MendOnDisk(const WorkText &work, const Mend &mend)
{
    uint32_t at = OnDisk(work, mend.at);
    uint32_t end = mend.count > 0 ? OnDisk(work, mend.at + mend.count - 1) + 1 : at;
    return DriftMend{OnDisk(work, mend.place), mend.message, false, false, at, end - at, mend.text};
}

// Placed at the first lone line end, worded as the checker words it.
DriftMend LineEndsMend(const WorkText &work, RepairKind kind)
{
    bool lf = kind == RepairLoneLf;
    const std::string &bytes = work.bytes;
    uint32_t first = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        bool lone = lf ? bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')
                       : bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
        if (lone) {
            first = static_cast<uint32_t>(i);
            break;
        }
    }
    return DriftMend{OnDisk(work, first),
                     lf ? "the line ends with LF alone where CR LF is read"
                        : "the line ends with CR alone where CR LF is read",
                     true, lf, 0, 0, ""};
}

bool StripByteOrderMark(Follow &follow, MendPlan &plan)
{
    Report scratch = BinaryReport("");
    CheckByteOrderMark(follow.work, scratch);
    if (scratch.diagnostics.empty())
        return false;
    plan.mends.push_back(DriftMend{0, "the file begins with a byte-order mark", false, false, 0, 3, ""});
    return true;
}

} // namespace

MendPlan PlanMends(const std::string &path, const std::string &bytes)
{
    MendPlan plan = {{}, bytes, false};
    Follow follow = {WorkTextOf(bytes), NewWalkState()};
    StripByteOrderMark(follow, plan);
    Report report = BinaryReport(path);
    for (int run = 0; run < kMaxRuns; ++run) {
        Repair repair = RunReader(path, follow, report);
        if (repair.kind == RepairNone || repair.kind == RepairStop) {
            plan.complete = repair.kind == RepairNone;
            break;
        }
        if (repair.kind == RepairEdit && repair.mends.empty())
            break;
        size_t choice = repair.kind == RepairEdit ? ChooseMend(path, follow, repair) : 0;
        plan.mends.push_back(repair.kind == RepairEdit ? MendOnDisk(follow.work, repair.mends[choice])
                                                       : LineEndsMend(follow.work, repair.kind));
        TakeRepair(repair, choice, follow);
    }
    plan.mendedBytes = follow.work.bytes;
    return plan;
}

std::string WithMend(const std::string &bytes, const DriftMend &mend)
{
    WorkText work = WorkTextOf(bytes);
    if (mend.lineEnds)
        MendLineEnds(mend.loneLf ? RepairLoneLf : RepairLoneCr, work);
    else if (mend.at <= bytes.size())
        ApplyMend(Mend{mend.at, mend.count, mend.text, mend.place, mend.message}, work);
    return work.bytes;
}
