// The page tool's saves: each goes through the emulator's own writers, which
// put a complete new file in place of the old one or leave the old one whole,
// and each says what it wrote or which file could not be saved and why.
#pragma once

#include "tools/pagetool/tool_report.h"

// Reports the outcome of a save of target (a stored path): the file written,
// or the file that lastSaveFailure names with the system's reason.
bool ReportSave(bool saved, const char *target, ToolReport &report);

// The page file at pagePath from the page model.
bool SavePage(ToolReport &report);

// The shared list of pagePath's folder from the shared entries.
bool SaveSharedList(ToolReport &report);

// Makes an empty file at path (a stored path), as the emulator makes a
// missing shared list, through a temporary file and a replace like any save.
bool SaveEmptyFile(const char *path, ToolReport &report);
