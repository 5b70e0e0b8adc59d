// Batch timing and the table rows of the benchmarks; platform-free, so that
// the host and the Windows benchmarks report alike.
#include "bench/bench_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Each measurement first finds a repetition count by running the step, then takes that many runs
// per batch and reduces the batches to a median and quartiles. Cases with a floor go through
// MeasureCase, which runs the steps interleaved and forms a ratio inside each batch; a step on its
// own goes through MeasureOne. The clock comes from the plan and counts in seconds, while times
// leave here in microseconds per repetition. The print functions only format those results, and
// their column widths have to agree with the header's.
constexpr int kFullBatches = 21;
constexpr double kFullBatchSeconds = 0.2;

// How many repetitions make one batch last at least batchSeconds; doubling
// from one keeps the calibration itself short.
int RepetitionsPerBatch(const BenchPlan &plan, BenchStep step, void *context)
{
    // A smoke run returns before the step or the clock is touched.
    if (plan.once)
        return 1;
    int count = 1;
    for (;;) {
        double start = plan.clock();
        for (int i = 0; i < count; ++i)
            step(context);
        // With a goal of 0.2 s and a step of 0.03 s, counts 1, 2 and 4 fall short and 8 (0.24 s)
        // is returned. The cap ends the loop even if the clock hardly advances.
        if (plan.clock() - start >= plan.batchSeconds || count >= (1 << 24))
            return count;
        count *= 2;
    }
}

double TimeBatch(const BenchPlan &plan, BenchStep step, void *context, int repetitions)
{
    double start = plan.clock();
    for (int i = 0; i < repetitions; ++i)
        step(context);
    return (plan.clock() - start) * 1e6 / repetitions;
}

// Up to three steps one after the other, each timed alone, the one that goes
// first changing every round: all run within a few milliseconds of each
// other all through the batch.
void TimeInterleaved(const BenchPlan &plan, BenchStep *steps, int count, void *context, int rounds,
                     double *sums)
{
    for (int i = 0; i < count; ++i)
        sums[i] = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < count; ++k) {
            // With three steps, round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0,
            // 1; with two, the order simply alternates.
            int i = (round + k) % count;
            double start = plan.clock();
            steps[i](context);
            sums[i] += plan.clock() - start;
        }
    }
}

double Quantile(const std::vector<double> &sorted, double q)
{
    // Needs at least one sample, since size() - 1 would wrap on an empty vector. With 21 samples
    // the quartiles and median fall exactly on indexes 5, 10 and 15; with one, all three are that
    // sample.
    double at = q * static_cast<double>(sorted.size() - 1);
    size_t below = static_cast<size_t>(at);
    size_t above = std::min(below + 1, sorted.size() - 1);
    // For four samples and q = 0.25, at is 0.75, so the result is a quarter of the first and three
    // quarters of the second.
    double weight = at - static_cast<double>(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

// Takes its own copy, so sorting does not disturb the caller's batch order.
Spread Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return Spread{Quantile(samples, 0.5), Quantile(samples, 0.25), Quantile(samples, 0.75)};
}

}  // namespace

BenchPlan MakePlan(ClockSeconds clock, bool once)
{
    return BenchPlan{clock, once ? 1 : kFullBatches, kFullBatchSeconds, once};
}

Measured MeasureCase(const BenchPlan &plan, BenchStep subject, BenchStep floor, BenchStep limit, void *context)
{
    // The slower step has the smaller count and decides: counts of 8 and 64 give 4 rounds. Limit
    // is not calibrated. The outer max keeps one round when a count of 1 is halved to 0.
    int repetitions = std::max(1, std::min(RepetitionsPerBatch(plan, subject, context),
                                           RepetitionsPerBatch(plan, floor, context)) / 2);
    BenchStep steps[3] = {subject, floor, limit};
    int count = limit ? 3 : 2;
    std::vector<double> subjectTimes, floorTimes, ratios, limitTimes, limitRatios;
    for (int batch = 0; batch < plan.batches; ++batch) {
        double sums[3];
        TimeInterleaved(plan, steps, count, context, repetitions, sums);
        subjectTimes.push_back(sums[0] * 1e6 / repetitions);
        floorTimes.push_back(sums[1] * 1e6 / repetitions);
        // Both sums cover the same number of rounds, so they divide directly. A floor sum of zero
        // gives a ratio of 0, which still enters the quartiles.
        ratios.push_back(sums[1] > 0 ? sums[0] / sums[1] : 0);
        if (limit) {
            limitTimes.push_back(sums[2] * 1e6 / repetitions);
            limitRatios.push_back(sums[2] > 0 ? sums[0] / sums[2] : 0);
        }
    }
    // Without a limit, the members not listed here are zero-initialised.
    Measured measured = {Pair{Summarise(subjectTimes), Summarise(floorTimes), Summarise(ratios)}, limit != nullptr};
    if (limit) {
        measured.limit = Summarise(limitTimes);
        measured.limitRatio = Summarise(limitRatios);
    }
    return measured;
}

