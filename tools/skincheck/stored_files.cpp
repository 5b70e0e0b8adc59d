// Page files and shared list files, field by field at their fixed offsets.
#include "tools/skincheck/stored_files.h"

#include <cstring>

#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "tools/skincheck/definition_reads.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/page_name.h"
#include "tools/skincheck/skin_files.h"

namespace {

// Checks page files and shared lists field by field, each at its fixed offset, and adds what it
// finds to the caller's report. CheckPageFile starts with what the file shows by itself: its size,
// its texts, its records. These checks do not stop one another, so one run tells all their
// problems. Then it follows the stored skin path to a definition, against which the number of
// records and the place of the page name are checked. A shared list names no skin and is checked
// by its bytes alone.
constexpr uint32_t kKindSize = 2;
// An entry is a path followed at once by its label; unlike a page's record it has no kind in
// front.
constexpr uint32_t kSharedEntrySize = kPathSize + kLabelSize;

// The field must lie wholly inside bytes, as memchr is given no other limit; CheckText makes sure
// of it first.
bool EndsWithin(const std::string &bytes, size_t offset, size_t size)
{
    return memchr(bytes.data() + offset, 0, size) != nullptr;
}

// A text that fills its field is cut by one character when it is read.
void CheckText(const std::string &bytes, size_t offset, size_t size, const std::string &what, Report &report)
{
    // A field the end of the file cuts through is passed over here, since the size checks report
    // it. One zero anywhere in the field is enough, and what follows that zero is not looked at.
    if (offset + size <= bytes.size() && !EndsWithin(bytes, offset, size))
        AddDiagnostic(report, static_cast<uint32_t>(offset), SeverityError,
                      what + " fills its " + std::to_string(size) + " bytes without an ending zero: it is read cut to "
                          + std::to_string(size - 1) + " characters");
}

bool IsPageFileSize(size_t size)
{
    // A file may end after its head, after its skin path, after its name or after any whole
    // record: 880 bytes are 296 + 2 x 292. The >= test stands before the subtraction because an
    // unsigned size below 296 would wrap round.
    return size == 0 || size == kPageHeadSize || size == kPageRecordsOffset - kNameSize
        || (size >= kPageRecordsOffset && (size - kPageRecordsOffset) % kPageRecordSize == 0);
}

void CheckPageSize(const std::string &bytes, Report &report)
{
    size_t size = bytes.size();
    if (IsPageFileSize(size))
        return;
    std::string cut;
    uint32_t at = 0;
    // Sizes that end on a field's border have returned already, so the first bound above the size
    // names the field that is cut. At 600 bytes, (600 - 296) / 292 gives record 1, which begins at
    // 588 and holds 12 bytes.
    if (size < kPageHeadSize) {
        cut = "its 4-byte head";
    } else if (size < kPageNameOffset) {
        at = kPageSkinOffset;
        cut = "its skin path, after " + std::to_string(size - at) + " of 260 bytes";
    } else if (size < kPageRecordsOffset) {
        at = kPageNameOffset;
        cut = "its page name, after " + std::to_string(size - at) + " of 32 bytes";
    } else {
        size_t record = (size - kPageRecordsOffset) / kPageRecordSize;
        at = static_cast<uint32_t>(kPageRecordsOffset + record * kPageRecordSize);
        cut = "record " + std::to_string(record) + ", after " + std::to_string(size - at) + " of 292 bytes";
    }
    AddDiagnostic(report, at, SeverityError,
                  "the page file is " + std::to_string(size) + " bytes and ends inside " + cut
                      + " (a page file is 4, 264 or 296 + 292 x N bytes)");
}

void CheckRecords(const std::string &bytes, Report &report)
{
    // Only whole records are checked. In a file too short for any, the first comparison already
    // fails and nothing is read.
    for (size_t at = kPageRecordsOffset; at + kPageRecordSize <= bytes.size(); at += kPageRecordSize) {
        std::string record = "record " + std::to_string((at - kPageRecordsOffset) / kPageRecordSize);
        // Read as signed, so bytes FF FF are kind -1 and fall below KindNone instead of showing as
        // 65535.
        int16_t kind = static_cast<int16_t>(Le16(bytes, at));
        if (kind < KindNone || kind > KindDirectory)
            AddDiagnostic(report, static_cast<uint32_t>(at), SeverityError,
                          record + "'s kind is " + std::to_string(kind)
                              + ": kinds are 0 (none), 1 (file) and 2 (directory)");
        CheckText(bytes, at + kKindSize, kPathSize, "the path of " + record, report);
        CheckText(bytes, at + kKindSize + kPathSize, kLabelSize, "the label of " + record, report);
    }
}

// A drive letter other than Wine's Z:, which names the Linux root. The
// Windows build of the checker sees every drive.
bool OnOtherDrive(const std::string &path)
{
#ifdef _WIN32
    (void)path;
    return false;
#else
    // Only a letter with a colon after it counts as a drive; a path without one is left to the
    // file search.
    bool drive = path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive && path[0] != 'Z' && path[0] != 'z';
#endif
}

int ItemSlotsOf(const DefinitionReading &reading)
{
    int items = 0;
    // Each comparison adds 0 or 1: an item hot spot counts only when the reading has both its path
    // and its label.
    for (int k = 0; k < reading.model.hotSpotCount; ++k)
        items += reading.model.slots[k].type == TypeItem && reading.model.hasPath[k] && reading.model.hasLabel[k];
    return items;
}

// The definition of the skin the page names, found the way page loading
// finds it; false, with a word on why, when the page shows the default skin
// or its skin cannot be looked at here.
bool FindPageDefinition(const std::string &path, const std::string &bytes, Report &report, std::string *definition)
{
    // The caller must have made sure that the file reaches kPageNameOffset, since the path is read
    // here without a length test. A path without a zero is taken as its first 259 characters, the
    // cut that CheckText tells of.
    std::string skin(bytes.data() + kPageSkinOffset, BoundedLength(bytes.data() + kPageSkinOffset, kPathSize - 1));
    if (skin.size() < 4) {
        AddDiagnostic(report, kPageSkinOffset, SeverityWarning, "the page names no skin: it shows the default skin");
        return false;
    }
    if (OnOtherDrive(skin)) {
        AddDiagnostic(report, kPageSkinOffset, SeverityNote,
                      "the page's skin " + skin + " lies on drive " + skin.substr(0, 2)
                          + ", which cannot be checked on Linux: only Z: names the Linux file system");
        return false;
    }
    // The page number comes from the page file's own name, not from the skin's. The length passed
    // takes in the zero that ends the text.
    int page = PageNumberFromPath(path.c_str(), path.size() + 1);
    // Whatever extension the stored path has, its last three characters become "txt", as the
    // definition is what the later checks need.
    if (!FindSkinFileForPage(WithExtension(skin, "txt"), page, definition)) {
        AddDiagnostic(report, kPageSkinOffset, SeverityWarning,
                      "the definition of the page's skin (" + WithExtension(skin, "txt")
                          + ") is not found: the page shows the default skin");
        return false;
    }
    return true;
}

// The records belong to the item hot spots of the page's skin.
void CheckRecordCount(const std::string &definition, const DefinitionReading *reading, const std::string &bytes,
                      Report &report)
{
    int items = reading ? ItemSlotsOf(*reading) : -1;
    // A record cut short is still read as far as it goes.
    size_t records = bytes.size() <= kPageRecordsOffset
        ? 0
        : (bytes.size() - kPageRecordsOffset + kPageRecordSize - 1) / kPageRecordSize;
    std::string counts = "the page holds " + std::to_string(records) + " records, and its skin (" + definition
        + ") has " + std::to_string(items) + " item hot spots";
    // The warning stands at the first record without an item: for 2 items that is byte 296 + 2 x
    // 292 = 880. A last record that is cut short counts too, so 900 bytes hold 3 records.
    if (items >= 0 && records > static_cast<size_t>(items))
        AddDiagnostic(report, static_cast<uint32_t>(kPageRecordsOffset + items * kPageRecordSize), SeverityWarning,
                      counts + ": the records from here on are never read");
    else if (records > 0 && records < static_cast<size_t>(items))
        AddDiagnostic(report, static_cast<uint32_t>(bytes.size()), SeverityWarning,
                      counts + ": the items past the last record stay empty");
}

// The name as page loading reads it: up to its zero, at most 31 characters.
void CheckPageNameFits(const DefinitionReading &reading, const std::string &bytes, Report &report)
{
    // The name is measured only when the file holds all its 32 bytes and the definition's reading
    // gives a place to draw it.
    if (bytes.size() < kPageRecordsOffset || !ReadsPageNamePlace(reading))
        return;
    std::string message = PageNameProblem(bytes.data() + kPageNameOffset,
                                          BoundedLength(bytes.data() + kPageNameOffset, kNameSize - 1),
                                          PageNamePlaceOf(reading));
    if (!message.empty())
        AddDiagnostic(report, kPageNameOffset, SeverityWarning, message);
}

} // namespace

