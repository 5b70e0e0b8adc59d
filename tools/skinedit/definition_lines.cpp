// Values and canonical text of the definition's lines.
#include "tools/skinedit/definition_lines.h"

#include <cctype>
#include <cstdio>

namespace {

// Decides which values a definition line can hold and writes them as text. For each kind of line a
// problem function returns an empty string or the first thing to change, and a text function then
// writes the fields. The text functions do not check their input, so the problem function has to
// come first, as the edits do it. The equality operators serve the comparison of a line read back
// with the one meant, and the name functions give words for display.
constexpr int kNumberWidth = 3;
// The short font line stores one digit d, which is added to both bases: d = 3 stands for 6c3 and
// 283.
constexpr FontCode kShortFirstBase = 0x6C0;
constexpr FontCode kShortSecondBase = 0x280;

// Bytes a tail may not hold: they end a field early, or a line, or the text.
bool IsBreakingByte(char c)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '"';
}

// Pads each number to three characters, so 5, -7 and 120 give "005,-07,120", with no comma at the
// end.
std::string Joined(const int32_t *values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += NumberField(values[i], kNumberWidth);
    }
    return text;
}

// A value must lie in the range and also fit the width. Only the first misfit is reported, and
// names needs an entry for each value.
std::string FirstMisfit(const int32_t *values, int count, int width, int32_t low, int32_t high,
                        const char *const *names)
{
    for (int i = 0; i < count; ++i)
        if (values[i] < low || values[i] > high || !FieldFits(values[i], width))
            return std::string(names[i]) + " must lie between " + std::to_string(low) + " and "
                + std::to_string(high);
    return "";
}

// Keeps the low 12 bits and pads with zeros, so 0x2F gives "02f". Larger codes would lose digits,
// which is why HeadLineProblem refuses them.
std::string HexCode(FontCode code)
{
    char text[8];
    snprintf(text, sizeof text, "%03x", static_cast<unsigned>(code & 0xFFF));
    return text;
}

// The names in these tables stand in the order in which the values are passed to FirstMisfit; a
// change to one needs the same change to the other.
const char *const kColourNames[] = {"red", "green", "blue"};
const char *const kXyNames[] = {"x", "y"};
const char *const kRectNames[] = {"left", "top", "right", "bottom"};
const char *const kImageNames[] = {"title x", "title y", "close up x", "close up y", "close down x",
                                   "close down y"};
const char *const kHotSpotNames[] = {"left", "top", "right", "bottom", "x loc", "y loc"};
const char *const kOverlayNames[] = {"left", "top", "right", "bottom", "source x", "source y"};

} // namespace

bool operator==(const HotSpotLine &a, const HotSpotLine &b)
{
    bool same = a.type == b.type && a.animate == b.animate && a.icon == b.icon && a.left == b.left
        && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.xLoc == b.xLoc && a.yLoc == b.yLoc;
    // A tail counts only when the type writes it. Data left over from another type is not written
    // by HotSpotLineText, so comparing it would make a line read back seem different.
    if (HasPageDigits(a.type))
        same = same && a.pageDigits == b.pageDigits;
    if (HasCommandText(a.type))
        same = same && a.command == b.command;
    if (HasParts(a.type)) {
        same = same && a.partCount == b.partCount;
        for (int i = 0; same && i < a.partCount && i < kExtendedPartCount; ++i)
            same = a.parts[i] == b.parts[i];
    }
    return same;
}

bool operator==(const OverlayRow &a, const OverlayRow &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.srcX == b.srcX
        && a.srcY == b.srcY;
}

HotSpotLine NewItemLine(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Starts from zeros, so the press style, x loc and y loc are 0 and the tail is empty.
    HotSpotLine line = {};
    line.type = TypeItem;
    line.icon = IconLarge;
    line.left = left;
    line.top = top;
    line.right = right;
    line.bottom = bottom;
    return line;
}

bool HasPageDigits(int32_t type)
{
    return type == TypePageLink;
}

bool HasCommandText(int32_t type)
{
    return type == TypeCommand;
}

// Open upwards: each type from TypeExtended on can have parts.
bool HasParts(int32_t type)
{
    return type >= TypeExtended;
}

