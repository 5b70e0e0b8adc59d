// A skin definition with every kind of line the reader knows (the head, a
// panel, an item, a shared item, a page link, a command, options with the
// overlay section, two overlay rows), and the same definition cut short at
// each line and inside each: the files that the emulator's table of bad
// inputs and the skin editor's table of hostile definitions both open.
#pragma once

#include <string>

constexpr int kFullLineCount = 16;
extern const char *const kFullLines[kFullLineCount];

// The first count lines, with their line ends.
std::string FirstLines(int count);

// The first cut lines, then half of the next one when inside is set.
std::string CutDefinition(int cut, bool inside);