Pair MeasurePair(const BenchPlan &plan, BenchStep subject, BenchStep floor, void *context)
{
    return MeasureCase(plan, subject, floor, nullptr, context).pair;
}

Spread MeasureOne(const BenchPlan &plan, BenchStep step, void *context)
{
    int repetitions = RepetitionsPerBatch(plan, step, context);
    std::vector<double> times;
    for (int batch = 0; batch < plan.batches; ++batch)
        times.push_back(TimeBatch(plan, step, context, repetitions));
    return Summarise(times);
}

void PrintTableHeader()
{
    std::printf("%-28s %11s %19s %11s %19s %7s %11s %7s %-4s %11s %9s\n", "case", "median us", "quartiles us",
                "floor us", "floor quartiles", "ratio", "ratio q1-q3", "budget", "", "limit us", "x limit");
}

namespace {

// Leaves the line open, so that the caller can add the limit columns before the newline.
void PrintCaseColumns(const char *name, const Pair &pair, double budget)
{
    char subjectRange[48], floorRange[48], ratioRange[48];
    std::snprintf(subjectRange, sizeof subjectRange, "%.2f-%.2f", pair.subject.lowQuartile,
                  pair.subject.highQuartile);
    std::snprintf(floorRange, sizeof floorRange, "%.2f-%.2f", pair.floor.lowQuartile,
                  pair.floor.highQuartile);
    std::snprintf(ratioRange, sizeof ratioRange, "%.2f-%.2f", pair.ratio.lowQuartile, pair.ratio.highQuartile);
    double ratio = pair.ratio.median;
    // The verdict uses the unrounded median of the batch ratios: 1.204 against a budget of 1.20
    // prints as 1.20 but reads OVER.
    std::printf("%-28s %11.2f %19s %11.2f %19s %7.2f %11s %7.2f %-4s", name, pair.subject.median, subjectRange,
                pair.floor.median, floorRange, ratio, ratioRange, budget, ratio <= budget ? "ok" : "OVER");
}

}  // namespace

void PrintCaseRow(const char *name, const Pair &pair, double budget)
{
    PrintCaseColumns(name, pair, budget);
    std::printf("\n");
    // Flushed so that a row shows at once even when the output is piped.
    std::fflush(stdout);
}

void PrintCaseRow(const char *name, const Measured &measured, double budget)
{
    PrintCaseColumns(name, measured.pair, budget);
    if (measured.hasLimit)
        std::printf(" %11.2f %9.2f (%.2f-%.2f)", measured.limit.median, measured.limitRatio.median,
                    measured.limitRatio.lowQuartile, measured.limitRatio.highQuartile);
    std::printf("\n");
    std::fflush(stdout);
}

void PrintInfoRow(const char *name, const Spread &spread)
{
    char range[48];
    std::snprintf(range, sizeof range, "%.2f-%.2f", spread.lowQuartile, spread.highQuartile);
    // The empty strings fill the floor, ratio and budget columns to keep the row aligned.
    std::printf("%-28s %11.2f %19s %11s %19s %7s %11s %7s (for information)\n", name, spread.median, range,
                "", "", "", "", "");
    std::fflush(stdout);
}

void PrintNote(const char *name, const char *value)
{
    std::printf("  %s: %s\n", name, value);
    std::fflush(stdout);
}

bool HasFlag(int argc, char **argv, const char *flag)
{
    // Starts after the program's name and accepts only an exact match of a whole argument.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}
