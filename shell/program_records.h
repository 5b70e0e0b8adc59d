// Allocation and release of every program-wide record, in the order start-up
// gives them out: MenuPage, the appointments and to-do tables, the page
// overlays, the text block (after which slots 41 and 42 get their entries)
// and the path block.
#pragma once

// Allocates every record zero-filled. On a failure, frees what it had
// allocated, leaves every record pointer null and returns false.
bool AllocateProgramRecords();

// Frees every record once and leaves the pointers null; a second call, or a
// call after a failed allocation, frees nothing.
void FreeProgramRecords();
