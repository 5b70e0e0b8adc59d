// Line ends, marks, command texts and the ends of the file.
#include "tools/skincheck/definition_ends.h"

#include <algorithm>
#include <string>

#include "pages/page_model.h"
#include "tools/skincheck/file_bytes.h"

namespace {

// A LF counts when no CR stands before it, a CR when some other byte follows it. A CR as the last
// byte of the file is not counted, since it may be half of a cut CR LF. "a\nb\r\nc\r" gives 1 for
// LF and 0 for CR.
size_t CountLone(const std::string &bytes, char which)
{
    size_t count = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        count += which == '\n' ? bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')
                               : bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n';
    return count;
}

size_t CountCrLf(const std::string &bytes)
{
    size_t count = 0;
    // The bound is i + 1 < size rather than i < size - 1, which would wrap round for an empty
    // file.
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        count += bytes[i] == '\r' && bytes[i + 1] == '\n';
    return count;
}

// Answers with a repair for the whole file: FollowToEnd passes the kind to MendLineEnds, which
// needs neither a line nor a mend, so both stay empty.
Repair LoneLineEnd(Walk &walk, uint32_t at, char which)
{
    // The byte at `at` must itself be one that CountLone counts, or the subtraction wraps below
    // zero. Three lone LFs leave more = 2.
    size_t more = CountLone(walk.work.bytes, which) - 1;
    std::string message = which == '\n' ? "the line ends with LF alone where CR LF is read"
                                        : "the line ends with CR alone where CR LF is read";
    if (more > 0)
        message += " (" + Count(more, "more line") + " too)";
    // Reported here because FollowToEnd calls ReportSlip only for edits and for stops that carry a
    // mend.
    NoteAlways(walk, at, SeverityError, message + "; every field after it is read shifted");
    return Repair{which == '\n' ? RepairLoneLf : RepairLoneCr, {}, {}};
}

bool IsMark(SkinReadRole role)
{
    return role == SkinReadTableMark || role == SkinReadOverlayMark;
}

// The last piece before i that holds something of the line's own.
const ReadPiece *DataBefore(const ReaderLine &line, size_t i)
{
    // The test comes before the decrement, so the search starts at piece i - 1 and i = 0 gives
    // null. The result points into line.pieces and lasts no longer than they do.
    while (i-- > 0) {
        SkinReadRole role = line.pieces[i].role;
        if (role != SkinReadStepBack && role != SkinReadPartOpener)
            return &line.pieces[i];
    }
    return nullptr;
}

std::string Describe(const ReadPiece &piece)
{
    return IsNumberField(piece.role) ? std::string("field '") + piece.name + "'" : std::string("the ") + piece.name;
}

bool HasPartOpener(const ReaderLine &line)
{
    return std::any_of(line.pieces.begin(), line.pieces.end(),
                       [](const ReadPiece &p) { return p.role == SkinReadPartOpener; });
}

const char *SectionOf(const ReaderLine &line)
{
    return line.kind == LineOverlay ? "the overlay rows end" : "the hot spot table ends";
}

Repair EndWithoutMark(Walk &walk, const ReaderLine &line)
{
    NoteAlways(walk, static_cast<uint32_t>(walk.work.bytes.size()), SeverityWarning,
               std::string(SectionOf(line)) + " at the end of the file without the end mark '*'");
    return Stop();
}

// For a line of which not one byte came. The index counts from 0, so it is also the number of
// lines before this one: a head line with index 3 gives "after 3 of the 8 head lines".
Repair LineStartsAtEnd(Walk &walk, const ReaderLine &line)
{
    uint32_t end = static_cast<uint32_t>(walk.work.bytes.size());
    switch (line.kind) {
    case LineHead:
        NoteAlways(walk, end, SeverityError,
                   end == 0 ? std::string("the file is empty")
                            : "the file ends after " + std::to_string(line.index) + " of the 8 head lines");
        return Stop();
    case LineHotSpot:
        // With at least one hot spot line read, only the end mark is missing, which is a warning;
        // with none the table itself is missing, which is an error.
        if (line.index > 0)
            return EndWithoutMark(walk, line);
        NoteAlways(walk, end, SeverityError, "the file ends before the hot spot table");
        return Stop();
    case LineBitmapDigits:
        NoteAlways(walk, end, SeverityWarning, "the file ends after '&': no overlay rows follow");
        return Stop();
    case LineOverlay:
        return EndWithoutMark(walk, line);
    }
    return Stop();
}

// What a cut line still gives: a head line or overlay row takes effect only
// when all its fields came, a hot spot counts once its fixed fields came.
const char *EarlyEndResult(const ReaderLine &line, const ReadPiece &piece)
{
    // A field cut short by the end of the file does not count: its bytes must be as many as were
    // asked for.
    int fixedFields = 0;
    for (const ReadPiece &p : line.pieces)
        fixedFields += p.role == SkinReadHotSpotField && p.bytes.size() == p.asked;
    // An empty result means that the cut costs the line nothing; CheckEarlyEnd also uses it to
    // choose how a hot spot is noted.
    switch (line.kind) {
    case LineHead: return piece.role == SkinReadLineEnd ? "" : ": the line is not read";
    case LineHotSpot: return fixedFields < 9 ? ": the hot spot is not counted" : "";
    case LineOverlay: return piece.role == SkinReadOverlayMark ? "" : ": the row stays empty";
    default: return "";
    }
}

// The end of the file counts as a line end, and so does a line break at `at` itself with no blank
// before it.
bool OnlyBlanksToLineEnd(const std::string &bytes, size_t at)
{
    while (at < bytes.size() && IsBlank(bytes[at]))
        ++at;
    return at == bytes.size() || IsLineBreak(bytes[at]);
}

// Whether the reader takes the byte k of the piece as (part of) a line end.
bool AtLineEnd(const ReadPiece &piece, size_t k)
{
    // The first byte of a mark stands where a line end may come instead; its second byte belongs
    // to a line end only after '&'. Looking at bytes[0] needs no length check, since k > 0 means
    // that the piece has bytes.
    switch (piece.role) {
    case SkinReadLineEnd:
    case SkinReadBitmapDigitsEnd: return true;
    case SkinReadTableMark:
    case SkinReadOverlayMark: return k == 0 || piece.bytes[0] == '&';
    case SkinReadFontHead: return k == 3;
    default: return false;
    }
}

// In a file of CR LF lines, a CR or LF alone where no line end is read is a
// stray byte; where one is read, or in a file whose lines all end so, it is
// the file's way of ending lines.
Repair LoneBreak(Walk &walk, const ReaderLine &line, const ReadPiece &piece, size_t k, char which)
{
    const std::string &bytes = walk.work.bytes;
    uint32_t at = piece.offset + static_cast<uint32_t>(k);
    // A tie goes to the lone kind: 5 lone LFs against 5 CR LFs make it the file's style, 1 against
    // 9 does not.
    bool fileStyle = CountLone(bytes, which) >= CountCrLf(bytes);
    // This comes before the line-end test: taking the one byte out of CR, x, LF joins the pair
    // again, while LoneLineEnd would have a LF put after the CR and leave the stray byte at the
    // start of the next line.
    if (!fileStyle && which == '\r' && at + 2 < bytes.size() && bytes[at + 2] == '\n')
        return Shifted(line, {Fix(at + 1, "a stray " + Quoted(bytes.substr(at + 1, 1)) + " between CR and LF",
                                  at + 1, 1, "")});
    if (AtLineEnd(piece, k) || fileStyle)
        return LoneLineEnd(walk, at, which);
    std::string message = std::string("a stray ") + (which == '\n' ? "LF" : "CR") + " inside " + LineTitle(line);
    return Shifted(line, {Fix(at, message, at, 1, "")});
}

} // namespace

