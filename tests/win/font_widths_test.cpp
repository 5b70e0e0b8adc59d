// The checker's table of the skin fonts against GDI's measures of the fonts
// the emulator makes: every character's advance and the cell height of every
// font a definition can name, and the width of whole names as one run of
// text. A changed font factory or face shows here first; the table is then
// written anew by make_font_widths.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "pages/skin_objects.h"
#include "tools/skincheck/font_widths.h"

namespace {

struct SelectedFont {
    HDC dc;
    HFONT font;
    HGDIOBJ oldFont;
    explicit SelectedFont(FontCode code)
        : dc(CreateCompatibleDC(nullptr)), font(static_cast<HFONT>(CreateSkinFont(code))),
          oldFont(SelectObject(dc, font))
    {
    }
    ~SelectedFont()
    {
        SelectObject(dc, oldFont);
        DeleteSkinFont(font);
        DeleteDC(dc);
    }
};

TEST(FontWidths, TableAgreesWithGdiForEveryFontADefinitionNames)
{
    const char *const names[] = {"Harbour", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Caf\xE9 \x80uro \xC4\xD6\xDC\xDF",
                                 "Main & more", "iiiiiiii"};
    for (int shape = 0; shape < kMeasuredShapes; ++shape) {
        // Shadow bits set: they must not change the font.
        FontCode code = static_cast<FontCode>(shape << 4 | 1);
        SCOPED_TRACE(testing::Message() << "font code 0x" << std::hex << code);
        SelectedFont selected(code);
        ASSERT_NE(selected.font, nullptr);
        INT widths[kMeasuredCharacters];
        ASSERT_TRUE(GetCharWidth32A(selected.dc, 0, kMeasuredCharacters - 1, widths));
        TEXTMETRICA metrics = {};
        ASSERT_TRUE(GetTextMetricsA(selected.dc, &metrics));
        const MeasuredFont &font = kMeasuredFonts[shape];
        ASSERT_LT(font.widthRow, kFontWidthRowCount);
        EXPECT_EQ(font.height, metrics.tmHeight);
        for (int c = 0; c < kMeasuredCharacters; ++c)
            ASSERT_EQ(kFontWidthRows[font.widthRow][c], widths[c]) << "character " << c;
        for (const char *name : names) {
            SIZE extent = {};
            ASSERT_TRUE(GetTextExtentPoint32A(selected.dc, name, static_cast<int>(strlen(name)), &extent));
            int width = 0, height = 0;
            ASSERT_TRUE(MeasureSkinText(code, name, strlen(name), &width, &height));
            EXPECT_EQ(width, extent.cx) << name;
            EXPECT_EQ(height, extent.cy) << name;
        }
    }
}

} // namespace
