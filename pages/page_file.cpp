// Reading and writing page files.
#include "pages/page_file.h"

#include <cstdio>
#include <cstring>

#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"

const char kNoSkinName[] = "xyz.bmp";

static bool IsPageRecordSlot(const HotSpot &spot)
{
    return spot.type == TypeItem && IsItemSlot(spot);
}

bool WritePageFile()
{
    SafeSave save;
    if (!BeginSafeSave(save, pagePath))
        return false;
    static const char head[kPageHeadSize] = {};
    SaveBytes(save, head, sizeof head);
    SaveTextField(save, skinBitmapPath, kPathSize);
    SaveTextField(save, pageName, kNameSize);
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (!IsPageRecordSlot(spot))
            continue;
        SaveInt16(save, spot.kind);
        SaveTextField(save, spot.path, kPathSize);
        SaveTextField(save, spot.label, kLabelSize);
    }
    if (!FinishSafeSave(save, false))
        return false;
    pageDirty = 0;
    return true;
}

bool ReadTextField(FileHandle file, char *field, size_t size)
{
    size_t got = 0;
    bool read = ReadBytes(file, field, size, &got);
    field[size - 1] = 0;
    return read && got > 0;
}

void ReadPageHead(FileHandle file, char *skinPath)
{
    pageName[0] = 0;
    char head[kPageHeadSize];
    size_t got = 0;
    if (!ReadBytes(file, head, sizeof head, &got))
        return;
    if (!ReadTextField(file, skinPath, kPathSize))
        return;
    ReadTextField(file, pageName, kNameSize);
}

static bool ReadKind(FileHandle file, int16_t &kind)
{
    unsigned char bytes[2] = {static_cast<unsigned char>(kind & 0xFF),
                              static_cast<unsigned char>((kind >> 8) & 0xFF)};
    size_t got = 0;
    if (!ReadBytes(file, bytes, sizeof bytes, &got) || got == 0)
        return false;
    kind = static_cast<int16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

void ReadPageRecords(FileHandle file)
{
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        HotSpot &spot = menuPage->slots[i];
        if (!IsPageRecordSlot(spot))
            continue;
        if (!ReadKind(file, spot.kind) || !ReadTextField(file, spot.path, kPathSize)
            || !ReadTextField(file, spot.label, kLabelSize))
            return;
    }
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

// Puts the skin field at its place in one page file, made when missing; the
// rest of the file stays as it was. It goes through a temporary file, so that
// a failing disk never leaves a page with half a skin path. False when the
// page could not be stored.
static bool StoreSkinInto(const char *pageFile, const char *skinField)
{
    SafeSave save;
    if (!BeginSafeSave(save, pageFile))
        return false;
    char head[kPageHeadSize] = {};
    save.failed = !ReadStoredHead(pageFile, head);
    SaveBytes(save, head, sizeof head);
    SaveBytes(save, skinField, kPathSize);
    return FinishSafeSave(save, true);
}

static bool IsNumberedSkin(const char *path, size_t length)
{
    return length >= 6 && (path[length - 6] == '0' || path[length - 6] == '1');
}

void StoreSkinInPages(char *chosenPath)
{
    size_t length = BoundedLength(chosenPath, kPathSize);
    if (length >= kPathSize)
        length = kPathSize - 1;
    char skinField[kPathSize] = {};
    if (IsNumberedSkin(chosenPath, length))
        CopyText(chosenPath + length - 6, 7, "00.bmp");
    CopyText(skinField, kPathSize, chosenPath);

    char pageFile[kPathSize];
    if (!IsNumberedSkin(chosenPath, length) || !PageFileNameFor(1, pageFile)) {
        // A page path without page digits has no set to store into: the page alone.
        StoreSkinInto(pagePath, skinField);
        return;
    }
    for (int page = 1; page <= 19; ++page) {
        PageFileNameFor(page, pageFile);
        if (!StoreSkinInto(pageFile, skinField))
            return;
    }
}
