// Checking one skin definition: its bytes along the reader's reads, run after
// run as slips are mended, then the meaning of what the last run read.
#pragma once

#include <string>

#include "tools/skincheck/definition_meaning.h"
#include "tools/skincheck/report.h"

void CheckDefinition(const std::string &bytes, const SkinContext &context, Report &report);
