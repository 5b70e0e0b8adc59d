// The skin's drawing objects on Windows: the font factory of the two skin
// fonts, the bottom bar brush and the skin bitmap in the off-screen surface.
#include "pages/skin_objects.h"

#include <windows.h>

#include "pages/font_code.h"
#include "pages/text_buffer.h"
#include "render/skin_bitmap.h"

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

// LoadImageA looks for a relative file name along the search path, the
// program's own folder first, while the skin file search and the definition
// take it in the working folder; the full name makes the bitmap, whoever
// reads it, the very file that the search found. A name whose full form does
// not fit is refused.
static bool FullBitmapName(char *fullName, DWORD size)
{
    DWORD length = GetFullPathNameA(skinBitmapPath, size, fullName, nullptr);
    return length > 0 && length < size;
}

bool LoadSkinBitmap()
{
    char fullName[MAX_PATH];
    if (!FullBitmapName(fullName, sizeof fullName))
        return false;
    HBITMAP loaded = ReadSkinBitmapFile(fullName);
    if (!loaded)
        return false;
    SelectObject(static_cast<HDC>(skinDC), loaded);
    if (skinBitmap)
        DeleteObject(static_cast<HBITMAP>(skinBitmap));
    skinBitmap = loaded;
    return true;
}
