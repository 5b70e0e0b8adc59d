// The skin definition reader: fills the page model from the definition beside
// a skin bitmap, a stream of fixed-width text fields taken by count.
//
// A definition that ends early, or whose read fails, stops being read at that
// point. A line takes effect only when all its fixed-width fields arrived
// whole: a head line cut short changes nothing (its colour, brush, fonts or
// positions keep their values); a hot spot line cut short inside its fixed
// fields is not counted and its slot stays as the reset left it; an overlay
// row cut short leaves its entry zero. A line's end mark need not arrive. A
// hot spot line whose fixed fields arrived counts and gets its text entries
// even when its tail is cut; a tail text (page digits, command text up to its
// closing quote) is stored only when it arrived whole, otherwise its entry is
// emptied: a slot shows and launches only what this read gave, never a text
// an earlier definition left in the entry. An extended part takes its entry
// only when its three characters arrived. When the file ends before the hot
// spot table begins, hotSpotCount keeps its value as after a failed open:
// those slots are items only where they kept a pair of general entries from
// the page before. A file that ended without a failed read is still a
// success.
#include "pages/skin_definition.h"

#include <cstdlib>
#include <cstring>

#include "pages/held_files.h"
#include "pages/page_model.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "platform/files.h"

namespace {

constexpr int kNumberWidth = 3;
constexpr int kMaxFieldWidth = 3;
constexpr int kMaxLineFields = 6;
constexpr size_t kLineEndSize = 2;
constexpr size_t kMarkSize = 2;
constexpr size_t kCommandTextMax = kPathSize - 1;
constexpr int kExtendedParts = 3;
constexpr int kExtendedLabelPart = 1;
constexpr int kExtendedPathPart = 2;
constexpr int kPartWidth = 3;
constexpr FontCode kShortFormFirstCode = 0x6C0;
constexpr FontCode kShortFormSecondCode = 0x280;
// Italic, weight and the low bits of the size: what the font object is made of.
constexpr FontCode kFontFaceBits = 0x0FF0;

// The fixed fields that open every hot spot line, in file order.
enum HotSpotField {
    FieldType,
    FieldAnimate,
    FieldIcon,
    FieldLeft,
    FieldTop,
    FieldRight,
    FieldBottom,
    FieldXLoc,
    FieldYLoc,
    HotSpotFieldCount,
};

constexpr int kHotSpotFieldWidths[HotSpotFieldCount] = {2, 1, 1, 3, 3, 3, 3, 3, 3};
constexpr int kOverlayFieldWidths[kMaxLineFields] = {3, 3, 3, 3, 3, 3};
// A definition of the usual size arrives in one read: a platform read per
// field would cost a system call for every two or three bytes.
constexpr size_t kBlockSize = 4096;

struct DefinitionReader {
    FileHandle file;
    uint32_t position;                  // bytes taken so far, for stepping back
    bool failed;                        // a read failed: nothing more is read
    bool ended;                         // a read came short: the file is at its end
    bool drained;                       // the file gave its last bytes into the block
    size_t blockLength;                 // bytes the block holds
    size_t blockNext;                   // the first of them not yet taken
    char block[kBlockSize];
};

// The next general path and label entries and the count of shared slots so
// far; paths and labels are handed out separately.
struct EntryCounts {
    int paths;
    int labels;
    int shared;
};

enum TableEnd {
    TableGoesOn,
    TableEnds,
    OverlaysFollow,
};

SkinReadObserver observer = nullptr;
void *observerContext = nullptr;

void Notify(SkinReadRole role, uint32_t offset, size_t asked, size_t got, const char *bytes, bool failed)
{
    if (observer)
        observer(SkinRead{role, offset, asked, got, bytes, failed}, observerContext);
}

bool Readable(const DefinitionReader &reader)
{
    return !reader.failed && !reader.ended;
}

// Fills the block from the file; false when no byte came. A block that came
// short holds the file's last bytes.
bool RefillBlock(DefinitionReader &reader)
{
    reader.blockLength = reader.blockNext = 0;
    if (reader.drained)
        return false;
    size_t got = 0;
    if (!ReadModelFile(reader.file, reader.block, kBlockSize, &got)) {
        reader.failed = true;
        return false;
    }
    reader.blockLength = got < kBlockSize ? got : kBlockSize;
    reader.drained = got < kBlockSize;
    return reader.blockLength > 0;
}

// Takes up to count bytes from the block, refilling it as it runs dry.
size_t TakeFromBlock(DefinitionReader &reader, char *buffer, size_t count)
{
    size_t got = 0;
    while (got < count && (reader.blockNext < reader.blockLength || RefillBlock(reader))) {
        size_t take = reader.blockLength - reader.blockNext;
        if (take > count - got)
            take = count - got;
        std::memcpy(buffer + got, reader.block + reader.blockNext, take);
        reader.blockNext += take;
        got += take;
    }
    return got;
}

// ReadChunk where the block may run dry or fail to fill.
size_t ReadChunkAcrossBlocks(DefinitionReader &reader, char *buffer, size_t count, SkinReadRole role)
{
    if (!Readable(reader))
        return 0;
    size_t got = TakeFromBlock(reader, buffer, count);
    if (reader.failed) {
        Notify(role, reader.position, count, 0, buffer, true);
        return 0;
    }
    Notify(role, reader.position, count, got, buffer, false);
    reader.position += static_cast<uint32_t>(got);
    reader.ended = got < count;
    return got;
}

// Reads up to count bytes and returns how many came; once a read has failed
// or come short, no further read is made. Most fields are a few bytes that
// the block holds already: they are copied byte by byte, cheaper than a
// library call for each.
size_t ReadChunk(DefinitionReader &reader, char *buffer, size_t count, SkinReadRole role)
{
    if (!Readable(reader) || count > kMaxFieldWidth + 1 || count > reader.blockLength - reader.blockNext)
        return ReadChunkAcrossBlocks(reader, buffer, count, role);
    const char *from = reader.block + reader.blockNext;
    for (size_t i = 0; i < count; ++i)
        buffer[i] = from[i];
    Notify(role, reader.position, count, count, buffer, false);
    reader.blockNext += count;
    reader.position += static_cast<uint32_t>(count);
    return count;
}

bool ReadWhole(DefinitionReader &reader, char *buffer, size_t count, SkinReadRole role)
{
    return ReadChunk(reader, buffer, count, role) == count;
}

// Separators and line ends are taken by count; their values never matter, so
// bytes the block holds are passed over where they lie.
void SkipBytes(DefinitionReader &reader, size_t count, SkinReadRole role)
{
    if (Readable(reader) && count <= kLineEndSize && count <= reader.blockLength - reader.blockNext) {
        Notify(role, reader.position, count, count, reader.block + reader.blockNext, false);
        reader.blockNext += count;
        reader.position += static_cast<uint32_t>(count);
        return;
    }
    char ignored[kLineEndSize];
    ReadChunk(reader, ignored, count < sizeof ignored ? count : sizeof ignored, role);
}

// Bytes still in the block are given back there; otherwise the file goes
// back and the block is filled afresh from the new position.
void StepBack(DefinitionReader &reader, uint32_t count)
{
    if (count <= reader.blockNext) {
        reader.blockNext -= count;
    } else if (SeekModelFile(reader.file, reader.position - count)) {
        reader.blockLength = reader.blockNext = 0;
        reader.drained = false;
    } else {
        reader.failed = true;
        return;
    }
    reader.position -= count;
    Notify(SkinReadStepBack, reader.position, count, 0, nullptr, false);
}

// Reads the first byte of a two-byte mark; false when nothing came.
bool ReadMark(DefinitionReader &reader, char *first, SkinReadRole role)
{
    char mark[kMarkSize];
    if (ReadChunk(reader, mark, kMarkSize, role) == 0)
        return false;
    *first = mark[0];
    return true;
}

// The bytes a row of fields takes, its separators included.
size_t RowLength(const int *widths, int count)
{
    size_t length = count > 0 ? static_cast<size_t>(count - 1) : 0;
    for (int i = 0; i < count; ++i)
        length += static_cast<size_t>(widths[i]);
    return length;
}

// ReadFieldRow for a row that the block holds whole: the same reads, shown
// in the same order, taken where the bytes lie.
void ReadRowFromBlock(DefinitionReader &reader, const int *widths, int count, int32_t *values, SkinReadRole role)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            Notify(SkinReadSeparator, reader.position, 1, 1, reader.block + reader.blockNext, false);
            ++reader.blockNext;
            ++reader.position;
        }
        size_t width = static_cast<size_t>(widths[i]);
        char field[kMaxFieldWidth + 1];
        for (size_t k = 0; k < width; ++k)
            field[k] = reader.block[reader.blockNext + k];
        Notify(role, reader.position, width, width, field, false);
        reader.blockNext += width;
        reader.position += static_cast<uint32_t>(width);
        values[i] = ReadDecimalField(field, widths[i]);
    }
}

