// Reading and writing page files.
#include "pages/page_file.h"

#include <cstdio>
#include <cstring>

#include "pages/held_files.h"
#include "pages/page_digits.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"

const char kNoSkinName[] = "xyz.bmp";

static bool IsPageRecordSlot(const HotSpot &spot)
{
    return spot.type == TypeItem && IsItemSlot(spot);
}

static bool AssignedSinceLoad(int16_t slot)
{
    return (itemsAssignedSinceLoad >> slot) & 1;
}

static void SaveModelRecord(SafeSave &save, const HotSpot &spot)
{
    SaveInt16(save, spot.kind);
    SaveTextField(save, spot.path, kPathSize);
    SaveTextField(save, spot.label, kLabelSize);
}

bool WritePageFile()
{
    SafeSave save;
    if (!BeginSafeSave(save, pagePath))
        return false;
    // Records never read stay as the file holds them, and so does what
    // follows them: nothing of another page may take their place.
    // Where the file ends before a record, the record saved is empty.
    static char stored[kMaxHotSpots * kPageRecordSize];
    if (!pageRecordsRead)
        ReadTargetBytes(save, kPageRecordsOffset, stored, sizeof stored);
    static const char head[kPageHeadSize] = {};
    SaveBytes(save, head, sizeof head);
    SaveTextField(save, defaultSkinStandsIn ? namedSkinPath : skinBitmapPath, kPathSize);
    SaveTextField(save, pageName, kNameSize);
    int n = 0;
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (!IsPageRecordSlot(spot))
            continue;
        if (pageRecordsRead || AssignedSinceLoad(i))
            SaveModelRecord(save, spot);
        else
            SaveBytes(save, stored + n * kPageRecordSize, kPageRecordSize);
        ++n;
    }
    // While the default skin stands in, the records of item slots it lacks
    // belong to the page's own skin: they stay behind the ones saved.
    if (!FinishSafeSave(save, !pageRecordsRead || defaultSkinStandsIn))
        return false;
    pageDirty = 0;
    return true;
}

// A field the file ends inside keeps the bytes that came and zeros after
// them, not the tail of the text the buffer held before.
FieldRead ReadStoredText(FileHandle file, char *field, size_t size)
{
    size_t got = 0;
    bool read = ReadModelFile(file, field, size, &got);
    if (read && got > 0 && got < size)
        memset(field + got, 0, size - got);
    field[size - 1] = 0;
    return !read ? FieldFailed : got > 0 ? FieldCame : FieldAtEnd;
}

bool ReadTextField(FileHandle file, char *field, size_t size)
{
    return ReadStoredText(file, field, size) == FieldCame;
}

bool ReadPageSkin(FileHandle file, char *skinPath)
{
    char head[kPageHeadSize];
    size_t got = 0;
    if (!ReadModelFile(file, head, sizeof head, &got))
        return false;
    return ReadTextField(file, skinPath, kPathSize);
}

void ReadPageHead(FileHandle file, char *skinPath)
{
    ClearText(pageName, kNameSize);
    if (ReadPageSkin(file, skinPath))
        ReadTextField(file, pageName, kNameSize);
}

static FieldRead ReadKind(FileHandle file, int16_t &kind)
{
    unsigned char bytes[2] = {static_cast<unsigned char>(kind & 0xFF),
                              static_cast<unsigned char>((kind >> 8) & 0xFF)};
    size_t got = 0;
    if (!ReadModelFile(file, bytes, sizeof bytes, &got))
        return FieldFailed;
    if (got == 0)
        return FieldAtEnd;
    kind = static_cast<int16_t>(bytes[0] | bytes[1] << 8);
    return FieldCame;
}

static void EmptyItem(HotSpot &spot)
{
    spot.kind = KindNone;
    ClearText(spot.path, kPathSize);
    ClearText(spot.label, kLabelSize);
}

bool ReadPageRecords(FileHandle file)
{
    int16_t i = 0;
    for (; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        HotSpot &spot = menuPage->slots[i];
        if (!IsPageRecordSlot(spot))
            continue;
        FieldRead kind = ReadKind(file, spot.kind);
        if (kind != FieldCame) {
            EmptyItemsFrom(i);
            return kind != FieldFailed;
        }
        // A record cut short keeps what came of it, and nothing else.
        FieldRead path = ReadStoredText(file, spot.path, kPathSize);
        if (path != FieldCame)
            ClearText(spot.path, kPathSize);
        FieldRead label = path == FieldCame ? ReadStoredText(file, spot.label, kLabelSize) : path;
        if (label != FieldCame) {
            ClearText(spot.label, kLabelSize);
            EmptyItemsFrom(static_cast<int16_t>(i + 1));
            return label != FieldFailed;
        }
    }
    return true;
}

