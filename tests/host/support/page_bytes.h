// Page files and their parts as the stored format lays them out, for host
// tests that write such files byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The text in a field of size bytes, zeros after it.
std::string Field(const std::string &text, size_t size);

// A page file's head: four bytes, the skin path (260) and the page name (32).
std::string PageHead(const std::string &skin, const std::string &name);

// One item record: the kind in two bytes, the path (260), the label (30).
std::string PageRecord(int16_t kind, const std::string &path, const std::string &label);
