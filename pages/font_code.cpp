// Decoding of skin font codes.
#include "pages/font_code.h"

SkinFontSpec FontSpecFromCode(FontCode code)
{
    SkinFontSpec spec;
    spec.height = -(8 + (static_cast<int16_t>(code) >> 8));
    spec.weight = (((code >> 5) & 7) + 2) * 100;
    spec.italic = (code >> 4) & 1;
    return spec;
}

ShadowMode ShadowModeOf(FontCode code)
{
    switch (code & 0xF) {
    case 1: return ShadowBlack;
    case 2: return ShadowWhite;
    default: return ShadowNone;
    }
}
