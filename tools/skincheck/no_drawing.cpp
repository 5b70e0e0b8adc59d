// The skin's drawing objects for the checker, which draws nothing: the reader
// asks for fonts and a brush as it goes, and gets none.
#include "pages/skin_objects.h"

FontObject CreateSkinFont(FontCode)
{
    return nullptr;
}

BrushObject CreateSkinBrush(Colour)
{
    return nullptr;
}

void DeleteSkinFont(FontObject) {}

void DeleteSkinBrush(BrushObject) {}

bool LoadSkinBitmap()
{
    return false;
}

void ShowInfoSheetWithoutSelection() {}