// Stops at the first lone break in the piece. Neighbours are looked up in the whole text, not in
// the piece, so a CR LF split between two pieces is not taken for two lone halves.
Repair CheckLoneLineEnds(Walk &walk, const ReaderLine &line, const ReadPiece &piece)
{
    const std::string &bytes = walk.work.bytes;
    for (size_t k = 0; k < piece.bytes.size(); ++k) {
        // After a "*" the mark's second byte is never looked at.
        if (IsMark(piece.role) && piece.bytes[0] == '*' && k > 0)
            break;
        uint32_t at = piece.offset + static_cast<uint32_t>(k);
        if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r'))
            return LoneBreak(walk, line, piece, k, '\n');
        // The conditions here and for LF must stay the same as in CountLone, because LoneLineEnd
        // counts on this byte being among those counted.
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] != '\n')
            return LoneBreak(walk, line, piece, k, '\r');
    }
    return InStep();
}

// Handles a piece that the end of the file cut short. A mark is looked at first, since a single
// "*" is already complete, and nothing or half a line end in its place means that only the end
// mark is missing.
Repair CheckEarlyEnd(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    if (IsMark(piece.role)) {
        if (piece.bytes == "*")
            return InStep();
        if (piece.bytes.empty() || piece.bytes == "\r")
            return EndWithoutMark(walk, line);
        // A piece of one byte may go to CheckMark here, because its overlay branch returns before
        // the second byte is looked at.
        if (piece.bytes == "&" && piece.role == SkinReadOverlayMark)
            return CheckMark(walk, line, i);
        if (piece.bytes == "&") {
            NoteAlways(walk, piece.offset, SeverityWarning, "the file ends after '&': no overlay rows follow");
            return Stop();
        }
    }
    if (i == 0 && piece.bytes.empty())
        return LineStartsAtEnd(walk, line);
    // A hot spot that still counts is on the page, and the early end is its.
    std::string result = EarlyEndResult(line, piece);
    auto note = line.kind == LineHotSpot && result.empty() ? NoteInLine : NoteAlways;
    note(walk, static_cast<uint32_t>(walk.work.bytes.size()), SeverityError,
         "the file ends early, inside " + LineTitle(line) + " (" + Describe(piece) + ")" + result);
    return Stop();
}

