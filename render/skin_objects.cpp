// The skin's drawing objects on Windows: the font factory of the two skin
// fonts, the bottom bar brush and the skin bitmap in the off-screen surface.
#include "pages/skin_objects.h"

#include <windows.h>

#include "pages/font_code.h"
#include "pages/text_buffer.h"

FontObject CreateSkinFont(FontCode code)
{
    SkinFontShape shape = FontShapeOfCode(code);
    LOGFONTA font = {};
    font.lfHeight = shape.height;
    font.lfWeight = shape.weight;
    font.lfItalic = shape.italic;
    CopyText(font.lfFaceName, sizeof font.lfFaceName, "Tahoma");
    return CreateFontIndirectA(&font);
}

BrushObject CreateSkinBrush(Colour colour)
{
    return CreateSolidBrush(colour);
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

bool LoadSkinBitmap()
{
    HBITMAP loaded = static_cast<HBITMAP>(LoadImageA(nullptr, skinBitmapPath, IMAGE_BITMAP, 0, 0,
                                                     LR_LOADFROMFILE));
    if (!loaded)
        return false;
    SelectObject(static_cast<HDC>(skinDC), loaded);
    if (skinBitmap)
        DeleteObject(static_cast<HBITMAP>(skinBitmap));
    skinBitmap = loaded;
    return true;
}
