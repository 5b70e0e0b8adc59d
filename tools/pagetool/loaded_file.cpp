// Reading a page file or a shared list for the page tool, through the
// emulator's own readers in the order page loading calls them.
#include "tools/pagetool/loaded_file.h"

#include <cstring>

#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/shared_list.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/pagetool/tool_paths.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/skin_files.h"
#include "tools/skincheck/stored_files.h"

namespace {

constexpr size_t kKindSize = 2;

// A program run reads one file, but the tests run many in one process: each
// read starts from records that hold nothing of the file before.
void ClearModel()
{
    for (int i = 0; i < kMaxHotSpots; ++i)
        menuPage->slots[i] = HotSpot{};
    memset(textBlock, 0, sizeof *textBlock);
    hotSpotCount = 0;
    ClearText(skinBitmapPath, kPathSize);
    ClearText(skinDefinitionPath, kPathSize);
    ClearText(pageName, kNameSize);
    pageDirty = listDirty = 0;
    itemsAssignedSinceLoad = 0;
}

std::string ReasonOf(uint32_t error)
{
    char why[256];
    DescribeFileError(error, why, sizeof why);
    return why;
}

// The whole file, for the facts the model does not keep; says why not.
bool ReadWhole(LoadedFile &loaded, ToolReport &report)
{
    DiskEntry entry = DiskEntryAt(pagePath);
    if (entry == DiskFolder) {
        Say(report, loaded.given, ToolUnreadable, "cannot be read: it is a folder");
        return false;
    }
    if (entry == DiskElsewhere) {
        Say(report, loaded.given, ToolUnreadable, "cannot be read: only drive Z: names the Linux file system");
        return false;
    }
    if (ReadFileBytes(pagePath, loaded.bytes))
        return true;
    uint32_t error = LastFileError();
    std::string why = entry == DiskMissing ? std::string("there is no such file") : ReasonOf(error);
    Say(report, loaded.given, ToolUnreadable, "cannot be read: " + why);
    return false;
}

void FindBitmap(const SkinDefinitionResult &result, LoadedFile &loaded)
{
    std::string bitmap = WithExtension(loaded.skinField, "bmp");
    // Digits with a zero byte among them are not used, as page loading
    // does not use them.
    loaded.bitmapByDigits = result.hasBitmapDigits && result.bitmapDigits[0] && result.bitmapDigits[1];
    if (loaded.bitmapByDigits) {
        loaded.bitmap = WithPageDigits(bitmap, result.bitmapDigits);
        loaded.bitmapFound = FileExists(loaded.bitmap.c_str());
        return;
    }
    loaded.bitmapFound = FindSkinFileForPage(bitmap, loaded.page, &loaded.bitmap);
    if (!loaded.bitmapFound)
        loaded.bitmap = bitmap;
}

int RecordsIn(const std::string &bytes)
{
    if (bytes.size() <= kPageRecordsOffset)
        return 0;
    return static_cast<int>((bytes.size() - kPageRecordsOffset + kPageRecordSize - 1) / kPageRecordSize);
}

// The page's head, its skin and its records, read from one open file as
// page loading reads them. The skin field goes into skinBitmapPath, which
// the page writer stores, so that a save keeps it byte for byte.
bool ReadPage(LoadedFile &loaded, ToolReport &report)
{
    FileHandle file = OpenForReading(pagePath, false);
    if (!file) {
        Say(report, loaded.given, ToolUnreadable, "cannot be read: " + ReasonOf(LastFileError()));
        return false;
    }
    ReadPageHead(file, skinBitmapPath);
    std::string skinField(skinBitmapPath, BoundedLength(skinBitmapPath, kPathSize));
    bool definitionRead = ReadSkinOfPage(skinField, loaded.page, loaded);
    bool recordsRead = definitionRead && (loaded.skin != SkinFound || ReadPageRecords(file));
    CloseFile(file);
    if (!definitionRead)
        Say(report, ShownPath(skinDefinitionPath), ToolUnreadable, "the definition of the page's skin cannot be read");
    else if (!recordsRead)
        Say(report, loaded.given, ToolUnreadable, "cannot be read: a read of its records failed");
    loaded.recordsInFile = RecordsIn(loaded.bytes);
    return definitionRead && recordsRead;
}

std::string FieldText(const std::string &bytes, size_t offset, size_t size)
{
    if (offset >= bytes.size())
        return "";
    size_t available = bytes.size() - offset < size ? bytes.size() - offset : size - 1;
    return std::string(bytes.data() + offset, BoundedLength(bytes.data() + offset, available));
}

// What a command reads is what its save writes over: the folder's list and
// the page are held from before the read until the run ends, so that no
// other program's save comes between (the list first, in every run, so that
// two runs never wait for each other). A hold that cannot be taken makes the
// save of that file fail, saying why.
void HoldWhatIsEdited()
{
    MakeSharedListName();
    uint32_t error = 0;
    HoldForEditing(scratchPath, &error);
    HoldForEditing(pagePath, &error);
}

} // namespace

