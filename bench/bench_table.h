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

// Times subject and floor in alternating batches so that both see the same
// machine state; each batch repeats its step enough times to outlast the
// clock's resolution.
Pair MeasurePair(const BenchPlan &plan, BenchStep subject, BenchStep floor, void *context);

// Times one step alone, for the rows that are shown for information.
Spread MeasureOne(const BenchPlan &plan, BenchStep step, void *context);

void PrintTableHeader();
// One case: its time, its floor, their ratio and whether it keeps the budget.
void PrintCaseRow(const char *name, const Pair &pair, double budget);
void PrintInfoRow(const char *name, const Spread &spread);
// A line under the table, for checks that are not times.
void PrintNote(const char *name, const char *value);

// True when the argument list holds flag.
bool HasFlag(int argc, char **argv, const char *flag);
