// The texts of the designer's info sheet, formatted from the page model apart
// from any drawing, so that the host tests can read them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kInfoLineSize = 260;
constexpr int kHotSpotLineCount = 8;    // the last one, the link's path, is not always shown
constexpr int kPageLineCount = 4;

struct InfoLine {
    char text[kInfoLineSize];
    int length;                         // of the formatted text as it stands in text
};

// The hot spot part in sheet order: the column headings and the values of
// the type, the rectangle and the pressed-image position, "Link:", and the
// link's path.
struct HotSpotLines {
    InfoLine lines[kHotSpotLineCount];
    int count;                          // 7 without the path line, 8 with it
};

// The page number, "Skin Files:" and the names of the definition and bitmap.
struct PageLines {
    InfoLine lines[kPageLineCount];
};

// True for an index the sheet can show: one of the page model's slots.
bool IsInfoSlot(int16_t index);

// Formats the hot spot part of slot index; false, with nothing formatted,
// when the index names no slot.
bool FormatHotSpotLines(int16_t index, HotSpotLines &out);

void FormatPageLines(PageLines &out);

// A piece of a text that is not ended by a zero byte of its own.
struct TextSpan {
    const char *text;
    int length;
};

// The file name of path: the text after its last backslash, or the whole
// path when it has none. Reads at most size bytes of path; a null path has
// an empty name.
TextSpan FileNameOf(const char *path, size_t size);
