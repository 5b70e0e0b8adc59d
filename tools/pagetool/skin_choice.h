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

// What the emulator will not find of a skin for one page.
struct SkinLack {
    bool definitionMissing;             // the page shows the emulator's default skin
    std::string bitmapMissing;          // the bitmap the page wants, when it is not there
};

// Reads the skin's definition for page into the page model, as page loading
// finds it, and notes in lack what is missing. Says why and returns false
// when the definition is there but cannot be read.
bool LookAtSkinForPage(const SkinChoice &skin, int16_t page, SkinLack &lack, ToolReport &report);

// Warns of what lack says is missing on the pages that pages names
// ("page 3", "pages 4 to 19").
void WarnOfLack(const SkinChoice &skin, const SkinLack &lack, const std::string &pages, const std::string &file,
                ToolReport &report);

// Warns of a single skin that a numbered name hides: the file given is the
// only one of its name, so the pages look for files it has no siblings for.
void WarnOfHiddenSingleSkin(const SkinChoice &skin, const std::string &file, ToolReport &report);

// The three above for one page: false when the definition cannot be read.
bool CheckSkinForPage(const SkinChoice &skin, int16_t page, const std::string &file, ToolReport &report);
