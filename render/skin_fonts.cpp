// The font factory of the skin's two fonts, and the deletion of the skin's
// drawing objects.
#include "pages/skin_objects.h"

#include <windows.h>

#include "pages/font_code.h"
#include "pages/text_buffer.h"

FontObject CreateSkinFont(FontCode code)
{
    SkinFontSpec spec = FontSpecFromCode(code);
    LOGFONTA font = {};
    font.lfHeight = spec.height;
    font.lfWeight = spec.weight;
    font.lfItalic = spec.italic;
    CopyText(font.lfFaceName, sizeof font.lfFaceName, "Tahoma");
    return CreateFontIndirectA(&font);
}

void DeleteSkinFont(FontObject font)
{
    if (font)
        DeleteObject(static_cast<HFONT>(font));
}

void DeleteSkinBrush(BrushObject brush)
{
    if (brush)
        DeleteObject(static_cast<HBRUSH>(brush));
}
