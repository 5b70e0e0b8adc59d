// The skin's drawing objects and the screen updates that page loading asks
// for, made by the windowing layer on the page model's behalf; the model holds
// the objects only as opaque handles. The host build defines these for its
// tests and tools.
#pragma once

#include "pages/page_model.h"

// A new font for a skin font code; the caller owns it.
FontObject CreateSkinFont(FontCode code);

// A new solid brush of the colour; the caller owns it.
BrushObject CreateSkinBrush(Colour colour);

// Delete a font or brush of the skin; null is ignored.
void DeleteSkinFont(FontObject font);
void DeleteSkinBrush(BrushObject brush);

// Loads the bitmap file named by skinBitmapPath at its own size into skinDC.
// The bitmap it replaces is destroyed only after the new one is selected;
// when the load fails, skinDC keeps what it had and the result is false. A
// file cut short or malformed fails like one that is missing.
bool LoadSkinBitmap();

// The designer's info sheet after a page load: no hot spot selected.
void ShowInfoSheetWithoutSelection();
