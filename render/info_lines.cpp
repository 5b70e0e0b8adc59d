// Formatting of the info sheet's lines from the page model.
#include "render/info_lines.h"

#include <cstdarg>
#include <cstdio>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

[[gnu::format(printf, 2, 3)]]
static void FormatLine(InfoLine &line, const char *format, ...)
{
    va_list values;
    va_start(values, format);
    int wanted = vsnprintf(line.text, sizeof line.text, format, values);
    va_end(values);
    if (wanted < 0)
        line.text[0] = 0;
    // A text cut at the buffer's end is drawn as far as it was kept.
    line.length = static_cast<int>(BoundedLength(line.text, sizeof line.text));
}

// The emulator forgets the sheet's index when it falls outside a new table,
// but a caller may still name a slot past hotSpotCount. Such a slot lies
// inside the array and holds what the earlier page left there, with the type
// and kind that the definition reader reset, so it reads safely and shows as
// an empty item.
// An index outside the array names nothing.
bool IsInfoSlot(int16_t index)
{
    return menuPage && index >= 0 && index < kSlotCount;
}

// Only commands, page links and assigned items name their target here; a
// slot that was given no path entry has nothing to show.
static bool ShowsLink(const HotSpot &spot)
{
    if (!spot.path)
        return false;
    return spot.type == TypeCommand || spot.type == TypePageLink ||
           (spot.type == TypeItem && spot.kind != KindNone);
}

bool FormatHotSpotLines(int16_t index, HotSpotLines &out)
{
    if (!IsInfoSlot(index))
        return false;
    const HotSpot &spot = menuPage->slots[index];
    InfoLine *lines = out.lines;
    FormatLine(lines[0], "#\tType\tAnimate\tIcon");
    FormatLine(lines[1], "%2.2d\t%2.2d\t%1.1d\t%1.1d", index, spot.type, spot.animate, spot.icon);
    FormatLine(lines[2], "Left-Top\tRight-Bottom");
    FormatLine(lines[3], "(%3.3d-%3.3d)\t(%3.3d-%3.3d)", spot.left, spot.top, spot.right, spot.bottom);
    FormatLine(lines[4], "x loc\ty loc");
    FormatLine(lines[5], "%3.3d\t%3.3d", spot.xLoc, spot.yLoc);
    FormatLine(lines[6], "Link:");
    out.count = kHotSpotLineCount - 1;
    if (ShowsLink(spot)) {
        FormatLine(lines[7], "%.*s", static_cast<int>(BoundedLength(spot.path, kPathSize)), spot.path);
        out.count = kHotSpotLineCount;
    }
    return true;
}

TextSpan FileNameOf(const char *path, size_t size)
{
    if (!path)
        return {"", 0};
    size_t length = BoundedLength(path, size);
    size_t start = length;
    while (start > 0 && path[start - 1] != '\\')
        --start;
    return {path + start, static_cast<int>(length - start)};
}

static void FormatFileLine(InfoLine &line, const char *path)
{
    TextSpan name = FileNameOf(path, kPathSize);
    FormatLine(line, "   %.*s", name.length, name.text);
}

void FormatPageLines(PageLines &out)
{
    FormatLine(out.lines[0], "Current Page: %2.2d", currentPage);
    FormatLine(out.lines[1], "Skin Files:");
    FormatFileLine(out.lines[2], skinDefinitionPath);
    FormatFileLine(out.lines[3], skinBitmapPath);
}
