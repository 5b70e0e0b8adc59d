// Screen text measured with the table of the skin fonts.
#include "tools/skincheck/font_widths.h"

bool MeasureSkinText(FontCode code, const char *text, size_t length, int *width, int *height)
{
    if (code > 0xFFF)
        return false;
    const MeasuredFont &font = kMeasuredFonts[code >> 4];
    const uint8_t *advances = kFontWidthRows[font.widthRow];
    int sum = 0;
    for (size_t k = 0; k < length; ++k)
        sum += advances[static_cast<unsigned char>(text[k])];
    *width = sum;
    *height = font.height;
    return true;
}
