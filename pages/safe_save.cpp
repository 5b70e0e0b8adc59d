// Saves through a temporary file and an atomic replace.
#include "pages/safe_save.h"

#include "pages/text_buffer.h"

// The target's name with its last character turned into '~': the same folder,
// the same length, so it fits wherever the target's name fits.
static bool MakeTemporaryPath(const char *target, char *temporaryPath)
{
    size_t length = BoundedLength(target, kPathSize);
    if (length == 0 || length >= kPathSize)
        return false;
    CopyText(temporaryPath, kPathSize, target);
    temporaryPath[length - 1] = target[length - 1] == '~' ? '!' : '~';
    return true;
}

bool BeginSafeSave(SafeSave &save, const char *target)
{
    save.target = target;
    save.written = 0;
    save.failed = false;
    save.file = nullptr;
    if (!MakeTemporaryPath(target, save.temporaryPath))
        return false;
    save.file = OpenForWriting(save.temporaryPath);
    return save.file != nullptr;
}

void SaveBytes(SafeSave &save, const void *bytes, size_t size)
{
    if (save.failed)
        return;
    size_t put = 0;
    if (!WriteBytes(save.file, bytes, size, &put) || put != size)
        save.failed = true;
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
    save.failed = save.failed || size > sizeof none;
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
        save.failed = save.failed || FileExists(save.target);
        return;
    }
    if (!SeekTo(old, save.written)) {
        save.failed = true;
    } else {
        char chunk[4096];
        size_t got = 0;
        while (!save.failed) {
            if (!ReadBytes(old, chunk, sizeof chunk, &got)) {
                save.failed = true;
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
        save.failed = true;
    CloseFile(save.file);
    save.file = nullptr;
    if (!save.failed && ReplaceFileAtomically(save.temporaryPath, save.target))
        return true;
    DeleteFileAt(save.temporaryPath);
    return false;
}
