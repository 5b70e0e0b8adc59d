// The skin editor's "Find hot spots" on a tall skin bitmap, as a case of the
// editor's benchmarks.
#pragma once

#include "bench/bench_table.h"

// Prints the case's row: the finder on a 240 x 2048 picture whose base screen
// is the default skin's, against one plain read of all of its pixels; and,
// for information, the same find from the bitmap file's bytes, decoding
// included. folder is the program's folder, with the default skin in it.
void MeasureShapeFinder(const BenchPlan &plan, const char *folder);
