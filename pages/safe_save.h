// Saving a stored file without ever destroying what was on disk: the new
// content goes into a temporary file beside the target, which then replaces
// the target in one step. Any failure leaves the target as it was and removes
// the temporary file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pages/page_model.h"
#include "platform/files.h"

struct SafeSave {
    const char *target;
    char temporaryPath[kPathSize];
    FileHandle file;
    uint32_t written;
    bool failed;
    uint32_t error;                     // the system's code for the first failure
};

// The save that failed last: which file, and the system's code for why, so
// that the user can be told.
struct SaveFailure {
    char file[kPathSize];
    uint32_t error;
};
extern SaveFailure lastSaveFailure;

// Opens the temporary file for target. False (and nothing made) when it
// cannot be opened.
bool BeginSafeSave(SafeSave &save, const char *target);

// Marks the save failed with the system's reason for the call just made,
// unless an earlier failure is already noted.
void FailSave(SafeSave &save);

// Appends bytes to the new content; after a failed or short write, nothing
// more is written and the save will fail.
void SaveBytes(SafeSave &save, const void *bytes, size_t size);

// Appends a whole text field of size bytes as the buffer holds it (zero bytes
// for a missing buffer): readers never look behind a text's end, and bytes
// kept there survive a read and write unchanged.
void SaveTextField(SafeSave &save, const char *field, size_t size);

// Appends a 16-bit little-endian number.
void SaveInt16(SafeSave &save, int16_t value);

// Puts the new content in place of the target. With keepTail, whatever the
// old target held beyond the new content's length is kept after it, as an
// overwrite in place would have kept it. True when the target holds the new
// content.
bool FinishSafeSave(SafeSave &save, bool keepTail);

// Reads up to size bytes of what the target holds from offset on into
// buffer, for a save that keeps stored bytes the model never read; the rest
// of buffer becomes zeros. Returns how many came (0 when the target is
// missing or shorter). A target that is there but cannot be read fails the
// save.
size_t ReadTargetBytes(SafeSave &save, uint32_t offset, void *buffer, size_t size);
