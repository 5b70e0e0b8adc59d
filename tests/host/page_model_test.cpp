// The layout of the page model's records and the values of its enumerations,
// which the stored formats and every other part of the program rely on.
#include <gtest/gtest.h>

#include <cstddef>

#include "pages/font_code.h"
#include "pages/page_digits.h"
#include "pages/page_model.h"

namespace {

// Left to yLoc are six 4-byte fields, so type starts at 6 * 4 = 24, and the four fields from type
// to kind are 2 bytes apart. From iconHandle on only the order is checked, so these tests hold
// whatever width the handle has in a build.
TEST(PageModel, HotSpotFieldsKeepTheirOrderAndWidths)
{
    EXPECT_EQ(offsetof(HotSpot, left), 0u);
    EXPECT_EQ(offsetof(HotSpot, top), 4u);
    EXPECT_EQ(offsetof(HotSpot, right), 8u);
    EXPECT_EQ(offsetof(HotSpot, bottom), 12u);
    EXPECT_EQ(offsetof(HotSpot, xLoc), 16u);
    EXPECT_EQ(offsetof(HotSpot, yLoc), 20u);
    EXPECT_EQ(offsetof(HotSpot, type), 24u);
    EXPECT_EQ(offsetof(HotSpot, icon), 26u);
    EXPECT_EQ(offsetof(HotSpot, animate), 28u);
    EXPECT_EQ(offsetof(HotSpot, kind), 30u);
    EXPECT_EQ(sizeof(HotSpot::type), 2u);
    EXPECT_EQ(sizeof(HotSpot::kind), 2u);
    EXPECT_LT(offsetof(HotSpot, kind), offsetof(HotSpot, iconHandle));
    EXPECT_LT(offsetof(HotSpot, iconHandle), offsetof(HotSpot, label));
    EXPECT_LT(offsetof(HotSpot, label), offsetof(HotSpot, path));
    // The page is 43 slots and nothing else, without a header or padding.
    EXPECT_EQ(sizeof(MenuPage), 43 * sizeof(HotSpot));
}

// The text block is 43 paths of 260 bytes (11180) followed by 43 labels of 30 (1290), 12470 in
// all. In the path block four 260-byte paths end at 1040, and the two names take 32 bytes each,
// which brings it to 1104.
TEST(PageModel, TextAndPathBlocksHaveTheirSizes)
{
    EXPECT_EQ(offsetof(TextBlock, labels), 43u * 260u);
    EXPECT_EQ(sizeof(TextBlock), 43u * 260u + 43u * 30u);
    EXPECT_EQ(offsetof(PathBlock, pagePath), 260u);
    EXPECT_EQ(offsetof(PathBlock, skinDefinitionPath), 520u);
    EXPECT_EQ(offsetof(PathBlock, skinBitmapPath), 780u);
    EXPECT_EQ(offsetof(PathBlock, pageName), 1040u);
    EXPECT_EQ(offsetof(PathBlock, ownerName), 1072u);
    EXPECT_EQ(sizeof(PathBlock), 1104u);
    EXPECT_EQ(sizeof(PageOverlay), 24u);
    EXPECT_EQ(sizeof(hotSpotCount), 2u);
    EXPECT_EQ(sizeof(currentPage), 2u);
}

TEST(PageModel, EnumerationsHaveTheirValues)
{
    // Each row pairs an enumerator with its number. A mismatch prints the two numbers but not the
    // enumerator's name.
    const int values[][2] = {
        {TypeItem, 0}, {TypeOptions, 1}, {TypeExit, 2}, {TypeCommand, 3}, {TypePageLink, 4},
        {TypePimPopup, 5}, {TypeMenuCommand, 6}, {TypeSharedItem, 7}, {TypeAppointments, 30},
        {TypeDate, 31}, {TypeTodo, 32}, {TypeOwner, 33}, {TypeExtended, 50},
        {KindNone, 0}, {KindFile, 1}, {KindDirectory, 2},
        {AnimateNone, 0}, {AnimateSkinImage, 1}, {AnimateSunkenEdge, 2},
        {IconNone, 0}, {IconLarge, 1}, {IconSmall, 2}, {IconSmallFirstFontLabel, 3},
        {IconLargeLabelBelow, 4}, {IconSmallSecondFontLabel, 5},
    };
    for (const auto &v : values)
        EXPECT_EQ(v[0], v[1]);
    // These must match the 2-byte type and kind fields of HotSpot.
    EXPECT_EQ(sizeof(HotSpotType), 2u);
    EXPECT_EQ(sizeof(AssignKind), 2u);
}

// The globals are read as they stand, so a test that runs earlier in the same process has to put
// back what it changed.
TEST(PageModel, StartsWithItsDefaults)
{
    EXPECT_EQ(currentPage, 1);
    EXPECT_EQ(hotSpotCount, 0);
    EXPECT_EQ(saveChanges, 1);
    EXPECT_EQ(pageDirty, 0);
    EXPECT_EQ(listDirty, 0);
    EXPECT_EQ(firstFontCode, 0x6C0);
    EXPECT_EQ(secondFontCode, 0x280);
    EXPECT_EQ(textColor, 0u);
    EXPECT_EQ(popupBackgroundColor, 0u);
}

// The number comes from the two characters before the last four. With a closing quote the last
// four are pmd", so the two before them are "5." and page15 reads as 5.
TEST(PageDigits, ReadLikeTheCLibrary)
{
    const struct {
        const char *path;
        int page;
    } cases[] = {
        {"C:\\Menu\\page01.pmd", 1},
        {"C:\\Menu\\page05.pmd", 5},
        {"C:\\Menu\\page19.pmd", 19},
        {"C:\\Menu\\pageab.pmd", 0},
        {"C:\\Menu\\page7x.pmd", 7},
        {"C:\\Menu\\page-3.pmd", -3},
        {"C:\\Menu\\page 4.pmd", 4},
        {"\"C:\\Menu\\page15.pmd\"", 5},        // a closing quote shifts the digits by one
        {"05.pmd", 5},
        {"5.pmd", 0},                            // too short to hold two digits
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageNumberFromPath(c.path, kPathSize), c.page) << c.path;
    // There is no terminator here, so the size alone bounds the read.
    const char unterminated[6] = {'1', '2', '.', 'p', 'm', 'd'};
    EXPECT_EQ(PageNumberFromPath(unterminated, sizeof unterminated), 12);
}

// The expected values fit this reading: height is -(8 + the signed high byte), weight is 200 + 100
// * bits 5 to 7, 0x10 is italic, and the low four bits give the shadow. So 0x6C0 has size 6 and
// weight step 6, which gives -14 and 800.
TEST(FontCode, DecodesSizeWeightItalicAndShadow)
{
    const struct {
        FontCode code;
        int height, weight;
        bool italic;
        ShadowMode shadow;
    } cases[] = {
        {0x6C0, -14, 800, false, ShadowNone},
        {0x280, -10, 600, false, ShadowNone},
        {0x6C1, -14, 800, false, ShadowBlack},
        {0x282, -10, 600, false, ShadowWhite},
        {0x290, -10, 600, true, ShadowNone},
        {0x00F, -8, 200, false, ShadowNone},
        {0xFFE0, -7, 900, false, ShadowNone},   // size step -1, weight step 7
    };
    for (const auto &c : cases) {
        SkinFontShape shape = FontShapeOfCode(c.code);
        EXPECT_EQ(shape.height, c.height) << std::hex << c.code;
        EXPECT_EQ(shape.weight, c.weight) << std::hex << c.code;
        EXPECT_EQ(shape.italic, c.italic) << std::hex << c.code;
        EXPECT_EQ(ShadowModeOf(c.code), c.shadow) << std::hex << c.code;
    }
}

} // namespace
