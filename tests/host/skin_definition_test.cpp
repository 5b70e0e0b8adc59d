// The skin definition reader against definitions on disk: the worked example
// field by field, the corners of the fixed-width format, a failed open, a read
// failing at each step, and the worked example cut at every byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "tests/host/support/fake_skin_objects.h"
#include "tests/host/support/page_fixture.h"
#include "tests/host/support/temp_folder.h"

namespace {

// Drawing objects in place before a read; the fakes never look behind them.
char oldBrush, oldFirstFont, oldSecondFont;

// Differs from every colour the worked example sets (0, 0xE0FFFF and 0x800000), so a test can tell
// a colour that was read from one that was left alone.
constexpr Colour kColourBefore = 0x010203;
// No offset, position or rectangle edge in the worked example's head is 1, so a setting that still
// holds 1 was not written.
constexpr int16_t kSettingBefore = 1;
// More than the worked example's seven hot spots, so ExpectWorkedExampleOrEarlier can take a count
// of 9 to mean that the reader never set one.
constexpr int16_t kCountBefore = 9;
constexpr int32_t kEdgeBefore = -7;
const char *const kTextBefore = "old";
const char *const kSharedPath = "\\Apps\\shared.exe";

const char *const kWorkedExample = FIXTURE_DIR "/skin_definition/worked_example.txt";
// Thirty characters with no end mark, so each test chooses what follows: "*", "&" or CR LF. It
// reads as type 0, animate 1, icon 1, edges 10, 30, 60, 80 and pressed image at 0,320.
const char *const kItemLine = "00,1,1,010,030,060,080,000,320";

// Settings as start-up leaves them, for the tests that run after these.
void RestoreStartUpSettings()
{
    textColor = popupBackgroundColor = 0;
    bottomBarBrush = nullptr;
    // The pointers may still hold addresses of the plain char variables above, which no later test
    // should be handed as fonts.
    firstFont = secondFont = nullptr;
    firstFontCode = kDefaultFirstFontCode;
    secondFontCode = kDefaultSecondFontCode;
    iconOffsetX = iconOffsetY = pageNameX = pageNameY = 0;
    popupRect = PopupRect{};
    popupTitleSrcX = popupTitleSrcY = closeUpSrcX = closeUpSrcY = closeDownSrcX = closeDownSrcY = 0;
    hotSpotCount = 0;
}

// The page as an earlier definition and page file left it: every setting
// different from what the worked example gives, slots typed and pointing
// into a wrong pool, overlays and texts filled.
void PresetPage()
{
    // Several tests call this once per case in a loop. Clearing the faults and the object log here
    // lets each case count just its own fonts and brushes.
    ResetFileFaults();
    ResetSkinObjectLog();
    textColor = popupBackgroundColor = kColourBefore;
    bottomBarBrush = &oldBrush;
    firstFont = &oldFirstFont;
    secondFont = &oldSecondFont;
    // These are 0x6C0 and 0x280. The tests of short font lines count on it: a last digit of 1 must
    // turn them into 0x6C1 and 0x281 without a new font.
    firstFontCode = kDefaultFirstFontCode;
    secondFontCode = kDefaultSecondFontCode;
    iconOffsetX = iconOffsetY = pageNameX = pageNameY = kSettingBefore;
    popupRect = PopupRect{kSettingBefore, kSettingBefore, kSettingBefore, kSettingBefore};
    popupTitleSrcX = popupTitleSrcY = closeUpSrcX = closeUpSrcY = closeDownSrcX = closeDownSrcY = kSettingBefore;
    hotSpotCount = kCountBefore;
    for (int i = 0; i < kOverlayCount; ++i)
        pageOverlays[i] = PageOverlay{9, 9, 9, 9, 9, 9};
    // Runs one past the last usable slot on purpose. Slot 40 must keep this preset through every
    // read, which shows that the reader stops at its limit.
    for (int i = 0; i <= kMaxHotSpots; ++i)
        menuPage->slots[i] = HotSpot{kEdgeBefore, kEdgeBefore, kEdgeBefore, kEdgeBefore, kEdgeBefore, kEdgeBefore,
                                     TypePageLink, IconLarge, AnimateSkinImage, KindDirectory, nullptr,
                                     textBlock->labels[42], textBlock->paths[42]};
    // Every entry gets the same text, so an entry that a read should have left alone can be
    // recognised afterwards by "old".
    for (int i = 0; i < kSlotCount; ++i) {
        CopyText(textBlock->paths[i], kPathSize, kTextBefore);
        CopyText(textBlock->labels[i], kLabelSize, kTextBefore);
    }
    // The first shared entry holds a path and the second is empty, which gives the two cases for a
    // shared slot: entry 30 makes it KindFile, entry 31 leaves it KindNone.
    CopyText(textBlock->paths[kFirstSharedEntry], kPathSize, kSharedPath);
    textBlock->paths[kFirstSharedEntry + 1][0] = 0;
}

// Gives each test a preset page and a definition path in the temporary folder. A test writes its
// definition with Read, or points skinDefinitionPath at another file and calls ReadSkinDefinition
// itself.
class SkinDefinition : public PageFixture {
protected:
    void SetUp() override
    {
        // The base comes first because PresetPage writes through menuPage and textBlock.
        PageFixture::SetUp();
        PresetPage();
        CopyText(skinDefinitionPath, kPathSize, definitionPath.c_str());
    }
    void TearDown() override
    {
        RestoreStartUpSettings();
        PageFixture::TearDown();
    }

