// The byte checks along the reader's reads, and the mending that lets the
// reader be followed past a slip.
#include "tools/skincheck/definition_bytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/skincheck/definition_ends.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/walk.h"

namespace {

// Bytes that end a field early when they stand inside it: the reader then
// takes them as part of the field and everything after shifts.
const char kStopBytes[] = ",;\r\n*&\"";

bool HoldsStopByte(const std::string &bytes, size_t *at)
{
    *at = bytes.find_first_of(kStopBytes, 0, sizeof kStopBytes - 1);
    return *at != std::string::npos;
}

// Two characters and a line end after "&" are bitmap digits; fewer are read
// as the start of the first overlay row.
bool LooksLikeShortBitmapDigits(const Walk &walk, const ReaderLine &line, size_t i, size_t stop)
{
    if (line.kind != LineOverlay || line.index != 0 || i != 0 || stop == 0 || stop > 2)
        return false;
    const ReadPiece &piece = line.pieces[i];
    if (!IsLineBreak(piece.bytes[stop]) || &line == &walk.reading.lines.front())
        return false;
    const ReaderLine &before = *(&line - 1);
    return before.kind == LineBitmapDigits && before.pieces.back().role == SkinReadStepBack;
}

// A byte among a field's digits that the digits around it fill the field
// without: a stray one, and the line reads in step once it is gone.
bool IsStrayByte(const Walk &walk, const ReadPiece &piece, size_t at)
{
    uint32_t after = piece.offset + static_cast<uint32_t>(at) + 1;
    size_t run = DigitRun(walk, after);
    const std::string &bytes = walk.work.bytes;
    return at + run == piece.asked
        && (after + run == bytes.size() || memchr(kStopBytes, bytes[after + run], sizeof kStopBytes - 1));
}

Mend StrayMend(const Walk &walk, const ReadPiece &piece, const std::string &field, size_t at)
{
    std::string held = piece.bytes + walk.work.bytes.substr(piece.offset + piece.asked, 1);
    std::string message = "a stray " + Quoted(piece.bytes.substr(at, 1)) + " in " + field + " (" + Quoted(held) + ")";
    return Fix(piece.offset, message, piece.offset + static_cast<uint32_t>(at), 1, "");
}

// A field that the reader takes for the number it plainly says: blanks
// around a sign and digits, which the conversion skips or stops at.
bool ReadsAsWritten(const std::string &bytes)
{
    size_t from = 0, to = bytes.size();
    while (from < to && IsBlank(bytes[from]))
        ++from;
    while (to > from && IsBlank(bytes[to - 1]))
        --to;
    if (from < to && (bytes[from] == '-' || bytes[from] == '+'))
        ++from;
    return from < to && std::all_of(bytes.begin() + from, bytes.begin() + to, IsDigit);
}

// A sign is how a negative number is written; blanks are skipped too, but
// the fields are meant to be padded with zeros.
void NoteBlanks(Walk &walk, const ReadPiece &piece, const std::string &field)
{
    const std::string &b = piece.bytes;
    if (b.find_first_of(" \t") == std::string::npos)
        return;
    int32_t value = FieldValue(piece);
    char padded[16];
    snprintf(padded, sizeof padded, "%0*d", static_cast<int>(piece.asked), static_cast<int>(value));
    const char *blank = b.find('\t') != std::string::npos ? "the tab is" : "the space is";
    Note(walk, piece.offset, SeverityWarning,
         field + " holds " + Quoted(b) + ": " + blank + " skipped and it reads as " + std::to_string(value)
             + "; numbers are padded with zeros: " + Quoted(padded));
}

Repair CheckNumberField(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    std::string field = std::string("field '") + piece.name + "'";
    size_t odd = 0;
    while (odd < piece.bytes.size() && IsDigit(piece.bytes[odd]))
        ++odd;
    if (odd == piece.bytes.size())
        return InStep();
    std::vector<Mend> mends;
    if (IsStrayByte(walk, piece, odd))
        mends.push_back(StrayMend(walk, piece, field, odd));
    size_t stop = 0;
    if (HoldsStopByte(piece.bytes, &stop)) {
        std::string held = stop == 0
            ? field + " is empty: " + AreRead(piece.asked, "digit")
            : field + " holds " + Quoted(piece.bytes) + ": " + Held(stop, piece.asked, "digit");
        if (LooksLikeShortBitmapDigits(walk, line, i, stop))
            mends.push_back(Fix(piece.offset,
                                Quoted(piece.bytes.substr(0, stop)) + " is read as the start of the first overlay row: "
                                    + "a bitmap digits line holds two characters",
                                piece.offset, 0, std::string(2 - stop, '0')));
        mends.push_back(Fix(piece.offset, held, piece.offset, 0, std::string(piece.asked - stop, '0')));
        // ",," reads most often as a field left out, not a comma too many.
        if (mends.size() > 1 && stop == 0 && (piece.bytes[0] == ',' || piece.bytes[0] == ';'))
            std::swap(mends.front(), mends.back());
    }
    if (!mends.empty())
        return Shifted(line, mends);
    if (ReadsAsWritten(piece.bytes)) {
        NoteBlanks(walk, piece, field);
        return InStep();
    }
    bool tab = piece.bytes.find('\t') != std::string::npos;
    Note(walk, piece.offset, SeverityError,
         field + " holds " + Quoted(piece.bytes)
             + (tab ? ": a tab where digits belong" : ", not " + Count(piece.asked, "digit"))
             + "; it reads as " + std::to_string(FieldValue(piece)));
    return InStep();
}

// The CR LF mark of the hot spot line before this one, which may have been
// meant as the "&" that opens the overlay section.
const ReadPiece *MarkBefore(const Walk &walk, const ReaderLine &line)
{
    if (line.kind != LineHotSpot || &line == &walk.reading.lines.front())
        return nullptr;
    const ReaderLine &before = *(&line - 1);
    const ReadPiece &mark = before.pieces.back();
    return before.kind == LineHotSpot && mark.role == SkinReadTableMark && mark.bytes == "\r\n" ? &mark : nullptr;
}

// A digit in a separator's place: a comma left out, or digits too many in the
// field before it.
Repair DigitInSeparator(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    const ReadPiece &before = line.pieces[i - 1];
    size_t run = DigitRun(walk, piece.offset);
    size_t nextWidth = i + 1 < line.pieces.size() ? line.pieces[i + 1].asked : 3;
    std::string held = before.bytes + walk.work.bytes.substr(piece.offset, run);
    Mend comma = Fix(piece.offset,
                     std::string("a comma is missing after field '") + before.name + "': its place holds "
                         + Quoted(walk.work.bytes.substr(piece.offset, 1)),
                     piece.offset, 0, ",");
    Mend shorter = Fix(before.offset,
                       std::string("field '") + before.name + "' holds " + Quoted(held) + ": "
                           + Held(held.size(), before.asked, "digit"),
                       piece.offset, static_cast<uint32_t>(run), "");
    return run >= nextWidth ? Shifted(line, {comma, shorter}) : Shifted(line, {shorter, comma});
}

Repair CheckSeparator(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    char c = piece.bytes[0];
    if (c == ',')
        return InStep();
    if (IsDigit(c))
        return DigitInSeparator(walk, line, i);
    const ReadPiece &before = line.pieces[i - 1];
    const char *after = i + 1 < line.pieces.size() ? line.pieces[i + 1].name : "the next field";
    bool commaFollows = piece.offset + 1 < walk.work.bytes.size() && walk.work.bytes[piece.offset + 1] == ',';
    if (commaFollows && !IsLineBreak(c))
        return Shifted(line, {Fix(piece.offset, "a stray " + Quoted(std::string(1, c)) + " before a comma",
                                  piece.offset, 1, "")});
    if (IsLineBreak(c) || c == '*' || c == '&') {
        Mend comma = Fix(piece.offset,
                         std::string("the line ends after field '") + before.name + "', where field '" + after
                             + "' is read",
                         piece.offset, 0, ",");
        const ReadPiece *mark = MarkBefore(walk, line);
        if (IsLineBreak(c) && i == 1 && mark)
            return Shifted(line, {comma, Fix(mark->offset, "the end mark '&' is missing before the bitmap digits line",
                                             mark->offset, 0, "&")});
        return Shifted(line, {comma});
    }
    NoteOddSeparators(walk, line, i);
    return InStep();
}

Repair CheckLineEnd(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    if (piece.asked < 2 || piece.bytes == "\r\n")
        return InStep();
    return Leftover(walk, line, i, piece.offset, "the line end");
}

// The font line's first code as written, up to its comma or line end, with
// one byte in it that is no hexadecimal digit: a stray byte when the other
// three make the code.
bool HasStrayInFontCode(const Walk &walk, uint32_t at, size_t *stray)
{
    const std::string &bytes = walk.work.bytes;
    size_t end = bytes.find_first_of(",\r\n", at);
    if (end == std::string::npos || end - at != 4)
        return false;
    size_t odd = 0;
    for (size_t k = 0; k < 4; ++k)
        if (!IsHexDigit(bytes[at + k]))
            *stray = k, ++odd;
    return odd == 1;
}

// The fourth byte decides the font line's form: a CR makes the short form, a
// comma the long one; anything else was meant as neither.
Repair CheckFontHead(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    const std::string &b = piece.bytes;
    size_t stop = b.substr(0, 3).find_first_of(",\r\n");
    if (stop != std::string::npos)
        return Shifted(line, {Fix(piece.offset,
                                  "the font line holds " + Quoted(b.substr(0, stop + 1)) + ": "
                                      + Held(stop, 3, "character") + " before its "
                                      + (b[stop] == ',' ? "comma" : "line end"),
                                  piece.offset, 0, std::string(3 - stop, '0'))});
    if (b[3] == '\r') {
        if (!IsDigit(b[2]))
            Note(walk, piece.offset + 2, SeverityError,
                 "the font digit " + Quoted(b.substr(2, 1)) + " is not a digit; it reads as 0");
        return InStep();
    }
    size_t stray = 0;
    if (b[3] != ',' && HasStrayInFontCode(walk, piece.offset, &stray))
        return Shifted(line, {Fix(piece.offset, "a stray " + Quoted(b.substr(stray, 1)) + " in the font line",
                                  piece.offset + static_cast<uint32_t>(stray), 1, "")});
    if (!std::all_of(b.begin(), b.begin() + 3, IsHexDigit))
        Note(walk, piece.offset, SeverityError,
             "the first font code " + Quoted(b.substr(0, 3)) + " is not three hexadecimal digits");
    if (b[3] == ',')
        return InStep();
    if (IsHexDigit(b[3])) {
        size_t run = HexRun(walk, piece.offset + 3);
        std::string held = b.substr(0, 3) + walk.work.bytes.substr(piece.offset + 3, run);
        std::string message = "the first font code holds " + Quoted(held) + ": " + Held(3 + run, 3, "digit");
        return Shifted(line, {Fix(piece.offset, message, piece.offset + 3, static_cast<uint32_t>(run), "")});
    }
    if (EndsLineAfterBlanks(walk, piece.offset + 4) && !IsLineBreak(b[3]))
        return Leftover(walk, line, i, piece.offset + 3, "the line end");
    Note(walk, piece.offset + 3, SeverityWarning,
         (b[3] == '\t' ? std::string("a tab") : Quoted(b.substr(3, 1)))
             + " stands in a separator's place; it is read as a comma");
    return InStep();
}

Repair CheckFontTail(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    size_t stop = 0;
    if (HoldsStopByte(piece.bytes, &stop))
        return Shifted(line, {Fix(piece.offset,
                                  "the second font code holds " + Quoted(piece.bytes) + ": " + Held(stop, 3, "digit"),
                                  piece.offset, 0, std::string(3 - stop, '0'))});
    if (!std::all_of(piece.bytes.begin(), piece.bytes.end(), IsHexDigit))
        Note(walk, piece.offset, SeverityError,
             "the second font code " + Quoted(piece.bytes) + " is not three hexadecimal digits");
    return InStep();
}

Repair CheckPageDigits(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    size_t odd = 0;
    while (odd < piece.bytes.size() && IsDigit(piece.bytes[odd]))
        ++odd;
    std::vector<Mend> mends;
    if (odd < piece.bytes.size() && IsStrayByte(walk, piece, odd))
        mends.push_back(StrayMend(walk, piece, "the page digits", odd));
    size_t stop = 0;
    if (HoldsStopByte(piece.bytes, &stop))
        mends.push_back(Fix(piece.offset, "the page digits hold " + Quoted(piece.bytes) + ": " + Held(stop, 2, "digit"),
                            piece.offset, 0, std::string(2 - stop, '0')));
    if (!mends.empty())
        return Shifted(line, mends);
    if (odd < piece.bytes.size())
        Note(walk, piece.offset, SeverityError, "the page digits " + Quoted(piece.bytes) + " are not two digits");
    return InStep();
}

Repair CheckPart(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    size_t stop = piece.bytes.find_first_of(",\r\n*&");
    if (stop != std::string::npos)
        return Shifted(line, {Fix(piece.offset,
                                  std::string("the ") + piece.name + " holds " + Quoted(piece.bytes) + ": "
                                      + Held(stop, 3, "character"),
                                  piece.offset + static_cast<uint32_t>(stop), 0, std::string(3 - stop, ' '))});
    if (piece.bytes.find('\t') != std::string::npos)
        Note(walk, piece.offset, SeverityWarning, std::string("a tab in the ") + piece.name);
    return InStep();
}

Repair CheckBitmapDigits(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    bool steppedBack = line.pieces.back().role == SkinReadStepBack;
    if (!steppedBack && !std::all_of(piece.bytes.begin(), piece.bytes.end(), IsDigit))
        Note(walk, piece.offset, SeverityWarning,
             "the bitmap digits " + Quoted(piece.bytes)
                 + " are not two digits: they still take the place of the page digits in the bitmap's name");
    return InStep();
}

Repair CheckPieceBytes(Walk &walk, const ReaderLine &line, size_t i)
{
    switch (line.pieces[i].role) {
    case SkinReadHeadField:
    case SkinReadHotSpotField:
    case SkinReadOverlayField: return CheckNumberField(walk, line, i);
    case SkinReadSeparator: return CheckSeparator(walk, line, i);
    case SkinReadLineEnd: return CheckLineEnd(walk, line, i);
    case SkinReadFontHead: return CheckFontHead(walk, line, i);
    case SkinReadFontTail: return CheckFontTail(walk, line, i);
    case SkinReadTextOpener: return CheckTextOpener(walk, line, i);
    case SkinReadTextByte: return CheckCommandText(walk, line, i);
    case SkinReadPageDigits: return CheckPageDigits(walk, line, i);
    case SkinReadPart: return CheckPart(walk, line, i);
    case SkinReadTableMark:
    case SkinReadOverlayMark: return CheckMark(walk, line, i);
    case SkinReadBitmapDigits: return CheckBitmapDigits(walk, line, i);
    default: return InStep();
    }
}

// The line before, when it ended with CR LF where a mark may stand.
const ReaderLine *LineEndedByCrLf(const Walk &walk, const ReaderLine &line)
{
    if (&line == &walk.reading.lines.front())
        return nullptr;
    const ReaderLine &before = *(&line - 1);
    const ReadPiece &mark = before.pieces.back();
    bool isMark = mark.role == SkinReadTableMark || mark.role == SkinReadOverlayMark;
    return isMark && mark.bytes == "\r\n" ? &before : nullptr;
}

// A mark written on a line of its own, after the CR LF whose place it takes
// when it is written as it should be; with rest, nothing but blanks and line
// ends may follow it to the end of the file.
bool IsLoneMark(const Walk &walk, const ReaderLine &line, size_t i, char mark, bool rest)
{
    const ReadPiece &piece = line.pieces[i];
    if (i != 0 || piece.bytes.empty() || piece.bytes[0] != mark || !LineEndedByCrLf(walk, line))
        return false;
    const std::string &bytes = walk.work.bytes;
    size_t at = piece.offset + 1;
    while (at < bytes.size() && IsBlank(bytes[at]))
        ++at;
    if (!rest)
        return at == bytes.size() || IsLineBreak(bytes[at]);
    while (at < bytes.size() && (IsBlank(bytes[at]) || IsLineBreak(bytes[at])))
        ++at;
    return at == bytes.size();
}

// "&" on the line after the last hot spot: the reader takes it as the type of
// one more hot spot, and the overlay section as more hot spots.
Repair LoneOverlayMark(const Walk &walk, const ReaderLine &line)
{
    const ReaderLine &before = *LineEndedByCrLf(walk, line);
    const ReadPiece &crLf = before.pieces.back();
    return Shifted(line, {Fix(line.pieces[0].offset,
                              "'&' stands on a line of its own, where one more hot spot is read: the end mark "
                              "belongs directly behind the last field of "
                                  + LineTitle(before) + ", in the place of its CR",
                              crLf.offset, 2, "")});
}

// "*" on a line of its own at the very end: the line it opens is cut short
// and dropped, so the page reads as if the mark stood where it belongs.
Repair LoneEndMark(Walk &walk, const ReaderLine &line)
{
    const ReaderLine &before = *LineEndedByCrLf(walk, line);
    NoteAlways(walk, line.pieces[0].offset, SeverityWarning,
               "'*' stands on a line of its own: at the end of the file it does no harm, but the end mark belongs "
               "directly behind the last field of "
                   + LineTitle(before));
    return Stop();
}

Repair CheckPiece(Walk &walk, const ReaderLine &line, size_t i)
{
    const ReadPiece &piece = line.pieces[i];
    if (piece.role == SkinReadStepBack)
        return InStep();
    if (piece.failed) {
        NoteAlways(walk, piece.offset, SeverityError, "the file cannot be read past this point");
        return Stop();
    }
    Repair lone = CheckLoneLineEnds(walk, line, piece);
    if (lone.kind != RepairNone)
        return lone;
    if (line.kind == LineHotSpot && IsLoneMark(walk, line, i, '&', false))
        return LoneOverlayMark(walk, line);
    if ((line.kind == LineHotSpot || line.kind == LineOverlay) && IsLoneMark(walk, line, i, '*', true))
        return LoneEndMark(walk, line);
    // A text without its closing quote runs on to the end of the file; what
    // shows first is that it ran past its line.
    bool textPastLine = piece.role == SkinReadTextByte && piece.bytes.find_first_of("\r\n") != std::string::npos;
    if (piece.bytes.size() < piece.asked && !textPastLine)
        return CheckEarlyEnd(walk, line, i);
    return CheckPieceBytes(walk, line, i);
}

} // namespace

