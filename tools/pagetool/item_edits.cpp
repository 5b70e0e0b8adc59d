// Assigning, clearing and moving items in the page model, then saving the
// page file or the shared list that keeps them.
#include "tools/pagetool/item_edits.h"

#include "dialogs/base_name.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "tools/pagetool/given_text.h"
#include "tools/pagetool/item_place.h"
#include "tools/pagetool/loaded_file.h"
#include "tools/pagetool/saving.h"
#include "tools/pagetool/tool_paths.h"

namespace {

// An item's three fields, held apart from the page model until all checks have passed.
struct Assignment {
    int16_t kind;
    char path[kPathSize];
    char label[kLabelSize];
};

// The Assign Directory dialog keeps the folder without a closing backslash;
// a drive's root keeps its own.
void DropClosingBackslash(char *path)
{
    size_t length = BoundedLength(path, kPathSize);
    if (length > 3 && path[length - 1] == '\\')
        path[length - 1] = 0;
}

// The length of the path's last component.
size_t NameLength(const char *path)
{
    // Walks back from the end to just after the last backslash: C:\Games\Doom.exe gives 8,
    // extension included. A path that ends in a backslash gives 0.
    size_t length = BoundedLength(path, kPathSize), start = length;
    while (start > 0 && path[start - 1] != '\\')
        --start;
    return length - start;
}

// The label given, in the code page and cut to its field with a warning, or
// the one the Assign Item dialog proposes: the name without its extension,
// cut to 29.
bool LabelFor(const ToolCommand &command, Assignment &assignment, ToolReport &report)
{
    const std::string &given = command.label.value;
    // Tests given and not the text, so that an empty --label is refused instead of quietly
    // replaced by the proposed name.
    if (command.label.given) {
        if (given.empty()) {
            Say(report, command.operands[0], ToolError,
                "the label is empty: the emulator assigns nothing without a label");
            return false;
        }
        std::string label;
        if (!GivenFieldText(given, kLabelSize, "the label", "a label", command.operands[0], &label, report))
            return false;
        CopyText(assignment.label, kLabelSize, label.c_str());
        return true;
    }
    // Reads assignment.path, so MakeAssignment must have filled it first.
    ExtractBaseName(assignment.path, assignment.label, 1);
    if (!assignment.label[0]) {
        Say(report, command.operands[0], ToolError, "the path gives no name to label the item with: give --label");
        return false;
    }
    if (NameLength(assignment.path) > kLabelSize - 1)
        Say(report, command.operands[0], ToolNote,
            std::string("the label is the name cut to 29 characters, as the Assign Item dialog proposes it: '") +
                StoredText(assignment.label, kLabelSize) + "'");
    return true;
}

// Only warns and never stops the assignment. A target that is DiskElsewhere draws no warning about
// its existence or type.
void CheckTarget(const Assignment &assignment, const ItemPlace &place, const std::string &file, ToolReport &report)
{
    std::string shown = ShownPath(assignment.path);
    DiskEntry entry = DiskEntryAt(assignment.path);
    bool folder = assignment.kind == KindDirectory;
    if (entry == DiskMissing)
        Say(report, file, ToolWarning, shown + " does not exist; it is assigned all the same");
    else if (entry == DiskFolder && !folder)
        Say(report, file, ToolWarning, shown + " is a folder: --directory assigns folders");
    else if (entry == DiskFile && folder)
        Say(report, file, ToolWarning, shown + " is a file, not a folder");
    // Separate from the chain above, so a missing folder put into the shared list gets both
    // warnings.
    if (folder && InSharedList(place))
        Say(report, file, ToolWarning,
            "the shared list stores no kind: after the next page load the emulator shows this folder as a file");
}

// Fills assignment and leaves the page model alone; on false the caller must not use it, as it may
// be partly filled.
bool MakeAssignment(const ToolCommand &command, const ItemPlace &place, Assignment &assignment, ToolReport &report)
{
    bool folder = command.directory.given;
    const std::string &given = folder ? command.directory.value : command.file.value;
    std::string why;
    if (!StoredPathOf(given, assignment.path, &why)) {
        Say(report, given, ToolError, why);
        return false;
    }
    assignment.kind = folder ? KindDirectory : KindFile;
    // Must come before LabelFor, which works on the last component of the path: with the backslash
    // still there, NameLength would find 0 characters.
    if (folder)
        DropClosingBackslash(assignment.path);
    if (!LabelFor(command, assignment, report))
        return false;
    CheckTarget(assignment, place, command.operands[0], report);
    return true;
}

// Writes one file, the one that keeps this place, so a change that touched both the page and the
// shared list would be saved only in part.
bool SavePlace(const ItemPlace &place, ToolReport &report)
{
    return InSharedList(place) ? SaveSharedList(report) : SavePage(report);
}

std::string Described(const ItemPlace &place)
{
    // Appended, not added to a literal: GCC 12 warns falsely of the latter
    // in optimised builds.
    std::string described = "'";
    described.append(StoredText(place.label, kLabelSize));
    return described + "' (" + ShownPath(place.path) + ")";
}

// Refuses a move before anything in the model changes. RunMove depends on the first test, because
// it saves a single file for both places.
bool MovesWithinOneFile(const ToolCommand &command, const ItemPlace &from, const ItemPlace &to, ToolReport &report)
{
    const std::string &file = command.operands[0];
    if (InSharedList(from) != InSharedList(to)) {
        Say(report, file, ToolError,
            "one of " + PlaceName(from) + " and " + PlaceName(to) +
                " is a shared item, kept in the folder's shared list, and the other is kept in the page: "
                "assign and clear instead");
        return false;
    }
    // Compares addresses, not texts: two slots that hold the same path are still different places.
    if (from.path == to.path) {
        Say(report, file, ToolError, PlaceName(from) + " is both where the item comes from and where it goes");
        return false;
    }
    if (!IsAssigned(from)) {
        Say(report, file, ToolError, PlaceName(from) + " is empty: there is nothing to move");
        return false;
    }
    // With --force the move goes on, and PutAssignment then replaces what the target held.
    if (IsAssigned(to) && !command.force) {
        Say(report, file, ToolError, PlaceName(to) + " holds " + Described(to) + ": clear it first, or give --force");
        return false;
    }
    return true;
}

} // namespace

