// Record memory from the C library, for the builds that run without Windows.
#include "platform/memory.h"

#include <cstdlib>

void *ZeroAlloc(size_t size)
{
    return calloc(1, size);
}

void FreeBlock(void *block)
{
    free(block);
}