LineKey KeyOf(const ReaderLine &line)
{
    return LineKey(line.kind, line.index);
}

WalkState NewWalkState()
{
    return WalkState{{}, UINT32_MAX};
}

WorkText WorkTextOf(const std::string &bytes)
{
    WorkText work = {bytes, {}};
    for (uint32_t i = 0; i <= bytes.size(); ++i)
        work.origin.push_back(i);
    return work;
}

void CheckByteOrderMark(WorkText &work, Report &report)
{
    if (work.bytes.compare(0, 3, "\xEF\xBB\xBF") != 0)
        return;
    AddDiagnostic(report, 0, SeverityError,
                  "the file begins with a byte-order mark, which is read as the first field; every field after it "
                  "is read shifted");
    ApplyMend(Mend{0, 3, "", 0, ""}, work);
}

Repair CheckReadBytes(const DefinitionReading &reading, const WorkText &work, WalkState &state, Report &report)
{
    Walk walk = {reading, work, state, report, nullptr};
    for (const ReaderLine &line : reading.lines)
        for (size_t i = 0; i < line.pieces.size(); ++i) {
            walk.line = &line;
            Repair repair = CheckPiece(walk, line, i);
            if (repair.kind == RepairStop)
                state.checkedUpTo = line.pieces[i].offset;
            if (repair.kind != RepairNone)
                return repair;
        }
    walk.line = nullptr;
    return CheckAfterEnd(walk);
}

