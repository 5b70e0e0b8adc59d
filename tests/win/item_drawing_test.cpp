// Assigned items on the emulated screen, read back from the window: icons at
// the shifted origin in their two sizes, labels beside or below them as
// drop-shadow text, and the styles and cases that draw less.
#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "tests/win/support/painted_skin.h"

namespace {

// The skin is filled with this one colour, so a pixel that differs from it was drawn by the
// emulator. kText has to match the first line of ItemDefinition, or Bounds finds no label.
const COLORREF kBase = RGB(10, 120, 200);
const COLORREF kText = RGB(255, 255, 0);
const COLORREF kBlack = RGB(0, 0, 0);

// The edges start inside out, so the first pixel taken in sets all four through min and max. One
// pixel at (34, 90) gives 34, 90, 35, 91. A right edge still at -1 means that no pixel was found.
struct Box {
    int left = 10000, top = 10000, right = -1, bottom = -1;   // right and bottom exclusive
    bool Empty() const { return right < 0; }
    int Width() const { return right - left; }
};

// Where pixels of the area differ from `ground` (or equal `colour` when matching).
Box Bounds(const ClientPixels &pixels, RECT area, COLORREF colour, bool matching)
{
    Box box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if ((pixels.At(x, y) == colour) == matching) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// Text yellow, shadow mode 1 on both fonts, items shifted by (4, 2).
std::string ItemDefinition()
{
    // The third field of each item record is its style, which the tests name. The shift is added
    // to the record's corner: the record at 010,080 puts its icon at (14, 82).
    return "255,255,000\r\n255,255,255\r\n000,000,128\r\n001\r\n004,002\r\n250,000\r\n"
           "000,000,000,000\r\n000,000,000,000,000,000\r\n"
           "00,0,1,010,010,060,060,000,000\r\n"    // 0 large icon
           "00,0,2,070,010,120,060,000,000\r\n"    // 1 small icon
           "00,0,3,010,080,120,110,000,000\r\n"    // 2 small icon, label beside in the first font
           "00,0,4,130,080,180,140,000,000\r\n"    // 3 large icon, label below
           "00,0,5,010,150,120,180,000,000\r\n"    // 4 small icon, label beside in the second font
           "00,0,0,130,150,180,200,000,000*";      // 5 no icon, no label
}

class ItemDrawing : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        // The entries pair with the records by position. The slots whose style shows no label
        // still get one, so a missing label is the work of the style and not of an empty string.
        StartWithSkin(SkinPicture(240, 294, kBase), ItemDefinition(),
                      {{1, "C:\\a.exe", "Large"}, {1, "C:\\b.exe", "Small"}, {1, "C:\\c.exe", "Notes"},
                       {1, "C:\\d.exe", "Calculator"}, {2, "C:\\mail", "Mail"}, {1, "C:\\e.exe", "Hidden"}});
    }
};

TEST_F(ItemDrawing, IconsSitAtTheShiftedOriginInTheirSize)
{
    ClientPixels pixels = Repaint();
    const struct {
        const char *name;
        int x0, y0, size;
    } icons[] = {
        {"style 1", 14, 12, 32},
        {"style 2", 74, 12, 16},
        {"style 3", 14, 82, 16},
        {"style 4", 134, 82, 32},
        {"style 5", 14, 152, 16},
    };
    for (const auto &icon : icons) {
        // The area reaches back to the unshifted corner, (10, 10) for the first icon, so an icon
        // drawn without the shift lands inside it and fails the checks on left and top.
        RECT around = {icon.x0 - 4, icon.y0 - 2, icon.x0 + icon.size, icon.y0 + icon.size};
        Box drawn = Bounds(pixels, around, kBase, false);
        ASSERT_FALSE(drawn.Empty()) << icon.name;
        EXPECT_GE(drawn.left, icon.x0) << icon.name;
        EXPECT_GE(drawn.top, icon.y0) << icon.name;
        // More than half the size tells the two sizes apart: a 16-pixel icon in a 32-pixel place
        // is at most 16 wide, and 17 are needed.
        EXPECT_GT(drawn.Width(), icon.size / 2) << icon.name << " is drawn at its size";
    }
    EXPECT_EQ(pixels.CountNot(kBase, 14 + 32, 12, 60, 60), 0) << "nothing right of the large icon";
    EXPECT_EQ(pixels.CountNot(kBase, 74 + 16, 12, 120, 60), 0) << "style 2 has no label";
    EXPECT_EQ(pixels.CountNot(kBase, 130, 150, 240, 200), 0) << "style 0 draws nothing";
}

