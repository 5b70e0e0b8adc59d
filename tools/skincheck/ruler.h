// The ruler: a definition's lines as the reader takes them, every read with
// its columns, its raw characters and the value read, so that a designer can
// see where a line's fields really fall; and each hot spot as the emulator's
// info sheet shows it, in the sheet's words.
#pragma once

#include <string>

// The ruler of the definition at path, whose bytes are given; empty when the
// path does not fit the reader.
std::string RulerOf(const std::string &path, const std::string &bytes);
