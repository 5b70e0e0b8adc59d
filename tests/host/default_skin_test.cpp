// The program's own skin as its generator writes it, read by the real skin
// definition reader: the hot spots the default page offers, all on the
// screen, every picture the definition names inside the bitmap and visibly
// different from the base screen it covers, and every text entry handed out.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "tests/host/support/fake_skin_objects.h"
#include "tests/host/support/page_fixture.h"
#include "tests/host/support/temp_folder.h"

namespace {

const char *const kDefinition = DEFAULT_SKIN_DIR "/default00.txt";
const char *const kBitmap = DEFAULT_SKIN_DIR "/default00.bmp";

constexpr int kTitleStripWidth = 240, kTitleStripHeight = 20;
constexpr int kCloseButtonSize = 20;

// A 24-bit bottom-up BMP, read through its header fields.
class SkinBitmap {
public:
    explicit SkinBitmap(const std::string &path) : bytes(ReadWholeFile(path)) {}

    bool IsTrueColour() const { return bytes.size() > 54 && bytes[0] == 'B' && bytes[1] == 'M' && Field(28, 2) == 24; }
    int Width() const { return static_cast<int>(Field(18, 4)); }
    int Height() const { return static_cast<int>(Field(22, 4)); }

    // 0xRRGGBB; a point outside the picture reads as -1.
    int64_t Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= Width() || y >= Height())
            return -1;
        size_t rowSize = (static_cast<size_t>(Width()) * 3 + 3) & ~size_t{3};
        size_t at = Field(10, 4) + rowSize * static_cast<size_t>(Height() - 1 - y) + 3 * static_cast<size_t>(x);
        if (at + 3 > bytes.size())
            return -1;
        return (Byte(at + 2) << 16) | (Byte(at + 1) << 8) | Byte(at);
    }

    // Whether a width x height area at (x, y) lies wholly inside the picture.
    bool Holds(int x, int y, int width, int height) const
    {
        return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= Width() && y + height <= Height();
    }

    // Points of the area at `from` that differ from the same area at `to`.
    int Differences(int fromX, int fromY, int toX, int toY, int width, int height) const
    {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += Pixel(fromX + x, fromY + y) != Pixel(toX + x, toY + y);
        return count;
    }

private:
    uint32_t Byte(size_t at) const { return static_cast<uint8_t>(bytes[at]); }
    uint32_t Field(size_t at, int width) const
    {
        uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | (at + i < bytes.size() ? Byte(at + i) : 0);
        return value;
    }

    std::string bytes;
};

class DefaultSkin : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        firstFontCode = kDefaultFirstFontCode;
        secondFontCode = kDefaultSecondFontCode;
        CopyText(skinDefinitionPath, kPathSize, kDefinition);
        result = ReadSkinDefinition();
    }
    // Settings as start-up leaves them, for the tests that run after these.
    void TearDown() override
    {
        textColor = popupBackgroundColor = 0;
        bottomBarBrush = firstFont = secondFont = nullptr;
        firstFontCode = kDefaultFirstFontCode;
        secondFontCode = kDefaultSecondFontCode;
        iconOffsetX = iconOffsetY = pageNameX = pageNameY = 0;
        popupRect = PopupRect{};
        popupTitleSrcX = popupTitleSrcY = closeUpSrcX = closeUpSrcY = closeDownSrcX = closeDownSrcY = 0;
        PageFixture::TearDown();
    }

    const HotSpot &Slot(int i) const { return menuPage->slots[i]; }

    SkinDefinitionResult result{};
    SkinBitmap bitmap{kBitmap};
};

std::string Describe(int slot)
{
    const HotSpot &spot = menuPage->slots[slot];
    return "slot " + std::to_string(slot) + " (type " + std::to_string(spot.type) + ")";
}

// The default page from top to bottom: the header's date and owner, the item
// grid (four large tiles with labels, a wide row, a short row and three
// toolbar keys), the today panels, the shared dock and the bottom bar.
const int16_t kExpectedTypes[] = {
    TypeDate,         TypeOwner,
    TypeItem,         TypeItem,         TypeItem,         TypeItem,
    TypeItem,
    TypeItem,         TypeItem,         TypeItem,         TypeItem,
    TypeAppointments, TypeTodo,
    TypeSharedItem,   TypeSharedItem,   TypeSharedItem,   TypeSharedItem,
    TypeOptions,      TypePageLink,     TypePageLink,     TypePageLink,     TypePimPopup,   TypeCommand,
    TypeExit,
};
constexpr int kFirstPageLink = 18;
constexpr int kExpectedCount = sizeof kExpectedTypes / sizeof kExpectedTypes[0];

