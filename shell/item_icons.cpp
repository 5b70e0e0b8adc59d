// Choice of the icon an assigned item shows.
#include "shell/item_icons.h"

IconObject folderIconLarge;
IconObject folderIconSmall;
IconObject fileIconLarge;
IconObject fileIconSmall;

static bool ShowsLargeIcon(int16_t icon)
{
    return icon == IconLarge || icon == IconLargeLabelBelow;
}

static void AssignIcon(HotSpot &spot)
{
    if (!IsItemSlot(spot) || spot.kind == KindNone || spot.icon == IconNone)
        return;
    bool large = ShowsLargeIcon(spot.icon);
    if (spot.kind == KindDirectory)
        spot.iconHandle = large ? folderIconLarge : folderIconSmall;
    else
        spot.iconHandle = large ? fileIconLarge : fileIconSmall;
}

void AssignHotSpotIcons(int16_t index)
{
    if (index >= 0) {
        // Only the page's own slots are ever read; a stray index changes nothing.
        if (index < hotSpotCount)
            AssignIcon(menuPage->slots[index]);
        return;
    }
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i)
        AssignIcon(menuPage->slots[i]);
}
