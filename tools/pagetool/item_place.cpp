// Finding an item's place from a slot number, with the reasons a number
// names none.
#include "tools/pagetool/item_place.h"

#include <vector>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "tools/pagetool/tool_paths.h"
#include "tools/skincheck/skin_files.h"

namespace {

// Each phrase carries its article because it is set into a sentence: "slot 5 is a date panel, not
// an item".
const char *TypeName(int16_t type)
{
    switch (type) {
    case TypeItem:         return "an item";
    case TypeOptions:      return "an options button";
    case TypeExit:         return "an exit button";
    case TypeCommand:      return "a command";
    case TypePageLink:     return "a page button";
    case TypePimPopup:     return "a popup button";
    case TypeMenuCommand:  return "a menu command";
    case TypeSharedItem:   return "a shared item";
    case TypeAppointments: return "an appointments panel";
    case TypeDate:         return "a date panel";
    case TypeTodo:         return "a to-do panel";
    case TypeOwner:        return "an owner panel";
    // Types with no case of their own are split at TypeExtended: those from it upwards are
    // extended, those below it have no use.
    default:               return type >= TypeExtended ? "an extended hot spot" : "a hot spot without a use";
    }
}

// "2 to 4, 7"
std::string RangesOf(const std::vector<int> &slots)
{
    // The slots must be in ascending order without duplicates, as ItemSlotsOfSkin collects them.
    // For 2, 3, 4, 7 the first run goes from index 0 to 2 and gives "2 to 4", then 7 stands alone.
    std::string text;
    for (size_t i = 0; i < slots.size();) {
        size_t j = i;
        while (j + 1 < slots.size() && slots[j + 1] == slots[j] + 1)
            ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(slots[i]);
        // A run of two is written as two numbers, "2, 3", and only a longer one with "to".
        if (j > i)
            text += (j == i + 1 ? ", " : " to ") + std::to_string(slots[j]);
        i = j + 1;
    }
    return text;
}

// Accepts one to three digits and nothing else, so a sign or a space is refused and the largest
// number is 999. "012" reads as 12. After a failure number may hold the digits read so far, so it
// must not be used.
bool ReadSlotNumber(const std::string &text, int *number)
{
    if (text.empty() || text.size() > 3)
        return false;
    *number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        *number = *number * 10 + (c - '0');
    }
    return true;
}

// Slot numbers mean something only with the skin's definition at hand, so every state but
// SkinFound stops the lookup, each with its own reason.
bool SkinKnown(const LoadedFile &loaded, ToolReport &report)
{
    std::string skin = ShownPath(loaded.skinField.c_str());
    switch (loaded.skin) {
    case SkinFound:
        return true;
    case SkinUnnamed:
        Say(report, loaded.given, ToolError,
            "the page names no skin, so it has no item hot spots: store one with pagetool skin");
        return false;
    case SkinOnOtherDrive:
        Say(report, loaded.given, ToolError,
            "the page's skin " + skin +
                " lies on a drive that cannot be looked at here, so its item hot spots are unknown");
        return false;
    default:
        Say(report, loaded.given, ToolError,
            "the definition of the page's skin (" + ShownPath(WithExtension(loaded.skinField, "txt").c_str()) +
                ") is not found, so its item hot spots are unknown");
        return false;
    }
}

// Counts the item slots that come before this one, leaving out shared items and items past the
// text entries. With an item, a shared item and an item in slots 0 to 2, slot 2 gets record 1.
int RecordOf(int16_t slot)
{
    int record = 0;
    for (int16_t i = 0; i < slot; ++i)
        record += menuPage->slots[i].type == TypeItem && IsItemSlot(menuPage->slots[i]);
    return record;
}

bool FindListEntry(const LoadedFile &loaded, int number, ItemPlace &place, ToolReport &report)
{
    // Must come before the arrays are indexed. Only the upper end needs a test, as ReadSlotNumber
    // yields no negative number.
    if (number >= kSharedEntries) {
        Say(report, loaded.given, ToolError,
            "entry " + std::to_string(number) + " is not in the list: a shared list holds entries 0 to 9");
        return false;
    }
    // An entry of the list has no hot spot and no record, hence the two -1, and no kind field,
    // hence the null. Its path and label share one index, counted from kFirstSharedEntry.
    place = ItemPlace{-1, -1, number, nullptr, textBlock->paths[kFirstSharedEntry + number],
                      textBlock->labels[kFirstSharedEntry + number]};
    return true;
}

