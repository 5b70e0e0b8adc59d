// Saving a stored file without ever destroying what was on disk: the new
// content goes into a temporary file of this save's own beside the target,
// which then replaces the target in one step. Any failure leaves the target
// as it was and removes the temporary file. While a save runs it holds its
// target, so that two programs saving one file take turns instead of
// mixing their writes or losing one of them unseen; the new file keeps the
// target's permissions, and a read-only target is never replaced.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pages/page_model.h"
#include "platform/files.h"

// The new content gathers here and goes out in as few writes as it can: a
// whole page file (at most 296 + 40 x 292 bytes) or shared list in one.
constexpr size_t kSaveBufferSize = 12 * 1024;

struct SafeSave {
    const char *target;
    char temporaryPath[kPathSize];
    FileHandle file;
    FileHandle hold;                    // the target, held against other saves; null when it was not there
    bool ownHold;                       // this save took the hold and ends it (else a hold for editing lends it)
    bool targetWasThere;                // when the save began
    bool prepared;                      // the new content is whole in the temporary file
    uint32_t written;                   // bytes of the new content so far, those gathered included
    bool failed;
    uint32_t error;                     // the system's code for the first failure
    size_t gathered;                    // bytes in buffer not written yet
    char buffer[kSaveBufferSize];
};

// The save that failed last: which file, the system's code for why, and what
// it left, so that the user can be told what is true.
struct SaveFailure {
    char file[kPathSize];
    uint32_t error;
    bool targetWasThere;                // the file was there; the failed save left it as it was
    char temporaryLeft[kPathSize];      // a temporary file that could not be removed; empty when none
};
extern SaveFailure lastSaveFailure;

// Makes this save's temporary file for target, after waiting for any other
// program's save of target to end. False (and nothing made) when it cannot
// be made, or when target is read-only.
bool BeginSafeSave(SafeSave &save, const char *target);

// Marks the save failed with the system's reason for the call just made,
// unless an earlier failure is already noted.
void FailSave(SafeSave &save);

// Appends bytes to the new content; after a failed or short write, nothing
// more is written and the save will fail. The bytes may wait in the save's
// buffer until it fills or the save is prepared.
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
// content. A target that was missing when the save began is made only while
// it is still missing: a file another program made meanwhile stays.
bool FinishSafeSave(SafeSave &save, bool keepTail);

// FinishSafeSave in two steps, for a set of files that are all replaced or
// none: PrepareSafeSave completes the new content in the temporary file
// (false, with everything removed, when it cannot), PlaceSafeSave puts a
// prepared file in place of its target, and AbandonSafeSave ends a save
// without touching its target, leaving lastSaveFailure as it is.
bool PrepareSafeSave(SafeSave &save, bool keepTail);
bool PlaceSafeSave(SafeSave &save);
void AbandonSafeSave(SafeSave &save);

// Reads up to size bytes of what the target holds from offset on into
// buffer, for a save that keeps stored bytes the model never read; the rest
// of buffer becomes zeros. Returns how many came (0 when the target is
// missing or shorter). A target that is there but cannot be read fails the
// save.
size_t ReadTargetBytes(SafeSave &save, uint32_t offset, void *buffer, size_t size);

// Holds target for a read, a change and a save that no other program's save
// may come between, so that what this program read is still what it saves
// over. Its own saves of target meanwhile use the hold. True when target is
// held or is not there; false with the system's code in *error when another
// save kept it too long or it cannot be opened, and then every save of
// target fails with that reason until EndEditingHolds, which ends them all.
bool HoldForEditing(const char *target, uint32_t *error);
void EndEditingHolds();