TEST_F(DefaultSkin, ReadsAsTheDefaultPage)
{
    EXPECT_TRUE(result.succeeded);
    EXPECT_FALSE(result.hasBitmapDigits) << "the skin file search finds default00.bmp by itself";
    ASSERT_EQ(hotSpotCount, kExpectedCount);
    for (int i = 0; i < kExpectedCount; ++i)
        EXPECT_EQ(Slot(i).type, kExpectedTypes[i]) << "slot " << i;

    std::set<int16_t> iconStyles;
    int sunken = 0;
    for (int i = 0; i < hotSpotCount; ++i) {
        if (Slot(i).type == TypeItem || Slot(i).type == TypeSharedItem)
            iconStyles.insert(Slot(i).icon);
        sunken += Slot(i).animate == AnimateSunkenEdge;
    }
    EXPECT_EQ(iconStyles, (std::set<int16_t>{1, 2, 3, 4, 5})) << "every icon style is shown";
    EXPECT_GT(sunken, 0);
}

TEST_F(DefaultSkin, LinksAndCommandCarryTheirPaths)
{
    ASSERT_EQ(hotSpotCount, kExpectedCount);
    const struct {
        int slot;
        const char *path;
    } cases[] = {{kFirstPageLink, "01"}, {kFirstPageLink + 1, "02"}, {kFirstPageLink + 2, "03"},
                 {kFirstPageLink + 4, "notes.exe"}};
    for (const auto &c : cases) {
        ASSERT_NE(Slot(c.slot).path, nullptr) << Describe(c.slot);
        EXPECT_STREQ(Slot(c.slot).path, c.path) << Describe(c.slot);
    }
}

// Items, the command and the page links draw on the 30 general entries and
// the shared items on the ten shared ones; an entry too many would leave a
// slot inert, two slots on one entry would show each other's texts.
TEST_F(DefaultSkin, EveryTextSlotOwnsItsEntries)
{
    std::set<const char *> paths, labels;
    int general = 0, shared = 0;
    for (int i = 0; i < hotSpotCount; ++i) {
        const HotSpot &spot = Slot(i);
        bool takesText = spot.type == TypeItem || spot.type == TypeSharedItem || spot.type == TypeCommand ||
                         spot.type == TypePageLink;
        if (!takesText)
            continue;
        if (spot.type == TypeItem || spot.type == TypeSharedItem) {
            EXPECT_TRUE(IsItemSlot(spot)) << Describe(i);
        }
        ASSERT_NE(spot.path, nullptr) << Describe(i);
        ASSERT_NE(spot.label, nullptr) << Describe(i);
        EXPECT_TRUE(paths.insert(spot.path).second) << Describe(i) << " shares its path";
        EXPECT_TRUE(labels.insert(spot.label).second) << Describe(i) << " shares its label";
        (spot.type == TypeSharedItem ? shared : general) += 1;
    }
    EXPECT_LT(general, kGeneralEntries);
    EXPECT_LE(shared, kSharedEntries);
}

TEST_F(DefaultSkin, EveryHotSpotLiesOnTheScreen)
{
    for (int i = 0; i < hotSpotCount; ++i) {
        const HotSpot &spot = Slot(i);
        EXPECT_GE(spot.left, 0) << Describe(i);
        EXPECT_GE(spot.top, 0) << Describe(i);
        EXPECT_LT(spot.left, spot.right) << Describe(i);
        EXPECT_LT(spot.top, spot.bottom) << Describe(i);
        EXPECT_LE(spot.right, kScreenWidth) << Describe(i);
        EXPECT_LE(spot.bottom, kScreenHeight) << Describe(i);
    }
}

// A tap finds the first hot spot under the stylus, so an overlap would hide
// part of a later one.
TEST_F(DefaultSkin, NoHotSpotsOverlap)
{
    for (int i = 0; i < hotSpotCount; ++i)
        for (int j = i + 1; j < hotSpotCount; ++j) {
            const HotSpot &a = Slot(i), &b = Slot(j);
            bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << Describe(i) << " overlaps " << Describe(j);
        }
}

// A press copies a picture of the hot spot's size from (xLoc, yLoc); one
// that matched the base screen would show no response at all.
TEST_F(DefaultSkin, PressedImagesLieInTheBitmapAndChangeTheirHotSpot)
{
    ASSERT_TRUE(bitmap.IsTrueColour());
    ASSERT_EQ(bitmap.Width(), kScreenWidth);
    int pressed = 0;
    for (int i = 0; i < hotSpotCount; ++i) {
        const HotSpot &spot = Slot(i);
        if (spot.animate != AnimateSkinImage)
            continue;
        ++pressed;
        int width = spot.right - spot.left, height = spot.bottom - spot.top;
        ASSERT_TRUE(bitmap.Holds(spot.xLoc, spot.yLoc, width, height)) << Describe(i);
        EXPECT_GE(spot.yLoc, kScreenHeight) << Describe(i) << ": taken from the base screen";
        int changed = bitmap.Differences(spot.xLoc, spot.yLoc, spot.left, spot.top, width, height);
        EXPECT_GT(changed, width * height / 3) << Describe(i);
    }
    EXPECT_EQ(pressed, 6 + 4 + 7) << "tiles, rows, the dock and the bottom bar respond with a picture";
}

