// Building the listing of a page or a shared list from the page model the
// emulator's readers filled, and from the file's own bytes where no reader
// looks.
#include "tools/pagetool/listing.h"

#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "tools/pagetool/listing_format.h"
#include "tools/pagetool/tool_paths.h"
#include "tools/skincheck/skin_files.h"

namespace {

// The length is bounded by size, so a field that fills its whole size without a zero byte is read
// only to its end.
std::string Text(const char *field, size_t size)
{
    return std::string(field, BoundedLength(field, size));
}

void Problem(Listing &listing, ToolSeverity severity, const std::string &message)
{
    listing.problems.push_back(ListingProblem{severity, message});
}

// The list stores no kind, so the row's comes from the path: an entry with a path is a file, any
// other is none. The label is shown either way. The slot is -1 when the list file itself is
// listed.
ListingRow SharedRow(int slot, int entry)
{
    const char *path = textBlock->paths[kFirstSharedEntry + entry];
    const char *label = textBlock->labels[kFirstSharedEntry + entry];
    return ListingRow{slot, -1, entry, static_cast<int16_t>(path[0] ? KindFile : KindNone), Text(path, kPathSize),
                      StoredText(label, kLabelSize), ""};
}

// Texts of an empty item mean nothing, so they are not shown.
ListingRow RecordRow(int slot, int record, int16_t kind, const std::string &path, const std::string &label)
{
    // Only KindNone counts as empty: a record with an unknown kind such as 7 keeps its texts in
    // the row, and CheckKinds reports it.
    bool empty = kind == KindNone;
    return ListingRow{slot, record, -1, kind, empty ? "" : path, empty ? "" : StoredText(label.c_str(), kLabelSize), ""};
}

void AddSkinRows(const LoadedFile &loaded, Listing &listing)
{
    // Records are numbered by the hot spots that own one, not by slot. With items at slots 2 and 4
    // and a shared item at 3, slot 2 has record 0 and slot 4 has record 1.
    int record = 0;
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (!IsItemSlot(spot))
            continue;
        if (spot.type == TypeSharedItem) {
            listing.rows.push_back(SharedRow(i, SharedEntryOf(spot)));
            continue;
        }
        // A slot past the file's last record still gets its row. With 5 records in the file, the
        // item with record 5 is the first to get the note. A last record that is cut short counts
        // as present.
        ListingRow row = RecordRow(i, record, spot.kind, Text(spot.path, kPathSize), Text(spot.label, kLabelSize));
        if (record >= loaded.recordsInFile)
            row.note = "no record: the file ends before it";
        listing.rows.push_back(row);
        ++record;
    }
}

// Records that no item hot spot of the skin reads, from the file's bytes.
void AddUnreadRows(const LoadedFile &loaded, int from, const std::string &note, Listing &listing)
{
    for (int n = from; n < loaded.recordsInFile; ++n) {
        StoredRecord stored = StoredRecordAt(loaded, n);
        ListingRow row = RecordRow(-1, n, stored.kind, stored.path, stored.label);
        row.note = note;
        listing.rows.push_back(row);
    }
}

void CheckRecordCount(const LoadedFile &loaded, Listing &listing)
{
    // Shared items are not counted, as they take no record. With 10 records and 8 items, records 8
    // and 9 get rows of their own and a warning. A file without records gets no problem here, as
    // its item rows already carry a note.
    int items = PageRecordSlots();
    int records = loaded.recordsInFile;
    std::string counts = "the page holds " + std::to_string(records) + " records, and its skin has " +
                         std::to_string(items) + " items";
    if (records > items) {
        AddUnreadRows(loaded, items, "never read: past the skin's items", listing);
        Problem(listing, ToolWarning,
                counts + ": the emulator never reads the records from " + std::to_string(items) +
                    " on, and drops them when it saves the page; pagetool keeps them");
    } else if (records > 0 && records < items) {
        Problem(listing, ToolWarning, counts + ": the items past the last record stay empty");
    }
}

void CheckKinds(Listing &listing)
{
    // Rows of the shared list hold only KindNone or KindFile, so a row that fails here is a
    // record's and its number is not -1.
    for (const ListingRow &row : listing.rows)
        if (row.kind < KindNone || row.kind > KindDirectory)
            Problem(listing, ToolWarning,
                    "record " + std::to_string(row.record) + "'s kind is " + std::to_string(row.kind) +
                        ": kinds are 0 (none), 1 (file) and 2 (directory)");
}

