// The Layout menu's commands.
#include "tools/skinedit/layout_commands.h"

#include <string>
#include <vector>

#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/selection_edits.h"
#include "tools/skinedit/status_line.h"

namespace {

// Runs each arranging command the same way: fetch the selection, pass it with the document to the
// matching edit, and hand the outcome and a ready sentence to TakeEditOutcome. The two name tables
// are indexed by AlignKind and SizeKind, so their order must follow those enums.
const char *const kAlignNames[] = {"left edges", "right edges", "top edges", "bottom edges", "horizontal centres",
                                   "vertical centres"};
const char *const kSizeNames[] = {"width", "height", "size"};

std::string CountOf(const std::vector<int> &selection)
{
    return std::to_string(selection.size()) + " hot spots";
}

} // namespace

void SelectAllHotSpots()
{
    // With no source open there are no hot spots to select, and the selection is left alone.
    if (editor.source == SourceNothing)
        return;
    std::vector<int> all;
    for (int i = 0; i < editor.document.layout.hotSpotCount; ++i)
        all.push_back(i);
    SelectHotSpots(all);
}

void AlignSelection(AlignKind kind)
{
    std::vector<int> selection = SelectedHotSpots();
    TakeEditOutcome(AlignHotSpots(editor.document, selection, kind),
                    "Aligned the " + std::string(kAlignNames[kind]) + " of " + CountOf(selection) + ".");
}

void DistributeSelection(bool across)
{
    std::vector<int> selection = SelectedHotSpots();
    TakeEditOutcome(DistributeHotSpots(editor.document, selection, across),
                    "Distributed " + CountOf(selection) + (across ? " horizontally" : " vertically") + " with equal gaps.");
}

void SizeSelectionAlike(SizeKind kind)
{
    std::vector<int> selection = SelectedHotSpots();
    // The sentence is built before the outcome is taken, even for an empty selection, where
    // front() would be undefined; -1 stands in there.
    TakeEditOutcome(SizeHotSpotsAlike(editor.document, selection, kind),
                    "Gave " + CountOf(selection) + " the " + kSizeNames[kind] + " of hot spot "
                        + std::to_string(selection.empty() ? -1 : selection.front()) + ", the first selected.");
}

void BeginFill()
{
    // Only arms the drag; nothing in the document changes here.
    if (editor.source != SourceNothing)
        ArmFillDrag();
}
