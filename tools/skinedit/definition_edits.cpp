// The edits of a definition as splices of its bytes.
#include "tools/skinedit/definition_edits.h"

#include <functional>

namespace {

// Lines that an edit adds, and head lines it rewrites, end with CR LF, even when the lines around
// them end otherwise.
const char kLineEnd[] = "\r\n";

EditOutcome Refused(const std::string &why)
{
    return EditOutcome{EditRefused, why};
}

EditOutcome Made()
{
    return EditOutcome{EditMade, ""};
}

// Replaces the half-open range from at to end with text. Spliced("abcdef", 2, 4, "X") gives
// "abXef", and with at equal to end the text is only inserted: 2, 2 gives "abXcdef". Offsets past
// the bytes are cut back to their length, and an end before at counts as an insertion at at.
std::string Spliced(const std::string &bytes, uint32_t at, uint32_t end, const std::string &text)
{
    size_t from = at < bytes.size() ? at : bytes.size();
    size_t to = end < bytes.size() ? end : bytes.size();
    if (to < from)
        to = from;
    return bytes.substr(0, from) + text + bytes.substr(to);
}

// Cuts out the same half-open range that Spliced replaces, with the same limits. A range that is
// empty or reversed gives an empty string.
std::string Slice(const std::string &bytes, uint32_t at, uint32_t end)
{
    size_t from = at < bytes.size() ? at : bytes.size();
    size_t to = end < bytes.size() ? end : bytes.size();
    return to > from ? bytes.substr(from, to - from) : std::string();
}

// What an edit expects of the layout read from its new bytes. A successful ReadLayout is not
// enough, since a splice may also read as a different line or a different number of lines.
typedef std::function<bool(const DefinitionLayout &after)> ReadsAsMeant;

// Reads the new bytes and takes them as one step when they read as meant.
EditOutcome Commit(SkinDocument &document, const std::string &bytes, const ReadsAsMeant &check)
{
    // Equal bytes end here, before anything is read or replaced, so an edit that changes nothing
    // leaves no step behind.
    if (bytes == document.bytes)
        return EditOutcome{EditUnchanged, ""};
    // The new bytes are read into a layout of their own, and the document keeps its old bytes and
    // layout until both the reading and the check have passed. The same layout is then handed on
    // with the bytes it was read from.
    DefinitionLayout after;
    if (!ReadLayout(document.path, bytes, after) || !check(after))
        return EditOutcome{EditOutOfStep,
                           "the new line would not read as meant: the reading of this file is out of step "
                           "around it (see the problems list and mend them first)"};
    ReplaceDocumentBytes(document, bytes, after);
    return Made();
}

// Compares count lines pairwise, from afterFirst in the new layout and from beforeFirst in the old
// one. Only the new side is checked against its count, so the caller must keep beforeFirst + count
// within the old table. A count of 0 is true.
bool SameLinesFrom(const DefinitionLayout &after, int afterFirst, const DefinitionLayout &before, int beforeFirst,
                   int count)
{
    for (int i = 0; i < count; ++i)
        if (afterFirst + i >= after.hotSpotCount || !(after.lines[afterFirst + i] == before.lines[beforeFirst + i]))
            return false;
    return true;
}

// Compares the first count overlay rows. Rows of the new layout beyond count are not looked at, so
// callers that need an exact number test overlayCount themselves.
bool SameRows(const DefinitionLayout &after, const DefinitionLayout &before, int count)
{
    for (int i = 0; i < count; ++i)
        if (i >= after.overlayCount || !(after.rows[i] == before.rows[i]))
            return false;
    return true;
}

// The test is on the head: every head line must have been read whole. AddHotSpotLine needs this
// before it trusts the table's place, above all for an empty table, where tableStart is all it has
// to go by.
bool TableIsWhole(const DefinitionLayout &layout)
{
    return layout.wholeHeadLines == kHeadLineCount;
}

// The new last line of the table, after the old last line: the end mark
// moves behind it, and the old last line ends with a line end.
std::string AppendedAtTableEnd(const SkinDocument &document, const std::string &text)
{
    const DefinitionLayout &layout = document.layout;
    const std::string &bytes = document.bytes;
    if (layout.hotSpotCount == 0)
        return Spliced(bytes, layout.tableStart, layout.tableStart, text + "*");
    const LineSpan &last = layout.hotSpots[layout.hotSpotCount - 1];
    // With A as the old last line and B as the new one: "A\r\n" becomes "A\r\nB*", as A is already
    // ended; "A&" becomes "A\r\nB&", so that the overlay section still follows its mark; "A*"
    // becomes "A\r\nB*". A table that stops at the end of the file goes the last way too and gains
    // its star.
    switch (layout.tableEnd) {
    case TableEndsWithLineEnd: return Spliced(bytes, last.end, last.end, text + "*");
    case TableEndsWithAmpersand:
        return Spliced(bytes, last.markStart, last.end, kLineEnd + text + Slice(bytes, last.markStart, last.end));
    default: return Spliced(bytes, last.markStart, last.end, kLineEnd + text + "*");
    }
}

// The mark after the table's last line made into the opening of the overlay
// section, followed by text; false when the table does not end there.
bool OpenSection(const SkinDocument &document, const std::string &text, std::string *bytes)
{
    const DefinitionLayout &layout = document.layout;
    if (layout.hotSpotCount == 0)
        return false;
    // A table ended by a mere line end qualifies only when it is full. The ampersand is not among
    // the cases because the section is then open already, and both callers deal with that before
    // they come here.
    bool endsHere = layout.tableEnd == TableEndsWithStar || layout.tableEnd == TableEndsAtFileEnd
        || (layout.tableEnd == TableEndsWithLineEnd && layout.hotSpotCount == kMaxHotSpots);
    if (!endsHere)
        return false;
    // With the text "R*", a table ending in "A*" becomes "A&\r\nR*". The text must bring its own
    // ending, since the old mark is used up.
    const LineSpan &last = layout.hotSpots[layout.hotSpotCount - 1];
    *bytes = Spliced(document.bytes, last.markStart, last.end, std::string("&") + kLineEnd + text);
    return true;
}

// Compares only the values that the given line holds, so differences in other head lines do not
// matter. A HeadLine without a case here compares as false, and EditHeadLine would then turn down
// its changes as EditOutOfStep.
bool HeadLineReadsAs(HeadLine line, const HeadValues &a, const HeadValues &b)
{
    switch (line) {
    // The colour lines index colours by their own enumerator, so these three values must stay
    // valid indices of that array.
    case HeadTextColour:
    case HeadPopupColour:
    case HeadStripColour:
        return a.colours[line][0] == b.colours[line][0] && a.colours[line][1] == b.colours[line][1]
            && a.colours[line][2] == b.colours[line][2];
    case HeadFonts: return a.firstFont == b.firstFont && a.secondFont == b.secondFont;
    case HeadIconOffset: return a.iconOffset[0] == b.iconOffset[0] && a.iconOffset[1] == b.iconOffset[1];
    case HeadPageName: return a.pageName[0] == b.pageName[0] && a.pageName[1] == b.pageName[1];
    case HeadPopupRect:
        for (int i = 0; i < 4; ++i)
            if (a.popupRect[i] != b.popupRect[i])
                return false;
        return true;
    case HeadPopupImages:
        for (int i = 0; i < 6; ++i)
            if (a.popupImages[i] != b.popupImages[i])
                return false;
        return true;
    default: return false;
    }
}

// Line ends go between the rows and not behind the last one: two rows give "R1\r\nR2". The caller
// adds the ending.
std::string JoinedRows(const OverlayRow *rows, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? kLineEnd : "") + OverlayRowText(rows[i]);
    return text;
}

