// The texts of the info sheet: the printf forms of the hot spot's numbers,
// which hot spots show their link, the page part's file names, and reads
// that stay inside their fields.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "pages/text_buffer.h"
#include "render/info_lines.h"
#include "tests/host/support/page_fixture.h"

namespace {

// Checks the text lines built for one hot spot and for the current page. The cases lay slots or
// set the page's globals, call FormatHotSpotLines or FormatPageLines, and compare the lines these
// fill in. The hot spot form refuses an index outside the slot array and otherwise gives seven
// lines, with an eighth when a link is shown, so the tests look at the count before they read that
// line. The page form has no result to check and takes currentPage, skinDefinitionPath and
// skinBitmapPath as they stand.
class InfoLines : public PageFixture {};

// Text and stored length are checked apart, so a line whose text is right but whose length is not
// still fails.
void ExpectLine(const InfoLine &line, const std::string &expected, const char *which)
{
    EXPECT_EQ(std::string(line.text), expected) << which;
    EXPECT_EQ(line.length, static_cast<int>(expected.size())) << which;
}

TEST_F(InfoLines, PageLinkOfTheWorkedExample)
{
    // Three slots come first so that the link is slot 3, which the second line prints as 03.
    AddSlot(TypeDate);
    AddSlot(TypeItem);
    AddSlot(TypeItem);
    HotSpot &link = AddSlot(TypePageLink);
    link.animate = 1;
    link.icon = 2;
    link.left = 8, link.top = 40, link.right = 72, link.bottom = 100;
    link.xLoc = 240, link.yLoc = 0;
    CopyText(link.path, kPathSize, "02");

    HotSpotLines out;
    ASSERT_TRUE(FormatHotSpotLines(3, out));
    ASSERT_EQ(out.count, 8);
    const char *expected[] = {
        "#\tType\tAnimate\tIcon", "03\t04\t1\t2", "Left-Top\tRight-Bottom", "(008-040)\t(072-100)",
        "x loc\ty loc", "240\t000", "Link:", "02",
    };
    for (int i = 0; i < 8; ++i)
        ExpectLine(out.lines[i], expected[i], expected[i]);
}

// The two or three digits are a minimum that leaves the sign out, as with printf's %.3d: -5 gives
// -005 where %03d would give -05. A longer number such as 1234 is not cut, and INT32_MIN has to
// come out whole although its positive counterpart does not fit an int32_t.
TEST_F(InfoLines, NumbersFollowThePrintfRules)
{
    HotSpot &spot = AddSlot(TypeItem);
    spot.type = -1;
    spot.animate = 12;
    spot.icon = -3;
    spot.left = -5, spot.top = 1234, spot.right = 0, spot.bottom = 7;
    spot.xLoc = -5, spot.yLoc = INT32_MIN;
    HotSpotLines out;
    ASSERT_TRUE(FormatHotSpotLines(0, out));
    ExpectLine(out.lines[1], "00\t-01\t12\t-3", "type line");
    ExpectLine(out.lines[3], "(-005-1234)\t(000-007)", "rectangle");
    ExpectLine(out.lines[5], "-005\t-2147483648", "positions");
}

// The kind matters for a plain item but not for a command or a page link, which show their path
// with KindNone.
TEST_F(InfoLines, OnlyCommandsPageLinksAndAssignedItemsShowTheirLink)
{
    const struct {
        const char *name;
        int16_t type, kind;
        bool hasPath;
        bool shown;
    } cases[] = {
        {"empty item", TypeItem, KindNone, true, false},
        {"file", TypeItem, KindFile, true, true},
        {"directory", TypeItem, KindDirectory, true, true},
        {"shared item", TypeSharedItem, KindFile, true, false},
        {"command", TypeCommand, KindNone, true, true},
        {"page link", TypePageLink, KindNone, true, true},
        {"extended", TypeExtended, KindNone, true, false},
        {"options", TypeOptions, KindNone, false, false},
        {"command without a path entry", TypeCommand, KindNone, false, false},
        {"item without a path entry", TypeItem, KindFile, false, false},
    };
    HotSpot &spot = AddSlot(TypeItem);
    for (const auto &c : cases) {
        spot.type = c.type;
        spot.kind = c.kind;
        spot.path = c.hasPath ? textBlock->paths[5] : nullptr;
        // The text is written for the cases without a path too, so that there a null pointer, not
        // an empty text, is what hides the link.
        CopyText(textBlock->paths[5], kPathSize, "C:\\Apps\\notes.exe");
        HotSpotLines out;
        ASSERT_TRUE(FormatHotSpotLines(0, out)) << c.name;
        ExpectLine(out.lines[6], "Link:", c.name);
        ASSERT_EQ(out.count, c.shown ? 8 : 7) << c.name;
        if (c.shown)
            ExpectLine(out.lines[7], "C:\\Apps\\notes.exe", c.name);
    }
}

// The sheet keeps its index across page changes, so any slot of the array
// may be asked for, counted or not; nothing outside it.
TEST_F(InfoLines, EverySlotOfTheArrayAndNothingElse)
{
    AddSlot(TypeOptions);
    HotSpot &stale = menuPage->slots[20];
    stale.left = 11;
    stale.path = textBlock->paths[20];
    CopyText(stale.path, kPathSize, "old.exe");
    HotSpotLines out;
    ASSERT_TRUE(FormatHotSpotLines(20, out)) << "a slot past hotSpotCount";
    ExpectLine(out.lines[1], "20\t00\t0\t0", "stale slot");
    ExpectLine(out.lines[3], "(011-000)\t(000-000)", "stale slot");
    EXPECT_EQ(out.count, 7) << "an empty item shows no link";
    // Slot 42 is the last of the array; 43 and -1 are the nearest indexes outside it.
    EXPECT_TRUE(FormatHotSpotLines(42, out));
    for (int16_t index : {-32768, -3, -2, -1, 43, 32767})
        EXPECT_FALSE(FormatHotSpotLines(index, out)) << index;
}

// A path that fills its whole buffer without a zero byte: the sanitizer
// stops any read past the buffer's end.
TEST_F(InfoLines, LinkIsReadOnlyInsideItsBuffer)
{
    // Allocated at exactly kPathSize bytes, so that the first byte past the path lies outside the
    // allocation. An entry of textBlock has neighbours that could be read unnoticed.
    std::unique_ptr<char[]> full(new char[kPathSize]);
    memset(full.get(), 'p', kPathSize);
    HotSpot &spot = AddSlot(TypeCommand);
    spot.path = full.get();
    HotSpotLines out;
    ASSERT_TRUE(FormatHotSpotLines(0, out));
    ASSERT_EQ(out.count, 8);
    // One byte of the line is kept for the closing zero, and length is that of the cut text, not
    // of the path.
    ExpectLine(out.lines[7], std::string(kInfoLineSize - 1, 'p'), "cut to the line's buffer");
}

// The name starts after the last backslash: a path ending in one leaves just the three spaces of
// the indent, and the dot in the folder a.b plays no part.
TEST_F(InfoLines, PageNumberAndFileNamesWithoutTheirFolders)
{
    const struct {
        int16_t page;
        const char *definition, *bitmap;
        const char *pageLine, *definitionLine, *bitmapLine;
    } cases[] = {
        {1, "C:\\Skins\\blue.txt", "C:\\Skins\\blue.bmp", "Current Page: 01", "   blue.txt", "   blue.bmp"},
        {7, "blue.txt", "\\\\host\\share\\x.bmp", "Current Page: 07", "   blue.txt", "   x.bmp"},
        {123, "C:\\Skins\\", "", "Current Page: 123", "   ", "   "},
        {-3, "C:\\a.b\\c", "\\", "Current Page: -03", "   c", "   "},
    };
    for (const auto &c : cases) {
        currentPage = c.page;
        CopyText(skinDefinitionPath, kPathSize, c.definition);
        CopyText(skinBitmapPath, kPathSize, c.bitmap);
        PageLines out;
        FormatPageLines(out);
        ExpectLine(out.lines[0], c.pageLine, c.definition);
        ExpectLine(out.lines[1], "Skin Files:", c.definition);
        ExpectLine(out.lines[2], c.definitionLine, c.definition);
        ExpectLine(out.lines[3], c.bitmapLine, c.bitmap);
    }
}

// The page name follows the bitmap's path in the same block, where a read
// past the path's buffer would find it.
TEST_F(InfoLines, FileNameIsReadOnlyInsideItsBuffer)
{
    // No zero byte is left in the path. The backslash sits ten bytes from the end, so nine b's
    // follow it, and a read that went on would add XYZ to them.
    memset(skinBitmapPath, 'a', kPathSize);
    skinBitmapPath[kPathSize - 10] = '\\';
    memset(skinBitmapPath + kPathSize - 9, 'b', 9);
    CopyText(pageName, kNameSize, "XYZ");
    PageLines out;
    FormatPageLines(out);
    ExpectLine(out.lines[3], "   bbbbbbbbb", "unterminated bitmap path");
    TextSpan none = FileNameOf(nullptr, kPathSize);
    EXPECT_EQ(none.length, 0);
}

} // namespace
