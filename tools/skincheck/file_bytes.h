// Whole files as byte strings through the program's own file operations, the
// little-endian numbers of the stored formats, and bytes shown in messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The whole file, or its first `limit` bytes; false when it cannot be opened
// or read.
bool ReadFileBytes(const std::string &path, std::string &bytes, size_t limit = SIZE_MAX);

// Makes the file hold exactly bytes; false when it cannot be written.
bool WriteFileBytes(const std::string &path, const std::string &bytes);

uint16_t Le16(const std::string &bytes, size_t offset);
uint32_t Le32(const std::string &bytes, size_t offset);

// Bytes as a message shows them: CR, LF and tab as \r, \n and \t, other
// control bytes and bytes above 126 in hexadecimal.
std::string Shown(const std::string &raw);

bool IsDigit(char c);
bool IsHexDigit(char c);
bool IsBlank(char c);                   // a space or a tab
bool IsLineBreak(char c);               // CR or LF