// New rows after the last one, or as the first rows of the section.
bool AppendRows(const SkinDocument &document, const std::string &text, std::string *bytes)
{
    const DefinitionLayout &layout = document.layout;
    if (layout.overlayCount == 0) {
        if (layout.tableEnd == TableEndsWithAmpersand) {
            *bytes = Spliced(document.bytes, layout.sectionStart, layout.sectionStart, text + "*");
            return true;
        }
        return OpenSection(document, text + "*", bytes);
    }
    const LineSpan &last = layout.overlays[layout.overlayCount - 1];
    // When the last row ends with a star or with nothing, the new rows take that place and bring a
    // new star: "R1*" becomes "R1\r\nR2*". With another ending the row is already closed, so the
    // text goes behind it: "R1\r\n" becomes "R1\r\nR2*".
    std::string mark = Slice(document.bytes, last.markStart, last.end);
    if (mark.empty() || mark[0] == '*')
        *bytes = Spliced(document.bytes, last.markStart, last.end, kLineEnd + text + "*");
    else
        *bytes = Spliced(document.bytes, last.end, last.end, text + "*");
    return true;
}

bool ValidIndex(const DefinitionLayout &layout, int index)
{
    return index >= 0 && index < layout.hotSpotCount;
}

} // namespace

EditOutcome EditHotSpotLine(SkinDocument &document, int index, const HotSpotLine &line)
{
    const DefinitionLayout &before = document.layout;
    if (!ValidIndex(before, index))
        return Refused("there is no such hot spot");
    std::string problem = HotSpotLineProblem(line);
    if (!problem.empty())
        return Refused(problem);
    // The splice stops at markStart, so whatever ends the line, a line end or the table's mark, is
    // kept.
    const LineSpan &span = before.hotSpots[index];
    int count = before.hotSpotCount;
    return Commit(document, Spliced(document.bytes, span.start, span.markStart, HotSpotLineText(line)),
                  [&](const DefinitionLayout &after) {
                      return after.hotSpotCount == count && after.lines[index] == line;
                  });
}

