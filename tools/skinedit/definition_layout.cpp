// Laying out the reader's reads of a definition as lines with their values.
#include "tools/skinedit/definition_layout.h"

#include <cstdlib>

#include "tools/skinedit/held_bytes.h"

namespace {

// Turns the recorded reads of a definition into offsets and values for its lines.
// ReadLayoutWithLines serves the bytes, runs the reader and passes its lines to LayOut, which
// sends each to the function for its kind. These take the span from the offsets of the pieces and
// the values from their bytes, and they lean on what earlier lines left in the layout, so the
// reader's order must be kept. LineAtOffset goes the other way, from an offset to its line.
constexpr FontCode kShortFirstBase = 0x6C0;
// Both bases must agree with those in definition_lines.cpp, which writes the short font line from
// them.
constexpr FontCode kShortSecondBase = 0x280;

uint32_t PieceEnd(const ReadPiece &piece)
{
    return piece.role == SkinReadStepBack ? piece.offset : piece.offset + static_cast<uint32_t>(piece.bytes.size());
}

// The furthest end counts, not that of the last piece, because a step back can leave the last
// piece behind an earlier one.
uint32_t LineEndOffset(const ReaderLine &line)
{
    uint32_t end = 0;
    for (const ReadPiece &piece : line.pieces)
        if (PieceEnd(piece) > end)
            end = PieceEnd(piece);
    return end;
}

// One failed read, or one that got fewer bytes than it asked for, makes the line count as cut
// short; steps back are not judged.
bool ReadWhole(const ReaderLine &line)
{
    for (const ReadPiece &piece : line.pieces)
        if (piece.role != SkinReadStepBack && (piece.failed || piece.bytes.size() < piece.asked))
            return false;
    return true;
}

// The number fields of the line, in order, as the reader converted them.
int NumberFields(const ReaderLine &line, int32_t *values, int capacity)
{
    // Fields beyond capacity are dropped, and places without a field keep what the caller put
    // there, so callers pass zeroed arrays.
    int count = 0;
    for (const ReadPiece &piece : line.pieces)
        if (IsNumberField(piece.role) && count < capacity)
            values[count++] = FieldValue(piece);
    return count;
}

const ReadPiece *PieceOfRole(const ReaderLine &line, SkinReadRole role)
{
    for (const ReadPiece &piece : line.pieces)
        if (piece.role == role)
            return &piece;
    return nullptr;
}

// The three hexadecimal digits as "%x" reads them behind a "0".
FontCode HexCode(const std::string &digits)
{
    // Room for the "0", three digits and the closing zero byte: "6c3" is converted as "06c3" and
    // gives 0x6C3.
    char text[5] = {'0', 0, 0, 0, 0};
    for (size_t i = 0; i < 3 && i < digits.size(); ++i)
        text[i + 1] = digits[i];
    return static_cast<FontCode>(strtoul(text, nullptr, 16));
}

void ReadFontValues(const ReaderLine &line, HeadValues &head)
{
    const ReadPiece *first = PieceOfRole(line, SkinReadFontHead);
    if (!first || first->bytes.size() < 4)
        return;
    // A CR as the fourth byte marks the short form, whose third byte is the digit for both codes:
    // "003" and CR give 6c3 and 283.
    head.shortFontLine = first->bytes[3] == '\r';
    if (head.shortFontLine) {
        char digit[2] = {first->bytes[2], 0};
        int d = ReadDecimalField(digit, 1);
        head.firstFont = static_cast<FontCode>(kShortFirstBase + d);
        head.secondFont = static_cast<FontCode>(kShortSecondBase + d);
        return;
    }
    head.firstFont = HexCode(first->bytes);
    if (const ReadPiece *second = PieceOfRole(line, SkinReadFontTail))
        head.secondFont = HexCode(second->bytes);
}

void ReadHeadValues(const ReaderLine &line, HeadValues &head)
{
    int32_t values[6] = {};
    NumberFields(line, values, 6);
    switch (line.index) {
    case HeadTextColour:
    case HeadPopupColour:
    case HeadStripColour:
        for (int i = 0; i < 3; ++i)
            head.colours[line.index][i] = values[i];
        return;
    case HeadFonts: ReadFontValues(line, head); return;
    case HeadIconOffset: head.iconOffset[0] = values[0], head.iconOffset[1] = values[1]; return;
    case HeadPageName: head.pageName[0] = values[0], head.pageName[1] = values[1]; return;
    case HeadPopupRect:
        for (int i = 0; i < 4; ++i)
            head.popupRect[i] = values[i];
        return;
    case HeadPopupImages:
        for (int i = 0; i < 6; ++i)
            head.popupImages[i] = values[i];
        return;
    default: return;
    }
}

// Only the first byte of a mark counts; a "*" takes one byte of the file
// whatever follows it, an "&" takes its CR and the LF read after it.
LineSpan SpanWithMark(const ReaderLine &line, SkinReadRole markRole)
{
    LineSpan span = {line.pieces.front().offset, 0, LineEndOffset(line)};
    // Without a mark piece markStart stays equal to end, so the mark is empty and a splice there
    // is an insertion.
    span.markStart = span.end;
    const ReadPiece *mark = PieceOfRole(line, markRole);
    if (!mark)
        return span;
    span.markStart = mark->offset;
    if (!mark->bytes.empty() && mark->bytes[0] == '*')
        span.end = mark->offset + 1;
    return span;
}

LineSpan HeadSpan(const ReaderLine &line)
{
    LineSpan span = {line.pieces.front().offset, 0, LineEndOffset(line)};
    const ReadPiece &last = line.pieces.back();
    span.markStart = last.role == SkinReadLineEnd ? last.offset : span.end;
    return span;
}

// A first byte other than "*" and "&" counts as a line end; a missing or empty mark means that the
// file ended.
TableEnd TableEndOf(const ReaderLine &line)
{
    const ReadPiece *mark = PieceOfRole(line, SkinReadTableMark);
    if (!mark || mark->bytes.empty())
        return TableEndsAtFileEnd;
    if (mark->bytes[0] == '*')
        return TableEndsWithStar;
    return mark->bytes[0] == '&' ? TableEndsWithAmpersand : TableEndsWithLineEnd;
}

void ReadTail(const ReaderLine &line, HotSpotLine &values)
{
    for (const ReadPiece &piece : line.pieces) {
        // A closing quote is not part of the command, while a text cut short before its quote is
        // kept as it is. Parts of the wrong length, or beyond the array, are left out.
        if (piece.role == SkinReadPageDigits)
            values.pageDigits = piece.bytes;
        else if (piece.role == SkinReadTextByte)
            values.command = !piece.bytes.empty() && piece.bytes.back() == '"'
                ? piece.bytes.substr(0, piece.bytes.size() - 1) : piece.bytes;
        else if (piece.role == SkinReadPart && piece.bytes.size() == kPartLength
                 && values.partCount < kExtendedPartCount)
            values.parts[values.partCount++] = piece.bytes;
    }
}

void ReadHotSpotValues(const ReaderLine &line, HotSpotLine &values)
{
    int32_t fields[9] = {};
    NumberFields(line, fields, 9);
    // Clears the tail as well, so nothing from an earlier reading stays in the line.
    values = HotSpotLine{};
    values.type = static_cast<int16_t>(fields[0]);
    values.animate = static_cast<int16_t>(fields[1]);
    values.icon = static_cast<int16_t>(fields[2]);
    values.left = fields[3];
    values.top = fields[4];
    values.right = fields[5];
    values.bottom = fields[6];
    values.xLoc = fields[7];
    values.yLoc = fields[8];
    ReadTail(line, values);
}

void LayHeadLine(const ReaderLine &line, DefinitionLayout &layout, bool &headWhole)
{
    if (line.index < 0 || line.index >= kHeadLineCount)
        return;
    layout.head[line.index] = HeadSpan(line);
    ReadHeadValues(line, layout.headValues);
    headWhole = headWhole && ReadWhole(line) && line.index == layout.wholeHeadLines;
    if (headWhole)
        layout.wholeHeadLines = line.index + 1;
}

void LayHotSpotLine(const ReaderLine &line, DefinitionLayout &layout)
{
    if (line.index < 0 || line.index >= layout.hotSpotCount)
        return;
    layout.hotSpots[line.index] = SpanWithMark(line, SkinReadTableMark);
    ReadHotSpotValues(line, layout.lines[line.index]);
    // Only the table's last line decides how the table ends and where a section would begin.
    if (line.index == layout.hotSpotCount - 1) {
        layout.tableEnd = TableEndOf(line);
        layout.sectionStart = layout.hotSpots[line.index].end;
    }
}

void LayBitmapDigits(const ReaderLine &line, DefinitionLayout &layout)
{
    const ReadPiece *digits = PieceOfRole(line, SkinReadBitmapDigits);
    if (!digits || !layout.model.result.hasBitmapDigits)
        return;
    layout.hasBitmapDigits = true;
    layout.bitmapDigits = digits->bytes;
    uint32_t end = LineEndOffset(line);
    // The two digits are the fields, and what the line holds after them is its mark: digits at
    // offset 200 put markStart at 202.
    layout.digits = LineSpan{digits->offset, digits->offset + 2, end};
}

void LayOverlayRow(const ReaderLine &line, DefinitionLayout &layout)
{
    int fields = 0;
    for (const ReadPiece &piece : line.pieces)
        fields += piece.role == SkinReadOverlayField && piece.bytes.size() == piece.asked;
    // A row needs six complete fields and must be the next in order, so after a row that was left
    // out the later ones are left out too.
    if (fields < 6 || line.index != layout.overlayCount || line.index >= kOverlayCount)
        return;
    int32_t values[6] = {};
    NumberFields(line, values, 6);
    layout.rows[line.index] = OverlayRow{values[0], values[1], values[2], values[3], values[4], values[5]};
    layout.overlays[line.index] = SpanWithMark(line, SkinReadOverlayMark);
    ++layout.overlayCount;
}

void LayOut(const DefinitionReading &reading, DefinitionLayout &layout)
{
    layout = DefinitionLayout{};
    layout.read = true;
    layout.model = reading.model;
    // Has to be set before the loop, since LayHotSpotLine tests its index against it.
    layout.hotSpotCount = reading.model.hotSpotCount;
    layout.endOffset = reading.endOffset;
    bool headWhole = true;
    for (const ReaderLine &line : reading.lines) {
        if (line.pieces.empty())
            continue;
        switch (line.kind) {
        case LineHead: LayHeadLine(line, layout, headWhole); break;
        case LineHotSpot: LayHotSpotLine(line, layout); break;
        case LineBitmapDigits: LayBitmapDigits(line, layout); break;
        case LineOverlay: LayOverlayRow(line, layout); break;
        }
    }
    if (layout.wholeHeadLines == kHeadLineCount)
        layout.tableStart = layout.head[kHeadLineCount - 1].end;
    // Done after the loop, because it overrides the start that the table's last line set: the
    // first row comes after the digits.
    if (layout.hasBitmapDigits)
        layout.sectionStart = layout.digits.end;
}

bool Holds(const LineSpan &span, uint32_t offset)
{
    return offset >= span.start && offset < span.end;
}

} // namespace

