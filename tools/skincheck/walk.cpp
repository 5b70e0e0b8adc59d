// The shared pieces of the byte walk over a definition.
#include "tools/skincheck/walk.h"

#include "tools/skincheck/file_bytes.h"

Repair InStep()
{
    return Repair{RepairNone, {}, {}};
}

Repair Stop()
{
    return Repair{RepairStop, {}, {}};
}

void Note(Walk &walk, uint32_t at, Severity severity, const std::string &message)
{
    if (!walk.line || walk.state.shiftedLines.count(KeyOf(*walk.line)) == 0)
        NoteAlways(walk, at, severity, message);
}

void NoteAlways(Walk &walk, uint32_t at, Severity severity, const std::string &message)
{
    AddDiagnostic(walk.report, walk.work.origin[at], severity, message);
}

Mend Fix(uint32_t place, const std::string &message, uint32_t at, uint32_t count, const std::string &text)
{
    return Mend{at, count, text, place, message};
}

Repair Shifted(const ReaderLine &line, std::vector<Mend> mends)
{
    return Repair{RepairEdit, KeyOf(line), mends};
}

Repair ShiftedForGood(const ReaderLine &line, uint32_t place, const std::string &message)
{
    return Repair{RepairStop, KeyOf(line), {Fix(place, message, 0, 0, "")}};
}

std::string Quoted(const std::string &raw)
{
    return "'" + Shown(raw) + "'";
}

static std::string Number(size_t n)
{
    static const char *const kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return n < 10 ? kWords[n] : std::to_string(n);
}

std::string Count(size_t n, const char *noun)
{
    return Number(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string Held(size_t n, size_t width, const char *noun)
{
    return Count(n, noun) + " where " + Number(width) + (width == 1 ? " is read" : " are read");
}

std::string AreRead(size_t width, const char *noun)
{
    return Count(width, noun) + (width == 1 ? " is read" : " are read");
}

size_t DigitRun(const Walk &walk, uint32_t at)
{
    size_t end = at;
    while (end < walk.work.bytes.size() && IsDigit(walk.work.bytes[end]))
        ++end;
    return end - at;
}

size_t HexRun(const Walk &walk, uint32_t at)
{
    size_t end = at;
    while (end < walk.work.bytes.size() && IsHexDigit(walk.work.bytes[end]))
        ++end;
    return end - at;
}

bool EndsLineAfterBlanks(const Walk &walk, uint32_t at)
{
    const std::string &bytes = walk.work.bytes;
    size_t end = at;
    while (end < bytes.size() && IsBlank(bytes[end]))
        ++end;
    return end == bytes.size() || IsLineBreak(bytes[end]) || bytes[end] == '*' || bytes[end] == '&';
}
