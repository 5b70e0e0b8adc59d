// Meaning checks of a skin definition: the head's colours and popup images,
// the hot spots and the overlay rows.
#include "tools/skincheck/definition_meaning.h"

#include "pages/page_digits.h"
#include "platform/files.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/meaning.h"
#include "tools/skincheck/skin_files.h"
#include "tools/skincheck/walk.h"

namespace {

void CheckColours(Meaning &m, const ReaderLine &line)
{
    for (const ReadPiece &piece : line.pieces) {
        if (!IsNumberField(piece.role) || piece.bytes.size() != piece.asked)
            continue;
        int32_t value = FieldValue(piece);
        if (value < 0 || value > 255)
            Say(m, &piece, SeverityError,
                "colour component " + std::to_string(value) + " is " + (value < 0 ? "below 0" : "above 255")
                    + ": only its low eight bits count, so it reads as " + std::to_string(value & 0xFF));
    }
}

// The bitmap the page would show with this definition: the one its bitmap
// digits name, or the one the skin file search finds beside it.
void FindBitmap(Meaning &m)
{
    const SkinDefinitionResult &result = m.reading.model.result;
    const std::string &definition = m.context.definitionPath;
    std::string beside = WithExtension(definition, "bmp");
    std::string path;
    if (result.hasBitmapDigits) {
        path = WithPageDigits(beside, result.bitmapDigits);
        if (!FileExists(path.c_str())) {
            Say(m, PieceOfKind(m, LineBitmapDigits, 0, "bitmap digits"), SeverityError,
                "the bitmap digits " + Quoted(result.bitmapDigits) + " name " + path
                    + ", which does not exist: the page shows no bitmap of its own");
            return;
        }
    } else if (!FindSkinFileForPage(beside, PageNumberFromPath(definition.c_str(), definition.size() + 1), &path)) {
        Say(m, nullptr, SeverityWarning,
            "no skin bitmap beside the definition (" + beside + "): the checks against the bitmap are skipped");
        return;
    }
    if (ReadBitmapSize(path, &m.bitmap) != BitmapRead) {
        Say(m, nullptr, SeverityWarning, path + " is not a bitmap file: the checks against the bitmap are skipped");
        return;
    }
    m.bitmapKnown = true;
}

void CheckPopupImage(Meaning &m, const ReaderLine &line, int field, const char *what, int32_t width, int32_t height)
{
    const ReadPiece *x = NumberPiece(line, field);
    const ReadPiece *y = NumberPiece(line, field + 1);
    if (!x || !y)
        return;
    int32_t left = FieldValue(*x);
    int32_t top = FieldValue(*y);
    if (!FitsBitmap(m.bitmap, left, top, width, height))
        Say(m, x, SeverityError,
            std::string("the ") + what + " (" + Area(width, height, left, top) + ") reaches past the skin bitmap ("
                + Size(m.bitmap) + ")");
}

void CheckPopupImages(Meaning &m, const ReaderLine &line)
{
    if (!m.bitmapKnown)
        return;
    CheckPopupImage(m, line, 0, "popup title strip", 240, 20);
    CheckPopupImage(m, line, 2, "close button, up", 20, 20);
    CheckPopupImage(m, line, 4, "close button, down", 20, 20);
}

void CheckHead(Meaning &m)
{
    for (const ReaderLine &line : m.reading.lines) {
        if (line.kind != LineHead || !Trusted(m, line))
            continue;
        if (line.index <= 2)
            CheckColours(m, line);
        else if (line.index == 7)
            CheckPopupImages(m, line);
    }
}

// An overlay row that is all zero copies nothing and is never wrong.
void CheckOverlay(Meaning &m, const ReaderLine &line)
{
    const PageOverlay &o = m.reading.model.overlays[line.index];
    if (!o.left && !o.top && !o.right && !o.bottom && !o.srcX && !o.srcY)
        return;
    if (!CheckRectangle(m, line, Rectangle{o.left, o.top, o.right, o.bottom}, "the overlay"))
        return;
    if (m.bitmapKnown && !FitsBitmap(m.bitmap, o.srcX, o.srcY, o.right - o.left, o.bottom - o.top))
        Say(m, PieceNamed(line, "srcX"), SeverityError,
            "the overlay's source (" + Area(o.right - o.left, o.bottom - o.top, o.srcX, o.srcY)
                + ") reaches past the skin bitmap (" + Size(m.bitmap) + ")");
}

void CheckOverlays(Meaning &m)
{
    for (const ReaderLine &line : m.reading.lines)
        if (line.kind == LineOverlay && line.index < kOverlayCount && Trusted(m, line) && NumberPiece(line, 5))
            CheckOverlay(m, line);
}

} // namespace

void CheckDefinitionMeaning(const DefinitionReading &reading, const WorkText &work, const WalkState &state,
                            const SkinContext &context, Report &report)
{
    Meaning m = {reading, work, state, context, report, false, {}};
    FindBitmap(m);
    CheckHead(m);
    CheckHotSpots(m);
    CheckOverlays(m);
}
