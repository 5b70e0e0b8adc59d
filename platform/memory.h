// The program's long-lived records come from here: fixed, zero-filled blocks
// that are allocated once at start-up and freed once at teardown.
#pragma once

#include <cstddef>

// A zero-filled block of size bytes, or null when there is no memory.
void *ZeroAlloc(size_t size);

// Frees a block from ZeroAlloc; null is ignored.
void FreeBlock(void *block);
