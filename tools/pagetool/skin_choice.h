// A skin named on the command line, as the page files store it: the full
// path of its bitmap, a numbered skin by its "00" bitmap as Load Skin stores
// it, and what the emulator will find of it for a page.
#pragma once

#include <cstdint>
#include <string>

#include "pages/page_model.h"
#include "tools/pagetool/tool_report.h"

struct SkinChoice {
    std::string given;
    char chosen[kPathSize];                   // the full path as given
    char stored[kPathSize];                   // what the page files store
    bool numbered;
};

// Reads the skin named on the command line; says why and returns false when
// it names no bitmap or its path cannot be stored.
bool ChooseSkin(const std::string &given, SkinChoice &skin, ToolReport &report);

// Warns of what the emulator will not find for page: the skin's definition
// and its bitmap, and a single skin that a numbered name hides. Reads the
// definition into the page model. False when the definition is there but
// cannot be read.
bool CheckSkinForPage(const SkinChoice &skin, int16_t page, const std::string &file, ToolReport &report);
