// The commands that change a page's head: its skin, stored the way Load Skin
// stores it, and its name.
#pragma once

#include "tools/pagetool/command_line.h"
#include "tools/pagetool/tool_report.h"

void RunSkin(const ToolCommand &command, ToolReport &report);
void RunName(const ToolCommand &command, ToolReport &report);
