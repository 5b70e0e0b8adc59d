// The edits of a definition, each one step of the document's history. An
// edit writes only the line or lines it changes, canonically, and splices
// them into the bytes; every other byte stays as it was, odd separators and
// all. Which line carries the table's end mark ("*" or "&") is kept right as
// lines come and go: the mark stays at the end of the table, moved to the new
// last line. After the splice the reader runs over the new bytes, and an edit
// that would not read back as meant (in a file whose reading is out of step)
// is not made.
#pragma once

#include <string>
#include <vector>

#include "tools/skinedit/skin_document.h"

enum EditResult {
    EditMade,
    EditUnchanged,                      // the values were those the line holds already
    EditRefused,                        // the values cannot be written, or the line is not there
    EditOutOfStep,                      // the new bytes would not read as meant
};

struct EditOutcome {
    EditResult result;
    std::string why;                    // for refusals, what to change
};

EditOutcome EditHotSpotLine(SkinDocument &document, int index, const HotSpotLine &line);
// A new line at position at (0 to the table's length).
EditOutcome AddHotSpotLine(SkinDocument &document, int at, const HotSpotLine &line);
// New lines after the last one, in their order, as one step of the history:
// all of them or none.
EditOutcome AddHotSpotLines(SkinDocument &document, const std::vector<HotSpotLine> &lines);
EditOutcome DuplicateHotSpotLine(SkinDocument &document, int index);
EditOutcome DeleteHotSpotLine(SkinDocument &document, int index);
// Swaps the line with its neighbour above (delta -1) or below (delta 1): the
// earlier line takes the press where two overlap.
EditOutcome MoveHotSpotLine(SkinDocument &document, int index, int delta);

EditOutcome EditHeadLine(SkinDocument &document, HeadLine line, const HeadValues &head);

// Entry is the overlay of page entry + 1; rows before it are added as rows of
// zeros, which copy nothing.
EditOutcome EditOverlayRow(SkinDocument &document, int entry, const OverlayRow &row);
EditOutcome RemoveLastOverlayRow(SkinDocument &document);

EditOutcome EditBitmapDigits(SkinDocument &document, const std::string &digits);
EditOutcome RemoveBitmapDigits(SkinDocument &document);

// The bytes replaced whole, as a mend of the checker makes them.
EditOutcome ReplaceAllBytes(SkinDocument &document, const std::string &bytes);
