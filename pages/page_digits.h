// The page digits of a page file name: the two characters before ".pmd".
#pragma once

#include <cstddef>
#include <cstdint>

// The number that the two characters 6 and 5 places before the end of path
// read as, the way the C library's atoi reads (white space, a sign, digits;
// nothing readable gives 0). A path too short to hold them gives 0.
int16_t PageNumberFromPath(const char *path, size_t size);

// A skin is numbered when the character 6 places before the end of its path
// (length characters) is '0' or '1': its files are chosen by page digits.
bool IsNumberedSkinPath(const char *path, size_t length);
