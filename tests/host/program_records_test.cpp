// Allocation of the program-wide records: order, zero fill, the fixed slots,
// and a clean retreat when memory runs out at any step.
#include <gtest/gtest.h>

#include "dialogs/pim_data.h"
#include "pages/page_model.h"
#include "platform/memory_fault.h"
#include "shell/program_records.h"

namespace {

// Both the number of live blocks expected after a full allocation and the bound of the failure
// loop below. It has to grow with each new record that gets its own block.
constexpr int kRecordCount = 6;   // MenuPage, appointments, todos, overlays, texts, paths

// The last six pointers own nothing but point into pathBlock, so they have to be null as well once
// that block is gone.
bool AllRecordsNull()
{
    return !menuPage && !appointments && !todos && !pageOverlays && !textBlock && !pathBlock
        && !programDirectory && !pagePath && !skinDefinitionPath && !skinBitmapPath
        && !pageName && !ownerName;
}

TEST(ProgramRecords, AreAllocatedZeroFilledWithTheFixedSlotsWired)
{
    FailAllocationsFrom(0);
    ASSERT_TRUE(AllocateProgramRecords());
    EXPECT_EQ(LiveBlockCount(), kRecordCount);
    for (const HotSpot &spot : menuPage->slots) {
        EXPECT_EQ(spot.type, 0);
        EXPECT_EQ(spot.kind, 0);
        EXPECT_EQ(spot.iconHandle, nullptr);
    }
    // Slots 41 and 42 have their text storage from the allocation on, each at its own index in
    // textBlock.
    EXPECT_EQ(menuPage->slots[41].path, textBlock->paths[41]);
    EXPECT_EQ(menuPage->slots[41].label, textBlock->labels[41]);
    EXPECT_EQ(menuPage->slots[42].path, textBlock->paths[42]);
    EXPECT_EQ(menuPage->slots[42].label, textBlock->labels[42]);
    EXPECT_EQ(menuPage->slots[40].path, nullptr) << "slot 40 never gets an entry";
    EXPECT_EQ(programDirectory, pathBlock->programDirectory);
    EXPECT_EQ(pagePath, pathBlock->pagePath);
    EXPECT_EQ(skinDefinitionPath, pathBlock->skinDefinitionPath);
    EXPECT_EQ(skinBitmapPath, pathBlock->skinBitmapPath);
    EXPECT_EQ(pageName, pathBlock->pageName);
    EXPECT_EQ(ownerName, pathBlock->ownerName);
    // Looks well into the tables, so that a zero fill of the first record alone would not pass.
    EXPECT_EQ(pageOverlays[19].srcY, 0);
    EXPECT_EQ(appointments[9].text[0], 0);

    FreeProgramRecords();
    EXPECT_EQ(LiveBlockCount(), 0);
    EXPECT_TRUE(AllRecordsNull());
    // Works because the first call left the pointers null.
    FreeProgramRecords();
    EXPECT_EQ(LiveBlockCount(), 0) << "a second teardown must free nothing";
}

TEST(ProgramRecords, AFailedAllocationAtAnyStepLeavesNothingBehind)
{
    // When allocation 3 fails, two blocks already exist and have to be freed again before the call
    // returns false.
    for (int failing = 1; failing <= kRecordCount; ++failing) {
        FailAllocationsFrom(failing);
        EXPECT_FALSE(AllocateProgramRecords()) << "allocation " << failing;
        EXPECT_EQ(LiveBlockCount(), 0) << "allocation " << failing;
        EXPECT_TRUE(AllRecordsNull()) << "allocation " << failing;
    }
    // With the limit one past the last record nothing fails, which also shows that no seventh
    // allocation is made.
    FailAllocationsFrom(kRecordCount + 1);
    EXPECT_TRUE(AllocateProgramRecords());
    FreeProgramRecords();
    // The limit outlasts the test, so it is taken off for those that follow.
    FailAllocationsFrom(0);
}

} // namespace