bool ReadLayoutWithLines(const std::string &path, const std::string &bytes, DefinitionLayout &layout,
                         DefinitionReading &reading)
{
    layout = DefinitionLayout{};
    HeldBytes held(path, bytes);
    if (!ReadDefinitionAt(path, reading))
        return false;
    LayOut(reading, layout);
    return true;
}

bool ReadLayout(const std::string &path, const std::string &bytes, DefinitionLayout &layout)
{
    DefinitionReading reading;
    return ReadLayoutWithLines(path, bytes, layout, reading);
}

bool LineAtOffset(const DefinitionLayout &layout, uint32_t offset, LayoutLineKind *kind, int *index)
{
    // Head lines that were not read have spans of zeros, which hold no offset. When no line
    // matches, kind and index are left untouched.
    for (int i = 0; i < kHeadLineCount; ++i)
        if (Holds(layout.head[i], offset))
            return *kind = LayoutHead, *index = i, true;
    for (int i = 0; i < layout.hotSpotCount; ++i)
        if (Holds(layout.hotSpots[i], offset))
            return *kind = LayoutHotSpot, *index = i, true;
    if (layout.hasBitmapDigits && Holds(layout.digits, offset))
        return *kind = LayoutBitmapDigits, *index = 0, true;
    for (int i = 0; i < layout.overlayCount; ++i)
        if (Holds(layout.overlays[i], offset))
            return *kind = LayoutOverlay, *index = i, true;
    return false;
}
