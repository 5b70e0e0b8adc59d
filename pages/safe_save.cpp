// Saves through a temporary file of their own, under a hold of the target,
// and an atomic replace.
#include "pages/safe_save.h"

#include <cstdio>
#include <cstring>

#include "pages/text_buffer.h"

// Builds a file's new content in a temporary neighbour and swaps it in at the end. BeginSafeSave
// opens it, the Save functions append in field order, and FinishSafeSave must follow every
// successful begin, since it closes the file and either replaces the target or drops the attempt.
// A failure is sticky: later appends do nothing, so callers can write all fields unchecked and
// test only the final result. Until the replace, the target can still be read for bytes worth
// keeping.
SaveFailure lastSaveFailure;

namespace {

// A name drawn again when another file took it; a folder with room for one
// character only has few to draw from.
constexpr int kNameDraws = 8;
constexpr int kNumberDigits = 16;

// The holds a program keeps for editing: a page and its folder's list.
constexpr int kEditingHolds = 4;

struct EditingHold {
    char target[kPathSize];             // empty: the place is free
    FileHandle hold;                    // null while the target is not there
    bool refused;                       // the hold could not be taken: no save of the target may be made
    uint32_t error;                     // why not
};

EditingHold editingHolds[kEditingHolds];

} // namespace

// The first failure's reason is the one the user is told.
static void FailSaveWith(SafeSave &save, uint32_t error)
{
    if (!save.failed)
        save.error = error;
    save.failed = true;
}

void FailSave(SafeSave &save)
{
    FailSaveWith(save, LastFileError());
}

static void NoteFailedSave(const SafeSave &save, bool temporaryLeft)
{
    CopyText(lastSaveFailure.file, kPathSize, save.target ? save.target : "");
    lastSaveFailure.error = save.error;
    lastSaveFailure.targetWasThere = save.targetWasThere;
    CopyText(lastSaveFailure.temporaryLeft, kPathSize, temporaryLeft ? save.temporaryPath : "");
}

static EditingHold *EditingHoldOf(const char *target)
{
    for (EditingHold &held : editingHolds)
        if (held.target[0] && strncmp(held.target, target, kPathSize) == 0)
            return &held;
    return nullptr;
}

static size_t NameStart(const char *path, size_t length)
{
    while (length > 0 && path[length - 1] != '\\' && path[length - 1] != '/')
        --length;
    return length;
}

// The target's name followed by "." and hex digits and "~", beside it: no
// reader takes that for a page, a list, a definition or a bitmap, since it
// ends in none of their extensions, and neither does a short form, whose
// extension would be hex digits. Where the folder leaves no room for it, the
// digits and "~" alone, as many as fit wherever the target's name fits.
static bool MakeTemporaryPath(const char *target, uint64_t number, char *temporaryPath)
{
    size_t length = BoundedLength(target, kPathSize);
    if (length == 0 || length >= kPathSize)
        return false;
    char digits[kNumberDigits + 1];
    snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
    if (length + kNumberDigits + 2 < kPathSize) {
        snprintf(temporaryPath, kPathSize, "%s.%s~", target, digits);
        return true;
    }
    size_t folderLength = NameStart(target, length);
    size_t room = kPathSize - 1 - folderLength;
    if (room < 2)
        return false;
    size_t take = room - 1 < kNumberDigits ? room - 1 : kNumberDigits;
    memcpy(temporaryPath, target, folderLength);
    memcpy(temporaryPath + folderLength, digits, take);
    temporaryPath[folderLength + take] = '~';
    temporaryPath[folderLength + take + 1] = 0;
    return true;
}

// Creates the file exclusively under a fresh name, drawn again while the
// names drawn are taken. A name that could not be made is forgotten at
// once: it may be another save's file.
static bool MakeTemporaryFile(SafeSave &save)
{
    uint32_t error = 0;
    for (int draw = 0; draw < kNameDraws && !save.file; ++draw) {
        if (!MakeTemporaryPath(save.target, FreshNameNumber(), save.temporaryPath))
            break;
        save.file = CreateNewFile(save.temporaryPath);
        if (!save.file) {
            error = LastFileError();
            bool taken = FileExists(save.temporaryPath);
            save.temporaryPath[0] = 0;
            if (!taken)
                break;
        }
    }
    if (!save.file) {
        FailSaveWith(save, error);
        return false;
    }
    if ((HoldsFollowTheFile() && !HoldNewFile(save.file)) || (save.hold && !CopyPermissions(save.hold, save.file)))
        FailSave(save);
    return true;
}

