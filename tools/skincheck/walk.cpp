// The shared pieces of the byte walk over a definition.
#include "tools/skincheck/walk.h"

#include "tools/skincheck/file_bytes.h"

// Builds the answers that a byte check gives to the walk (go on, stop, or mend a shifted line),
// places its diagnostics and words its messages. Positions are offsets in the work text and are
// turned into disk offsets through its origin table just before a diagnostic is added. A line
// listed in the walk's shiftedLines has its ordinary notes dropped, so a slip is not followed by a
// trail of further problems. The remaining functions judge separators and measure runs of
// characters without changing the walk.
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
    // With no current line there is nothing to look up, and the note is made.
    if (!walk.line || walk.state.shiftedLines.count(KeyOf(*walk.line)) == 0)
        NoteInLine(walk, at, severity, message);
}

void NoteInLine(Walk &walk, uint32_t at, Severity severity, const std::string &message)
{
    AddDiagnostic(walk.report, walk.work.origin[at], severity, message, walk.line ? SlotOf(*walk.line) : kNoSlot);
}

void NoteAlways(Walk &walk, uint32_t at, Severity severity, const std::string &message)
{
    AddDiagnostic(walk.report, walk.work.origin[at], severity, message);
}

Mend Fix(uint32_t place, const std::string &message, uint32_t at, uint32_t count, const std::string &text)
{
    // The place where a slip is reported and the spot where bytes are replaced are separate
    // positions and may differ.
    return Mend{at, count, text, place, message};
}

Repair Shifted(const ReaderLine &line, std::vector<Mend> mends)
{
    return Repair{RepairEdit, KeyOf(line), mends};
}

Repair ShiftedForGood(const ReaderLine &line, uint32_t place, const std::string &message)
{
    // The mend replaces zero bytes by an empty text, so it changes nothing and just carries the
    // place and the message.
    return Repair{RepairStop, KeyOf(line), {Fix(place, message, 0, 0, "")}};
}

static bool IsOddSeparatorByte(const Walk &walk, const ReadPiece &piece)
{
    // Digits, line breaks, marks and a byte with a comma right after it are not counted as odd
    // separators. The piece must not be empty, which IsOddSeparator makes sure of.
    char c = piece.bytes[0];
    bool commaFollows = piece.offset + 1 < walk.work.bytes.size() && walk.work.bytes[piece.offset + 1] == ',';
    return c != ',' && !IsDigit(c) && !IsLineBreak(c) && c != '*' && c != '&' && !commaFollows;
}

static bool IsOddTextOpener(const ReaderLine &line, size_t j)
{
    const std::string &b = line.pieces[j].bytes;
    // A digit straight after a number field belongs to a number that is too long, not to a
    // separator.
    bool afterNumber = j > 0 && IsNumberField(line.pieces[j - 1].role);
    return b.size() == 2 && b.find_first_of("\r\n") == std::string::npos && b[0] != ',' && b[0] != '"'
        && !(IsDigit(b[0]) && afterNumber);
}

bool IsOddSeparator(const Walk &walk, const ReaderLine &line, size_t j, char *byte)
{
    const ReadPiece &piece = line.pieces[j];
    // A read cut short by the end of the file is not judged, and *byte is then left unset.
    if (piece.bytes.size() < piece.asked || piece.bytes.empty())
        return false;
    bool odd = (piece.role == SkinReadSeparator && j > 0 && IsOddSeparatorByte(walk, piece))
        || (piece.role == SkinReadTextOpener && IsOddTextOpener(line, j));
    *byte = piece.bytes[0];
    return odd;
}

static std::string SeparatorByte(char c)
{
    return c == '\t' ? std::string("a tab") : Quoted(std::string(1, c));
}

void NoteOddSeparators(Walk &walk, const ReaderLine &line, size_t i)
{
    std::string bytes;
    size_t count = 0;
    for (size_t j = 0; j < line.pieces.size(); ++j) {
        char c = 0;
        if (!IsOddSeparator(walk, line, j, &c))
            continue;
        // The function may be called for any piece of the line; when the first odd separator is
        // not piece i, it leaves without a note.
        if (count++ == 0 && j != i)
            return;
        // Different bytes are gathered once, while count covers all places: two tabs and a
        // semicolon give two names and "three separators".
        if (bytes.find(c) == std::string::npos)
            bytes += c;
    }
    if (count == 0)
        return;
    std::string named;
    for (size_t k = 0; k < bytes.size(); ++k)
        named += (k == 0 ? "" : k + 1 == bytes.size() ? " and " : ", ") + SeparatorByte(bytes[k]);
    const ReadPiece &piece = line.pieces[i];
    if (count == 1)
        Note(walk, piece.offset, SeverityWarning, named + " stands in a separator's place; it is read as a comma");
    else
        Note(walk, piece.offset, SeverityWarning,
             named + (bytes.size() == 1 ? " stands" : " stand") + " in the places of " + Count(count, "separator")
                 + " of this line; each is read as a comma");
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
    // Zero takes the plural, as in "no digits", and from ten on the number is written in figures.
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

// Gives the length of the run and not its end; at the end of the text it is 0.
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
    // The end of the text is tested first, so the byte is looked at when there is one.
    return end == bytes.size() || IsLineBreak(bytes[end]) || bytes[end] == '*' || bytes[end] == '&';
}