// Reads count number fields of the given widths, one separator between each
// two; true when every field arrived whole.
bool ReadFieldRow(DefinitionReader &reader, const int *widths, int count, int32_t *values,
                  SkinReadRole role)
{
    if (Readable(reader) && RowLength(widths, count) <= reader.blockLength - reader.blockNext) {
        ReadRowFromBlock(reader, widths, count, values, role);
        return true;
    }
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            SkipBytes(reader, 1, SkinReadSeparator);
        char field[kMaxFieldWidth + 1];
        if (!ReadWhole(reader, field, static_cast<size_t>(widths[i]), role))
            return false;
        values[i] = ReadDecimalField(field, widths[i]);
    }
    return true;
}

// A head line of three-character numbers and its line end.
bool ReadNumberLine(DefinitionReader &reader, int count, int32_t *values)
{
    const int widths[kMaxLineFields] = {kNumberWidth, kNumberWidth, kNumberWidth,
                                        kNumberWidth, kNumberWidth, kNumberWidth};
    bool arrived = ReadFieldRow(reader, widths, count, values, SkinReadHeadField);
    SkipBytes(reader, kLineEndSize, SkinReadLineEnd);
    return arrived;
}

int16_t Low16(int32_t value)
{
    return static_cast<int16_t>(value);
}

