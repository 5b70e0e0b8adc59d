// Where the assignment of the item a command names is kept: a record of the
// page file, or an entry of the folder's shared list, which the shared hot
// spots of every page show.
#pragma once

#include <cstdint>
#include <string>

#include "tools/pagetool/loaded_file.h"
#include "tools/pagetool/tool_report.h"

struct ItemPlace {
    int16_t slot;                       // the hot spot, or -1 for an entry named in a list file
    int record;                         // the page record, or -1
    int entry;                          // the shared entry 0 to 9, or -1
    int16_t *kind;                      // null for a shared entry: the list stores no kind
    char *path;                         // kPathSize bytes of the model
    char *label;                        // kLabelSize bytes of the model
};

// The place of the slot that slotText names: a hot spot of the page's skin
// that is an item, or in a list file an entry 0 to 9. Says why and returns
// false when it names none.
bool FindItemPlace(const LoadedFile &loaded, const std::string &slotText, ItemPlace &place, ToolReport &report);

// True when the place holds an assignment.
bool IsAssigned(const ItemPlace &place);

// Gives the place its assignment and notes it for the writer, so that the
// save takes this record or entry from the model.
void PutAssignment(const ItemPlace &place, int16_t kind, const char *path, const char *label);

// "slot 3", or "entry 3" for an entry named in a list file.
std::string PlaceName(const ItemPlace &place);

// True when the place's assignment is kept in the shared list.
bool InSharedList(const ItemPlace &place);

// The skin's item hot spots for messages: "2 to 7, and the shared items 8 to 10".
std::string ItemSlotsOfSkin();
