// The edits of a selection of hot spots, each one step.
#include "tools/skinedit/selection_edits.h"

#include <algorithm>

namespace {

EditOutcome Refused(const std::string &why)
{
    return EditOutcome{EditRefused, why};
}

bool ValidSelection(const DefinitionLayout &layout, const std::vector<int> &selection)
{
    for (size_t i = 0; i < selection.size(); ++i) {
        if (selection[i] < 0 || selection[i] >= layout.hotSpotCount)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (selection[j] == selection[i])
                return false;
    }
    return !selection.empty();
}

// The edits made on a copy of the document, each its own step there, and
// the copy's bytes taken as one step when all of them were made.
template <typename Edits>
EditOutcome InOneStep(SkinDocument &document, Edits edits)
{
    SkinDocument scratch;
    scratch.path = document.path;
    scratch.bytes = document.bytes;
    scratch.layout = document.layout;
    EditOutcome outcome = edits(scratch);
    if (outcome.result != EditMade)
        return outcome;
    ReplaceDocumentBytes(document, scratch.bytes, scratch.layout);
    return outcome;
}

} // namespace

std::vector<int> ToggledInSelection(const std::vector<int> &selection, int index)
{
    std::vector<int> toggled;
    bool was = false;
    for (int i : selection)
        if (i == index)
            was = true;
        else
            toggled.push_back(i);
    if (!was)
        toggled.push_back(index);
    return toggled;
}

std::vector<int> HotSpotsInside(const DefinitionLayout &layout, const LayoutRect &band)
{
    std::vector<int> inside;
    for (int i = 0; i < layout.hotSpotCount; ++i) {
        LayoutRect r = LineRect(layout.lines[i]);
        if (r.right > r.left && r.bottom > r.top && r.left >= band.left && r.top >= band.top && r.right <= band.right
            && r.bottom <= band.bottom)
            inside.push_back(i);
    }
    return inside;
}

std::vector<int> SelectionInTable(const std::vector<int> &selection, int hotSpotCount)
{
    std::vector<int> kept;
    for (int i : selection)
        if (i >= 0 && i < hotSpotCount)
            kept.push_back(i);
    return kept;
}

LayoutRect LineRect(const HotSpotLine &line)
{
    return LayoutRect{line.left, line.top, line.right, line.bottom};
}

std::vector<LayoutRect> SelectionRects(const DefinitionLayout &layout, const std::vector<int> &selection)
{
    std::vector<LayoutRect> rects;
    for (int i : selection)
        if (i >= 0 && i < layout.hotSpotCount)
            rects.push_back(LineRect(layout.lines[i]));
    return rects;
}

EditOutcome PlaceHotSpots(SkinDocument &document, const std::vector<int> &selection,
                          const std::vector<LayoutRect> &rects)
{
    const DefinitionLayout &layout = document.layout;
    if (!ValidSelection(layout, selection) || rects.size() != selection.size())
        return Refused("there is no such hot spot");
    std::vector<IndexedLine> lines;
    for (size_t i = 0; i < selection.size(); ++i) {
        HotSpotLine line = layout.lines[selection[i]];
        line.left = rects[i].left, line.top = rects[i].top, line.right = rects[i].right, line.bottom = rects[i].bottom;
        lines.push_back(IndexedLine{selection[i], line});
    }
    return EditHotSpotLines(document, lines);
}

EditOutcome MoveHotSpots(SkinDocument &document, const std::vector<int> &selection, int dx, int dy)
{
    std::vector<LayoutRect> rects = SelectionRects(document.layout, selection);
    int32_t x = dx, y = dy;
    GroupShift(rects, &x, &y);
    for (LayoutRect &r : rects)
        r = LayoutRect{r.left + x, r.top + y, r.right + x, r.bottom + y};
    return PlaceHotSpots(document, selection, rects);
}

EditOutcome ResizeHotSpots(SkinDocument &document, const std::vector<int> &selection, int dx, int dy)
{
    std::vector<LayoutRect> rects = SelectionRects(document.layout, selection);
    for (LayoutRect &r : rects) {
        r.right = std::min(std::max(r.right + dx, r.left + 1), kLayoutFieldHigh);
        r.bottom = std::min(std::max(r.bottom + dy, r.top + 1), kLayoutFieldHigh);
    }
    return PlaceHotSpots(document, selection, rects);
}

EditOutcome DeleteHotSpots(SkinDocument &document, const std::vector<int> &selection)
{
    if (!ValidSelection(document.layout, selection))
        return Refused("there is no such hot spot");
    if (static_cast<int>(selection.size()) >= document.layout.hotSpotCount)
        return Refused("a table holds at least one hot spot");
    std::vector<int> order = selection;
    std::sort(order.begin(), order.end());
    // From the last back, so that the indexes before each delete hold.
    return InOneStep(document, [&](SkinDocument &scratch) {
        EditOutcome outcome = {EditUnchanged, ""};
        for (size_t i = order.size(); i-- > 0;) {
            outcome = DeleteHotSpotLine(scratch, order[i]);
            if (outcome.result != EditMade)
                return outcome;
        }
        return outcome;
    });
}

EditOutcome AlignHotSpots(SkinDocument &document, const std::vector<int> &selection, AlignKind kind)
{
    if (selection.size() < 2)
        return Refused("select two or more hot spots to align them (Shift+click adds one)");
    return PlaceHotSpots(document, selection, Aligned(SelectionRects(document.layout, selection), kind));
}

EditOutcome DistributeHotSpots(SkinDocument &document, const std::vector<int> &selection, bool across)
{
    if (selection.size() < 3)
        return Refused("select three or more hot spots to spread them (Shift+click adds one)");
    return PlaceHotSpots(document, selection, Distributed(SelectionRects(document.layout, selection), across));
}

EditOutcome SizeHotSpotsAlike(SkinDocument &document, const std::vector<int> &selection, SizeKind kind)
{
    if (selection.size() < 2)
        return Refused("select two or more hot spots: the others take the size of the first selected");
    return PlaceHotSpots(document, selection, SameSized(SelectionRects(document.layout, selection), 0, kind));
}

EditOutcome FillWithItems(SkinDocument &document, const LayoutRect &area, int columns, int rows, int gap)
{
    std::vector<LayoutRect> cells;
    std::string why;
    if (!FillCells(area, columns, rows, gap, cells, why))
        return Refused(why);
    int count = document.layout.hotSpotCount;
    if (count + static_cast<int>(cells.size()) > kMaxHotSpots)
        return Refused("a table holds at most 40 hot spots: this one has " + std::to_string(count)
                       + ", so " + std::to_string(kMaxHotSpots - count) + " more at most, not "
                       + std::to_string(cells.size()));
    return InOneStep(document, [&](SkinDocument &scratch) {
        EditOutcome outcome = {EditUnchanged, ""};
        for (const LayoutRect &cell : cells) {
            int at = scratch.layout.hotSpotCount;
            outcome = AddHotSpotLine(scratch, at, NewItemLine(cell.left, cell.top, cell.right, cell.bottom));
            if (outcome.result != EditMade)
                return outcome;
        }
        return outcome;
    });
}
