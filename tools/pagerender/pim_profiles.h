// Named sets of PIM data for drawing the today panels at their limits: no
// entries at all, every record in use, and the longest texts the records hold.
#pragma once

enum PimProfile {
    PimSample,                          // the emulator's own samples, as start-up fills them
    PimEmpty,                           // no appointments and no to-do items
    PimFull,                            // ten appointments and ten to-do items
    PimLong,                            // a 31-character owner, 39-character texts
};

// The profile called name ("empty", "full" or "long"); false for any other name.
bool PimProfileNamed(const char *name, PimProfile *profile);

// Writes the profile into appointments, todos, their counts and ownerName.
// PimSample leaves the tables as start-up filled them.
void ApplyPimProfile(PimProfile profile);