// Pages 1 to 3 mark their own link button, each with a picture of its own.
TEST_F(DefaultSkin, PageOverlaysMarkTheirPagesLink)
{
    ASSERT_TRUE(bitmap.IsTrueColour());
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const PageOverlay &overlay = pageOverlays[page - 1];
        const HotSpot &link = Slot(kFirstPageLink + page - 1);
        EXPECT_EQ(overlay.left, link.left);
        EXPECT_EQ(overlay.top, link.top);
        EXPECT_EQ(overlay.right, link.right);
        EXPECT_EQ(overlay.bottom, link.bottom);
        int width = overlay.right - overlay.left, height = overlay.bottom - overlay.top;
        ASSERT_TRUE(bitmap.Holds(overlay.srcX, overlay.srcY, width, height));
        EXPECT_GT(bitmap.Differences(overlay.srcX, overlay.srcY, overlay.left, overlay.top, width, height),
                  width * height / 3);
        if (page > 1) {
            EXPECT_GT(bitmap.Differences(overlay.srcX, overlay.srcY, pageOverlays[0].srcX, pageOverlays[0].srcY,
                                         width, height), 0)
                << "the same picture as page 1's";
        }
    }
    for (int entry = 3; entry < kOverlayCount; ++entry) {
        const PageOverlay &unused = pageOverlays[entry];
        EXPECT_TRUE(unused.left == 0 && unused.top == 0 && unused.right == 0 && unused.bottom == 0 &&
                    unused.srcX == 0 && unused.srcY == 0)
            << "overlay " << entry;
    }
}

TEST_F(DefaultSkin, PopupPiecesLieInTheBitmap)
{
    ASSERT_TRUE(bitmap.IsTrueColour());
    EXPECT_TRUE(bitmap.Holds(popupTitleSrcX, popupTitleSrcY, kTitleStripWidth, kTitleStripHeight));
    EXPECT_TRUE(bitmap.Holds(closeUpSrcX, closeUpSrcY, kCloseButtonSize, kCloseButtonSize));
    EXPECT_TRUE(bitmap.Holds(closeDownSrcX, closeDownSrcY, kCloseButtonSize, kCloseButtonSize));
    EXPECT_GT(bitmap.Differences(closeUpSrcX, closeUpSrcY, closeDownSrcX, closeDownSrcY, kCloseButtonSize,
                                 kCloseButtonSize), 0)
        << "the close button does not answer a press";
}

// The title is drawn up to 25 pixels short of the popup rectangle's right
// edge, the page name only left of 240, and shadows only in modes 1 and 2.
TEST_F(DefaultSkin, ShowsTitlePageNameAndShadows)
{
    EXPECT_GT(popupRect.right, 28);
    EXPECT_LT(pageNameX, kScreenWidth);
    EXPECT_GE(pageNameX, 0);
    EXPECT_LT(pageNameY, kScreenHeight);
    for (FontCode code : {firstFontCode, secondFontCode}) {
        int shadow = code & 0xF;
        EXPECT_TRUE(shadow == 1 || shadow == 2) << std::hex << code;
    }
}

// The program starts with its two fonts made from the default codes and
// then reads this skin; a size, weight or slant of its own would have them
// made again at once.
TEST_F(DefaultSkin, KeepsTheFontsThatStartUpMade)
{
    EXPECT_EQ(skinObjectLog.fontsCreated, 0);
    EXPECT_EQ(skinObjectLog.fontsDeleted, 0);
}

// Labels, panels, the popup's text and the popup's background: the text
// colour must stand apart from the popup it is written on.
TEST_F(DefaultSkin, TextStandsOutOnThePopup)
{
    auto luma = [](Colour c) { return (299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF)) / 1000; };
    int contrast = static_cast<int>(luma(textColor)) - static_cast<int>(luma(popupBackgroundColor));
    EXPECT_GT(contrast < 0 ? -contrast : contrast, 128);
}

// List panels draw their rows down from the top and clip them only to the
// panel's height, so the row limit alone keeps them inside. Lines of the
// 10-pixel second font take about 12 pixels, of a first font up to 14
// pixels about 17; appointments take two lines and 5 pixels between rows,
// to-do items one line and 2 pixels.
TEST_F(DefaultSkin, ListPanelRowsFitTheirPanels)
{
    int panels = 0;
    for (int i = 0; i < hotSpotCount; ++i) {
        const HotSpot &spot = Slot(i);
        if (spot.type != TypeAppointments && spot.type != TypeTodo)
            continue;
        ++panels;
        bool appointments = spot.type == TypeAppointments;
        int lineHeight = spot.yLoc == 0 ? 12 : 17;
        int rowHeight = lineHeight * (appointments ? 2 : 1), gap = appointments ? 5 : 2;
        int rows = spot.xLoc;
        EXPECT_GE(rows, 1) << Describe(i);
        EXPECT_LE(rows * rowHeight + (rows - 1) * gap, spot.bottom - spot.top) << Describe(i);
    }
    EXPECT_EQ(panels, 2);
}

} // namespace