EditOutcome AddHotSpotLine(SkinDocument &document, int at, const HotSpotLine &line)
{
    const DefinitionLayout &before = document.layout;
    int count = before.hotSpotCount;
    if (count >= kMaxHotSpots)
        return Refused("a table holds at most 40 hot spots");
    if (at < 0 || at > count || !TableIsWhole(before))
        return Refused("the head of this file is cut short: there is no place for a hot spot");
    std::string problem = HotSpotLineProblem(line);
    if (!problem.empty())
        return Refused(problem);
    std::string text = HotSpotLineText(line);
    // Before an existing line, the new text brings its own line end and no mark moves. At the end
    // of the table the mark has to move, which AppendedAtTableEnd does.
    std::string bytes = at < count ? Spliced(document.bytes, before.hotSpots[at].start, before.hotSpots[at].start,
                                             text + kLineEnd)
                                   : AppendedAtTableEnd(document, text);
    DefinitionLayout old = before;
    return Commit(document, bytes, [&](const DefinitionLayout &after) {
        return after.hotSpotCount == count + 1 && after.lines[at] == line && SameLinesFrom(after, 0, old, 0, at)
            && SameLinesFrom(after, at + 1, old, at, count - at);
    });
}

EditOutcome AddHotSpotLines(SkinDocument &document, const std::vector<HotSpotLine> &lines)
{
    if (lines.empty())
        return EditOutcome{EditUnchanged, ""};
    // The total is checked before any line is tried, so a list that is too long is refused whole.
    if (document.layout.hotSpotCount + lines.size() > static_cast<size_t>(kMaxHotSpots))
        return Refused("a table holds at most 40 hot spots");
    // Each line is added to a copy as its own edit, with that edit's checks;
    // the document takes the bytes of the last as its one step.
    SkinDocument scratch;
    scratch.path = document.path;
    scratch.bytes = document.bytes;
    scratch.layout = document.layout;
    for (const HotSpotLine &line : lines) {
        // The position is the copy's current count, which grows with each turn, so the lines keep
        // their order and the table's mark moves along to each new last line.
        EditOutcome outcome = AddHotSpotLine(scratch, scratch.layout.hotSpotCount, line);
        // An unchanged result becomes a refusal, since the caller would otherwise take the whole
        // call as having had nothing to do. Returning here leaves the document as it was.
        if (outcome.result != EditMade)
            return outcome.result == EditUnchanged ? Refused("a line could not be added") : outcome;
    }
    // No further Commit is needed: the copy's bytes were read and checked when its last line was
    // added, and its layout belongs to them.
    ReplaceDocumentBytes(document, scratch.bytes, scratch.layout);
    return Made();
}

EditOutcome DuplicateHotSpotLine(SkinDocument &document, int index)
{
    if (!ValidIndex(document.layout, index))
        return Refused("there is no such hot spot");
    HotSpotLine copy = document.layout.lines[index];
    // The copy goes directly below its original. For the last line, index + 1 is the table's
    // length, which AddHotSpotLine takes as an append; it also refuses when the table is full.
    return AddHotSpotLine(document, index + 1, copy);
}