// A field of width w holds 0 to 10^w - 1, or a minus sign and w - 1 digits.
bool FieldFits(int32_t value, int width)
{
    // Width 3 gives a limit of 1000, so 0 to 999 fit, and below zero the limit is 100, so -99 is
    // the lowest. With width 1 no negative number fits.
    int32_t limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    return value >= 0 ? value < limit : width > 1 && -value < limit / 10;
}

std::string NumberField(int32_t value, int width)
{
    // The width is a minimum and cuts nothing: 1000 in width 3 comes out as four characters, so
    // the value must have been checked. The minus sign takes one place, and -7 becomes "-07".
    char text[16];
    if (value >= 0)
        snprintf(text, sizeof text, "%0*d", width, static_cast<int>(value));
    else
        snprintf(text, sizeof text, "-%0*d", width - 1, static_cast<int>(-value));
    return text;
}

std::string HotSpotLineProblem(const HotSpotLine &line)
{
    // Two digits is what HotSpotLineText writes for the type, and one digit for each of the two
    // styles.
    if (line.type < 0 || line.type > 99)
        return "the type must lie between 0 and 99";
    if (line.animate < 0 || line.animate > 9)
        return "the press style must be one digit";
    if (line.icon < 0 || line.icon > 9)
        return "the icon style must be one digit";
    const int32_t numbers[] = {line.left, line.top, line.right, line.bottom, line.xLoc, line.yLoc};
    std::string misfit = FirstMisfit(numbers, 6, kNumberWidth, -99, 999, kHotSpotNames);
    if (!misfit.empty())
        return misfit;
    if (HasPageDigits(line.type)
        && (line.pageDigits.size() != 2 || !isdigit(static_cast<unsigned char>(line.pageDigits[0]))
            || !isdigit(static_cast<unsigned char>(line.pageDigits[1]))))
        return "the page digits must be two digits";
    // A comma is allowed here because the text stands between quotes; a quote in it would end it
    // early.
    if (HasCommandText(line.type)) {
        if (line.command.size() > kCommandTextMax)
            return "the command text holds at most 259 characters";
        for (char c : line.command)
            if (IsBreakingByte(c))
                return "the command text may hold no quote, tab or line break";
    }
    if (HasParts(line.type)) {
        // Tested before the loop, so the loop cannot run past the parts array.
        if (line.partCount < 0 || line.partCount > kExtendedPartCount)
            return "an extended line has 0 to 3 parts";
        for (int i = 0; i < line.partCount; ++i) {
            if (line.parts[i].size() != kPartLength)
                return "each part is three characters";
            // Parts are written without quotes, so a separator or one of the table's end marks
            // would be read as such.
            for (char c : line.parts[i])
                if (IsBreakingByte(c) || c == ',' || c == '*' || c == '&')
                    return "a part may hold no comma, '*', '&', quote, tab or line break";
        }
    }
    return "";
}

std::string HeadLineProblem(HeadLine line, const HeadValues &head)
{
    switch (line) {
    case HeadTextColour:
    case HeadPopupColour:
    case HeadStripColour: return FirstMisfit(head.colours[line], 3, kNumberWidth, 0, 255, kColourNames);
    case HeadFonts:
        if (head.firstFont > 0xFFF || head.secondFont > 0xFFF)
            return "a font code is three hexadecimal digits";
        // The short form has room for one digit only, so a pair of codes that does not share its d
        // cannot be written in it.
        if (head.shortFontLine && !FitsShortFontLine(head.firstFont, head.secondFont))
            return "the short font line gives 6c0 + d and 280 + d only";
        return "";
    case HeadIconOffset: return FirstMisfit(head.iconOffset, 2, kNumberWidth, -99, 999, kXyNames);
    case HeadPageName: return FirstMisfit(head.pageName, 2, kNumberWidth, -99, 999, kXyNames);
    case HeadPopupRect: return FirstMisfit(head.popupRect, 4, kNumberWidth, -99, 999, kRectNames);
    case HeadPopupImages: return FirstMisfit(head.popupImages, 6, kNumberWidth, -99, 999, kImageNames);
    default: return "there is no such head line";
    }
}

std::string OverlayRowProblem(const OverlayRow &row)
{
    const int32_t numbers[] = {row.left, row.top, row.right, row.bottom, row.srcX, row.srcY};
    return FirstMisfit(numbers, 6, kNumberWidth, -99, 999, kOverlayNames);
}

