// Printing the reads of one run of the reader over a definition.
#include "tools/skincheck/ruler.h"

#include <cstdio>
#include <vector>

#include "pages/page_model.h"
#include "render/info_lines.h"
#include "tools/skincheck/definition_reads.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/report.h"

namespace {

std::string Hex(unsigned value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string MarkValue(const ReadPiece &piece)
{
    char first = piece.bytes.empty() ? 0 : piece.bytes[0];
    if (piece.role == SkinReadOverlayMark)
        return first == '*' ? "the overlay rows end" : "another row follows";
    // Only '*' and '&' end the hot spot table, and '&' also announces the overlay rows.
    if (first == '*' || piece.bytes.empty())
        return "the table ends";
    return first == '&' ? "the table ends, overlay rows follow" : "another hot spot line follows";
}

std::string TextValue(const ReaderLine &line, const ReadPiece &piece, const ReadModel &model)
{
    // Text bytes and page digits show the whole path from the model, not the few characters of
    // this read. The model is the one left after the complete run, so each such row of a line
    // shows the same finished path.
    switch (piece.role) {
    case SkinReadTextByte:
    case SkinReadPageDigits:
        return line.index < kMaxHotSpots ? "\"" + Shown(model.paths[line.index]) + "\"" : "";
    case SkinReadPart: return piece.name[0] == 'f' ? "skipped" : "\"" + Shown(piece.bytes) + "\"";
    case SkinReadPartOpener: return piece.bytes == "," ? "a part follows" : "no part: read again as the end mark";
    default: return "";
    }
}

std::string ValueOf(const ReaderLine &line, const ReadPiece &piece, const ReadModel &model)
{
    // This test comes first because the cases below index into the bytes. A step back is exempt:
    // its asked is the distance gone back, not a number of characters to expect.
    if (piece.bytes.size() < piece.asked && piece.role != SkinReadStepBack)
        return "cut short by the end of the file";
    if (IsNumberField(piece.role))
        return std::to_string(FieldValue(piece));
    switch (piece.role) {
    case SkinReadFontHead:
        // A CR as the fourth character marks the short form, where this one read settles both font
        // codes; otherwise the second code is shown at the font tail.
        return piece.bytes[3] == '\r' ? "short form: " + Hex(model.firstFontCode) + " and " + Hex(model.secondFontCode)
                                      : Hex(model.firstFontCode);
    case SkinReadFontTail: return Hex(model.secondFontCode);
    case SkinReadTableMark:
    case SkinReadOverlayMark: return MarkValue(piece);
    case SkinReadBitmapDigits:
        // Whether the characters were bitmap digits shows only at the end of the line: a step back
        // as its last piece means the reader gave them back to read again.
        return line.pieces.back().role == SkinReadStepBack ? "not bitmap digits"
                                                           : "bitmap digits " + Shown(piece.bytes);
    case SkinReadStepBack: return "back " + std::to_string(piece.asked) + " bytes, read again";
    default: return TextValue(line, piece, model);
    }
}

std::string Columns(const Report &places, const ReadPiece &piece, int headLine)
{
    int line = 0, column = 0, endLine = 0, endColumn = 0;
    PlaceOf(places, piece.offset, &line, &column);
    // A step back or an empty read is shown as a single column. Length 1 also keeps the
    // subtraction below from going under the piece's offset, as length 0 would.
    size_t length = piece.role == SkinReadStepBack || piece.bytes.empty() ? 1 : piece.bytes.size();
    PlaceOf(places, piece.offset + static_cast<uint32_t>(length) - 1, &endLine, &endColumn);
    std::string from = (line == headLine ? "" : std::to_string(line) + ":") + std::to_string(column);
    if (length == 1)
        return from;
    return from + "-" + (endLine == line ? "" : std::to_string(endLine) + ":") + std::to_string(endColumn);
}

std::string PieceRow(const Report &places, const ReaderLine &line, const ReadPiece &piece, const ReadModel &model,
                     int headLine)
{
    std::string raw = piece.role == SkinReadStepBack ? "" : "'" + Shown(piece.bytes) + "'";
    char row[512];
    // snprintf cuts a row at 511 characters, so long text cannot overrun the buffer. The widths
    // are minimums: a longer field pushes the rest of its row to the right.
    snprintf(row, sizeof row, "  %-9s %-15s %-14s %s", Columns(places, piece, headLine).c_str(), piece.name,
             raw.c_str(), ValueOf(line, piece, model).c_str());
    std::string text = row;
    // Rows without a value end in the padding of the raw column, which is removed here.
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
}

std::vector<std::string> TabbedParts(const InfoLine &line)
{
    // Starting with one part gives a line without tabs one entry, and two tabs in a row give an
    // empty one. Headings and values thus stay paired by their index.
    std::vector<std::string> parts(1);
    for (int k = 0; k < line.length; ++k)
        if (line.text[k] == '\t')
            parts.emplace_back();
        else
            parts.back() += line.text[k];
    return parts;
}

// The hot spot as the emulator's info sheet shows it once it is pressed,
// each of the sheet's headings followed by its value, in the sheet's own
// words and forms: "# 03  Type 04 ... Left-Top (008-040) ... Link: 02".
std::string InfoSheetRow(const ReaderLine &line, int hotSpotCount)
{
    HotSpotLines sheet;
    // The kind and the index are tested before FormatHotSpotLines is called, so it is asked only
    // about hot spots within the count of this reading.
    if (line.kind != LineHotSpot || line.index >= hotSpotCount || !FormatHotSpotLines(line.index, sheet))
        return "";
    std::string row = "  info sheet:";
    for (int k = 0; k + 1 < sheet.count; k += 2) {
        std::vector<std::string> headings = TabbedParts(sheet.lines[k]);
        std::vector<std::string> values = TabbedParts(sheet.lines[k + 1]);
        // The label "  info sheet:" is 13 characters long, so the size test puts one space before
        // the first heading and two before the later ones. A heading without a value, or a value
        // without a heading, is left out.
        for (size_t j = 0; j < headings.size() && j < values.size(); ++j)
            row += (row.size() > 13 ? "  " : " ") + headings[j] + " " + values[j];
    }
    if (sheet.count % 2 == 1)
        row += "  " + TabbedParts(sheet.lines[sheet.count - 1])[0];
    return row + "\n";
}

} // namespace

std::string RulerOf(const std::string &path, const std::string &bytes)
{
    DefinitionReading reading;
    if (!ReadDefinitionAt(path, reading))
        return "";
    // This report collects no problems and serves only for its line starts. The reader gets the
    // path and not these bytes, so both must have the same content for the columns to be right.
    Report places = TextReport(path, bytes);
    std::string text = path + "\n";
    for (const ReaderLine &line : reading.lines) {
        int headLine = 0, column = 0;
        PlaceOf(places, line.pieces.front().offset, &headLine, &column);
        text += "line " + std::to_string(headLine) + ": " + LineTitle(line) + "\n";
        for (const ReadPiece &piece : line.pieces)
            text += PieceRow(places, line, piece, reading.model, headLine);
        text += InfoSheetRow(line, reading.model.hotSpotCount);
    }
    return text;
}
