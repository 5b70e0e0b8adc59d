// Checks of the stored page files and shared list files: their sizes, texts
// that fill their fields without an ending zero, record kinds, and the page's
// records against the item hot spots of the skin it names.
#pragma once

#include <string>

#include "tools/skincheck/report.h"

// True for a page file name whose page digits are "00": the shared list.
bool IsSharedListName(const std::string &path);

// True for a name ending in ".pmd", in any case.
bool IsPageFileName(const std::string &path);

void CheckPageFile(const std::string &path, const std::string &bytes, Report &report);
void CheckSharedList(const std::string &bytes, Report &report);
