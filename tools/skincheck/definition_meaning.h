// The checks of what a skin definition means, made on the values the reader
// gave: colours, hot spot types and styles, rectangles on the 240 x 294
// screen, the text pools, overlaps, and the images taken from the skin bitmap.
#pragma once

#include <string>
#include <vector>

#include "tools/skincheck/definition_bytes.h"
#include "tools/skincheck/definition_reads.h"
#include "tools/skincheck/report.h"

struct SkinContext {
    std::string definitionPath;
    std::vector<std::string> pageFiles; // page files named on the same command line
};

// Lines whose reading went out of step are left alone: their values are the
// slip's, not the designer's.
void CheckDefinitionMeaning(const DefinitionReading &reading, const WorkText &work, const WalkState &state,
                            const SkinContext &context, Report &report);