Colour ColourFrom(const int32_t *rgb)
{
    return static_cast<Colour>(rgb[0] & 0xFF) | static_cast<Colour>(rgb[1] & 0xFF) << 8
        | static_cast<Colour>(rgb[2] & 0xFF) << 16;
}

void ReplaceBottomBarBrush(Colour colour)
{
    DeleteSkinBrush(bottomBarBrush);
    bottomBarBrush = CreateSkinBrush(colour);
}

void ReadColourLines(DefinitionReader &reader)
{
    int32_t rgb[3];
    if (ReadNumberLine(reader, 3, rgb))
        textColor = ColourFrom(rgb);
    if (ReadNumberLine(reader, 3, rgb))
        popupBackgroundColor = ColourFrom(rgb);
    if (ReadNumberLine(reader, 3, rgb))
        ReplaceBottomBarBrush(ColourFrom(rgb));
}

// Three hexadecimal digits read the way "%x" reads them behind a "0", so
// that "x1f" gives 0x1F and a non-digit ends the number.
FontCode HexFontCode(const char *digits)
{
    const char text[] = {'0', digits[0], digits[1], digits[2], 0};
    return static_cast<FontCode>(strtoul(text, nullptr, 16));
}

int DigitValue(char digit)
{
    char text[] = {digit, 0};
    return ReadDecimalField(text, 1);
}

// A CR in the fourth place ends a short line xxd; any other byte there stands
// in the separator of a long line hhh,hhh. True when the line arrived whole.
bool ReadFontLine(DefinitionReader &reader, FontCode *first, FontCode *second)
{
    char head[4];
    if (!ReadWhole(reader, head, sizeof head, SkinReadFontHead))
        return false;
    if (head[3] == '\r') {
        SkipBytes(reader, 1, SkinReadLineEnd);
        int digit = DigitValue(head[2]);
        *first = static_cast<FontCode>(kShortFormFirstCode + digit);
        *second = static_cast<FontCode>(kShortFormSecondCode + digit);
        return true;
    }
    char tail[3];
    if (!ReadWhole(reader, tail, sizeof tail, SkinReadFontTail))
        return false;
    SkipBytes(reader, kLineEndSize, SkinReadLineEnd);
    *first = HexFontCode(head);
    *second = HexFontCode(tail);
    return true;
}

