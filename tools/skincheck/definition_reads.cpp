// Recording the reads of ReadSkinDefinition and grouping them into lines.
#include "tools/skincheck/definition_reads.h"

#include <cstring>

#include "pages/text_buffer.h"

namespace {

// Indexed by ReaderLine::index of a head line, so the order must be that in which the reader takes
// the lines. kHeadFields below and kPageNameLine rely on the same numbering.
const char *const kHeadTitles[8] = {
    "the text colour line", "the popup background colour line", "the bottom bar colour line",
    "the font line", "the icon offset line", "the page name line", "the popup rectangle line",
    "the popup images line",
};

// Rows with fewer than six names are filled up with null pointers, which FieldName turns into
// "field". The names are also search keys: CheckPageNameInDefinition finds its piece by the text
// "page name x", so a changed name must be changed there too.
const char *const kHeadFields[8][6] = {
    {"red", "green", "blue"},
    {"red", "green", "blue"},
    {"red", "green", "blue"},
    {"first font", "second font"},
    {"icon offset x", "icon offset y"},
    {"page name x", "page name y"},
    {"left", "top", "right", "bottom"},
    {"title strip x", "title strip y", "close button x", "close button y", "close pressed x", "close pressed y"},
};

// The skin guide's words, which are the info sheet's: "Type", "Animate",
// "Icon", the corners "Left-Top" and "Right-Bottom", "x loc" and "y loc".
const char *const kHotSpotFields[] = {"type", "animate", "icon", "left", "top", "right", "bottom", "x loc", "y loc"};
// CheckOverlay looks up "source x" by this text through PieceNamed.
const char *const kOverlayFields[] = {"left", "top", "right", "bottom", "source x", "source y"};
const char *const kPartNames[] = {"first part", "label part", "path part"};

// The observer that ReadDefinitionAt installs; `context` is its vector of pieces. The bytes are
// copied, so a piece does not depend on the reader's buffer, and a read without a buffer is kept
// with no bytes.
void Record(const SkinRead &read, void *context)
{
    auto &pieces = *static_cast<std::vector<ReadPiece> *>(context);
    std::string bytes = read.bytes ? std::string(read.bytes, read.got) : std::string();
    // A command text comes a byte at a time; it is one field.
    if (read.role == SkinReadTextByte && !pieces.empty() && pieces.back().role == SkinReadTextByte) {
        // The joined piece keeps the offset of its first byte, and one failed read marks the
        // whole. Five one-byte reads from offset 100, the last one failing with nothing read,
        // become one piece at 100 with asked 5 and four bytes.
        pieces.back().bytes += bytes;
        pieces.back().asked += static_cast<uint32_t>(read.asked);
        pieces.back().failed = pieces.back().failed || read.failed;
        return;
    }
    pieces.push_back(ReadPiece{read.role, read.offset, static_cast<uint32_t>(read.asked), bytes, read.failed, ""});
}

// Leaves *kind alone when it returns false. Fields after the first carry an opening role as well,
// so GroupIntoLines asks only when no line is open.
bool OpensLine(SkinReadRole role, LineKind *kind)
{
    switch (role) {
    case SkinReadHeadField:
    case SkinReadFontHead: *kind = LineHead; return true;
    case SkinReadHotSpotField: *kind = LineHotSpot; return true;
    case SkinReadBitmapDigits: *kind = LineBitmapDigits; return true;
    case SkinReadOverlayField: *kind = LineOverlay; return true;
    default: return false;
    }
}

// The role that completes a line differs by kind. A hot spot line ends at its table mark, not at a
// line end.
bool ClosesLine(LineKind kind, SkinReadRole role)
{
    switch (kind) {
    case LineHead: return role == SkinReadLineEnd;
    case LineHotSpot: return role == SkinReadTableMark;
    case LineBitmapDigits: return role == SkinReadBitmapDigitsEnd;
    case LineOverlay: return role == SkinReadOverlayMark;
    }
    return false;
}

// The LF of an "&" line belongs to it, and the step back that undoes a
// bitmap digits line belongs to that line.
bool TrailsClosedLine(const ReaderLine &line, SkinReadRole role)
{
    // Needs a line with at least one piece, which holds because GroupIntoLines adds the opening
    // piece in the same pass that creates the line. Looking at the last role takes a line end only
    // directly after the table mark.
    SkinReadRole last = line.pieces.back().role;
    return (line.kind == LineHotSpot && last == SkinReadTableMark && role == SkinReadLineEnd)
        || (line.kind == LineBitmapDigits && role == SkinReadStepBack);
}

const char *FieldName(const ReaderLine &line, int field)
{
    switch (line.kind) {
    case LineHead:
        return line.index < 8 && field < 6 && kHeadFields[line.index][field] ? kHeadFields[line.index][field] : "field";
    case LineHotSpot: return field < 9 ? kHotSpotFields[field] : "field";
    case LineOverlay: return field < 6 ? kOverlayFields[field] : "field";
    default: return "field";
    }
}

// `fields` and `parts` are how many of each came earlier in the line, and so serve as indexes from
// 0.
const char *PieceName(const ReaderLine &line, SkinReadRole role, int fields, int parts)
{
    if (IsNumberField(role) || role == SkinReadFontHead || role == SkinReadFontTail)
        return FieldName(line, fields);
    switch (role) {
    case SkinReadSeparator: return "separator";
    case SkinReadLineEnd:
    case SkinReadBitmapDigitsEnd: return "line end";
    case SkinReadTextOpener: return "text opener";
    case SkinReadTextByte: return "command text";
    case SkinReadPageDigits: return "page digits";
    case SkinReadPartOpener: return "part opener";
    case SkinReadPart: return parts < 3 ? kPartNames[parts] : "part";
    case SkinReadTableMark:
    case SkinReadOverlayMark: return "end mark";
    case SkinReadBitmapDigits: return "bitmap digits";
    case SkinReadStepBack: return "step back";
    default: return "";
    }
}

void NamePieces(ReaderLine &line)
{
    int fields = 0;
    int parts = 0;
    for (ReadPiece &piece : line.pieces) {
        // Named before the counters move, so the first field gets index 0. The condition below
        // must match the one at the top of PieceName, or the names would shift against the fields.
        piece.name = PieceName(line, piece.role, fields, parts);
        if (IsNumberField(piece.role) || piece.role == SkinReadFontHead || piece.role == SkinReadFontTail)
            ++fields;
        parts += piece.role == SkinReadPart;
    }
}

std::vector<ReaderLine> GroupIntoLines(const std::vector<ReadPiece> &pieces)
{
    std::vector<ReaderLine> lines;
    // One counter for each LineKind, indexed by the enum value: the third hot spot line gets index
    // 2 whatever lines stand between. A new kind needs a larger array.
    int counts[4] = {0, 0, 0, 0};
    bool closed = true;
    for (const ReadPiece &piece : pieces) {
        LineKind kind = LineHead;
        // Must come before the other tests and skip them: ClosesLine would answer false for a
        // trailing piece and leave the finished line open, so the next hot spot would be added to
        // it.
        if (!lines.empty() && closed && TrailsClosedLine(lines.back(), piece.role)) {
            lines.back().pieces.push_back(piece);
            continue;
        }
        // Only a closed line lets a new one start. In a colour line the red field opens it, while
        // green and blue have the same role and join it.
        if ((closed || lines.empty()) && OpensLine(piece.role, &kind)) {
            lines.push_back(ReaderLine{kind, counts[kind]++, {}});
            closed = false;
        }
        // Pieces read before the first opening role belong to no line and are dropped.
        if (lines.empty())
            continue;
        lines.back().pieces.push_back(piece);
        closed = ClosesLine(lines.back().kind, piece.role);
    }
    for (ReaderLine &line : lines)
        NamePieces(line);
    return lines;
}

// Copies the live globals that the reader filled, so it must run before another read changes them.
// The result is stored by the caller.
void KeepModel(ReadModel &model)
{
    model.hotSpotCount = hotSpotCount;
    for (int i = 0; i < kMaxHotSpots; ++i) {
        HotSpot &spot = model.slots[i];
        spot = menuPage->slots[i];
        model.hasPath[i] = spot.path != nullptr;
        model.hasLabel[i] = spot.label != nullptr;
        // The path is copied, with its length bounded by kPathSize, before both pointers are
        // cleared; the copied slot then never points into the live model's texts. Of a label only
        // its presence is kept.
        model.paths[i] = spot.path ? std::string(spot.path, BoundedLength(spot.path, kPathSize)) : std::string();
        spot.path = spot.label = nullptr;
    }
    for (int i = 0; i < kOverlayCount; ++i)
        model.overlays[i] = pageOverlays[i];
    model.firstFontCode = firstFontCode;
    model.secondFontCode = secondFontCode;
    model.pageNameX = pageNameX;
    model.pageNameY = pageNameY;
}

// Each check starts from an empty table, so that nothing of a file read
// before shows through a definition that ends early.
void ClearTable()
{
    // Clears the hot spots only. Fonts and the page name's place keep their earlier values if the
    // definition ends before them, which is what ReadsPageNamePlace lets a caller find out.
    hotSpotCount = 0;
    for (int i = 0; i < kMaxHotSpots; ++i)
        menuPage->slots[i] = HotSpot{};
}

} // namespace

