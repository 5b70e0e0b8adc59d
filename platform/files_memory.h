// The file operations over a small in-memory folder of named byte buffers,
// for the fuzz targets: every input lays out its own files without touching
// the disk, and no run leaves anything behind. Names are compared exactly,
// byte for byte; a folder holds at most kMemoryFileCount files.
#pragma once

#include <cstddef>

constexpr int kMemoryFileCount = 16;

// Removes every file and every fault; handles still open read nothing more.
void ClearMemoryFolder();

// Makes or replaces the file called path with a copy of size bytes. False
// when the name is empty or too long, or the folder is full.
bool PutMemoryFile(const char *path, const void *bytes, size_t size);

// The bytes of the file called path, valid until the folder next changes;
// false when there is no such file.
bool MemoryFileBytes(const char *path, const unsigned char **bytes, size_t *size);

// The k-th read from now on fails (k counts from 1; 0 makes none fail).
void FailMemoryRead(int k);

// Handles opened and not yet closed.
int OpenMemoryFileCount();