// The font object depends only on the face bits; a change of the shadow mode
// alone keeps the font and still takes the new code.
void UpdateSkinFont(FontObject *font, FontCode *code, FontCode newCode)
{
    if ((*code ^ newCode) & kFontFaceBits) {
        DeleteSkinFont(*font);
        *font = CreateSkinFont(newCode);
    }
    *code = newCode;
}

void ReadFonts(DefinitionReader &reader)
{
    FontCode first = 0;
    FontCode second = 0;
    if (!ReadFontLine(reader, &first, &second))
        return;
    UpdateSkinFont(&firstFont, &firstFontCode, first);
    UpdateSkinFont(&secondFont, &secondFontCode, second);
}

void ReadPositionLines(DefinitionReader &reader)
{
    int32_t values[kMaxLineFields];
    if (ReadNumberLine(reader, 2, values)) {
        iconOffsetX = Low16(values[0]);
        iconOffsetY = Low16(values[1]);
    }
    if (ReadNumberLine(reader, 2, values)) {
        pageNameX = Low16(values[0]);
        pageNameY = Low16(values[1]);
    }
    if (ReadNumberLine(reader, 4, values))
        popupRect = PopupRect{values[0], values[1], values[2], values[3]};
    if (ReadNumberLine(reader, 6, values)) {
        popupTitleSrcX = Low16(values[0]);
        popupTitleSrcY = Low16(values[1]);
        closeUpSrcX = Low16(values[2]);
        closeUpSrcY = Low16(values[3]);
        closeDownSrcX = Low16(values[4]);
        closeDownSrcY = Low16(values[5]);
    }
}

void ReadHead(DefinitionReader &reader)
{
    ReadColourLines(reader);
    ReadFonts(reader);
    ReadPositionLines(reader);
}

char *TakeGeneralPath(EntryCounts &counts)
{
    return counts.paths < kGeneralEntries ? textBlock->paths[counts.paths++] : nullptr;
}

char *TakeGeneralLabel(EntryCounts &counts)
{
    return counts.labels < kGeneralEntries ? textBlock->labels[counts.labels++] : nullptr;
}

void GiveGeneralEntries(HotSpot &spot, EntryCounts &counts)
{
    spot.path = TakeGeneralPath(counts);
    spot.label = TakeGeneralLabel(counts);
}

// The k-th shared slot of every page shows shared item k; past the tenth a
// slot gets nothing and stays empty.
void GiveSharedEntry(HotSpot &spot, EntryCounts &counts)
{
    int k = counts.shared++;
    if (k >= kSharedEntries)
        return;
    spot.path = textBlock->paths[kFirstSharedEntry + k];
    spot.label = textBlock->labels[kFirstSharedEntry + k];
    spot.kind = spot.path[0] ? KindFile : KindNone;
}

void StoreText(char *entry, size_t size, const char *text)
{
    if (entry)
        CopyText(entry, size, text);
}

// The text runs to the closing quote. A path holds 259 characters: the rest
// of a longer text is passed over up to its quote, so that the fields after
// it are read where they stand. A text whose quote never comes (the file
// ends inside it, or a read fails) gave no command: the slot's text is empty.
void ReadCommandText(DefinitionReader &reader, char *path)
{
    SkipBytes(reader, 2, SkinReadTextOpener);
    char text[kPathSize];
    size_t length = 0;
    bool closed = false;
    char byte = 0;
    while (!closed && ReadChunk(reader, &byte, 1, SkinReadTextByte) == 1) {
        closed = byte == '"';
        if (!closed && length < kCommandTextMax)
            text[length++] = byte;
    }
    text[closed ? length : 0] = 0;
    StoreText(path, kPathSize, text);
}

void ReadPageDigits(DefinitionReader &reader, char *path)
{
    SkipBytes(reader, 1, SkinReadSeparator);
    char digits[3] = {};
    // Digits cut short by the file's end give no link.
    if (!ReadWhole(reader, digits, 2, SkinReadPageDigits))
        digits[0] = 0;
    StoreText(path, kPathSize, digits);
}