EditOutcome DeleteHotSpotLine(SkinDocument &document, int index)
{
    const DefinitionLayout &before = document.layout;
    int count = before.hotSpotCount;
    if (!ValidIndex(before, index))
        return Refused("there is no such hot spot");
    if (count == 1)
        return Refused("a table holds at least one hot spot");
    // The last line's own mark stays, as the end of the line before it.
    std::string bytes = index < count - 1
        ? Spliced(document.bytes, before.hotSpots[index].start, before.hotSpots[index + 1].start, "")
        : Spliced(document.bytes, before.hotSpots[index - 1].markStart, before.hotSpots[index].markStart, "");
    DefinitionLayout old = before;
    return Commit(document, bytes, [&](const DefinitionLayout &after) {
        // Deleting B from "A\r\nB\r\nC*" leaves "A\r\nC*", and deleting B from "A\r\nB*" leaves
        // "A*". The check accepts more lines than count - 1, provided that the remaining old lines
        // come first and in order.
        return after.hotSpotCount >= count - 1 && SameLinesFrom(after, 0, old, 0, index)
            && SameLinesFrom(after, index, old, index + 1, count - 1 - index);
    });
}

EditOutcome MoveHotSpotLine(SkinDocument &document, int index, int delta)
{
    const DefinitionLayout &before = document.layout;
    // Both directions become one swap of upper and upper + 1: index 2 moved by -1 gives upper 1,
    // moved by 1 gives upper 2. The tests below keep both places inside the table.
    int upper = delta < 0 ? index - 1 : index;
    if (!ValidIndex(before, index) || (delta != -1 && delta != 1) || !ValidIndex(before, upper + 1)
        || upper < 0)
        return Refused("the hot spot cannot move further");
    const LineSpan &a = before.hotSpots[upper];
    const LineSpan &b = before.hotSpots[upper + 1];
    // "A\r\nB*" becomes "B\r\nA*". The pieces cover all the bytes only if the first span ends
    // where the second starts; anything between them would be dropped. Neighbours with the same
    // text give the same bytes, and Commit reports them as unchanged.
    const std::string &old = document.bytes;
    // The lines change places; their marks stay where they are.
    std::string bytes = old.substr(0, a.start) + Slice(old, b.start, b.markStart) + Slice(old, a.markStart, a.end)
        + Slice(old, a.start, a.markStart) + old.substr(b.markStart);
    DefinitionLayout was = before;
    int count = before.hotSpotCount;
    return Commit(document, bytes, [&](const DefinitionLayout &after) {
        return after.hotSpotCount == count && after.lines[upper] == was.lines[upper + 1]
            && after.lines[upper + 1] == was.lines[upper];
    });
}

EditOutcome EditHeadLine(SkinDocument &document, HeadLine line, const HeadValues &head)
{
    const DefinitionLayout &before = document.layout;
    // Only a head line that was read whole has a span to replace.
    if (line < 0 || line >= kHeadLineCount || line >= before.wholeHeadLines)
        return Refused("the head of this file is cut short before this line");
    std::string problem = HeadLineProblem(line, head);
    if (!problem.empty())
        return Refused(problem);
    const LineSpan &span = before.head[line];
    int whole = before.wholeHeadLines;
    // Unlike a hot spot line, a head line is replaced together with its ending, which is written
    // anew.
    return Commit(document, Spliced(document.bytes, span.start, span.end, HeadLineText(line, head) + kLineEnd),
                  [&](const DefinitionLayout &after) {
                      // The edit may make more of the head readable, but never less.
                      return after.wholeHeadLines >= whole && HeadLineReadsAs(line, after.headValues, head);
                  });
}

EditOutcome EditOverlayRow(SkinDocument &document, int entry, const OverlayRow &row)
{
    const DefinitionLayout &before = document.layout;
    if (entry < 0 || entry >= kOverlayCount)
        return Refused("there are overlays for pages 1 to 20 only");
    std::string problem = OverlayRowProblem(row);
    if (!problem.empty())
        return Refused(problem);
    int count = before.overlayCount;
    std::string bytes;
    if (entry < count) {
        const LineSpan &span = before.overlays[entry];
        bytes = Spliced(document.bytes, span.start, span.markStart, OverlayRowText(row));
    } else {
        // A row of zeros copies nothing, so writing one past the last row would only lengthen the
        // file.
        if (row == OverlayRow{})
            return EditOutcome{EditUnchanged, ""};
        OverlayRow added[kOverlayCount] = {};
        // With two rows present and entry 4, two rows of zeros and then the wanted row are added,
        // three in all, and the section must read back with five rows.
        added[entry - count] = row;
        if (!AppendRows(document, JoinedRows(added, entry - count + 1), &bytes))
            return Refused("the hot spot table does not end where an overlay section could begin");
    }
    DefinitionLayout old = before;
    int rows = entry < count ? count : entry + 1;
    return Commit(document, bytes, [&](const DefinitionLayout &after) {
        if (after.overlayCount != rows)
            return false;
        for (int i = 0; i < rows; ++i) {
            // Each row has one expected value: the edited entry is the new row, earlier ones are
            // as they were, and those filled in between are zeros.
            OverlayRow meant = i == entry ? row : i < count ? old.rows[i] : OverlayRow{};
            if (!(after.rows[i] == meant))
                return false;
        }
        return true;
    });
}

