// The program-wide records: allocated once at start-up, freed once at teardown.
#include "shell/program_records.h"

#include "dialogs/pim_data.h"
#include "pages/page_model.h"
#include "platform/memory.h"

// Allocates the program's shared records through one short-circuit chain, so the first failure
// stops the rest and a single cleanup path releases what was obtained. Freeing also nulls the
// caller's pointer, passed by reference, which is how a repeated teardown finds nothing left to
// free.
template <typename Record>
static bool AllocateRecord(Record *&record, int count = 1)
{
    record = static_cast<Record *>(ZeroAlloc(sizeof(Record) * count));
    return record != nullptr;
}

template <typename Record>
static void FreeRecord(Record *&record)
{
    FreeBlock(record);
    record = nullptr;
}

bool AllocateProgramRecords()
{
    bool allocated = AllocateRecord(menuPage)
        && AllocateRecord(appointments, kPimRecordCount)
        && AllocateRecord(todos, kPimRecordCount)
        && AllocateRecord(pageOverlays, kOverlayCount)
        && AllocateRecord(textBlock);
    if (allocated) {
        GiveFixedSlotsTheirEntries();
        allocated = AllocateRecord(pathBlock);
    }
    PointPathNamesIntoBlock();
    if (!allocated)
        FreeProgramRecords();
    return allocated;
}

void FreeProgramRecords()
{
    FreeRecord(menuPage);
    FreeRecord(appointments);
    FreeRecord(todos);
    FreeRecord(pageOverlays);
    FreeRecord(pathBlock);
    // pathBlock is already null here, so the path names are worked out afresh instead of staying
    // aimed at the freed block.
    PointPathNamesIntoBlock();
    FreeRecord(textBlock);
}