// A part is there only when a comma opens it; any other byte belongs to the
// end mark and is given back to be read again.
bool ReadExtendedPart(DefinitionReader &reader, char *text)
{
    char opener = 0;
    if (ReadChunk(reader, &opener, 1, SkinReadPartOpener) != 1)
        return false;
    if (opener != ',') {
        StepBack(reader, 1);
        return false;
    }
    if (!ReadWhole(reader, text, kPartWidth, SkinReadPart))
        return false;
    text[kPartWidth] = 0;
    return true;
}

void ReadExtendedParts(DefinitionReader &reader, HotSpot &spot, EntryCounts &counts)
{
    for (int part = 0; part < kExtendedParts; ++part) {
        char text[kPartWidth + 1];
        if (!ReadExtendedPart(reader, text))
            return;
        if (part == kExtendedLabelPart) {
            spot.label = TakeGeneralLabel(counts);
            StoreText(spot.label, kLabelSize, text);
        } else if (part == kExtendedPathPart) {
            spot.path = TakeGeneralPath(counts);
            StoreText(spot.path, kPathSize, text);
        }
    }
}

void ReadTail(DefinitionReader &reader, HotSpot &spot, EntryCounts &counts)
{
    // Entries are handed out afresh: a type without texts refers to none.
    spot.path = spot.label = nullptr;
    switch (spot.type) {
    case TypeItem: GiveGeneralEntries(spot, counts); return;
    case TypeSharedItem: GiveSharedEntry(spot, counts); return;
    case TypeCommand: GiveGeneralEntries(spot, counts); ReadCommandText(reader, spot.path); return;
    case TypePageLink: GiveGeneralEntries(spot, counts); ReadPageDigits(reader, spot.path); return;
    default:
        if (spot.type >= TypeExtended)
            ReadExtendedParts(reader, spot, counts);
        return;
    }
}

// The slot changes only when every fixed field of its line arrived.
bool ReadFixedFields(DefinitionReader &reader, HotSpot &spot)
{
    int32_t values[HotSpotFieldCount];
    if (!ReadFieldRow(reader, kHotSpotFieldWidths, HotSpotFieldCount, values, SkinReadHotSpotField))
        return false;
    spot.type = Low16(values[FieldType]);
    spot.animate = Low16(values[FieldAnimate]);
    spot.icon = Low16(values[FieldIcon]);
    spot.left = values[FieldLeft];
    spot.top = values[FieldTop];
    spot.right = values[FieldRight];
    spot.bottom = values[FieldBottom];
    spot.xLoc = values[FieldXLoc];
    spot.yLoc = values[FieldYLoc];
    return true;
}

// Only the mark's first byte counts; nothing at all ends the table too.
TableEnd ReadTableMark(DefinitionReader &reader)
{
    char first = 0;
    if (!ReadMark(reader, &first, SkinReadTableMark))
        return TableEnds;
    if (first == '*')
        return TableEnds;
    return first == '&' ? OverlaysFollow : TableGoesOn;
}

// After the last line allowed the table ends whatever its mark says; only an
// "&" there still opens the overlay section.
TableEnd ReadHotSpotTable(DefinitionReader &reader)
{
    hotSpotCount = 0;
    EntryCounts counts = {0, 0, 0};
    TableEnd end = TableGoesOn;
    while (end == TableGoesOn && hotSpotCount < kMaxHotSpots) {
        HotSpot &spot = menuPage->slots[hotSpotCount];
        if (!ReadFixedFields(reader, spot))
            return TableEnds;
        ReadTail(reader, spot, counts);
        end = ReadTableMark(reader);
        ++hotSpotCount;
    }
    return end;
}