// The font roles are left out: NamePieces counts them as fields, but a font code is written in
// hexadecimal and FieldValue converts decimals.
bool IsNumberField(SkinReadRole role)
{
    return role == SkinReadHeadField || role == SkinReadHotSpotField || role == SkinReadOverlayField;
}

bool ReadDefinitionAt(const std::string &path, DefinitionReading &reading)
{
    // Tested before anything is changed, so on false both `reading` and the live model are as they
    // were.
    if (!TextFits(path.c_str(), kPathSize))
        return false;
    // ReadSkinDefinition takes no argument: the path goes in through this global and the values
    // come out through the page model, so two reads must not overlap.
    CopyText(skinDefinitionPath, kPathSize, path.c_str());
    ClearTable();
    std::vector<ReadPiece> pieces;
    ObserveSkinReads(Record, &pieces);
    reading.model.result = ReadSkinDefinition();
    // The observer holds a pointer to the local vector and has to be removed before this function
    // returns.
    ObserveSkinReads(nullptr, nullptr);
    KeepModel(reading.model);
    reading.endOffset = 0;
    // The furthest end is sought, not the last one, because the reader may step back. It counts
    // bytes that came, not those asked for: 4 asked and 3 got at offset 120 give 123.
    for (const ReadPiece &piece : pieces)
        if (piece.offset + piece.bytes.size() > reading.endOffset)
            reading.endOffset = piece.offset + static_cast<uint32_t>(piece.bytes.size());
    reading.lines = GroupIntoLines(pieces);
    return true;
}

