// The commands that change one item: assign a file or folder with its label,
// clear it, or move it to another item hot spot, each saved as the emulator
// saves it when the page is left.
#pragma once

#include "tools/pagetool/command_line.h"
#include "tools/pagetool/tool_report.h"

void RunAssign(const ToolCommand &command, ToolReport &report);
void RunClear(const ToolCommand &command, ToolReport &report);
void RunMove(const ToolCommand &command, ToolReport &report);