// Two characters are bitmap digits only when a CR follows them; otherwise the
// four bytes go back to be the start of the first overlay row.
void ReadBitmapDigits(DefinitionReader &reader, SkinDefinitionResult &result)
{
    SkipBytes(reader, 1, SkinReadLineEnd);
    char digits[2];
    if (!ReadWhole(reader, digits, sizeof digits, SkinReadBitmapDigits))
        return;
    char lineEnd[kLineEndSize];
    size_t got = ReadChunk(reader, lineEnd, sizeof lineEnd, SkinReadBitmapDigitsEnd);
    if (got > 0 && lineEnd[0] == '\r') {
        result.hasBitmapDigits = true;
        result.bitmapDigits[0] = digits[0];
        result.bitmapDigits[1] = digits[1];
        result.bitmapDigits[2] = 0;
    } else if (got == sizeof lineEnd) {
        StepBack(reader, 4);
    }
}

bool ReadOverlayRow(DefinitionReader &reader, PageOverlay &overlay)
{
    int32_t values[kMaxLineFields];
    if (!ReadFieldRow(reader, kOverlayFieldWidths, kMaxLineFields, values, SkinReadOverlayField))
        return false;
    overlay = PageOverlay{values[0], values[1], values[2], values[3], values[4], values[5]};
    return true;
}

void ReadOverlaySection(DefinitionReader &reader, SkinDefinitionResult &result)
{
    ReadBitmapDigits(reader, result);
    for (int row = 0; row < kOverlayCount; ++row) {
        char first = 0;
        if (!ReadOverlayRow(reader, pageOverlays[row]) || !ReadMark(reader, &first, SkinReadOverlayMark)
            || first == '*')
            return;
    }
}

// Slots lose their types, kinds and entries before anything is read, so that
// after a failed open the counted slots are inert items.
// A slot that holds a path and a label of the general pools: what an item of
// the page read before still owns.
bool OwnsGeneralPair(const HotSpot &spot)
{
    return spot.path && spot.label
        && spot.path >= textBlock->paths[0] && spot.path < textBlock->paths[kGeneralEntries]
        && spot.label >= textBlock->labels[0] && spot.label < textBlock->labels[kGeneralEntries];
}

// Slots keep their general entries through the reset, so that when the
// definition cannot be read the earlier items stay items and still take their
// page records. Shared entries and half-given pairs are dropped: no page
// record may ever land in the shared list or in a slot without both texts.
void ResetPageForDefinition()
{
    for (int i = 0; i < kOverlayCount; ++i)
        pageOverlays[i] = PageOverlay{};
    for (int slot = 0; slot < kMaxHotSpots; ++slot) {
        HotSpot &spot = menuPage->slots[slot];
        spot.type = TypeItem;
        spot.kind = KindNone;
        if (!OwnsGeneralPair(spot))
            spot.label = spot.path = nullptr;
    }
}

} // namespace

void ObserveSkinReads(SkinReadObserver newObserver, void *context)
{
    observer = newObserver;
    observerContext = context;
}

// Fields of up to nine characters cannot overflow, so they are converted
// here: the library call, with its locale lookups, was an eighth of a whole
// definition read. Longer texts go to the library.
int32_t ReadDecimalField(char *buffer, int width)
{
    buffer[width > 0 ? width : 0] = 0;
    if (width > 9)
        return static_cast<int32_t>(strtol(buffer, nullptr, 10));
    const unsigned char *at = reinterpret_cast<const unsigned char *>(buffer);
    while (*at == ' ' || static_cast<unsigned char>(*at - '\t') <= '\r' - '\t')
        ++at;
    bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    int32_t value = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*at - '0')) <= 9; ++at)
        value = value * 10 + static_cast<int32_t>(digit);
    return negative ? -value : value;
}

SkinDefinitionResult ReadSkinDefinition()
{
    SkinDefinitionResult result = {};
    ResetPageForDefinition();
    // The block is filled before it is read; only the fields around it start at zero.
    DefinitionReader reader;
    reader.file = OpenModelFile(skinDefinitionPath, false);
    reader.position = 0;
    reader.failed = reader.ended = reader.drained = false;
    reader.blockLength = reader.blockNext = 0;
    if (!reader.file)
        return result;
    ReadHead(reader);
    if (Readable(reader) && ReadHotSpotTable(reader) == OverlaysFollow)
        ReadOverlaySection(reader, result);
    CloseModelFile(reader.file);
    result.succeeded = !reader.failed;
    return result;
}