// Waits for other saves of the target and holds it, unless a hold for
// editing lends its own. A target that is not there has nothing to hold.
static void HoldTarget(SafeSave &save)
{
    if (EditingHold *held = EditingHoldOf(save.target)) {
        save.hold = held->hold;
        save.targetWasThere = held->hold != nullptr;
        if (held->refused) {
            save.targetWasThere = FileExists(save.target);
            FailSaveWith(save, held->error);
        }
        return;
    }
    save.targetWasThere = FileExists(save.target);
    if (!save.targetWasThere)
        return;
    save.hold = HoldFileForSaving(save.target);
    save.ownHold = save.hold != nullptr;
    if (!save.hold) {
        uint32_t error = LastFileError();
        save.targetWasThere = FileExists(save.target);
        if (save.targetWasThere)
            FailSaveWith(save, error);
    }
}

static void ReleaseOwnHold(SafeSave &save)
{
    if (save.ownHold)
        CloseFile(save.hold);
    save.hold = nullptr;
    save.ownHold = false;
}

// Removes the temporary file and ends the hold; says whether the file is
// gone, so that a failure can name one that is left.
static bool CleanUp(SafeSave &save)
{
    CloseFile(save.file);
    save.file = nullptr;
    bool removed = !save.temporaryPath[0] || DeleteFileAt(save.temporaryPath) || !FileExists(save.temporaryPath);
    ReleaseOwnHold(save);
    save.prepared = false;
    return removed;
}

bool BeginSafeSave(SafeSave &save, const char *target)
{
    save = SafeSave{};
    save.target = target;
    HoldTarget(save);
    if (!save.failed && save.targetWasThere && FileIsReadOnly(target))
        FailSaveWith(save, ReadOnlyFileError());
    if (!save.failed)
        MakeTemporaryFile(save);
    if (save.failed) {
        NoteFailedSave(save, !CleanUp(save));
        return false;
    }
    return true;
}

static void WriteOut(SafeSave &save, const void *bytes, size_t size)
{
    size_t put = 0;
    if (!WriteBytes(save.file, bytes, size, &put) || put != size)
        FailSave(save);
}

static void WriteGathered(SafeSave &save)
{
    if (!save.failed && save.gathered > 0)
        WriteOut(save, save.buffer, save.gathered);
    save.gathered = 0;
}

void SaveBytes(SafeSave &save, const void *bytes, size_t size)
{
    if (save.failed)
        return;
    if (size > sizeof save.buffer - save.gathered)
        WriteGathered(save);
    if (save.failed)
        return;
    if (size >= sizeof save.buffer) {
        WriteOut(save, bytes, size);
    } else if (size > 0) {
        memcpy(save.buffer + save.gathered, bytes, size);
        save.gathered += size;
    }
    save.written += static_cast<uint32_t>(size);
}

void SaveTextField(SafeSave &save, const char *field, size_t size)
{
    if (field) {
        SaveBytes(save, field, size);
        return;
    }
    static const char none[kPathSize] = {};
    SaveBytes(save, none, size <= sizeof none ? size : 0);
    // A missing field larger than the zero block cannot be filled; error 0 is noted because no
    // system call failed.
    if (size > sizeof none)
        FailSaveWith(save, 0);
}

void SaveInt16(SafeSave &save, int16_t value)
{
    uint16_t bits = static_cast<uint16_t>(value);
    const unsigned char bytes[2] = {static_cast<unsigned char>(bits & 0xFF),
                                    static_cast<unsigned char>(bits >> 8)};
    SaveBytes(save, bytes, sizeof bytes);
}