    // Relies on skinDefinitionPath still naming definitionPath, as SetUp left it. PresetPage does
    // not touch that path, so a loop can preset the page and call this again for each case.
    SkinDefinitionResult Read(const std::string &bytes)
    {
        WriteWholeFile(definitionPath, bytes);
        return ReadSkinDefinition();
    }

    // The folder belongs to the base class and so exists before this member is initialised from
    // it.
    std::string definitionPath = folder / "skin01.txt";
};

// Entry number of a slot's text, -1 for none, -2 for a pointer outside the pool.
int PathEntry(const char *path)
{
    // Compares addresses, not characters: after PresetPage most entries hold the same text, so
    // only the address tells which one a slot owns. A pointer into the middle of an entry matches
    // none and gives -2.
    for (int e = 0; e < kSlotCount; ++e)
        if (path == textBlock->paths[e])
            return e;
    return path ? -2 : -1;
}

// Searches the label buffers only, so a label that points into a path buffer comes back as -2 and
// not as an entry number.
int LabelEntry(const char *label)
{
    for (int e = 0; e < kSlotCount; ++e)
        if (label == textBlock->labels[e])
            return e;
    return label ? -2 : -1;
}

// Types that draw from the general pool, entries 0 to 29. Extended types are an open range, so 50
// and 51 both belong to it.
bool TakesGeneralEntries(int16_t type)
{
    return type == TypeItem || type == TypeCommand || type == TypePageLink || type >= TypeExtended;
}

// The pool follows from the slot's type: 30 to 39 for a shared item, 0 to 29 for the types of
// TakesGeneralEntries, nothing for the rest. An entry of -2 fails in every branch.
void ExpectEntryInPool(int entry, int16_t type)
{
    // Having no entry is right for any type, because a pool can run out and an extended line can
    // lack a part.
    if (entry == -1)
        return;
    if (type == TypeSharedItem) {
        EXPECT_GE(entry, kFirstSharedEntry);
        EXPECT_LT(entry, kFirstSharedEntry + kSharedEntries);
    } else if (TakesGeneralEntries(type)) {
        EXPECT_GE(entry, 0);
        EXPECT_LT(entry, kGeneralEntries);
    } else {
        ADD_FAILURE() << "a type without buffers holds entry " << entry;
    }
}

// What every read must leave, however its file ended: a count in range, each
// counted slot's entries in its own pool and owned by it alone, every text
// ended inside its buffer.
void ExpectPageConsistent()
{
    // Fatal checks, since the count bounds the loop below. They leave only this function, so a
    // caller goes on and has to look at HasFailure itself if it wants to stop.
    ASSERT_GE(hotSpotCount, 0);
    ASSERT_LE(hotSpotCount, kMaxHotSpots);
    // Paths and labels are kept apart because a slot normally owns the same number in both: the
    // worked example's first item has path 0 and label 0.
    std::set<int> paths, labels;
    for (int i = 0; i < hotSpotCount; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const HotSpot &spot = menuPage->slots[i];
        int path = PathEntry(spot.path);
        int label = LabelEntry(spot.label);
        ExpectEntryInPool(path, spot.type);
        ExpectEntryInPool(label, spot.type);
        // Negative numbers are let through before the insert, as many slots may have no entry. For
        // the others, insert reports false when an earlier slot already owns the entry.
        EXPECT_TRUE(path < 0 || paths.insert(path).second) << "path entry shared";
        EXPECT_TRUE(label < 0 || labels.insert(label).second) << "label entry shared";
        // Only a shared item whose entry holds a path is filled by the definition alone. All other
        // slots must come out as KindNone, even when their path buffer still has old text.
        bool filledShared = spot.type == TypeSharedItem && spot.path && spot.path[0];
        EXPECT_EQ(spot.kind, filledShared ? KindFile : KindNone);
    }
    // Covers all buffers, also those no counted slot owns, since a read that was cut off may have
    // written to one. A length equal to the size would mean no ending zero inside the buffer.
    for (int e = 0; e < kSlotCount; ++e) {
        EXPECT_LT(BoundedLength(textBlock->paths[e], kPathSize), kPathSize);
        EXPECT_LT(BoundedLength(textBlock->labels[e], kLabelSize), kLabelSize);
    }
}

// The eight head lines of the worked example, with one line replaced.
std::string HeadWith(int line, const std::string &text)
{
    // In order: text colour, popup background, bottom bar colour, fonts, icon offset, page name
    // position, popup rectangle, and the three source positions of the popup title and close
    // button.
    std::vector<std::string> lines = {"000,000,000", "255,255,224", "000,000,128", "001", "004,002",
                                      "160,004", "010,040,230,250", "000,300,200,300,220,300"};
    // Lines count from 1, so line must be 1 to 8.
    lines[line - 1] = text;
    std::string head;
    // The eighth line gets its CR LF too, so a hot spot line can be appended directly.
    for (const std::string &each : lines)
        head += each + "\r\n";
    return head;
}

std::string Head()
{
    // Replaces the first line with the same text, which leaves the head as it is.
    return HeadWith(1, "000,000,000");
}

// A plain hot spot line of the type whose left edge tells it apart.
std::string SpotLine(int type, int left)
{
    char line[64];
    // The widths are minimums for printf: type must stay below 100 and left between 0 and 999, or
    // the line grows and every later field shifts.
    snprintf(line, sizeof line, "%02d,0,0,%03d,030,060,080,000,000", type, left);
    return line;
}

// count lines of the type, left edges 0, 1, 2 ..., each followed by CR LF
// except the last.
std::string SpotLines(int type, int count)
{
    std::string lines;
    // The line end goes in front of each line but the first, so the caller can put "*", "&" or CR
    // LF straight behind the last field.
    for (int i = 0; i < count; ++i)
        lines += (i ? "\r\n" : "") + SpotLine(type, i);
    return lines;
}

// count overlay rows, left edges 0, 1, 2 ..., the last ending in "*".
std::string OverlayRows(int count)
{
    std::string rows;
    for (int i = 0; i < count; ++i) {
        char row[32];
        snprintf(row, sizeof row, "%03d,024,080,030,000,340", i);
        // The explicit string is needed because a literal and a char array cannot be added to each
        // other.
        rows += (i ? "\r\n" : "") + std::string(row);
    }
    return rows + "*";
}

void ExpectOverlay(int entry, PageOverlay expected)
{
    const PageOverlay &got = pageOverlays[entry];
    EXPECT_EQ(got.left, expected.left) << "overlay " << entry;
    EXPECT_EQ(got.top, expected.top) << "overlay " << entry;
    EXPECT_EQ(got.right, expected.right) << "overlay " << entry;
    EXPECT_EQ(got.bottom, expected.bottom) << "overlay " << entry;
    EXPECT_EQ(got.srcX, expected.srcX) << "overlay " << entry;
    EXPECT_EQ(got.srcY, expected.srcY) << "overlay " << entry;
}

// Zero is what a read must leave in rows it did not fill. The preset put 9 in all six fields, so
// an overlay that was not cleared shows up here.
void ExpectOverlaysZeroFrom(int first)
{
    for (int i = first; i < kOverlayCount; ++i)
        ExpectOverlay(i, PageOverlay{});
}

void ExpectEntries(int slot, int path, int label)
{
    EXPECT_EQ(PathEntry(menuPage->slots[slot].path), path) << "slot " << slot;
    EXPECT_EQ(LabelEntry(menuPage->slots[slot].label), label) << "slot " << slot;
}

// Fields stand in the order of a hot spot line, animate before icon, while HotSpot itself has icon
// first. The short lists passed to ExpectSlotFields leave the entry numbers and kind at zero,
// which there means unset and not entry 0.
struct SlotExpectation {
    int16_t type, animate, icon;
    int32_t left, top, right, bottom, xLoc, yLoc;
    int pathEntry, labelEntry;
    int16_t kind;
};

// The seven hot spots of the worked example.
const SlotExpectation kWorkedSlots[] = {
    {TypeDate, 0, 0, 0, 0, 240, 24, 0, 0, -1, -1, KindNone},
    {TypeItem, 1, 1, 10, 30, 60, 80, 0, 320, 0, 0, KindNone},
    {TypeItem, 2, 4, 70, 30, 120, 80, 0, 0, 1, 1, KindNone},
    {TypeSharedItem, 1, 2, 130, 30, 180, 80, 50, 320, 30, 30, KindFile},
    {TypePageLink, 1, 0, 10, 250, 60, 290, 100, 320, 2, 2, KindNone},
    {TypeCommand, 1, 0, 70, 250, 120, 290, 150, 320, 3, 3, KindNone},
    {TypeOptions, 1, 0, 190, 250, 230, 290, 200, 320, -1, -1, KindNone},
};

// Compares only what the line's nine numbers give. Entry numbers and kind are left to
// ExpectEntries and to the caller.
void ExpectSlotFields(int slot, const SlotExpectation &want)
{
    SCOPED_TRACE("slot " + std::to_string(slot));
    const HotSpot &spot = menuPage->slots[slot];
    EXPECT_EQ(spot.type, want.type);
    EXPECT_EQ(spot.animate, want.animate);
    EXPECT_EQ(spot.icon, want.icon);
    EXPECT_EQ(spot.left, want.left);
    EXPECT_EQ(spot.top, want.top);
    EXPECT_EQ(spot.right, want.right);
    EXPECT_EQ(spot.bottom, want.bottom);
    EXPECT_EQ(spot.xLoc, want.xLoc);
    EXPECT_EQ(spot.yLoc, want.yLoc);
}

std::string WorkedExampleBytes()
{
    return ReadWholeFile(kWorkedExample);
}

TEST_F(SkinDefinition, ReadsTheWorkedExample)
{
    CopyText(skinDefinitionPath, kPathSize, kWorkedExample);
    SkinDefinitionResult result = ReadSkinDefinition();

    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(textColor, 0u);
    // Red is the low byte, so 255,255,224 becomes 0xE0FFFF.
    EXPECT_EQ(popupBackgroundColor, 255u + 256u * 255u + 65536u * 224u);
    // The old brush must be given back when the new one is made; a count of 0 deleted with 1
    // created would be a leak.
    EXPECT_EQ(skinObjectLog.brushesDeleted, 1);
    EXPECT_EQ(skinObjectLog.brushesCreated, 1);
    EXPECT_EQ(skinObjectLog.lastBrushColour, 65536u * 128u);
    EXPECT_NE(bottomBarBrush, &oldBrush);
    // The font line is "001". Its last character replaces the low hexadecimal digit of both codes,
    // 0x6C0 to 0x6C1 and 0x280 to 0x281, and the upper digits that choose the face stay.
    EXPECT_EQ(firstFontCode, 0x6C1);
    EXPECT_EQ(secondFontCode, 0x281);
    EXPECT_EQ(skinObjectLog.fontsCreated, 0) << "only the shadow mode changed";
    EXPECT_EQ(skinObjectLog.fontsDeleted, 0);
    EXPECT_EQ(firstFont, &oldFirstFont);
    EXPECT_EQ(secondFont, &oldSecondFont);
    EXPECT_EQ(iconOffsetX, 4);
    EXPECT_EQ(iconOffsetY, 2);
    EXPECT_EQ(pageNameX, 160);
    EXPECT_EQ(pageNameY, 4);
    EXPECT_EQ(popupRect.left, 10);
    EXPECT_EQ(popupRect.top, 40);
    EXPECT_EQ(popupRect.right, 230);
    EXPECT_EQ(popupRect.bottom, 250);
    EXPECT_EQ(popupTitleSrcX, 0);
    EXPECT_EQ(popupTitleSrcY, 300);
    EXPECT_EQ(closeUpSrcX, 200);
    EXPECT_EQ(closeUpSrcY, 300);
    EXPECT_EQ(closeDownSrcX, 220);
    EXPECT_EQ(closeDownSrcY, 300);

    ASSERT_EQ(hotSpotCount, 7);
    for (int slot = 0; slot < 7; ++slot) {
        const SlotExpectation &want = kWorkedSlots[slot];
        ExpectSlotFields(slot, want);
        ExpectEntries(slot, want.pathEntry, want.labelEntry);
        EXPECT_EQ(menuPage->slots[slot].kind, want.kind) << "slot " << slot;
    }
    // A page link keeps its two page digits as text in its path entry.
    EXPECT_STREQ(menuPage->slots[4].path, "02");
    EXPECT_STREQ(menuPage->slots[5].path, "notes.exe");
    EXPECT_STREQ(menuPage->slots[5].label, kTextBefore) << "a command's label is not the definition's";

    EXPECT_TRUE(result.hasBitmapDigits);
    EXPECT_STREQ(result.bitmapDigits, "01");
    ExpectOverlay(0, PageOverlay{0, 24, 80, 30, 0, 340});
    ExpectOverlay(1, PageOverlay{80, 24, 160, 30, 80, 340});
    ExpectOverlaysZeroFrom(2);
    ExpectPageConsistent();
}

TEST_F(SkinDefinition, ReadsTheCornersOfTheFormat)
{
    // The longest text that is kept: with its ending zero it takes 260 bytes. The text of 300
    // below has to be cut by 41 characters.
    const std::string text259(259, 'a');
    const std::string text300(300, 'b');
    // Each case is a whole definition and a check that runs after it was read into a freshly
    // preset page.
    const struct {
        const char *name;
        std::string definition;
        std::function<void(const SkinDefinitionResult &)> check;
    } cases[] = {
        {"a colour keeps the low eight bits of each component",
         HeadWith(1, "300,000,000") + kItemLine + "*",
         [](auto &) { EXPECT_EQ(textColor, 44u); }},
        {"any byte in a separator's or an end mark's place",
         HeadWith(2, "255;128;000") + "00x1x1x010x030x060x080x000x320ZZ" + "01,0,0,100,110,120,130,140,150*",
         [](auto &) {
             EXPECT_EQ(popupBackgroundColor, 255u + 256u * 128u);
             // "ZZ" stands where CR LF would and is passed over as two bytes, so the second line
             // starts right behind it.
             ASSERT_EQ(hotSpotCount, 2);
             ExpectSlotFields(0, {TypeItem, 1, 1, 10, 30, 60, 80, 0, 320});
             ExpectSlotFields(1, {TypeOptions, 0, 0, 100, 110, 120, 130, 140, 150});
         }},
        {"a short font line that changes only the shadow mode remakes no font",
         HeadWith(4, "002") + kItemLine + "*",
         [](auto &) {
             EXPECT_EQ(firstFontCode, 0x6C2);
             EXPECT_EQ(secondFontCode, 0x282);
             EXPECT_EQ(skinObjectLog.fontsCreated, 0);
             EXPECT_EQ(skinObjectLog.fontsDeleted, 0);
             EXPECT_EQ(firstFont, &oldFirstFont);
         }},
        {"a short font line reads only its third character",
         HeadWith(4, "9z5") + kItemLine + "*",
         [](auto &) {
             EXPECT_EQ(firstFontCode, 0x6C5);
             EXPECT_EQ(secondFontCode, 0x285);
         }},
        {"a long font line remakes both fonts when both faces change",
         HeadWith(4, "6a0,2f2") + kItemLine + "*",
         [](auto &) {
             // The faces go from 6C to 6A and from 28 to 2F, so both fonts are made anew, the
             // first one before the second.
             EXPECT_EQ(firstFontCode, 0x6A0);
             EXPECT_EQ(secondFontCode, 0x2F2);
             EXPECT_EQ(skinObjectLog.fontCodes, (std::vector<FontCode>{0x6A0, 0x2F2}));
             EXPECT_EQ(skinObjectLog.fontsDeleted, 2);
             EXPECT_NE(firstFont, &oldFirstFont);
             EXPECT_NE(secondFont, &oldSecondFont);
         }},
        {"a long font line remakes only the font whose face changed",
         HeadWith(4, "6c5,2f0") + kItemLine + "*",
         [](auto &) {
             // 6c5 against the preset 6C0 differs only in the last digit, which needs no new font.
             // 2f0 against 280 changes the face and does.
             EXPECT_EQ(firstFontCode, 0x6C5);
             EXPECT_EQ(skinObjectLog.fontCodes, (std::vector<FontCode>{0x2F0}));
             EXPECT_EQ(firstFont, &oldFirstFont);
             EXPECT_NE(secondFont, &oldSecondFont);
         }},
        {"long font codes read as hexadecimal behind a zero",
         HeadWith(4, "x1f,zzz") + kItemLine + "*",
         [](auto &) {
             // With a zero in front, "x1f" is "0x1f", a valid hexadecimal prefix, and gives 0x1F.
             // "0zzz" stops at the first z and gives 0.
             EXPECT_EQ(firstFontCode, 0x1F);
             EXPECT_EQ(secondFontCode, 0);
         }},
        {"a star after the first line ends the table without overlays",
         Head() + kItemLine + "*\r\n" + SpotLine(TypeOptions, 5) + "&\r\n01\r\n" + OverlayRows(1),
         [](const SkinDefinitionResult &result) {
             // The options line and the overlays behind the star would change all three results if
             // the reader went on.
             EXPECT_EQ(hotSpotCount, 1);
             EXPECT_FALSE(result.hasBitmapDigits);
             ExpectOverlaysZeroFrom(0);
         }},
        {"a forty-first line is never read",
         Head() + SpotLines(TypeOptions, 40) + "\r\n" + kItemLine + "&\r\n" + OverlayRows(1),
         [](auto &) {
             EXPECT_EQ(hotSpotCount, 40);
             EXPECT_EQ(menuPage->slots[39].left, 39);
             EXPECT_EQ(menuPage->slots[40].left, kEdgeBefore);
             EXPECT_EQ(menuPage->slots[40].type, TypePageLink);
             ExpectOverlaysZeroFrom(0);
         }},
        {"an ampersand on the fortieth line still opens the overlays",
         Head() + SpotLines(TypeOptions, 40) + "&\r\n" + OverlayRows(1),
         [](auto &) {
             EXPECT_EQ(hotSpotCount, 40);
             ExpectOverlay(0, PageOverlay{0, 24, 80, 30, 0, 340});
         }},
        {"overlay rows right after the ampersand, without bitmap digits",
         Head() + kItemLine + "&\r\n" + OverlayRows(2),
         [](const SkinDefinitionResult &result) {
             EXPECT_FALSE(result.hasBitmapDigits);
             // A left edge of 0 followed by 1 shows that rows are read from their first byte,
             // although the place right after "&" may also hold bitmap digits.
             ExpectOverlay(0, PageOverlay{0, 24, 80, 30, 0, 340});
             ExpectOverlay(1, PageOverlay{1, 24, 80, 30, 0, 340});
             ExpectOverlaysZeroFrom(2);
         }},
        {"no more than twenty overlay rows are taken",
         Head() + kItemLine + "&\r\n07\r\n" + OverlayRows(21),
         [](const SkinDefinitionResult &result) {
             EXPECT_STREQ(result.bitmapDigits, "07");
             ExpectOverlay(19, PageOverlay{19, 24, 80, 30, 0, 340});
         }},
        {"an extended line with all three parts",
         Head() + "50,0,0,000,000,240,024,000,000,abc,Clk,xyz\r\n" + kItemLine + "*",
         [](auto &) {
             ASSERT_EQ(hotSpotCount, 2);
             // The first part, "abc", is not stored in either buffer checked here; the second
             // becomes the label and the third the path.
             ExpectEntries(0, 0, 0);
             EXPECT_STREQ(menuPage->slots[0].label, "Clk");
             EXPECT_STREQ(menuPage->slots[0].path, "xyz");
             ExpectEntries(1, 1, 1);
         }},
        {"an extended line without its path part moves only the label count",
         Head() + "50,0,0,000,000,240,024,000,000,abc,Clk\r\n" + kItemLine + "*",
         [](auto &) {
             ASSERT_EQ(hotSpotCount, 2);
             // Paths and labels are handed out by separate counts. This slot uses label 0 but no
             // path, so the next item gets path 0 and label 1.
             ExpectEntries(0, -1, 0);
             EXPECT_STREQ(menuPage->slots[0].label, "Clk");
             ExpectEntries(1, 0, 1);
             EXPECT_EQ(menuPage->slots[1].left, 10);
         }},
        {"a byte that opens no extended part is read again as the end mark",
         Head() + "51,0,0,000,000,240,024,000,000,abc&\r\n02\r\n" + OverlayRows(1),
         [](const SkinDefinitionResult &result) {
             EXPECT_EQ(hotSpotCount, 1);
             // Behind "abc" comes "&" where a comma would open the label. The reader goes back one
             // byte, stores neither text, and takes "&" as the end of the table.
             ExpectEntries(0, -1, -1);
             EXPECT_STREQ(result.bitmapDigits, "02");
             ExpectOverlay(0, PageOverlay{0, 24, 80, 30, 0, 340});
         }},
        {"shared slots are filled when their shared entry holds a path",
         Head() + SpotLine(TypeSharedItem, 0) + "\r\n" + SpotLine(TypeSharedItem, 1) + "*",
         [](auto &) {
             ExpectEntries(0, 30, 30);
             EXPECT_EQ(menuPage->slots[0].kind, KindFile);
             ExpectEntries(1, 31, 31);
             EXPECT_EQ(menuPage->slots[1].kind, KindNone);
         }},
        {"a command text of 259 characters is kept whole",
         Head() + "03,0,0,000,000,010,010,000,000,\"" + text259 + "\"\r\n" + kItemLine + "*",
         [text259](auto &) {
             ASSERT_EQ(hotSpotCount, 2);
             EXPECT_EQ(std::string(menuPage->slots[0].path), text259);
             ExpectSlotFields(1, {TypeItem, 1, 1, 10, 30, 60, 80, 0, 320});
         }},
        {"a longer command text is cut to 259 characters and the lines after it stay in step",
         Head() + "03,0,0,000,000,010,010,000,000,\"" + text300 + "\"\r\n" + kItemLine + "\r\n"
             + "01,1,0,190,250,230,290,200,320*",
         [](auto &) {
             ASSERT_EQ(hotSpotCount, 3);
             // The 41 characters beyond the limit are read and dropped up to the closing quote.
             // The two lines checked below would be shifted if they were not.
             EXPECT_EQ(std::string(menuPage->slots[0].path), std::string(259, 'b'));
             ExpectSlotFields(1, {TypeItem, 1, 1, 10, 30, 60, 80, 0, 320});
             ExpectSlotFields(2, {TypeOptions, 1, 0, 190, 250, 230, 290, 200, 320});
         }},
        {"a long command text whose quote never comes is not stored",
         Head() + "03,0,0,000,000,010,010,000,000,\"" + text300,
         [](auto &) {
             // The hot spot itself counts, since its numbers were complete. Its path must not hold
             // any of the text; the preset "old" has no b in it.
             EXPECT_EQ(hotSpotCount, 1);
             EXPECT_EQ(std::string(menuPage->slots[0].path).find('b'), std::string::npos);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, because the checks compare with preset fonts, slots and log counts
        // that the case before has changed.
        PresetPage();
        SkinDefinitionResult result = Read(c.definition);
        // Holds for the case that ends inside a quoted text too: reaching the end of the file is
        // not a failure.
        EXPECT_TRUE(result.succeeded);
        ExpectPageConsistent();
        c.check(result);
    }
}

TEST_F(SkinDefinition, ExcessSlotsGetNoEntries)
{
    // Slots 0 to 31 are items, 32 is a command and 33 an options hot spot. The general pool has 30
    // entries, so slots 30, 31 and 32 go without.
    Read(Head() + SpotLines(TypeItem, 32) + "\r\n03,0,0,300,000,010,010,000,000,\"run.exe\"\r\n"
         + SpotLine(TypeOptions, 33) + "*");
    ASSERT_EQ(hotSpotCount, 34);
    for (int slot = 0; slot < kGeneralEntries; ++slot)
        ExpectEntries(slot, slot, slot);
    for (int slot = 30; slot < 33; ++slot) {
        ExpectEntries(slot, -1, -1);
        // A slot without buffers must not count as an item, or code that fills item slots would
        // write through null pointers.
        EXPECT_FALSE(IsItemSlot(menuPage->slots[slot]));
    }
    EXPECT_EQ(menuPage->slots[32].left, 300);
    EXPECT_EQ(menuPage->slots[33].left, 33) << "the command text was read past";
    // The command found no free entry, so its text must not land in any buffer, least of all one
    // that another slot owns.
    for (int e = 0; e < kSlotCount; ++e)
        EXPECT_STRNE(textBlock->paths[e], "run.exe") << "entry " << e;
    ExpectPageConsistent();

    PresetPage();
    // Twelve shared items against ten shared entries: slots 0 to 9 get 30 to 39, slots 10 and 11
    // nothing.
    Read(Head() + SpotLines(TypeSharedItem, 12) + "*");
    ASSERT_EQ(hotSpotCount, 12);
    for (int slot = 0; slot < kSharedEntries; ++slot)
        ExpectEntries(slot, kFirstSharedEntry + slot, kFirstSharedEntry + slot);
    for (int slot = 10; slot < 12; ++slot) {
        ExpectEntries(slot, -1, -1);
        EXPECT_EQ(menuPage->slots[slot].kind, KindNone);
        EXPECT_FALSE(IsItemSlot(menuPage->slots[slot]));
    }
    ExpectPageConsistent();
}

// The text of a command or page link slot is what this read gave: a tail cut
// short leaves the slot empty, never with the text an earlier definition left
// in its entry (which the info sheet would show and a tap would launch).
TEST_F(SkinDefinition, TailTextsAreWhatThisReadGave)
{
    const std::string command = "03,0,0,000,000,010,010,000,000";
    const std::string link = "04,0,0,000,000,010,010,000,000";
    const struct {
        const char *name;
        std::string definition;
        int16_t count;
        const char *path;
    } cases[] = {
        {"a closed command text", Head() + command + ",\"run.exe\"*", 1, "run.exe"},
        {"an empty command text", Head() + command + ",\"\"\r\n" + kItemLine + "*", 2, ""},
        {"the file ends inside the command text", Head() + command + ",\"run.ex", 1, ""},
        {"the file ends inside a text longer than a path", Head() + command + ",\"" + std::string(300, 'r'), 1, ""},
        {"the file ends inside the text's opener", Head() + command + ",", 1, ""},
        {"the file ends right after the fixed fields", Head() + command, 1, ""},
        // Only the quote ends a text: the lines after an unclosed one are part of it.
        {"a text whose quote never comes runs to the end of the file",
         Head() + command + ",\"run.exe\r\n" + kItemLine + "\r\n" + kItemLine + "*", 1, ""},
        {"page digits", Head() + link + ",02*", 1, "02"},
        {"the file ends after one page digit", Head() + link + ",0", 1, ""},
        {"the file ends before the page digits", Head() + link + ",", 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PresetPage();
        EXPECT_TRUE(Read(c.definition).succeeded);
        ASSERT_EQ(hotSpotCount, c.count);
        ExpectEntries(0, 0, 0);
        EXPECT_STREQ(menuPage->slots[0].path, c.path);
        ExpectPageConsistent();
    }
}

TEST_F(SkinDefinition, FailedOpenResetsOnlyTheSlotsAndOverlays)
{
    CopyText(skinDefinitionPath, kPathSize, (folder / "missing.txt").c_str());
    SkinDefinitionResult result = ReadSkinDefinition();

    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.hasBitmapDigits);
    ExpectOverlaysZeroFrom(0);
    for (int slot = 0; slot < kMaxHotSpots; ++slot) {
        const HotSpot &spot = menuPage->slots[slot];
        EXPECT_EQ(spot.type, TypeItem) << "slot " << slot;
        EXPECT_EQ(spot.kind, KindNone) << "slot " << slot;
        // The preset slots pointed at entry 42, which is in neither pool, so nothing is kept. The
        // next test shows that general entries are.
        ExpectEntries(slot, -1, -1);
        EXPECT_FALSE(IsItemSlot(spot));
        // The edges are not part of the reset; only type, kind and the two pointers are.
        EXPECT_EQ(spot.left, kEdgeBefore) << "slot " << slot;
    }
    EXPECT_EQ(menuPage->slots[40].type, TypePageLink);
    EXPECT_EQ(hotSpotCount, kCountBefore);
    EXPECT_EQ(textColor, kColourBefore);
    EXPECT_EQ(popupBackgroundColor, kColourBefore);
    EXPECT_EQ(bottomBarBrush, &oldBrush);
    EXPECT_EQ(firstFont, &oldFirstFont);
    EXPECT_EQ(firstFontCode, kDefaultFirstFontCode);
    EXPECT_EQ(iconOffsetX, kSettingBefore);
    EXPECT_EQ(popupRect.right, kSettingBefore);
    EXPECT_EQ(skinObjectLog.brushesCreated + skinObjectLog.fontsCreated, 0);
    EXPECT_STREQ(textBlock->paths[0], kTextBefore);
}

TEST_F(SkinDefinition, FailedOpenKeepsOnlyTheGeneralEntriesOfThePageBefore)
{
    CopyText(skinDefinitionPath, kPathSize, kWorkedExample);
    // Fatal, because the second read is only worth checking on a page the first one has filled.
    ASSERT_TRUE(ReadSkinDefinition().succeeded);
    CopyText(skinDefinitionPath, kPathSize, (folder / "missing.txt").c_str());
    EXPECT_FALSE(ReadSkinDefinition().succeeded);

    // Items, the page link and the command keep their pairs and so stay items
    // that take page records; the date panel, the shared item and the options
    // hot spot own nothing.
    const int entries[7] = {-1, 0, 1, -1, 2, 3, -1};
    for (int slot = 0; slot < 7; ++slot) {
        ExpectEntries(slot, entries[slot], entries[slot]);
        // Whether a slot is an item here comes down to whether it kept its pair of buffers.
        EXPECT_EQ(IsItemSlot(menuPage->slots[slot]), entries[slot] >= 0) << "slot " << slot;
    }
}

// The settings of one line either all kept their earlier values or all took
// the worked example's.
void ExpectLineWholeOrUntouched(const char *line, std::vector<int32_t> got, std::vector<int32_t> before,
                                std::vector<int32_t> after)
{
    // Whole lists are compared, so a line taken in part fails. For the icon offset, 4 and 1 is
    // neither the earlier 1 and 1 nor the new 4 and 2.
    EXPECT_TRUE(got == before || got == after) << line;
}

void ExpectWorkedExampleOrEarlier(const SkinDefinitionResult &result)
{
    ExpectLineWholeOrUntouched("text colour", {int32_t(textColor)}, {int32_t(kColourBefore)}, {0});
    ExpectLineWholeOrUntouched("popup colour", {int32_t(popupBackgroundColor)}, {int32_t(kColourBefore)},
                               {int32_t(0xE0FFFF)});
    EXPECT_EQ(skinObjectLog.brushesCreated, skinObjectLog.brushesDeleted);
    EXPECT_LE(skinObjectLog.brushesCreated, 1);
    ExpectLineWholeOrUntouched("fonts", {firstFontCode, secondFontCode}, {0x6C0, 0x280}, {0x6C1, 0x281});
    EXPECT_EQ(skinObjectLog.fontsCreated, 0);
    const int32_t b = kSettingBefore;
    ExpectLineWholeOrUntouched("icon offset", {iconOffsetX, iconOffsetY}, {b, b}, {4, 2});
    ExpectLineWholeOrUntouched("page name", {pageNameX, pageNameY}, {b, b}, {160, 4});
    ExpectLineWholeOrUntouched("popup", {popupRect.left, popupRect.top, popupRect.right, popupRect.bottom},
                               {b, b, b, b}, {10, 40, 230, 250});
    ExpectLineWholeOrUntouched("popup sources",
                               {popupTitleSrcX, popupTitleSrcY, closeUpSrcX, closeUpSrcY, closeDownSrcX,
                                closeDownSrcY},
                               {b, b, b, b, b, b}, {0, 300, 200, 300, 220, 300});
    if (result.hasBitmapDigits) {
        EXPECT_STREQ(result.bitmapDigits, "01");
    }
    ExpectOverlaysZeroFrom(2);
    if (hotSpotCount == kCountBefore)
        return;
    ASSERT_LE(hotSpotCount, 7);
    for (int slot = 0; slot < hotSpotCount; ++slot)
        ExpectSlotFields(slot, kWorkedSlots[slot]);
    // A tail cut short gives an empty text, never the one the entry held before.
    if (hotSpotCount > 4) {
        std::string link = menuPage->slots[4].path;
        EXPECT_TRUE(link.empty() || link == "02") << link;
    }
    if (hotSpotCount > 5) {
        std::string command = menuPage->slots[5].path;
        EXPECT_TRUE(command.empty() || command == "notes.exe") << command;
    }
}

TEST_F(SkinDefinition, EndsSafelyWhereverTheFileIsCut)
{
    const std::string whole = WorkedExampleBytes();
    ASSERT_FALSE(whole.empty());
    // Runs from the empty file to the whole one, so the last round is an uncut read.
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        PresetPage();
        SkinDefinitionResult result = Read(whole.substr(0, length));
        EXPECT_TRUE(result.succeeded);
        ExpectPageConsistent();
        ExpectWorkedExampleOrEarlier(result);
        // Stops at the first bad length; a fault in the reader would otherwise be reported again
        // for nearly every longer cut.
        if (HasFailure())
            return;
    }
    // The page is still as the last round left it, which read every byte.
    EXPECT_EQ(hotSpotCount, 7);
    ExpectOverlay(1, PageOverlay{80, 24, 160, 30, 80, 340});
}

TEST_F(SkinDefinition, AFailingReadStopsTheReading)
{
    const std::string whole = WorkedExampleBytes();
    ASSERT_TRUE(Read(whole).succeeded);
    // Taken from a read without faults, so the loop below can let each of these reads fail once.
    const int reads = FileOperationCount(FileRead);
    ASSERT_GE(reads, 1);
    for (int k = 1; k <= reads; ++k) {
        SCOPED_TRACE("read " + std::to_string(k) + " fails");
        PresetPage();
        // Must follow PresetPage, which clears all faults. The definition is still on disk from
        // the first Read and is not written again.
        FailFileOperation(FileRead, k);
        SkinDefinitionResult result = ReadSkinDefinition();
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(FileOperationCount(FileRead), k) << "read on after the failure";
        // The file has to be closed on the way out of a failed read as well.
        EXPECT_EQ(OpenFileCount(), 0);
        ExpectPageConsistent();
        ExpectWorkedExampleOrEarlier(result);
        if (HasFailure())
            return;
    }
}

// Covers leading blanks, signs, a stop at the first character that is no digit, and a width of
// zero.
TEST(ReadDecimalField, ReadsTheFieldLikeTheCLibrary)
{
    const struct {
        const char *text;
        int width;
        int32_t value;
    } cases[] = {
        {"010", 3, 10}, {" 12", 3, 12}, {"-05", 3, -5}, {"+7x", 3, 7},
        {"abc", 3, 0}, {"1a2", 3, 1}, {"12345", 3, 123}, {"9", 0, 0},
    };
    for (const auto &c : cases) {
        char buffer[8] = {};
        CopyText(buffer, sizeof buffer, c.text);
        // Overwrites the text's ending zero, so "010" lies in the buffer as "0109" and must still
        // give 10 at width 3, not 109. The longest text has five characters, which leaves room in
        // the eight bytes.
        buffer[BoundedLength(buffer, sizeof buffer)] = '9';     // a byte after the text, never read
        EXPECT_EQ(ReadDecimalField(buffer, c.width), c.value) << c.text;
        // The field is ended in place: the byte at index width becomes zero, as the '4' of "12345"
        // does at width 3. A caller's buffer therefore needs width + 1 bytes.
        EXPECT_EQ(buffer[c.width], 0) << c.text;
    }
}

} // namespace
