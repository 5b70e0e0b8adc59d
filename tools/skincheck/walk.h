// What the byte checks of a definition share while they walk the reads: the
// walk itself, how a problem is noted at its place on disk, how a shifted
// reading is reported once per line, and the small phrases of the messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/skincheck/definition_bytes.h"

struct Walk {
    const DefinitionReading &reading;
    const WorkText &work;
    WalkState &state;
    Report &report;
    const ReaderLine *line;             // the line whose read is being checked
};

Repair InStep();
Repair Stop();

// A problem at a byte of the work text, placed where that byte is on disk,
// and belonging to the hot spot of the line being checked. In a line whose
// reading went out of step it follows from the slip and is not reported.
void Note(Walk &walk, uint32_t at, Severity severity, const std::string &message);

// A problem of the line being checked that stands even when the line went out
// of step.
void NoteInLine(Walk &walk, uint32_t at, Severity severity, const std::string &message);

// A problem of the file, whatever the line it shows in: the file's line ends,
// its early end, text past its end. It belongs to no hot spot.
void NoteAlways(Walk &walk, uint32_t at, Severity severity, const std::string &message);

// A way to mend a slip reported at place: replace count bytes at `at` by text.
Mend Fix(uint32_t place, const std::string &message, uint32_t at, uint32_t count, const std::string &text);

// The line's reading went out of step; the mends say how it may be put back.
Repair Shifted(const ReaderLine &line, std::vector<Mend> mends);

// Out of step with no way to mend it: the walk ends here.
Repair ShiftedForGood(const ReaderLine &line, uint32_t place, const std::string &message);

// True when piece j of the line is a separator, or the opener of a command
// text, whose byte is not a comma and is read as one all the same; *byte is
// that byte.
bool IsOddSeparator(const Walk &walk, const ReaderLine &line, size_t j, char *byte);

// One warning for all the odd separators of a line, made at the first of
// them: piece i notes it when it is that first one.
void NoteOddSeparators(Walk &walk, const ReaderLine &line, size_t i);

std::string Quoted(const std::string &raw);
std::string Count(size_t n, const char *noun);            // "two digits"
std::string Held(size_t n, size_t width, const char *noun); // "two digits where three are read"
std::string AreRead(size_t width, const char *noun);          // "three digits are read"

size_t DigitRun(const Walk &walk, uint32_t at);
size_t HexRun(const Walk &walk, uint32_t at);

// True when only spaces and tabs stand between at and a line break, a mark
// or the end of the file.
bool EndsLineAfterBlanks(const Walk &walk, uint32_t at);