static void CopyOldTail(SafeSave &save)
{
    FileHandle old = OpenForReading(save.target, false);
    if (!old) {
        // Only a target that is not there has no tail: one that cannot be
        // read would lose it.
        uint32_t error = LastFileError();
        if (FileExists(save.target))
            FailSaveWith(save, error);
        return;
    }
    // The tail starts where the new content ends: after StoreSkinInto's 4 + 260 bytes, copying
    // resumes at offset 264, the page name.
    if (!SeekTo(old, save.written)) {
        FailSave(save);
    } else {
        char chunk[4096];
        size_t got = 0;
        while (!save.failed) {
            if (!ReadBytes(old, chunk, sizeof chunk, &got)) {
                FailSave(save);
                break;
            }
            if (got == 0)
                break;
            SaveBytes(save, chunk, got);
        }
    }
    CloseFile(old);
}

// The temporary file was made empty by this save alone and written from its
// start, so it ends where the last write ended.
bool PrepareSafeSave(SafeSave &save, bool keepTail)
{
    if (!save.file) {
        FailSaveWith(save, 0);
    } else {
        if (keepTail)
            CopyOldTail(save);
        WriteGathered(save);
    }
    if (save.failed) {
        NoteFailedSave(save, !CleanUp(save));
        return false;
    }
    save.prepared = true;
    return true;
}

// The hold lent for editing passes to the new file, so that the program's
// next save of the target is still its own turn.
static void PassEditingHold(SafeSave &save)
{
    EditingHold *held = EditingHoldOf(save.target);
    if (!held || !HoldsFollowTheFile()) {
        CloseFile(save.file);
        return;
    }
    CloseFile(held->hold);
    held->hold = save.file;
}

bool PlaceSafeSave(SafeSave &save)
{
    if (!save.prepared) {
        FailSaveWith(save, 0);
        NoteFailedSave(save, !CleanUp(save));
        return false;
    }
    // Where the hold is the name's, the new file need not stay open, and
    // must not: once it has the target's name, another program's read that
    // shares no writing would be refused for as long as this handle lives.
    if (!HoldsFollowTheFile()) {
        CloseFile(save.file);
        save.file = nullptr;
    }
    bool placed = save.targetWasThere ? ReplaceFileAtomically(save.file, save.temporaryPath, save.target)
                                      : MoveToFreeName(save.file, save.temporaryPath, save.target);
    if (!placed) {
        FailSave(save);
        NoteFailedSave(save, !CleanUp(save));
        return false;
    }
    PassEditingHold(save);
    save.file = nullptr;
    save.prepared = false;
    ReleaseOwnHold(save);
    return true;
}

void AbandonSafeSave(SafeSave &save)
{
    CleanUp(save);
}

bool FinishSafeSave(SafeSave &save, bool keepTail)
{
    return PrepareSafeSave(save, keepTail) && PlaceSafeSave(save);
}

size_t ReadTargetBytes(SafeSave &save, uint32_t offset, void *buffer, size_t size)
{
    char *bytes = static_cast<char *>(buffer);
    size_t total = 0;
    FileHandle file = OpenForReading(save.target, false);
    if (!file) {
        // Taken before FileExists, which may overwrite the system's last error.
        uint32_t error = LastFileError();
        if (FileExists(save.target))
            FailSaveWith(save, error);
    } else {
        bool read = SeekTo(file, offset);
        while (read && total < size) {
            size_t came = 0;
            read = ReadBytes(file, bytes + total, size - total, &came);
            // A failed read that brought nothing also leaves here, but read is then false, so the
            // check below still fails the save.
            if (came == 0)
                break;
            total += came;
        }
        if (!read)
            FailSave(save);
        CloseFile(file);
    }
    // WritePageFile relies on these zeros: a record beyond the old file's end is saved as empty.
    memset(bytes + total, 0, size - total);
    return total;
}

bool HoldForEditing(const char *target, uint32_t *error)
{
    *error = 0;
    if (!TextFits(target, kPathSize) || EditingHoldOf(target))
        return true;
    EditingHold *place = nullptr;
    for (EditingHold &held : editingHolds)
        if (!held.target[0] && !place)
            place = &held;
    if (!place)
        return true;
    CopyText(place->target, kPathSize, target);
    if (!FileExists(target))
        return true;
    place->hold = HoldFileForSaving(target);
    uint32_t why = LastFileError();
    place->refused = !place->hold && FileExists(target);
    place->error = *error = place->refused ? why : 0;
    return !place->refused;
}

void EndEditingHolds()
{
    for (EditingHold &held : editingHolds) {
        CloseFile(held.hold);
        held = EditingHold{};
    }
}
