// The layout editor's drag case of the editor's benchmarks: a drag step that
// snaps and shows guides over a page of 40 hot spots.
#pragma once

#include <string>

#include "bench/bench_table.h"

// Opens a page of 40 hot spots in the running editor (its definition made in
// folder, beside a copy of the bitmap skinBitmap) and prints a row for each
// zoom; the editor keeps that page open afterwards.
void MeasureSnappedDrags(const BenchPlan &plan, const std::string &folder, const std::string &skinBitmap);