void CheckBitmap(const LoadedFile &loaded, Listing &listing)
{
    if (loaded.bitmapFound)
        return;
    if (loaded.bitmapByDigits)
        Problem(listing, ToolWarning,
                "the definition's bitmap digits name " + listing.bitmap +
                    ", which does not exist: the emulator shows this page's items empty");
    else
        Problem(listing, ToolWarning,
                "the skin's bitmap " + listing.bitmap + " is not found: the emulator shows its own default bitmap");
}

void DescribeUnreadSkin(const LoadedFile &loaded, Listing &listing)
{
    // Without a definition no hot spot can be matched to a record, so all records are listed from
    // 0 on, with slot -1 and no note.
    AddUnreadRows(loaded, 0, "", listing);
    CheckKinds(listing);
    std::string fill = "; the records fill the default skin's items";
    if (loaded.skin == SkinUnnamed)
        Problem(listing, ToolWarning, "the page names no skin: the emulator shows its default skin" + fill);
    else if (loaded.skin == SkinOnOtherDrive)
        Problem(listing, ToolNote,
                "the page's skin " + listing.skin + " lies on a drive that cannot be looked at here: "
                "the records are not checked against its items");
    else
        Problem(listing, ToolWarning,
                "the definition of the page's skin (" + ShownPath(WithExtension(loaded.skinField, "txt").c_str()) +
                    ") is not found: the emulator shows its default skin" + fill);
}

void ListPage(const LoadedFile &loaded, Listing &listing)
{
    listing.name = StoredText(pageName, kNameSize);
    listing.skin = ShownPath(loaded.skinField.c_str());
    listing.skinStored = StoredText(loaded.skinField.c_str());
    listing.skinRead = loaded.skin == SkinFound;
    // Fills scratchPath, a buffer that loading uses too, so it has to run before the name is read
    // from it.
    MakeSharedListName();
    listing.sharedList = ShownPath(scratchPath);
    // The definition, bitmap and hot spot count keep the empty values ListingOf gave them, and the
    // bitmap check is skipped.
    if (!listing.skinRead) {
        DescribeUnreadSkin(loaded, listing);
        return;
    }
    listing.definition = ShownPath(loaded.definition.c_str());
    listing.bitmap = ShownPath(loaded.bitmap.c_str());
    listing.bitmapFound = loaded.bitmapFound;
    listing.hotSpots = hotSpotCount;
    // The order matters: CheckRecordCount appends its rows after those of the skin, and CheckKinds
    // must follow it to see their kinds too.
    AddSkinRows(loaded, listing);
    CheckRecordCount(loaded, listing);
    CheckKinds(listing);
    CheckBitmap(loaded, listing);
}

void ListSharedList(const LoadedFile &loaded, Listing &listing)
{
    for (int k = 0; k < kSharedEntries; ++k)
        listing.rows.push_back(SharedRow(-1, k));
    // An empty file and one of exactly the full size raise no problem. The messages write 2940
    // out, so they do not follow a change of kSharedListSize.
    size_t size = loaded.bytes.size();
    if (size > kSharedListSize)
        Problem(listing, ToolWarning,
                "the list is " + std::to_string(size) + " bytes: those after its 2940 are never read");
    else if (size > 0 && size < kSharedListSize)
        Problem(listing, ToolWarning,
                "the list ends after " + std::to_string(size) + " of its 2940 bytes: the entries it ends in or "
                "before are read cut short or empty");
}

} // namespace

// Besides loaded it reads the page model and pagePath, so it must run while they still hold the
// file that LoadFile read.
Listing ListingOf(const LoadedFile &loaded)
{
    Listing listing{};
    listing.isList = loaded.isList;
    listing.file = ShownPath(pagePath);
    listing.page = loaded.page;
    listing.bytes = loaded.bytes.size();
    if (loaded.isList)
        ListSharedList(loaded, listing);
    else
        ListPage(loaded, listing);
    return listing;
}

void RunShow(const ToolCommand &command, ToolReport &report)
{
    LoadedFile loaded;
    if (!LoadFile(command.operands[0], loaded, report))
        return;
    Listing listing = ListingOf(loaded);
    report.out += command.json ? ListingJson(listing) : ListingTable(listing);
    // The listing already holds the text of each problem, so only the exit code is left to raise.
    for (const ListingProblem &problem : listing.problems)
        RaiseCode(report, problem.severity);
}
