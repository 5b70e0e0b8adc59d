// What the fuzz targets share: a page model in the state start-up leaves it
// in, over the in-memory folder, the fixed skin that the page file target reads
// its records under, and the check that ends the run when an invariant broke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The folder every target lays its files out in, and the program's folder.
extern const char kFuzzFolder[];        // "Z:\fuzz\"
extern const char kFuzzProgramFolder[]; // "Z:\prog\"

// Frees and allocates the records again, empties the in-memory folder and
// sets every setting as start-up does (the two fonts made, page 1).
void StartFreshModel();

// A good definition of 40 hot spot lines: items, shared items, commands and
// page links, with more items than the general entries hold.
std::string FixedSkinDefinition();

// Writes text into the in-memory file at path and aborts when it cannot.
void PutFile(const char *path, const void *bytes, size_t size);
void PutFile(const char *path, const std::string &text);

// Aborts with the broken invariant, a file left open or a drawing object
// leaked, naming the step.
void CheckModel(const char *step);

// Aborts with the message when the condition is false.
void Require(bool condition, const char *message);

// Fills every text entry with stale bytes and no end within the entry's
// last byte, so that a reader that leaves a field unwritten shows it.
void FillStaleTexts();

// The stored field at offset of data laid over buffer as a reader must leave
// it: the bytes the file holds of it over the old contents, the buffer's last
// byte the end. Returns the bytes the field took.
size_t LayField(const uint8_t *data, size_t size, size_t offset, char *buffer, size_t bufferSize);