// Mends by removal: what stands at `from` is cut out so that the next run finds the expected piece
// there. The run ends before a line break, '*' or '&', so for "xx*" only "xx" goes and the mark is
// kept.
Repair Leftover(Walk &walk, const ReaderLine &line, size_t i, uint32_t from, const char *place)
{
    const std::string &bytes = walk.work.bytes;
    size_t to = from;
    while (to < bytes.size() && !IsLineBreak(bytes[to]) && bytes[to] != '*' && bytes[to] != '&')
        ++to;
    size_t blanks = 0;
    while (from + blanks < to && IsBlank(bytes[from + blanks]))
        ++blanks;
    std::string run = bytes.substr(from, to - from);
    const ReadPiece *before = DataBefore(line, i);
    // An empty run means that a break or mark character stands at `from` itself, and that one byte
    // is removed. This must be tested first: the blanks test would also hold at 0 == 0, and run[0]
    // below needs a character.
    if (run.empty())
        return Shifted(line, {Fix(from, "a stray " + Quoted(bytes.substr(from, 1)) + " where " + place + " is read",
                                  from, 1, "")});
    if (blanks == run.size()) {
        std::string what = run.find('\t') != std::string::npos ? "a trailing tab" : "a trailing space";
        if (before)
            what += " after " + Describe(*before);
        return Shifted(line, {Fix(from, what, from, static_cast<uint32_t>(blanks), "")});
    }
    bool numberBefore = before && (IsNumberField(before->role) || before->role == SkinReadPageDigits
                                   || before->role == SkinReadFontTail);
    // Digits straight after a number are its surplus. With 2 digits asked, "12" read and "3" left
    // over, the message shows "123" at the start of the field, but only the "3" is removed. Where
    // no digits are counted, the general message below is used.
    if (numberBefore && IsHexDigit(run[0])) {
        size_t digits = before->role == SkinReadFontTail ? HexRun(walk, from) : DigitRun(walk, from);
        if (digits > 0) {
            std::string held = before->bytes + bytes.substr(from, digits);
            std::string message = Describe(*before) + " holds " + Quoted(held) + ": "
                + Held(held.size(), before->asked, "digit");
            return Shifted(line, {Fix(before->offset, message, from, static_cast<uint32_t>(digits), "")});
        }
    }
    std::string hint = HasPartOpener(line) ? "; an optional part opens with a comma" : "";
    std::string message = Quoted(run) + " stands where " + place + " is read" + hint;
    return Shifted(line, {Fix(from, message, from, static_cast<uint32_t>(run.size()), "")});
}

Repair CheckMark(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    const std::string &b = piece.bytes;
    // After '*' the second byte does not matter, and CR LF in the mark's place means that another
    // line follows.
    if (b[0] == '*' || b == "\r\n")
        return InStep();
    if (b[0] == '&' && piece.role == SkinReadOverlayMark)
        return Shifted(line, {Fix(piece.offset, "'&' ends no overlay row: the rows end with '*'",
                                  piece.offset, 1, "*")});
    if (b[0] == '&') {
        if (b[1] == '\r')
            return InStep();
        // Blanks alone after '&' have one sensible mend, removal, so they do not reach the two-way
        // choice below.
        if (EndsLineAfterBlanks(walk, piece.offset + 1))
            return Leftover(walk, line, i, piece.offset + 1, "the line end");
        uint32_t after = piece.offset + 1;
        size_t end = walk.work.bytes.find_first_of("\r\n", after);
        size_t rest = (end == std::string::npos ? walk.work.bytes.size() : end) - after;
        std::string message = "'&' ends its line, but " + Quoted(walk.work.bytes.substr(after, rest)) + " follows it";
        // The text is either surplus or the next line with its line end lost. "&12" becomes "&" or
        // "&", CR LF, "12"; ChooseMend tries both and keeps the first when they cost the same.
        return Shifted(line, {Fix(after, message, after, static_cast<uint32_t>(rest), ""),
                              Fix(after, message, after, 0, "\r\n")});
    }
    return Leftover(walk, line, i, piece.offset, "the end mark");
}

