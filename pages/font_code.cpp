// Decoding of skin font codes.
#include "pages/font_code.h"

// Unpacks font codes by bit field: 0x0240 gives height -10 from its signed high byte and weight
// 400 from bits 5-7.
SkinFontShape FontShapeOfCode(FontCode code)
{
    SkinFontShape shape;
    shape.height = -(8 + (static_cast<int16_t>(code) >> 8));
    shape.weight = (((code >> 5) & 7) + 2) * 100;
    shape.italic = (code >> 4) & 1;
    return shape;
}

// Low four bits of 0 or above 2 give no shadow.
ShadowMode ShadowModeOf(FontCode code)
{
    switch (code & 0xF) {
    case 1: return ShadowBlack;
    case 2: return ShadowWhite;
    default: return ShadowNone;
    }
}
