// The four icons that assigned items show, shared by every slot, and the rule
// that picks one for a slot.
#pragma once

#include <cstdint>

#include "pages/page_model.h"

extern IconObject folderIconLarge;      // resource 127, 32 x 32
extern IconObject folderIconSmall;      // resource 128, 16 x 16
extern IconObject fileIconLarge;        // resource 129, 32 x 32
extern IconObject fileIconSmall;        // resource 130, 16 x 16

// Gives the slot index, or every slot of the page when index is negative, the
// icon that fits its assignment. Slots that are not items with their texts,
// are empty or show no icon keep the icon they have.
void AssignHotSpotIcons(int16_t index);
