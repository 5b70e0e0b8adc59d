// Files held in memory for the page model's readers. A program that edits one
// of the files a page load reads (the skin editor: a definition with changes
// not saved yet, a page file as it read it) holds the bytes under the file's
// name, and page loading, the skin definition reader, the page file reader,
// the shared list reader and the skin file search take those bytes wherever
// they would take the file. This is the one way such bytes reach the core:
// every other read of the program, every save and every other program see
// the disk, which a hold never touches. Names are compared byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"

// At most this many names are held at once.
constexpr int kHeldFileCount = 4;

// Holds size bytes under path; the bytes stay where they are, unchanged,
// until the hold ends or is replaced. Holding a held name again replaces its
// bytes. False when the path is empty or does not fit a path buffer, or when
// kHeldFileCount other names are held.
bool HoldFile(const char *path, const char *bytes, size_t size);

// Ends the hold on path; a reader that still has it open reads nothing more.
void ReleaseHeldFile(const char *path);

// The bytes held under path; false when the name is not held.
bool HeldFileBytes(const char *path, const char **bytes, size_t *size);

// The readers' side: the platform's file operations (platform/files.h), with
// a held name opened, read and tested in memory. A held name is never made
// on disk, whatever createIfMissing says. Handles of either kind go to the
// other three calls.
FileHandle OpenModelFile(const char *path, bool createIfMissing);
bool ReadModelFile(FileHandle file, void *buffer, size_t size, size_t *got);
bool SeekModelFile(FileHandle file, uint32_t offset);
void CloseModelFile(FileHandle file);

// True for a held name or a file on disk.
bool ModelFileExists(const char *path);