// The reader takes two bytes here whatever they are, so a wrong opener is often just noted and the
// reading stays in step. A mend is given only where bytes are surplus or the text is absent.
Repair CheckTextOpener(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    const std::string &b = piece.bytes;
    // Inserting a comma and two quotes gives the line an empty text, so the line end is read in
    // its own place again.
    if (b.find_first_of("\r\n") != std::string::npos)
        return Shifted(line, {Fix(piece.offset, "the command line ends without its text", piece.offset, 0, ",\"\"")});
    if (b == ",\"")
        return InStep();
    // A digit after a number field is a surplus digit of that field, which Leftover can name, so
    // this comes before the tests for a faulty opener.
    const ReadPiece *before = DataBefore(line, i);
    if (IsDigit(b[0]) && before && IsNumberField(before->role))
        return Leftover(walk, line, i, piece.offset, "the text opener");
    if (b[0] == ',' && piece.offset + 2 < walk.work.bytes.size() && walk.work.bytes[piece.offset + 2] == '"')
        return Shifted(line, {Fix(piece.offset + 1, "a stray " + Quoted(b.substr(1, 1)) + " before the command text",
                                  piece.offset + 1, 1, "")});
    // For "abc" in quotes without its comma, the opener takes the quote and the a, and the text is
    // read as bc.
    if (b[0] == '"') {
        Note(walk, piece.offset, SeverityError,
             "no comma before the command text: its quote is taken in the comma's place and its first character "
                 + Quoted(b.substr(1, 1)) + " is lost");
        return InStep();
    }
    NoteOddSeparators(walk, line, i);
    if (b[1] != '"')
        Note(walk, piece.offset + 1, SeverityError,
             "the command text does not open with a quote: its first character " + Quoted(b.substr(1, 1))
                 + " is skipped");
    return InStep();
}

// The piece holds the text together with its closing quote, so a lone quote is an empty text and
// the length is always one less than the size.
Repair CheckCommandText(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    const std::string &text = piece.bytes;
    // Looked for before the last character is tested: a text that ran past its line may still end
    // in a quote, one that belongs to a later line. The missing quote goes in just before the
    // first line break.
    size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string::npos)
        return Shifted(line, {Fix(piece.offset, "the command text has no closing quote: it runs on past the line end",
                                  piece.offset + static_cast<uint32_t>(lineEnd), 0, "\"")});
    if (text.back() != '"') {
        NoteInLine(walk, piece.offset, SeverityError,
                   "the command text has no closing quote: the file ends inside it, and the text is not kept");
        return InStep();
    }
    if (text.size() - 1 > kPathSize - 1)
        Note(walk, piece.offset, SeverityWarning,
             "the command text is " + std::to_string(text.size() - 1)
                 + " characters long: the emulator keeps its first 259");
    if (text == "\"")
        Note(walk, piece.offset, SeverityWarning, "the command text is empty");
    if (text.find('\t') != std::string::npos)
        Note(walk, piece.offset, SeverityWarning, "a tab in the command text");
    return InStep();
}

// Only reports, since nothing after the reader's last byte can put it out of step. Line breaks
// there are passed over in silence, and at most one message is given, for the first other byte.
Repair CheckAfterEnd(Walk &walk)
{
    const std::string &bytes = walk.work.bytes;
    size_t at = walk.reading.endOffset;
    while (at < bytes.size() && IsLineBreak(bytes[at]))
        ++at;
    if (at >= bytes.size() || walk.reading.lines.empty())
        return InStep();
    const ReaderLine &last = walk.reading.lines.back();
    // CR LF in the mark's place means that the table was to go on, so if its last slot is filled,
    // the text that follows is a line too many rather than text after an end mark.
    bool goesOn = last.pieces.back().bytes == "\r\n" && IsMark(last.pieces.back().role);
    uint32_t place = static_cast<uint32_t>(at);
    if (goesOn && last.kind == LineHotSpot && last.index == kMaxHotSpots - 1)
        NoteAlways(walk, place, SeverityError, "a 41st hot spot line is never read: a page has at most 40");
    else if (goesOn && last.kind == LineOverlay && last.index == kOverlayCount - 1)
        NoteAlways(walk, place, SeverityError, "a 21st overlay row is never read: there are 20 overlay entries");
    else if (OnlyBlanksToLineEnd(bytes, at))
        NoteAlways(walk, place, SeverityWarning, "a trailing space after the end mark");
    else
        NoteAlways(walk, place, SeverityWarning, "text after the end mark is never read");
    return InStep();
}
