// Record memory that can be told to fail, for the tests.
#include "platform/memory.h"
#include "platform/memory_fault.h"

#include <cstdlib>

// Wraps calloc and free to count live blocks and to refuse allocations on request.
static int failFrom;
static int allocationCount;
static int liveBlocks;

void FailAllocationsFrom(int k)
{
    failFrom = k;
    allocationCount = 0;
}

int LiveBlockCount()
{
    return liveBlocks;
}

void *ZeroAlloc(size_t size)
{
    ++allocationCount;
    // With failFrom 3, allocations 1 and 2 go ahead, while 3 and later return null without
    // touching liveBlocks.
    if (failFrom > 0 && allocationCount >= failFrom)
        return nullptr;
    void *block = calloc(1, size);
    if (block)
        ++liveBlocks;
    return block;
}

void FreeBlock(void *block)
{
    if (!block)
        return;
    --liveBlocks;
    free(block);
}