void EmptyItemsFrom(int16_t first)
{
    for (int16_t i = first < 0 ? 0 : first; i < hotSpotCount && i < kMaxHotSpots; ++i)
        if (IsPageRecordSlot(menuPage->slots[i]))
            EmptyItem(menuPage->slots[i]);
}

bool PageFileNameFor(int page, char *out)
{
    size_t length = BoundedLength(pagePath, kPathSize);
    if (length < 6)
        return false;
    CopyText(out, kPathSize, pagePath);
    snprintf(out + length - 6, 7, "%2.2u.pmd", static_cast<unsigned>(page) % 100u);
    return true;
}

// The first bytes of a page file as they stand, zeros where the file has
// none. False when a file that is there cannot be read.
static bool ReadStoredHead(const char *pageFile, char (&head)[kPageHeadSize])
{
    FileHandle file = OpenForReading(pageFile, false);
    if (!file)
        return !FileExists(pageFile);
    size_t got = 0;
    bool read = ReadBytes(file, head, sizeof head, &got);
    CloseFile(file);
    return read;
}

// Writes the skin field at its place in one page file's new content, made
// when missing; the rest of the file stays as it was. It goes through a
// temporary file, so that a failing disk never leaves a page with half a
// skin path. False when the new content could not be made whole.
static bool PrepareSkinIn(SafeSave &save, const char *pageFile, const char *skinField)
{
    if (!BeginSafeSave(save, pageFile))
        return false;
    char head[kPageHeadSize] = {};
    if (!ReadStoredHead(pageFile, head))
        FailSave(save);
    SaveBytes(save, head, sizeof head);
    SaveBytes(save, skinField, kPathSize);
    return PrepareSafeSave(save, true);
}

static bool StoreSkinInto(const char *pageFile, const char *skinField)
{
    SafeSave save;
    return PrepareSkinIn(save, pageFile, skinField) && PlaceSafeSave(save);
}

// The field to store for the chosen path (a numbered skin by its "00"
// bitmap, which the chosen path is changed to); true for a numbered skin.
static bool SkinFieldFor(char *chosenPath, char *skinField)
{
    size_t length = BoundedLength(chosenPath, kPathSize);
    if (length >= kPathSize)
        length = kPathSize - 1;
    bool numbered = IsNumberedSkinPath(chosenPath, length);
    if (numbered)
        CopyText(chosenPath + length - 6, 7, "00.bmp");
    CopyText(skinField, kPathSize, chosenPath);
    return numbered;
}

bool StoreSkinInPages(char *chosenPath)
{
    char skinField[kPathSize] = {};
    char pageFile[kPathSize];
    if (!SkinFieldFor(chosenPath, skinField) || !PageFileNameFor(1, pageFile)) {
        // A page path without page digits has no set to store into: the page alone.
        return StoreSkinInto(pagePath, skinField);
    }
    for (int page = 1; page <= kSkinSetPages; ++page) {
        PageFileNameFor(page, pageFile);
        if (!StoreSkinInto(pageFile, skinField))
            return false;
    }
    return true;
}

int StoreSkinInWholeSet(char *chosenPath)
{
    char skinField[kPathSize] = {};
    char pageFile[kPathSize];
    if (!SkinFieldFor(chosenPath, skinField) || !PageFileNameFor(1, pageFile))
        return StoreSkinInto(pagePath, skinField) ? 1 : 0;
    static SafeSave saves[kSkinSetPages];
    static char pageFiles[kSkinSetPages][kPathSize];
    int prepared = 0;
    while (prepared < kSkinSetPages) {
        PageFileNameFor(prepared + 1, pageFiles[prepared]);
        if (!PrepareSkinIn(saves[prepared], pageFiles[prepared], skinField))
            break;
        ++prepared;
    }
    // Only a replace that fails after every new page was made whole leaves
    // the set divided, the pages before it carrying the new skin.
    int placed = 0;
    bool placing = prepared == kSkinSetPages;
    for (int i = 0; i < prepared; ++i) {
        placing = placing && PlaceSafeSave(saves[i]);
        if (placing)
            ++placed;
        else if (saves[i].prepared)
            AbandonSafeSave(saves[i]);
    }
    return placed;
}
