// Where each line of a definition lies in its bytes and what it says, as the
// emulator's reader takes it: the reader runs over the bytes with every read
// recorded (the checker's ReadDefinitionAt, the bytes held under the
// definition's own name), and its reads are grouped into the lines it took.
// Whatever the editor shows and edits comes from here, so it can never show a
// line other than the reader reads it.
#pragma once

#include <cstdint>
#include <string>

#include "tools/skincheck/definition_reads.h"
#include "tools/skinedit/definition_lines.h"

// A line's bytes: its fields from start, then its line end or end mark from
// markStart up to end. Lines follow one another without a gap.
struct LineSpan {
    uint32_t start;
    uint32_t markStart;
    uint32_t end;
};

// How the last line of the hot spot table ends.
enum TableEnd {
    TableEndsAtFileEnd,                 // no mark: the file ended after its fields
    TableEndsWithStar,
    TableEndsWithAmpersand,             // the overlay section follows
    TableEndsWithLineEnd,               // CR LF, and the next line is not there or is the 41st
};

struct DefinitionLayout {
    bool read;                          // the reader ran over the bytes
    int wholeHeadLines;                 // head lines read whole from the first on (8 for a whole head)
    LineSpan head[kHeadLineCount];
    HeadValues headValues;
    int hotSpotCount;                   // the table's lines as the reader counted them
    LineSpan hotSpots[kMaxHotSpots];
    HotSpotLine lines[kMaxHotSpots];
    TableEnd tableEnd;
    uint32_t tableStart;                // after a whole head: where the first hot spot line begins
    bool hasBitmapDigits;
    LineSpan digits;
    std::string bitmapDigits;
    uint32_t sectionStart;              // after the "&" line: where the digits line or the first row begins
    int overlayCount;                   // rows read whole
    LineSpan overlays[kOverlayCount];
    OverlayRow rows[kOverlayCount];
    uint32_t endOffset;                 // one past the last byte the reader took
    ReadModel model;
};

// Runs the reader over bytes as the file at path (a name that fits a path
// buffer: it need not exist) and lays the result out. The page model's
// records must be allocated; the reader leaves its reading in them.
bool ReadLayout(const std::string &path, const std::string &bytes, DefinitionLayout &layout);

// Also keeps the reader's lines, for callers that name the line a place
// belongs to.
bool ReadLayoutWithLines(const std::string &path, const std::string &bytes, DefinitionLayout &layout,
                         DefinitionReading &reading);

// The line of the layout that holds offset, as a reader line key; false when
// the offset lies in no line.
enum LayoutLineKind {
    LayoutHead,
    LayoutHotSpot,
    LayoutBitmapDigits,
    LayoutOverlay,
};
bool LineAtOffset(const DefinitionLayout &layout, uint32_t offset, LayoutLineKind *kind, int *index);