bool FindPageSlot(const LoadedFile &loaded, int number, ItemPlace &place, ToolReport &report)
{
    std::string slot = "slot " + std::to_string(number);
    std::string items = "; its items are slots " + ItemSlotsOfSkin();
    // Checked before slots is indexed. With 12 hot spots, slot 12 is refused as past the last one,
    // 11.
    if (number >= hotSpotCount) {
        std::string last = hotSpotCount > 0 ? "past the skin's last hot spot, " + std::to_string(hotSpotCount - 1)
                                            : std::string("not there: the skin has no hot spots");
        Say(report, loaded.given, ToolError, slot + " is " + last + items);
        return false;
    }
    HotSpot &spot = menuPage->slots[number];
    if (!IsAssignableType(spot.type)) {
        Say(report, loaded.given, ToolError, slot + " is " + TypeName(spot.type) + ", not an item" + items);
        return false;
    }
    // The type alone is not enough: a skin can define more items than there are text entries to
    // hold them.
    if (!IsItemSlot(spot)) {
        Say(report, loaded.given, ToolError,
            slot + " is an item past the text entries a page has (30 for items, 10 for shared items): "
                   "it can never be assigned");
        return false;
    }
    int16_t index = static_cast<int16_t>(number);
    int entry = SharedEntryOf(spot);
    // A shared item keeps both its slot and its entry, which is what makes InSharedList true for
    // it. A plain item has entry -1 and points at its own kind.
    if (spot.type == TypeSharedItem)
        place = ItemPlace{index, -1, entry, nullptr, spot.path, spot.label};
    else
        place = ItemPlace{index, RecordOf(index), -1, &spot.kind, spot.path, spot.label};
    return true;
}

} // namespace

// The place is filled in only on success. Its pointers lead into the loaded page model, so it is
// of use only while that page or list stays loaded.
bool FindItemPlace(const LoadedFile &loaded, const std::string &slotText, ItemPlace &place, ToolReport &report)
{
    int number = 0;
    if (!ReadSlotNumber(slotText, &number)) {
        Say(report, loaded.given, ToolError, "'" + slotText + "' is not a slot: slots are hot spot numbers from 0");
        return false;
    }
    // A shared list is addressed by entry, so no skin is needed to read its numbers.
    if (loaded.isList)
        return FindListEntry(loaded, number, place, report);
    return SkinKnown(loaded, report) && FindPageSlot(loaded, number, place, report);
}

// Where a kind is stored, it decides, whatever the path holds; a shared item counts as assigned
// when its path is not empty.
bool IsAssigned(const ItemPlace &place)
{
    return place.kind ? *place.kind != KindNone : place.path[0] != 0;
}

// The place is const, but its pointers are not, so this writes straight into the page model. It
// also marks the list or the page as changed, whichever keeps the item. Saving is left to the
// caller.
void PutAssignment(const ItemPlace &place, int16_t kind, const char *path, const char *label)
{
    CopyText(place.path, kPathSize, path);
    CopyText(place.label, kLabelSize, label);
    if (place.kind)
        *place.kind = kind;
    // A place with a slot is noted by that slot, shared items of a page included. An entry of a
    // list opened by itself sets its own bit instead: entry 3 adds 1 << 3, which is 8, and entries
    // 0 to 9 fit the 16 bits.
    if (place.slot >= 0)
        NoteAssignment(place.slot);
    else
        sharedAssignedSinceRead = static_cast<uint16_t>(sharedAssignedSinceRead | 1u << place.entry);
    (InSharedList(place) ? listDirty : pageDirty) = 1;
}

// The slot comes first because a shared item of a page has both numbers, and the slot is the one
// the user typed.
std::string PlaceName(const ItemPlace &place)
{
    return place.slot >= 0 ? "slot " + std::to_string(place.slot) : "entry " + std::to_string(place.entry);
}

bool InSharedList(const ItemPlace &place)
{
    return place.entry >= 0;
}

std::string ItemSlotsOfSkin()
{
    std::vector<int> items, shared;
    // The second limit keeps the loop within the slots even if the count is larger.
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        // Items past the text entries are left out, so a message never offers a slot that
        // FindPageSlot would refuse.
        if (IsItemSlot(spot))
            (spot.type == TypeItem ? items : shared).push_back(i);
    }
    std::string text = items.empty() ? std::string("none") : RangesOf(items);
    if (!shared.empty())
        text += ", and its shared items " + RangesOf(shared);
    return text;
}
