// The byte-level checks of a skin definition, made read by read along what the
// reader actually took: line ends, separators, fields that do not hold exactly
// their digits, marks, an early end and text past the end. When the reading
// goes out of step, the first field where it did is named, and the checker
// mends the bytes there so that the reader can be run again and followed on:
// one slip gives one error, not one for every field after it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/skincheck/definition_reads.h"
#include "tools/skincheck/report.h"

// The bytes under check: the file as it is on disk, or as mended so far;
// origin gives each byte's offset on disk (one entry more, for the end).
struct WorkText {
    std::string bytes;
    std::vector<uint32_t> origin;
};

enum RepairKind {
    RepairNone,                         // the reading stayed in step to its end
    RepairStop,                         // the walk cannot go further
    RepairEdit,                         // mend the bytes in one of the ways given
    RepairLoneLf,                       // give every LF alone its CR
    RepairLoneCr,                       // give every CR alone its LF
};

// One way to mend a slip: replace count bytes at `at` by text; the slip is
// reported at place with the message that goes with this way of seeing it.
struct Mend {
    uint32_t at;
    uint32_t count;
    std::string text;
    uint32_t place;
    std::string message;
};

// A line as (LineKind, index).
typedef std::pair<int, int> LineKey;

struct Repair {
    RepairKind kind;
    LineKey line;                       // the line that went out of step
    std::vector<Mend> mends;            // the likeliest first; a stop may carry its report
};

// What carries over from one run of the reader to the next.
struct WalkState {
    std::set<LineKey> shiftedLines;     // lines whose reading went out of step
    uint32_t checkedUpTo;               // the walk could not follow the reading past here
};

WalkState NewWalkState();

WorkText WorkTextOf(const std::string &bytes);

// A byte-order mark is taken as the first field; it is reported and removed
// before the first reading.
void CheckByteOrderMark(WorkText &work, Report &report);

// Walks the reads in file order and reports what the bytes show; returns the
// first repair that the reading needs to be followed further. A slip that
// puts the reading out of step is left to the caller to report, with the
// mend it chooses.
Repair CheckReadBytes(const DefinitionReading &reading, const WorkText &work, WalkState &state, Report &report);

void ApplyMend(const Mend &mend, WorkText &work);

// Every lone line end of the kind (RepairLoneLf or RepairLoneCr) gets its
// other half, so that the file's lines end as the reader reads them.
void MendLineEnds(RepairKind kind, WorkText &work);

LineKey KeyOf(const ReaderLine &line);
