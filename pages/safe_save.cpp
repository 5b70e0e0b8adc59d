// Saves through a temporary file and an atomic replace.
#include "pages/safe_save.h"

#include <cstring>

#include "pages/text_buffer.h"

// Builds a file's new content in a temporary neighbour and swaps it in at the end. BeginSafeSave
// opens it, the Save functions append in field order, and FinishSafeSave must follow every
// successful begin, since it closes the file and either replaces the target or drops the attempt.
// A failure is sticky: later appends do nothing, so callers can write all fields unchecked and
// test only the final result. Until the replace, the target can still be read for bytes worth
// keeping.
SaveFailure lastSaveFailure;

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

static void NoteFailedSave(const SafeSave &save)
{
    CopyText(lastSaveFailure.file, kPathSize, save.target ? save.target : "");
    lastSaveFailure.error = save.error;
}

// The target's name with its last character turned into '~': the same folder,
// the same length, so it fits wherever the target's name fits.
static bool MakeTemporaryPath(const char *target, char *temporaryPath)
{
    size_t length = BoundedLength(target, kPathSize);
    if (length == 0 || length >= kPathSize)
        return false;
    CopyText(temporaryPath, kPathSize, target);
    // "page07.pmd" gives "page07.pm~"; a target already ending in '~' gets '!', so the two names
    // always differ.
    temporaryPath[length - 1] = target[length - 1] == '~' ? '!' : '~';
    return true;
}

bool BeginSafeSave(SafeSave &save, const char *target)
{
    // Only the pointer is kept, so the target string must stay valid and unchanged until
    // FinishSafeSave returns.
    save.target = target;
    save.written = 0;
    save.failed = false;
    save.error = 0;
    save.file = nullptr;
    if (!MakeTemporaryPath(target, save.temporaryPath)) {
        NoteFailedSave(save);
        return false;
    }
    save.file = OpenForWriting(save.temporaryPath);
    if (!save.file) {
        FailSave(save);
        NoteFailedSave(save);
    }
    return save.file != nullptr;
}

void SaveBytes(SafeSave &save, const void *bytes, size_t size)
{
    if (save.failed)
        return;
    size_t put = 0;
    // A short write counts as a failure even when the call itself reports success.
    if (!WriteBytes(save.file, bytes, size, &put) || put != size)
        FailSave(save);
    save.written += static_cast<uint32_t>(put);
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

bool FinishSafeSave(SafeSave &save, bool keepTail)
{
    if (keepTail)
        CopyOldTail(save);
    if (!save.failed && !EndFileHere(save.file))
        FailSave(save);
    CloseFile(save.file);
    save.file = nullptr;
    if (!save.failed) {
        if (ReplaceFileAtomically(save.temporaryPath, save.target))
            return true;
        FailSave(save);
    }
    DeleteFileAt(save.temporaryPath);
    NoteFailedSave(save);
    return false;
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
