// The benchmarks' shared measuring and reporting: a case and its floor timed
// in alternating batches in one process, summarised as median and quartiles,
// and printed as rows of the one table that `make bench` shows.
#pragma once

#include <cstdint>

struct Spread {
    double median;                      // microseconds per repetition
    double lowQuartile;
    double highQuartile;
};

struct Pair {
    Spread subject;
    Spread floor;
    Spread ratio;                       // of each subject batch to the floor batch beside it
};

typedef double (*ClockSeconds)();       // a monotonic clock, in seconds
typedef void (*BenchStep)(void *context);

struct BenchPlan {
    ClockSeconds clock;
    int batches;                        // alternating subject and floor batches
    double batchSeconds;                // each batch runs at least this long
    bool once;                          // a smoke run: one repetition of each, no timing goal
};

// The plan for a full run, or for a smoke run when once is set.
BenchPlan MakePlan(ClockSeconds clock, bool once);

// Times subject and floor in batches of rounds, each round running both, one
// right after the other, so that both see the same machine state; which goes
// first alternates from round to round, so that neither always runs on what
// the other left behind. A batch lasts long enough to outlast the clock's
// resolution. The ratio is taken batch by batch, so that the load of the
// shared machine, which drifts over seconds, divides out.
Pair MeasurePair(const BenchPlan &plan, BenchStep subject, BenchStep floor, void *context);

// A case of the table: its pair, and the physical limit of the same work
// (one copy of the same area to the screen, flushed, or one copy of the same
// bytes in memory) timed in the same rounds, with the subject's ratio to it.
struct Measured {
    Pair pair;
    bool hasLimit;
    Spread limit;
    Spread limitRatio;                  // of each subject batch to the limit batch beside it
};

// As MeasurePair, with limit (may be null) as a third step of every round.
Measured MeasureCase(const BenchPlan &plan, BenchStep subject, BenchStep floor, BenchStep limit, void *context);

// Times one step alone, for the rows that are shown for information.
Spread MeasureOne(const BenchPlan &plan, BenchStep step, void *context);

void PrintTableHeader();
// One case: its time, its floor, their ratio and whether it keeps the budget.
void PrintCaseRow(const char *name, const Pair &pair, double budget);
// A case with its limit and the ratio to it after the verdict.
void PrintCaseRow(const char *name, const Measured &measured, double budget);
void PrintInfoRow(const char *name, const Spread &spread);
// A line under the table, for checks that are not times.
void PrintNote(const char *name, const char *value);

// True when the argument list holds flag.
bool HasFlag(int argc, char **argv, const char *flag);