bool ReadsPageNamePlace(const DefinitionReading &reading)
{
    const int kPageNameLine = 5;        // head lines count from 0
    for (const ReaderLine &line : reading.lines)
        if (line.kind == LineHead && line.index == kPageNameLine) {
            int fields = 0;
            // Both x and y must have been read without failure; a line with only one of them
            // counts as not reached.
            for (const ReadPiece &piece : line.pieces)
                fields += IsNumberField(piece.role) && !piece.failed;
            return fields == 2;
        }
    return false;
}

int32_t FieldValue(const ReadPiece &piece)
{
    char field[8] = {};
    // At most 7 characters are copied into the 8 zeroed bytes, so a terminating zero always
    // remains; anything longer is cut.
    size_t width = piece.bytes.size() < 7 ? piece.bytes.size() : 7;
    memcpy(field, piece.bytes.data(), width);
    return ReadDecimalField(field, static_cast<int>(width));
}

std::string LineTitle(const ReaderLine &line)
{
    switch (line.kind) {
    case LineHead: return line.index < 8 ? kHeadTitles[line.index] : "the head";
    case LineHotSpot: return "hot spot " + std::to_string(line.index);
    case LineBitmapDigits: return "the bitmap digits line";
    case LineOverlay: return "overlay row " + std::to_string(line.index);
    }
    return "";
}

int SlotOf(const ReaderLine &line)
{
    return line.kind == LineHotSpot ? line.index : kNoSlot;
}

const ReadPiece *PieceNamed(const ReaderLine &line, const char *name)
{
    // Several pieces may share a name, such as "separator"; the first one wins. Names are never
    // null, since Record starts each with an empty string.
    for (const ReadPiece &piece : line.pieces)
        if (strcmp(piece.name, name) == 0)
            return &piece;
    return nullptr;
}
