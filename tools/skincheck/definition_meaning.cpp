// Meaning checks of a skin definition: the head's colours and popup images,
// the hot spots and the overlay rows.
#include "tools/skincheck/definition_meaning.h"

#include <cstdlib>
#include <vector>

#include "pages/page_digits.h"
#include "pages/page_model.h"
#include "platform/files.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/meaning.h"
#include "tools/skincheck/skin_files.h"
#include "tools/skincheck/walk.h"

namespace {

// Runs on the first three head lines only, which CheckHead picks by index. A piece that is no
// number field or came short is passed over, and the line's other components are still checked.
void CheckColours(Meaning &m, const ReaderLine &line)
{
    for (const ReadPiece &piece : line.pieces) {
        if (!IsNumberField(piece.role) || piece.bytes.size() != piece.asked)
            continue;
        int32_t value = FieldValue(piece);
        // The message gives the value that is used in the end: 256 reads as 0, 300 as 44 and -1 as
        // 255.
        if (value < 0 || value > 255)
            Say(m, &piece, SeverityError,
                "colour component " + std::to_string(value) + " is " + (value < 0 ? "below 0" : "above 255")
                    + ": only its low eight bits count, so it reads as " + std::to_string(value & 0xFF));
    }
}

// The file's name after its last folder separator.
std::string FileNameOf(const std::string &path)
{
    // Both kinds of slash count, so a path that mixes them is cut at whichever comes last; a path
    // with neither is returned whole.
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CheckSkinName(Meaning &m, const std::string &bitmap)
{
    std::string name = FileNameOf(bitmap);
    // The length test must come first: on a shorter name, size() - 6 below would wrap round to a
    // huge position.
    if (name.size() < 6 || !IsLoneNumberedName(bitmap))
        return;
    // The last six characters are two page digits and the four of ".bmp", the extension FindBitmap
    // puts on: "moon07.bmp" gives the skin "moon" and the digits "07".
    std::string skin = name.substr(0, name.size() - 6);
    std::string digits = name.substr(name.size() - 6, 2);
    // atoi stops at the first character that is no digit, so "1x" would pass for page 1. Testing
    // the second character makes it 0, which lies outside 1 to 19 and selects the wording for a
    // name that no page finds.
    int page = IsDigit(digits[1]) ? atoi(digits.c_str()) : 0;
    bool numbers = page >= 1 && page <= 19;
    std::string like = numbers ? "page " + std::to_string(page) + " of a numbered skin '" + skin + "'"
                               : "a numbered skin '" + skin + "' ('" + digits + "' taken for page digits)";
    std::string finds = numbers ? "only page " + std::to_string(page) + " finds it, and every other page"
                                : "no page finds it, and every page";
    Say(m, nullptr, SeverityWarning,
        name + " is named like " + like + ", which has no other files: " + finds
            + " shows the default skin; a single skin's name must not end in 0x or 1x");
}

// The bitmap the page would show with this definition: the one its bitmap
// digits name, or the one the skin file search finds beside it; for a skin
// named like a numbered one, the bitmap of its own name.
bool FindBitmap(Meaning &m, std::string *path)
{
    const SkinDefinitionResult &result = m.reading.model.result;
    const std::string &definition = m.context.definitionPath;
    std::string beside = WithExtension(definition, "bmp");
    // Bitmap digits decide alone: neither the name check nor the search below is reached, and a
    // missing file is reported, not replaced by another one.
    if (result.hasBitmapDigits) {
        *path = WithPageDigits(beside, result.bitmapDigits);
        if (!FileExists(path->c_str()))
            Say(m, PieceOfKind(m, LineBitmapDigits, 0, "bitmap digits"), SeverityError,
                "the bitmap digits " + Quoted(result.bitmapDigits) + " name " + *path
                    + ", which does not exist: the page shows no bitmap of its own");
        // On false the caller never reads the bitmap, so bitmapKnown stays false and the checks
        // against its size are left out; the other meaning checks still run.
        return FileExists(path->c_str());
    }
    CheckSkinName(m, beside);
    // Tried before the search, so that a lone file such as "moon07.bmp" is still measured under
    // its own name after CheckSkinName has warned about it.
    if (IsLoneNumberedName(beside) && FileExists(beside.c_str())) {
        *path = beside;
        return true;
    }
    // The length handed over counts the terminating zero, hence the + 1.
    if (!FindSkinFileForPage(beside, PageNumberFromPath(definition.c_str(), definition.size() + 1), path)) {
        Say(m, nullptr, SeverityWarning,
            "no skin bitmap beside the definition (" + beside + "): the checks against the bitmap are skipped");
        return false;
    }
    return true;
}

// Where the bitmap leaves part of the screen uncovered, the screen shows no
// skin there.
void CheckBitmapCoversScreen(Meaning &m, const std::string &path)
{
    // Holds one phrase for each direction that falls short, so at most two. A bitmap of 200 x 294
    // gives just "right of x 200"; one of 200 x 250 adds "below y 250".
    std::vector<std::string> bare;
    if (m.bitmap.width < kScreenWidth)
        bare.push_back("right of x " + std::to_string(m.bitmap.width));
    if (m.bitmap.height < kScreenHeight)
        bare.push_back("below y " + std::to_string(m.bitmap.height));
    if (bare.empty())
        return;
    Say(m, nullptr, SeverityWarning,
        "the skin bitmap " + FileNameOf(path) + " (" + Size(m.bitmap) + ") is smaller than the 240 x 294 screen: "
            + "the screen shows no skin " + (bare.size() == 2 ? bare[0] + " and " + bare[1] : bare[0])
            + ", only black or whatever was drawn there before");
}

// The bitmap's file as the emulator would load it.
void CheckBitmapFile(Meaning &m, const std::string &path)
{
    std::string detail;
    BitmapState state = ReadBitmapSize(path, &m.bitmap, &detail);
    // The only place that sets bitmapKnown. In every other state it stays false, and
    // CheckPopupImages and CheckOverlay then do not use m.bitmap.
    if (state == BitmapRead) {
        m.bitmapKnown = true;
        CheckBitmapCoversScreen(m, path);
        return;
    }
    static const char kRefused[] = ": the emulator refuses it, so the screen keeps the skin shown before and the "
                                   "page's items stay empty";
    switch (state) {
    case BitmapUnshowable:
        Say(m, nullptr, SeverityError, "the skin bitmap " + FileNameOf(path) + " is held in a form the emulator "
            "cannot show (" + detail + ")" + kRefused + "; save it as a 24-bit BMP");
        return;
    case BitmapCutShort:
        Say(m, nullptr, SeverityError, "the skin bitmap " + FileNameOf(path) + " is cut short (" + detail + ")" + kRefused);
        return;
    case BitmapBroken:
        Say(m, nullptr, SeverityError, "the skin bitmap " + FileNameOf(path) + " is broken (" + detail + ")" + kRefused);
        return;
    case BitmapTooLarge:
        Say(m, nullptr, SeverityError, "the skin bitmap " + FileNameOf(path) + " is too large to be shown here ("
            + detail + ")" + kRefused);
        return;
    case BitmapNotABitmap:
        Say(m, nullptr, SeverityError, "the skin bitmap " + FileNameOf(path) + " is no BMP file (" + detail + ")"
            + kRefused + "; save it as a 24-bit BMP");
        return;
    default:
        Say(m, nullptr, SeverityError, "the skin bitmap " + FileNameOf(path) + " cannot be read (" + detail + ")"
            + kRefused);
        return;
    }
}

// `field` counts the line's number fields from 0 and names the x; the y must be the field right
// after it. The size is fixed by the caller, since the definition gives only the position.
void CheckPopupImage(Meaning &m, const ReaderLine &line, int field, const char *what, int32_t width, int32_t height)
{
    const ReadPiece *x = NumberPiece(line, field);
    const ReadPiece *y = NumberPiece(line, field + 1);
    // NumberPiece gives null for a field that did not arrive whole; half a position is not worth
    // measuring.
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
    CheckPopupImage(m, line, 2, "close button", 20, 20);
    CheckPopupImage(m, line, 4, "close button pressed", 20, 20);
}

void CheckHead(Meaning &m)
{
    for (const ReaderLine &line : m.reading.lines) {
        // A line whose reading went out of step is skipped, because its fields may hold bytes that
        // belong to a neighbour.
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
    // Must stand before CheckRectangle, which would report the unused row as an empty rectangle.
    if (!o.left && !o.top && !o.right && !o.bottom && !o.srcX && !o.srcY)
        return;
    // A bad rectangle has already been reported, and its width and height would make the source
    // check below meaningless.
    if (!CheckRectangle(m, line, Rectangle{o.left, o.top, o.right, o.bottom}, "the overlay"))
        return;
    // The source has the size of the target rectangle, with right and bottom exclusive: left 10
    // and right 60 copy 50 pixels, so with source x 200 they would need a bitmap 250 wide.
    if (m.bitmapKnown && !FitsBitmap(m.bitmap, o.srcX, o.srcY, o.right - o.left, o.bottom - o.top))
        Say(m, PieceNamed(line, "source x"), SeverityError,
            "the overlay's source (" + Area(o.right - o.left, o.bottom - o.top, o.srcX, o.srcY)
                + ") reaches past the skin bitmap (" + Size(m.bitmap) + ")");
}

void CheckOverlays(Meaning &m)
{
    // The index test guards the access to overlays in CheckOverlay. Asking for number field 5, the
    // last of the six, leaves out a row that the file ends inside, whose model entry was not
    // filled from this line alone.
    for (const ReaderLine &line : m.reading.lines)
        if (line.kind == LineOverlay && line.index < kOverlayCount && Trusted(m, line) && NumberPiece(line, 5))
            CheckOverlay(m, line);
}

} // namespace

void CheckDefinitionMeaning(const DefinitionReading &reading, const WorkText &work, const WalkState &state,
                            const SkinContext &context, Report &report)
{
    // Meaning holds references to the caller's objects, so it must not outlive this call. The
    // initialisers follow the order of its members; the bitmap starts out unknown.
    Meaning m = {reading, work, state, context, report, false, {}};
    std::string bitmap;
    // The bitmap comes first, because the checks after it look at bitmapKnown and the size that
    // CheckBitmapFile stores.
    if (FindBitmap(m, &bitmap))
        CheckBitmapFile(m, bitmap);
    CheckHead(m);
    CheckHotSpots(m);
    CheckOverlays(m);
}
