// The host tests' stand-ins for the skin's drawing objects: they record what
// the page code asked for, and a skin bitmap "loads" when its file exists and
// begins with "BM".
#pragma once

#include <string>
#include <vector>

#include "pages/page_model.h"

struct SkinObjectLog {
    int fontsCreated;
    int fontsDeleted;
    int brushesCreated;
    int brushesDeleted;
    Colour lastBrushColour;
    std::vector<FontCode> fontCodes;       // codes of the fonts created, in order
    std::vector<std::string> bitmapLoads;  // skinBitmapPath at each LoadSkinBitmap
    int infoSheetShows;
    int liveObjects;                       // fonts and brushes not yet deleted
};

extern SkinObjectLog skinObjectLog;

void ResetSkinObjectLog();