bool IsPageFileName(const std::string &path)
{
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    // Only A to Z are folded, by hand, so the result does not hang on the locale: ".PMD" passes as
    // ".pmd" does.
    for (char &c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".pmd";
}

bool IsSharedListName(const std::string &path)
{
    // Looks only at the sixth and fifth characters from the end, as in "page00.pmd"; the extension
    // is not tested here. The length test keeps both places inside the name.
    return path.size() >= 6 && path[path.size() - 6] == '0' && path[path.size() - 5] == '0';
}

void CheckPageFile(const std::string &path, const std::string &bytes, Report &report)
{
    CheckPageSize(bytes, report);
    CheckText(bytes, kPageSkinOffset, kPathSize, "the skin path", report);
    CheckText(bytes, kPageNameOffset, kNameSize, "the page name", report);
    CheckRecords(bytes, report);
    std::string definition;
    // The length test must come first: FindPageDefinition reads the skin path, which a shorter
    // file does not hold whole.
    if (bytes.size() < kPageNameOffset || !FindPageDefinition(path, bytes, report, &definition))
        return;
    DefinitionReading reading;
    bool read = ReadDefinitionAt(definition, reading);
    CheckRecordCount(definition, read ? &reading : nullptr, bytes, report);
    if (read)
        CheckPageNameFits(reading, bytes, report);
}

void CheckSharedList(const std::string &bytes, Report &report)
{
    size_t size = bytes.size();
    // An empty list passes without a word; a longer or shorter one is warned of at the place where
    // the sizes part.
    if (size > kSharedListSize)
        AddDiagnostic(report, kSharedListSize, SeverityWarning,
                      "the list is " + std::to_string(size) + " bytes: those after its 2940 are never read");
    else if (size > 0 && size < kSharedListSize) {
        // The entry is the first that the file does not hold whole. A file that ends inside the
        // head is set to 0 apart, since the unsigned subtraction would wrap.
        size_t entry = size < kSharedListHeadSize ? 0 : (size - kSharedListHeadSize) / kSharedEntrySize;
        AddDiagnostic(report, static_cast<uint32_t>(size), SeverityWarning,
                      "the list ends after " + std::to_string(size) + " of its 2940 bytes: entries "
                          + std::to_string(entry) + " to 9 are read cut short or empty");
    }
    // Runs over all the entries whatever the size, since CheckText passes over fields beyond the
    // end.
    for (size_t k = 0; k < kSharedEntries; ++k) {
        size_t at = kSharedListHeadSize + k * kSharedEntrySize;
        CheckText(bytes, at, kPathSize, "the path of entry " + std::to_string(k), report);
        CheckText(bytes, at + kPathSize, kLabelSize, "the label of entry " + std::to_string(k), report);
    }
}
