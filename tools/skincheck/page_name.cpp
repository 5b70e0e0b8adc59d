// The page name against the screen's edges. The frame draws the name from
// its place with no clipping of its own, so whatever runs past the screen's
// right edge is lost on the handheld, and what runs below it goes under the
// bottom bar, which is drawn after it.
#include "tools/skincheck/page_name.h"

#include <cstdio>
#include <vector>

#include "pages/font_code.h"
#include "pages/text_buffer.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/font_widths.h"

namespace {

// Expects value to be above limit. Over("right", 245, 240, "width") gives "its right edge 245 is 5
// pixels past the screen's width of 240".
std::string Over(const char *edge, int value, int limit, const char *size)
{
    return std::string("its ") + edge + " edge " + std::to_string(value) + " is " + std::to_string(value - limit)
        + (value - limit == 1 ? " pixel" : " pixels") + " past the screen's " + size + " of "
        + std::to_string(limit);
}

std::string Joined(const std::vector<std::string> &parts)
{
    std::string text;
    // The last part is joined by "and", those between by commas: "a, b and c". A single part
    // stands alone.
    for (size_t k = 0; k < parts.size(); ++k)
        text += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
    return text;
}

std::string HexCode(FontCode code)
{
    char text[8];
    snprintf(text, sizeof text, "0x%03X", static_cast<unsigned>(code));
    return text;
}

} // namespace

std::string PageNameProblem(const char *name, size_t length, const PageNamePlace &place)
{
    int width = 0;
    int height = 0;
    // An empty result means there is nothing to report. That includes a name starting at or beyond
    // the right edge, and a font code that cannot be measured.
    if (length == 0 || place.x >= kScreenWidth || !MeasureSkinText(place.code, name, length, &width, &height))
        return "";
    // A shadow widens the drawn text by one pixel to the right and one below. At x 200, a width of
    // 39 with shadow ends at 240 and just fits; a width of 40 ends at 241, 1 pixel past.
    int shadow = ShadowModeOf(place.code) == ShadowNone ? 0 : 1;
    int right = place.x + width + shadow;
    int bottom = place.y + height + shadow;
    // The four edges are tested independently, so a long name can be reported as off at the left
    // and the right in one message.
    std::vector<std::string> off;
    if (place.x < 0)
        off.push_back("its left " + std::to_string(place.x) + " is left of the screen");
    if (place.y < 0)
        off.push_back("its top " + std::to_string(place.y) + " is above the screen");
    if (right > kScreenWidth)
        off.push_back(Over("right", right, kScreenWidth, "width"));
    if (bottom > kScreenHeight)
        off.push_back(Over("bottom", bottom, kScreenHeight, "height"));
    if (off.empty())
        return "";
    return "the page name '" + Shown(std::string(name, length)) + "' (" + std::to_string(width + shadow) + " x "
        + std::to_string(height + shadow) + " pixels" + (shadow ? " with its shadow" : "") + ", at "
        + std::to_string(place.x) + ", " + std::to_string(place.y) + " in the second font " + HexCode(place.code)
        + ") reaches past the 240 x 294 screen: " + Joined(off) + "; the handheld cuts it off there";
}

PageNamePlace PageNamePlaceOf(const DefinitionReading &reading)
{
    return PageNamePlace{reading.model.pageNameX, reading.model.pageNameY, reading.model.secondFontCode};
}

void CheckPageNameInDefinition(const DefinitionReading &reading, const std::string &name, Report &report)
{
    // Without this the message could rest on a place or font that the page model held before the
    // read.
    if (!ReadsPageNamePlace(reading))
        return;
    // The name is measured up to kNameSize - 1 characters; a longer one counts only with that
    // part.
    std::string message = PageNameProblem(name.data(), BoundedLength(name.c_str(), kNameSize - 1),
                                          PageNamePlaceOf(reading));
    if (message.empty())
        return;
    // The warning is placed at the x field of the page name line. One message covers all edges, so
    // the search ends at the first match.
    for (const ReaderLine &line : reading.lines)
        if (const ReadPiece *x = line.kind == LineHead ? PieceNamed(line, "page name x") : nullptr) {
            AddDiagnostic(report, x->offset, SeverityWarning, message);
            return;
        }
}