void ApplyMend(const Mend &mend, WorkText &work)
{
    uint32_t end = std::min<uint32_t>(mend.at + mend.count, static_cast<uint32_t>(work.bytes.size()));
    uint32_t origin = work.origin[mend.at];
    work.bytes.replace(mend.at, end - mend.at, mend.text);
    work.origin.erase(work.origin.begin() + mend.at, work.origin.begin() + end);
    work.origin.insert(work.origin.begin() + mend.at, mend.text.size(), origin);
}

void MendLineEnds(RepairKind kind, WorkText &work)
{
    std::string bytes;
    std::vector<uint32_t> origin;
    const std::string &old = work.bytes;
    for (size_t i = 0; i < old.size(); ++i) {
        if (kind == RepairLoneLf && old[i] == '\n' && (i == 0 || old[i - 1] != '\r')) {
            bytes += '\r';
            origin.push_back(work.origin[i]);
        }
        bytes += old[i];
        origin.push_back(work.origin[i]);
        if (kind == RepairLoneCr && old[i] == '\r' && i + 1 < old.size() && old[i + 1] != '\n') {
            bytes += '\n';
            origin.push_back(work.origin[i]);
        }
    }
    origin.push_back(work.origin.back());
    work.bytes = bytes;
    work.origin = origin;
}
