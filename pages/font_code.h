// What a skin's 16-bit font code says: the drop-shadow mode, italic, the
// weight step and the size step of a Tahoma face.
#pragma once

#include <cstdint>

#include "pages/page_model.h"

enum ShadowMode {
    ShadowNone = 0,
    ShadowBlack = 1,
    ShadowWhite = 2,
};

struct SkinFontShape {
    int height;                         // negative: a character height in pixels
    int weight;                         // 200 to 900
    bool italic;
};

SkinFontShape FontShapeOfCode(FontCode code);

// Bits 0 to 3; values other than 1 and 2 draw no shadow.
ShadowMode ShadowModeOf(FontCode code);
