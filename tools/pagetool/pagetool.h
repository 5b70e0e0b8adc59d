// The page tool's command line run: the program's main and the tests both
// come in here.
#pragma once

#include <string>
#include <vector>

#include "tools/pagetool/tool_report.h"

// Runs the command the arguments (without the program's name) give, filling
// the report's output and diagnostics; returns the exit code: 0 done, 1 done
// with warnings, 2 errors (nothing written) or a wrong command line, 3 a file
// cannot be read. The page model's records must be allocated.
int RunPageTool(const std::vector<std::string> &args, ToolReport &report);
