// Record memory from the local heap of the process.
#include "platform/memory.h"

#include <windows.h>

void *ZeroAlloc(size_t size)
{
    return LocalAlloc(LPTR, size);
}

void FreeBlock(void *block)
{
    if (block)
        LocalFree(block);
}
