// Which icon an assigned item gets, by its type, kind and icon style.
#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "platform/memory_fault.h"
#include "shell/item_icons.h"
#include "shell/program_records.h"

namespace {

// Checks which icon handle AssignHotSpotIcons puts into the page's slots. These five bytes serve
// as handles by address alone; their values play no part. The fixture allocates the program
// records and sets the four icon globals, a test fills slots and hotSpotCount, and the call then
// sets iconHandle for one slot or, given -1, for the counted ones that qualify.
char folderLarge, folderSmall, fileLarge, fileSmall, previous;

class ItemIcons : public ::testing::Test {
protected:
    void SetUp() override
    {
        FailAllocationsFrom(0);
        // The tests write through menuPage and textBlock, so the records must exist first, and the
        // null handles expected of untouched slots need them zeroed.
        ASSERT_TRUE(AllocateProgramRecords());
        folderIconLarge = &folderLarge;
        folderIconSmall = &folderSmall;
        fileIconLarge = &fileLarge;
        fileIconSmall = &fileSmall;
    }
    void TearDown() override
    {
        FreeProgramRecords();
        // The count outlives the records and would otherwise carry over into the next test.
        hotSpotCount = 0;
    }
};

TEST_F(ItemIcons, FollowKindAndStyle)
{
    const struct {
        int16_t type, kind, icon;
        void *expected;
    } cases[] = {
        {TypeItem, KindFile, IconLarge, &fileLarge},
        {TypeItem, KindFile, IconLargeLabelBelow, &fileLarge},
        {TypeItem, KindFile, IconSmall, &fileSmall},
        {TypeItem, KindFile, IconSmallFirstFontLabel, &fileSmall},
        {TypeItem, KindFile, IconSmallSecondFontLabel, &fileSmall},
        {TypeItem, KindFile, 9, &fileSmall},               // any other style: small
        {TypeItem, KindDirectory, IconLarge, &folderLarge},
        {TypeSharedItem, KindDirectory, IconSmall, &folderSmall},
        {TypeItem, KindFile, IconNone, &previous},          // style 0 keeps its icon
        {TypeItem, KindNone, IconLarge, &previous},         // empty slot keeps its icon
        {TypePageLink, KindFile, IconLarge, &previous},     // not an assignable type
        {TypeAppointments, KindDirectory, IconSmall, &previous},
        {TypeItem, KindFile, IconLarge, &previous},         // no text entries: inert
    };
    int count = sizeof cases / sizeof cases[0];
    hotSpotCount = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        HotSpot &spot = menuPage->slots[i];
        spot.type = cases[i].type;
        spot.kind = cases[i].kind;
        spot.icon = cases[i].icon;
        // A known earlier handle tells a slot that was passed over from one that was set to null.
        spot.iconHandle = &previous;
        spot.path = textBlock->paths[i];
        spot.label = textBlock->labels[i];
    }
    // The last case equals the first but for its texts, so their absence alone keeps the old icon.
    menuPage->slots[count - 1].path = menuPage->slots[count - 1].label = nullptr;
    AssignHotSpotIcons(-1);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(menuPage->slots[i].iconHandle, cases[i].expected) << "case " << i;
}

TEST_F(ItemIcons, OneSlotOrTheWholePageOnly)
{
    // Three slots are filled in alike below, but two are counted.
    hotSpotCount = 2;
    for (int i = 0; i < 3; ++i) {
        HotSpot &spot = menuPage->slots[i];
        spot.type = TypeItem;
        spot.kind = KindFile;
        spot.icon = IconLarge;
        spot.path = textBlock->paths[i];
        spot.label = textBlock->labels[i];
    }
    AssignHotSpotIcons(1);
    EXPECT_EQ(menuPage->slots[0].iconHandle, nullptr);
    EXPECT_EQ(menuPage->slots[1].iconHandle, &fileLarge);
    AssignHotSpotIcons(-1);
    EXPECT_EQ(menuPage->slots[0].iconHandle, &fileLarge);
    EXPECT_EQ(menuPage->slots[2].iconHandle, nullptr) << "slot beyond hotSpotCount";
    // Just past the count, the last slot of the array, and the largest int16_t: each is ignored,
    // and the last would reach far outside the array if it were used.
    AssignHotSpotIcons(2);
    AssignHotSpotIcons(42);
    AssignHotSpotIcons(32767);
    EXPECT_EQ(menuPage->slots[2].iconHandle, nullptr);
    EXPECT_EQ(menuPage->slots[42].iconHandle, nullptr);
}

} // namespace