TEST_F(ItemDrawing, LabelBesideTheIconHasItsShadowOnePixelDownRight)
{
    ClientPixels pixels = Repaint();
    // The area starts at x = 30, just past the 16-pixel icon, so that icon pixels in yellow or
    // black are not taken for text or shadow.
    RECT beside = {14 + 16, 82, 240, 110};
    Box text = Bounds(pixels, beside, kText, true);
    Box shadow = Bounds(pixels, beside, kBlack, true);
    ASSERT_FALSE(text.Empty());
    ASSERT_FALSE(shadow.Empty());
    // The two pixels of play allow for the blank columns that a glyph may have on its left.
    EXPECT_GE(text.left, 14 + 20);
    EXPECT_LE(text.left, 14 + 22) << "the label starts at x0 + 20";
    // Only right and bottom are compared, since yellow text can cover the first shadow pixels on
    // the left and top.
    EXPECT_EQ(shadow.right, text.right + 1);
    EXPECT_EQ(shadow.bottom, text.bottom + 1);
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            if (pixels.At(x, y) == kText && pixels.At(x + 1, y + 1) != kText) {
                EXPECT_EQ(pixels.At(x + 1, y + 1), kBlack) << x << "," << y;
            }
}

TEST_F(ItemDrawing, LabelBelowIsCentredOnTheIconAndOverhangs)
{
    ClientPixels pixels = Repaint();
    // The area is wider than the spot, which spans 130 to 180, so that the overhang on both sides
    // is measured.
    RECT below = {100, 82 + 31, 240, 82 + 60};
    Box text = Bounds(pixels, below, kText, true);
    ASSERT_FALSE(text.Empty());
    EXPECT_GE(text.top, 82 + 31);
    EXPECT_LT(text.left, 134) << "a ten-character label overhangs on the left";
    EXPECT_GT(text.right, 134 + 32) << "and on the right";
    // The right edge is exclusive, so half the sum is the true middle: 120 and 181 give 150.5,
    // within 2 of 150.
    EXPECT_NEAR((text.left + text.right) / 2.0, 134 + 16, 2.0);
}

TEST_F(ItemDrawing, SecondFontLabelsAreSmaller)
{
    ClientPixels pixels = Repaint();
    Box first = Bounds(pixels, RECT{34, 82, 240, 110}, kText, true);
    Box second = Bounds(pixels, RECT{34, 152, 240, 180}, kText, true);
    ASSERT_FALSE(first.Empty());
    ASSERT_FALSE(second.Empty());
    // Both words have a capital and no descender, so their heights compare the fonts and not the
    // letters.
    EXPECT_GT(first.bottom - first.top, second.bottom - second.top);
}

TEST_F(ItemDrawing, ItemWithoutAnIconShowsItsLabelOnly)
{
    menuPage->slots[2].iconHandle = nullptr;
    ClientPixels pixels = Repaint();
    EXPECT_EQ(pixels.CountNot(kBase, 14, 82, 14 + 16, 82 + 16), 0) << "no icon";
    EXPECT_GT(pixels.Count(kText, 34, 82, 240, 110), 10) << "the label stays";
}

TEST_F(ItemDrawing, EmptySlotsShowNothing)
{
    // Icon and label stay in the slot, so the kind alone has to stop the drawing.
    menuPage->slots[0].kind = KindNone;
    ClientPixels pixels = Repaint();
    EXPECT_EQ(pixels.CountNot(kBase, 10, 10, 60, 60), 0);
}

} // namespace