void RunAssign(const ToolCommand &command, ToolReport &report)
{
    LoadedFile loaded;
    ItemPlace place;
    Assignment assignment{};
    // Each step needs the one before it: the place is looked up in the loaded file, and the
    // assignment's warnings depend on the place. A failed step ends the command with the model
    // unedited and nothing saved.
    if (!LoadFile(command.operands[0], loaded, report) || !FindItemPlace(loaded, command.operands[1], place, report) ||
        !MakeAssignment(command, place, assignment, report))
        return;
    PutAssignment(place, assignment.kind, assignment.path, assignment.label);
    SavePlace(place, report);
}

void RunClear(const ToolCommand &command, ToolReport &report)
{
    LoadedFile loaded;
    ItemPlace place;
    if (!LoadFile(command.operands[0], loaded, report) || !FindItemPlace(loaded, command.operands[1], place, report))
        return;
    // Returns before the save, so clearing an empty slot leaves the file untouched.
    if (!IsAssigned(place)) {
        Say(report, command.operands[0], ToolNote, PlaceName(place) + " is empty already: nothing was written");
        return;
    }
    // An empty item is KindNone with an empty path and label.
    PutAssignment(place, KindNone, "", "");
    SavePlace(place, report);
}

void RunMove(const ToolCommand &command, ToolReport &report)
{
    LoadedFile loaded;
    ItemPlace from, to;
    if (!LoadFile(command.operands[0], loaded, report) || !FindItemPlace(loaded, command.operands[1], from, report) ||
        !FindItemPlace(loaded, command.operands[2], to, report) || !MovesWithinOneFile(command, from, to, report))
        return;
    Assignment moved{};
    // A place may have no kind field, as the shared list stores none; its items then count as
    // files.
    moved.kind = from.kind ? *from.kind : static_cast<int16_t>(KindFile);
    CopyText(moved.path, kPathSize, from.path);
    CopyText(moved.label, kLabelSize, from.label);
    // The item is taken from the copy, and the source is emptied last, so its texts are never read
    // after they are cleared.
    PutAssignment(to, moved.kind, moved.path, moved.label);
    PutAssignment(from, KindNone, "", "");
    // One save covers both ends, since MovesWithinOneFile has made sure that the same file keeps
    // them.
    SavePlace(to, report);
}
