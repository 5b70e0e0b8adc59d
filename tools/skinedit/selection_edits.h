// A selection of several hot spots and the edits that act on all of them,
// each one step of the document's history: a move or nudge, a resize of
// their right or bottom edges, a delete, the alignments, the even spreads,
// sizes made alike, and a rectangle filled with new items.
//
// A selection is a list of hot spot indexes, each once, in the order they
// were selected. The first is the key: the one whose handles show, whose
// fields the panel holds, and whose size the others take.
#pragma once

#include <string>
#include <vector>

#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/layout_aids.h"

// The selection with index added at its end, or taken out when it was in.
std::vector<int> ToggledInSelection(const std::vector<int> &selection, int index);

// The hot spots whose rectangles lie wholly inside the band, in table order.
std::vector<int> HotSpotsInside(const DefinitionLayout &layout, const LayoutRect &band);

// The selection without the indexes past the table.
std::vector<int> SelectionInTable(const std::vector<int> &selection, int hotSpotCount);

// The hot spot's rectangle as its line gives it.
LayoutRect LineRect(const HotSpotLine &line);

std::vector<LayoutRect> SelectionRects(const DefinitionLayout &layout, const std::vector<int> &selection);

// The selection's hot spots take the rectangles, one for each index.
EditOutcome PlaceHotSpots(SkinDocument &document, const std::vector<int> &selection,
                          const std::vector<LayoutRect> &rects);

// Moves them all by dx, dy, as far as the one that can move least may go,
// so that they keep their places to one another.
EditOutcome MoveHotSpots(SkinDocument &document, const std::vector<int> &selection, int dx, int dy);

// Moves their right and bottom edges by dx, dy; an edge stops a pixel short
// of the one across.
EditOutcome ResizeHotSpots(SkinDocument &document, const std::vector<int> &selection, int dx, int dy);

EditOutcome DeleteHotSpots(SkinDocument &document, const std::vector<int> &selection);

// Two or more are needed.
EditOutcome AlignHotSpots(SkinDocument &document, const std::vector<int> &selection, AlignKind kind);

// Three or more are needed.
EditOutcome DistributeHotSpots(SkinDocument &document, const std::vector<int> &selection, bool across);

// The others take the key's (the first's) width, height or both.
EditOutcome SizeHotSpotsAlike(SkinDocument &document, const std::vector<int> &selection, SizeKind kind);

// Columns x rows new items over the area with gap pixels between them,
// added at the end of the table (so that they take no press from the hot
// spots already there), row by row. Refused, saying how many more the table
// has room for, when they would take it past 40 hot spots.
EditOutcome FillWithItems(SkinDocument &document, const LayoutRect &area, int columns, int rows, int gap);