std::string BitmapDigitsProblem(const std::string &digits)
{
    if (digits.size() != 2 || !isdigit(static_cast<unsigned char>(digits[0]))
        || !isdigit(static_cast<unsigned char>(digits[1])))
        return "the bitmap digits must be two digits";
    return "";
}

// Writes the fields without a line end or mark, which the caller adds. An item of type 1, styles 0
// and 1, at 10, 20, 42, 52 gives "01,0,1,010,020,042,052,000,000".
std::string HotSpotLineText(const HotSpotLine &line)
{
    const int32_t rect[] = {line.left, line.top, line.right, line.bottom, line.xLoc, line.yLoc};
    std::string text = NumberField(line.type, 2) + "," + NumberField(line.animate, 1) + ","
        + NumberField(line.icon, 1) + "," + Joined(rect, 6);
    if (HasPageDigits(line.type))
        text += "," + line.pageDigits;
    else if (HasCommandText(line.type))
        text += ",\"" + line.command + "\"";
    else if (HasParts(line.type))
        for (int i = 0; i < line.partCount && i < kExtendedPartCount; ++i)
            text += "," + line.parts[i];
    return text;
}

std::string HeadLineText(HeadLine line, const HeadValues &head)
{
    switch (line) {
    case HeadTextColour:
    case HeadPopupColour:
    case HeadStripColour: return Joined(head.colours[line], 3);
    case HeadFonts:
        // Only the first code is used, as the second follows from the same digit: 0x6C3 gives
        // "003". This holds only for codes that FitsShortFontLine accepts.
        if (head.shortFontLine)
            return "00" + std::to_string(head.firstFont - kShortFirstBase);
        return HexCode(head.firstFont) + "," + HexCode(head.secondFont);
    case HeadIconOffset: return Joined(head.iconOffset, 2);
    case HeadPageName: return Joined(head.pageName, 2);
    case HeadPopupRect: return Joined(head.popupRect, 4);
    case HeadPopupImages: return Joined(head.popupImages, 6);
    default: return "";
    }
}

std::string OverlayRowText(const OverlayRow &row)
{
    const int32_t numbers[] = {row.left, row.top, row.right, row.bottom, row.srcX, row.srcY};
    return Joined(numbers, 6);
}

// The first code must be 6c0 to 6c9 and the second must have the same offset from its base: 6c3
// fits with 283 but not with 284.
bool FitsShortFontLine(FontCode first, FontCode second)
{
    return first >= kShortFirstBase && first <= kShortFirstBase + 9
        && second == kShortSecondBase + (first - kShortFirstBase);
}

std::string TypeName(int32_t type)
{
    switch (type) {
    case TypeItem: return "Item";
    case TypeOptions: return "Options";
    case TypeExit: return "Exit";
    case TypeCommand: return "Command";
    case TypePageLink: return "Page link";
    case TypePimPopup: return "Popup";
    case TypeMenuCommand: return "Menu command";
    case TypeSharedItem: return "Shared item";
    case TypeAppointments: return "Appointments";
    case TypeDate: return "Date";
    case TypeTodo: return "To-do";
    case TypeOwner: return "Owner";
    default: break;
    }
    // Reached only by types without a case above, so a named type keeps its name whatever its
    // number.
    if (type >= TypeExtended)
        return "Extended " + std::to_string(type);
    return "Type " + std::to_string(type) + " (does nothing)";
}

const char *AnimateName(int32_t animate)
{
    switch (animate) {
    case AnimateNone: return "None";
    case AnimateSkinImage: return "Pressed image";
    case AnimateSunkenEdge: return "Sunken edge";
    default: return "Other (draws nothing)";
    }
}

const char *IconStyleName(int32_t icon)
{
    switch (icon) {
    case IconNone: return "None";
    case IconLarge: return "Large icon";
    case IconSmall: return "Small icon";
    case IconSmallFirstFontLabel: return "Small icon, label in the first font";
    case IconLargeLabelBelow: return "Large icon, label below";
    case IconSmallSecondFontLabel: return "Small icon, label in the second font";
    default: return "Other (small icon, no label)";
    }
}

const char *HeadLineName(HeadLine line)
{
    // The order must follow the HeadLine values, which index the array.
    static const char *const kNames[kHeadLineCount] = {
        "text colour", "popup background colour", "strip colour", "fonts", "icon offset",
        "page name position", "popup rectangle", "popup images",
    };
    return line >= 0 && line < kHeadLineCount ? kNames[line] : "head";
}
