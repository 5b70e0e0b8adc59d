// The shared pieces of the meaning checks.
#include "tools/skincheck/meaning.h"

#include <functional>
#include <vector>

// The hot spot whose line holds the piece, or kNoSlot.
static int SlotOfPiece(const DefinitionReading &reading, const ReadPiece *piece)
{
    // std::less orders pointers even when they point into different arrays, where the built-in <
    // promises nothing. A piece is the line's when its address lies from the first to the last
    // piece, so callers must pass the piece held in the reading; a copy of it finds no slot.
    std::less<const ReadPiece *> before;
    for (const ReaderLine &line : reading.lines)
        if (piece && !line.pieces.empty() && !before(piece, &line.pieces.front())
            && !before(&line.pieces.back(), piece))
            return SlotOf(line);
    return kNoSlot;
}

void Say(Meaning &m, const ReadPiece *piece, Severity severity, const std::string &message)
{
    // Piece offsets count in the work text, and origin turns them into offsets on disk, which the
    // report's places are built on. Null is accepted, so the results of NumberPiece and
    // PieceOfKind can be passed on unchecked.
    AddDiagnostic(m.report, piece ? m.work.origin[piece->offset] : 0, severity, message,
                  SlotOfPiece(m.reading, piece));
}

bool Trusted(const Meaning &m, const ReaderLine &line)
{
    // A line counts when its key is not among the shifted ones and its first piece starts no later
    // than checkedUpTo; a line that starts there and runs on past it still counts. The test for
    // pieces must stay ahead of front().
    return m.state.shiftedLines.count(KeyOf(line)) == 0 && !line.pieces.empty()
        && line.pieces.front().offset <= m.state.checkedUpTo;
}

const ReadPiece *NumberPiece(const ReaderLine &line, int field)
{
    int seen = 0;
    for (const ReadPiece &piece : line.pieces) {
        if (!IsNumberField(piece.role))
            continue;
        // Fields count from 0 and other roles do not advance the count. A field cut short gives
        // null rather than the next number.
        if (seen++ == field)
            return piece.bytes.size() == piece.asked ? &piece : nullptr;
    }
    return nullptr;
}

const ReadPiece *PieceOfKind(const Meaning &m, LineKind kind, int index, const char *name)
{
    // The first matching line decides: when it lacks the named piece, no later line is searched.
    for (const ReaderLine &line : m.reading.lines)
        if (line.kind == kind && line.index == index)
            return PieceNamed(line, name);
    return nullptr;
}

std::string Size(const BitmapSize &bitmap)
{
    return std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height);
}

std::string Area(int32_t width, int32_t height, int32_t x, int32_t y)
{
    return std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(x) + ","
        + std::to_string(y);
}

// The edge's part of the message when it lies outside the screen's span of
// size pixels from 0; empty when it lies within.
static std::string EdgeOff(const char *name, int32_t value, int32_t size, const char *before, const char *past)
{
    // A value equal to size passes, so that a right or bottom edge can lie on the border. A left
    // edge there passes too, but then right cannot be greater and CheckRectangle reports the
    // rectangle as empty.
    if (value >= 0 && value <= size)
        return "";
    return std::string(name) + " " + std::to_string(value) + " is "
        + (value < 0 ? std::string(before) : std::string(past) + std::to_string(size));
}

// "a, b and c"
static std::string Listed(const std::vector<std::string> &parts)
{
    std::string text;
    for (size_t k = 0; k < parts.size(); ++k)
        text += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
    return text;
}

// Every edge outside the screen, in one message at the first of them.
static bool CheckOnScreen(Meaning &m, const ReaderLine &line, const Rectangle &r, const char *what)
{
    // Each name is both a word of the message and the key for PieceNamed, so it has to match the
    // name the reader gives that piece.
    const struct {
        const char *name;
        std::string off;
    } edges[] = {
        {"left", EdgeOff("left", r.left, kScreenWidth, "left of the screen", "past the screen's width of ")},
        {"top", EdgeOff("top", r.top, kScreenHeight, "above the screen", "past the screen's height of ")},
        {"right", EdgeOff("right", r.right, kScreenWidth, "left of the screen", "past the screen's width of ")},
        {"bottom", EdgeOff("bottom", r.bottom, kScreenHeight, "above the screen", "past the screen's height of ")},
    };
    std::vector<std::string> off;
    const char *first = nullptr;
    for (const auto &edge : edges)
        if (!edge.off.empty()) {
            off.push_back(edge.off);
            first = first ? first : edge.name;
        }
    if (off.empty())
        return true;
    Say(m, PieceNamed(line, first), SeverityError,
        std::string(what) + " reaches past the 240 x 294 screen: " + Listed(off));
    return false;
}

bool CheckRectangle(Meaning &m, const ReaderLine &line, const Rectangle &r, const char *what)
{
    if (!CheckOnScreen(m, line, r, what))
        return false;
    std::string edge;
    const char *field = nullptr;
    // Equal edges are empty too: left 50 and right 50 gives "right 50 is not right of left 50".
    // When both directions are empty, only the width is reported.
    if (r.right <= r.left)
        field = "right", edge = "right " + std::to_string(r.right) + " is not right of left " + std::to_string(r.left);
    else if (r.bottom <= r.top)
        field = "bottom", edge = "bottom " + std::to_string(r.bottom) + " is not below top " + std::to_string(r.top);
    if (!field)
        return true;
    Say(m, PieceNamed(line, field), SeverityError, std::string(what) + " is empty: " + edge);
    return false;
}
