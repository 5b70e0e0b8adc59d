// The shared pieces of the meaning checks.
#include "tools/skincheck/meaning.h"

void Say(Meaning &m, const ReadPiece *piece, Severity severity, const std::string &message)
{
    AddDiagnostic(m.report, piece ? m.work.origin[piece->offset] : 0, severity, message);
}

bool Trusted(const Meaning &m, const ReaderLine &line)
{
    return m.state.shiftedLines.count(KeyOf(line)) == 0 && !line.pieces.empty()
        && line.pieces.front().offset <= m.state.checkedUpTo;
}

const ReadPiece *NumberPiece(const ReaderLine &line, int field)
{
    int seen = 0;
    for (const ReadPiece &piece : line.pieces) {
        if (!IsNumberField(piece.role))
            continue;
        if (seen++ == field)
            return piece.bytes.size() == piece.asked ? &piece : nullptr;
    }
    return nullptr;
}

const ReadPiece *PieceOfKind(const Meaning &m, LineKind kind, int index, const char *name)
{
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

bool CheckRectangle(Meaning &m, const ReaderLine &line, const Rectangle &r, const char *what)
{
    std::string edge;
    const char *field = nullptr;
    if (r.left < 0)
        field = "left", edge = "left " + std::to_string(r.left) + " is left of the screen";
    else if (r.top < 0)
        field = "top", edge = "top " + std::to_string(r.top) + " is above the screen";
    else if (r.right > kScreenWidth)
        field = "right", edge = "right " + std::to_string(r.right) + " is past the screen's width of 240";
    else if (r.bottom > kScreenHeight)
        field = "bottom", edge = "bottom " + std::to_string(r.bottom) + " is past the screen's height of 294";
    else if (r.right <= r.left)
        field = "right", edge = "right " + std::to_string(r.right) + " is not right of left " + std::to_string(r.left);
    else if (r.bottom <= r.top)
        field = "bottom", edge = "bottom " + std::to_string(r.bottom) + " is not below top " + std::to_string(r.top);
    if (!field)
        return true;
    bool outside = edge.find("screen") != std::string::npos;
    Say(m, PieceNamed(line, field), SeverityError,
        std::string(what) + (outside ? " reaches past the 240 x 294 screen: " : " is empty: ") + edge);
    return false;
}