EditOutcome RemoveLastOverlayRow(SkinDocument &document)
{
    const DefinitionLayout &before = document.layout;
    int count = before.overlayCount;
    if (count == 0)
        return EditOutcome{EditUnchanged, ""};
    std::string bytes;
    if (count > 1) {
        // "R1\r\nR2*" becomes "R1*": the ending of the removed row passes to the one before it.
        bytes = Spliced(document.bytes, before.overlays[count - 2].markStart, before.overlays[count - 1].markStart, "");
    } else if (before.hasBitmapDigits) {
        // The digits still need the section, so only the row goes, with its ending, and the
        // table's ampersand stays.
        bytes = Spliced(document.bytes, before.overlays[0].start, before.overlays[0].end, "");
    } else {
        // The section holds nothing more: the table ends with "*" again.
        const LineSpan &last = before.hotSpots[before.hotSpotCount - 1];
        // From the table's mark through the removed row everything gives way to one star:
        // "A&\r\nR1*" becomes "A*".
        bytes = Spliced(document.bytes, last.markStart, before.overlays[0].end, "*");
    }
    DefinitionLayout old = before;
    return Commit(document, bytes, [&](const DefinitionLayout &after) {
        // The digits must be there or not as before, so that no row is taken for digits, nor
        // digits for a row, once the bytes have shifted.
        return after.overlayCount == count - 1 && SameRows(after, old, count - 1)
            && after.hasBitmapDigits == old.hasBitmapDigits;
    });
}

EditOutcome EditBitmapDigits(SkinDocument &document, const std::string &digits)
{
    const DefinitionLayout &before = document.layout;
    std::string problem = BitmapDigitsProblem(digits);
    if (!problem.empty())
        return Refused(problem);
    std::string bytes;
    // Existing digits are overwritten up to their ending. In an open section without digits they
    // go in as its first line, ahead of any rows. Otherwise the section is opened for them: "A*"
    // becomes "A&\r\n", the digits and a line end.
    if (before.hasBitmapDigits)
        bytes = Spliced(document.bytes, before.digits.start, before.digits.markStart, digits);
    else if (before.tableEnd == TableEndsWithAmpersand)
        bytes = Spliced(document.bytes, before.sectionStart, before.sectionStart, digits + kLineEnd);
    else if (!OpenSection(document, digits + kLineEnd, &bytes))
        return Refused("the hot spot table does not end where an overlay section could begin");
    DefinitionLayout old = before;
    return Commit(document, bytes, [&](const DefinitionLayout &after) {
        // The row count and the rows must be unchanged, which catches digits that were read as an
        // overlay row.
        return after.hasBitmapDigits && after.bitmapDigits == digits && after.overlayCount == old.overlayCount
            && SameRows(after, old, old.overlayCount);
    });
}

EditOutcome RemoveBitmapDigits(SkinDocument &document)
{
    const DefinitionLayout &before = document.layout;
    if (!before.hasBitmapDigits)
        return EditOutcome{EditUnchanged, ""};
    std::string bytes;
    // With rows left, the digits line goes with its ending and the section stays open. Without
    // rows the section would be empty, so it is closed up and the last hot spot line ends with a
    // star again.
    if (before.overlayCount > 0) {
        bytes = Spliced(document.bytes, before.digits.start, before.digits.end, "");
    } else {
        const LineSpan &last = before.hotSpots[before.hotSpotCount - 1];
        bytes = Spliced(document.bytes, last.markStart, before.digits.end, "*");
    }
    DefinitionLayout old = before;
    return Commit(document, bytes, [&](const DefinitionLayout &after) {
        return !after.hasBitmapDigits && after.overlayCount == old.overlayCount
            && SameRows(after, old, old.overlayCount);
    });
}

EditOutcome ReplaceAllBytes(SkinDocument &document, const std::string &bytes)
{
    // Any layout is accepted here, but ReadLayout must still succeed, and bytes equal to the
    // present ones still count as unchanged.
    return Commit(document, bytes, [](const DefinitionLayout &) { return true; });
}
