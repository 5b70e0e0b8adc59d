// The page model's invariants, read straight from the records.
#include "tests/shared/page_invariants.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pages/page_model.h"

namespace {

constexpr Colour kLargestColour = 0xFFFFFF;
// Font codes come from three hexadecimal digits or from the short form.
constexpr FontCode kLargestFontCode = 0xFFF;
// The page digits of pagePath read the way atoi reads two characters.
constexpr int kLowestPage = -9;
constexpr int kHighestPage = 99;

std::string Broken(const char *what, int index)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s (%d)", what, index);
    return text;
}

bool Terminated(const char *text, size_t size)
{
    return std::memchr(text, 0, size) != nullptr;
}

// The entry that text starts, or -1 when it does not start one exactly.
template <size_t Count, size_t Size>
int EntryOf(const char *text, const char (&entries)[Count][Size])
{
    for (size_t k = 0; k < Count; ++k)
        if (text == entries[k])
            return static_cast<int>(k);
    return -1;
}

std::string BrokenTexts()
{
    for (int k = 0; k < kSlotCount; ++k) {
        if (!Terminated(textBlock->paths[k], kPathSize))
            return Broken("path entry without an end", k);
        if (!Terminated(textBlock->labels[k], kLabelSize))
            return Broken("label entry without an end", k);
    }
    const char *paths[] = {programDirectory, pagePath, skinDefinitionPath, skinBitmapPath};
    for (int i = 0; i < 4; ++i)
        if (!Terminated(paths[i], kPathSize))
            return Broken("path buffer without an end", i);
    if (!Terminated(pageName, kNameSize) || !Terminated(ownerName, kNameSize))
        return "name buffer without an end";
    if (!Terminated(skinDirectory, kPathSize))
        return "skin folder without an end";
    return "";
}

// Every used slot refers only to whole entries of its own, never shared with
// another slot: a text written through one slot can then never reach another
// slot's text or run past its entry.
std::string BrokenEntries()
{
    int pathOwner[kSlotCount], labelOwner[kSlotCount];
    for (int k = 0; k < kSlotCount; ++k)
        pathOwner[k] = labelOwner[k] = -1;
    const int fixedSlots[] = {41, 42};
    for (int i = 0; i < hotSpotCount + 2; ++i) {
        int slot = i < hotSpotCount ? i : fixedSlots[i - hotSpotCount];
        const HotSpot &spot = menuPage->slots[slot];
        if (spot.path) {
            int k = EntryOf(spot.path, textBlock->paths);
            if (k < 0)
                return Broken("slot path outside the path entries", slot);
            if (pathOwner[k] >= 0)
                return Broken("path entry shared by two slots", k);
            pathOwner[k] = slot;
        }
        if (spot.label) {
            int k = EntryOf(spot.label, textBlock->labels);
            if (k < 0)
                return Broken("slot label outside the label entries", slot);
            if (labelOwner[k] >= 0)
                return Broken("label entry shared by two slots", k);
            labelOwner[k] = slot;
        }
    }
    return "";
}

// The pool a slot's entry must come from: general entries for the types that
// take them, shared entries for shared items, none for every other type.
bool InPool(int16_t type, int entry)
{
    if (type == TypeSharedItem)
        return entry >= kFirstSharedEntry && entry < kFirstSharedEntry + kSharedEntries;
    bool takesGeneral = type == TypeItem || type == TypeCommand || type == TypePageLink || type >= TypeExtended;
    return takesGeneral && entry >= 0 && entry < kGeneralEntries;
}

bool InRange(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

// What the definition's field widths allow: two characters for the type, one
// digit each for animate and icon, three characters for every coordinate.
bool FieldsInRange(const HotSpot &spot)
{
    const int32_t coordinates[] = {spot.left, spot.top, spot.right, spot.bottom, spot.xLoc, spot.yLoc};
    for (int32_t value : coordinates)
        if (!InRange(value, -99, 999))
            return false;
    return InRange(spot.type, -9, 99) && InRange(spot.animate, 0, 9) && InRange(spot.icon, 0, 9);
}

// A kind other than none only on an item slot that owns its texts. A shared
// slot's kind comes from the reader (file or none) or from an assignment; an
// item's kind is whatever its page file stored.
std::string BrokenSlots()
{
    for (int slot = 0; slot < hotSpotCount; ++slot) {
        const HotSpot &spot = menuPage->slots[slot];
        if (spot.path && !InPool(spot.type, EntryOf(spot.path, textBlock->paths)))
            return Broken("slot path from the wrong pool", slot);
        if (spot.label && !InPool(spot.type, EntryOf(spot.label, textBlock->labels)))
            return Broken("slot label from the wrong pool", slot);
        if (spot.kind != KindNone && !IsItemSlot(spot))
            return Broken("kind on a slot that is no item", slot);
        if (spot.type == TypeSharedItem && !InRange(spot.kind, KindNone, KindDirectory))
            return Broken("shared item kind out of range", slot);
        if (!FieldsInRange(spot))
            return Broken("hot spot field out of range", slot);
    }
    return "";
}

std::string BrokenSettings()
{
    if (textColor > kLargestColour)
        return "text colour out of range";
    if (popupBackgroundColor > kLargestColour)
        return "popup colour out of range";
    if (firstFontCode > kLargestFontCode || secondFontCode > kLargestFontCode)
        return "font code out of range";
    if (!InRange(currentPage, kLowestPage, kHighestPage))
        return Broken("page number out of range", currentPage);
    return "";
}

}  // namespace

std::string BrokenPageInvariant()
{
    if (!menuPage || !textBlock || !pageOverlays || !pathBlock)
        return "records not allocated";
    if (hotSpotCount < 0 || hotSpotCount > kMaxHotSpots)
        return Broken("hot spot count out of range", hotSpotCount);
    std::string broken = BrokenTexts();
    if (broken.empty())
        broken = BrokenEntries();
    if (broken.empty())
        broken = BrokenSlots();
    if (broken.empty())
        broken = BrokenSettings();
    return broken;
}
