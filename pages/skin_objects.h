// The skin's drawing objects, made and deleted by the windowing layer on the
// page model's behalf; the model holds them only as opaque handles.
#pragma once

#include "pages/page_model.h"

// A new font for a skin font code; the caller owns it.
FontObject CreateSkinFont(FontCode code);

// Deletes a font or brush of the skin; null is ignored.
void DeleteSkinFont(FontObject font);
void DeleteSkinBrush(BrushObject brush);
