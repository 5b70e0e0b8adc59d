// create: a new page set for a skin, pages 01 to N in a folder, each naming
// the skin and carrying its name and an empty record for each item of the
// skin, with the folder's empty shared list beside them.
#pragma once

#include "tools/pagetool/command_line.h"
#include "tools/pagetool/tool_report.h"

void RunCreate(const ToolCommand &command, ToolReport &report);
