// The page model fixture of the host tests.
#include "tests/host/support/page_fixture.h"

#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "platform/memory_fault.h"
#include "shell/program_records.h"
#include "tests/host/support/fake_skin_objects.h"

void PageFixture::SetUp()
{
    FailAllocationsFrom(0);
    ResetFileFaults();
    ResetSkinObjectLog();
    ASSERT_TRUE(AllocateProgramRecords());
    hotSpotCount = 0;
    currentPage = 1;
    pageDirty = listDirty = 0;
    defaultSkinStandsIn = false;
    saveChanges = 1;
    skinBitmap = nullptr;
    CopyText(programDirectory, kPathSize, folder.Path().c_str());
}

void PageFixture::TearDown()
{
    EXPECT_EQ(OpenFileCount(), 0) << "a file was left open";
    FreeProgramRecords();
    hotSpotCount = 0;
    ResetFileFaults();
}

HotSpot &PageFixture::AddSlot(int16_t type)
{
    HotSpot &spot = menuPage->slots[hotSpotCount++];
    spot.type = type;
    spot.kind = KindNone;
    if (type == TypeItem || type == TypeCommand || type == TypePageLink) {
        spot.path = textBlock->paths[generalEntries];
        spot.label = textBlock->labels[generalEntries];
        ++generalEntries;
    } else if (type == TypeSharedItem) {
        spot.path = textBlock->paths[kFirstSharedEntry + sharedEntries];
        spot.label = textBlock->labels[kFirstSharedEntry + sharedEntries];
        ++sharedEntries;
    }
    return spot;
}

HotSpot &PageFixture::AddItem(int16_t kind, const char *path, const char *label)
{
    HotSpot &spot = AddSlot(TypeItem);
    spot.kind = kind;
    CopyText(spot.path, kPathSize, path);
    CopyText(spot.label, kLabelSize, label);
    return spot;
}

void PageFixture::SetPagePath(const std::string &path)
{
    CopyText(pagePath, kPathSize, path.c_str());
}