bool IsPageFileNamed(const std::string &name)
{
    size_t n = name.size();
    return IsPageFileName(name) && n >= 6 && IsDigit(name[n - 6]) && IsDigit(name[n - 5]);
}

bool ReadSkinOfPage(const std::string &skinField, int16_t page, LoadedFile &loaded)
{
    loaded.skinField = skinField;
    loaded.page = page;
    loaded.skin = SkinUnnamed;
    hotSpotCount = 0;
    currentPage = page;
    // The name that stands for no skin, as page loading takes it.
    if (skinField.size() < 4 || skinField == kNoSkinName)
        return true;
    loaded.skin = SkinOnOtherDrive;
    if (DiskEntryAt(skinField.c_str()) == DiskElsewhere)
        return true;
    loaded.skin = SkinMissing;
    std::string definition;
    if (!FindSkinFileForPage(WithExtension(skinField, "txt"), page, &definition))
        return true;
    CopyText(skinDefinitionPath, kPathSize, definition.c_str());
    SkinDefinitionResult result = ReadSkinDefinition();
    if (!result.succeeded)
        return false;
    // The definition reader leaves the texts of the page before in the slots.
    EmptyItemsFrom(0);
    loaded.skin = SkinFound;
    loaded.definition = definition;
    FindBitmap(result, loaded);
    return true;
}

bool LoadFile(const std::string &given, LoadedFile &loaded, ToolReport &report)
{
    loaded = LoadedFile{};
    loaded.given = given;
    if (!IsPageFileNamed(given)) {
        Say(report, given, ToolError,
            "is not a page file name: page files and shared lists end in two page digits and .pmd "
            "(page03.pmd, page00.pmd)");
        return false;
    }
    ClearModel();
    std::string why;
    if (!StoredPathOf(given, pagePath, &why)) {
        Say(report, given, ToolError, why);
        return false;
    }
    HoldWhatIsEdited();
    if (!ReadWhole(loaded, report))
        return false;
    loaded.isList = IsSharedListName(given);
    loaded.page = PageNumberFromPath(pagePath, kPathSize);
    // Looking at a page must not make its folder's list.
    createMissingSharedList = 0;
    ReadSharedList();
    if (loaded.isList && !sharedListRead)
        Say(report, given, ToolUnreadable, "cannot be read: " + ReasonOf(LastFileError()));
    if (!loaded.isList && !sharedListRead && FileExists(scratchPath))
        Say(report, ShownPath(scratchPath), ToolWarning,
            "the folder's shared list cannot be read: its items show empty");
    bool read = loaded.isList ? sharedListRead : ReadPage(loaded, report);
    // A save writes from the model only the records this run assigns; every
    // other record, and whatever the file holds past the skin's items, stays
    // as it is on disk.
    pageRecordsRead = false;
    itemsAssignedSinceLoad = 0;
    sharedAssignedSinceRead = 0;
    return read;
}

StoredRecord StoredRecordAt(const LoadedFile &loaded, int n)
{
    size_t at = kPageRecordsOffset + static_cast<size_t>(n) * kPageRecordSize;
    StoredRecord record{KindNone, "", ""};
    if (at + kKindSize <= loaded.bytes.size())
        record.kind = static_cast<int16_t>(Le16(loaded.bytes, at));
    record.path = FieldText(loaded.bytes, at + kKindSize, kPathSize);
    record.label = FieldText(loaded.bytes, at + kKindSize + kPathSize, kLabelSize);
    return record;
}

int PageRecordSlots()
{
    int slots = 0;
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i)
        slots += menuPage->slots[i].type == TypeItem && IsItemSlot(menuPage->slots[i]);
    return slots;
}
