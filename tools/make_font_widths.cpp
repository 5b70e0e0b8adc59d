// Writes tools/skincheck/font_widths.cpp: the advance width of every
// character and the cell height of each skin font a definition can name, as
// GDI measures the fonts the emulator makes. The Linux checker has no GDI and
// measures screen text with this table; run this under Wine and check the
// output in when the font factory or the fonts change:
//   scripts/winerun build/win/make_font_widths.exe > tools/skincheck/font_widths.cpp
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

#include "pages/skin_objects.h"
#include "tools/skincheck/font_widths.h"

namespace {

struct Measured {
    std::vector<int> widths;            // kMeasuredCharacters advances
    int height;
};

bool Measure(HDC dc, FontCode code, Measured &measured)
{
    HFONT font = static_cast<HFONT>(CreateSkinFont(code));
    if (!font)
        return false;
    HGDIOBJ oldFont = SelectObject(dc, font);
    INT widths[kMeasuredCharacters];
    TEXTMETRICA metrics;
    bool ok = GetCharWidth32A(dc, 0, kMeasuredCharacters - 1, widths) && GetTextMetricsA(dc, &metrics);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    measured.widths.assign(widths, widths + kMeasuredCharacters);
    measured.height = metrics.tmHeight;
    return ok;
}

void PrintRow(const std::vector<int> &widths)
{
    printf("    {");
    for (int c = 0; c < kMeasuredCharacters; ++c)
        printf("%s%d", c == 0 ? "" : c % 16 == 0 ? ",\n     " : ", ", widths[c]);
    printf("},\n");
}

} // namespace

int main()
{
    // The table is a source file of the checkout, with its LF line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<std::vector<int>> rows;
    std::vector<int> rowOf(kMeasuredShapes);
    std::vector<int> heightOf(kMeasuredShapes);
    for (int shape = 0; shape < kMeasuredShapes; ++shape) {
        Measured measured;
        if (!Measure(dc, static_cast<FontCode>(shape << 4), measured)) {
            fprintf(stderr, "make_font_widths: the font of code 0x%03X cannot be measured\n", shape << 4);
            return 1;
        }
        size_t row = 0;
        while (row < rows.size() && rows[row] != measured.widths)
            ++row;
        if (row == rows.size())
            rows.push_back(measured.widths);
        rowOf[shape] = static_cast<int>(row);
        heightOf[shape] = measured.height;
    }
    DeleteDC(dc);

    printf("// The advance widths and cell heights of the skin fonts, written by\n"
           "// tools/make_font_widths.cpp from GDI's measures of the fonts the emulator\n"
           "// makes. Not edited by hand.\n"
           "#include \"tools/skincheck/font_widths.h\"\n\n"
           "const int kFontWidthRowCount = %zu;\n\n"
           "const uint8_t kFontWidthRows[][kMeasuredCharacters] = {\n",
           rows.size());
    for (const std::vector<int> &row : rows)
        PrintRow(row);
    printf("};\n\n// By shape: the code's bits 4 to 11 (italic, weight step, size step).\n"
           "const MeasuredFont kMeasuredFonts[kMeasuredShapes] = {\n");
    for (int shape = 0; shape < kMeasuredShapes; ++shape)
        printf("%s{%d, %d},%s", shape % 8 == 0 ? "    " : "", rowOf[shape], heightOf[shape],
               shape % 8 == 7 ? "\n" : " ");
    printf("};\n");
    return 0;
}
