// The page model fixture of the host tests.
#include "tests/host/support/page_fixture.h"

#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "platform/memory_fault.h"
#include "shell/program_records.h"
#include "tests/host/support/fake_skin_objects.h"

namespace {

// The program-wide settings of the page model, outside its allocated records.
struct ModelSettings {
    // A setting added here must also be added to the initialiser in CurrentSettings, at the same
    // position, and to PutSettings; otherwise it is not carried from one test to the next as the
    // start value.
    int16_t hotSpotCount, currentPage;
    Colour textColor, popupBackgroundColor;
    BrushObject bottomBarBrush;
    FontCode firstFontCode, secondFontCode;
    FontObject firstFont, secondFont;
    int16_t iconOffsetX, iconOffsetY, pageNameX, pageNameY;
    PopupRect popupRect;
    int16_t popupTitleSrcX, popupTitleSrcY, closeUpSrcX, closeUpSrcY, closeDownSrcX, closeDownSrcY;
    SurfaceObject skinDC;
    BitmapObject skinBitmap;
    uint8_t saveChanges, pageDirty, listDirty, createMissingSharedList;
    bool pageRecordsRead, sharedListRead, defaultSkinStandsIn;
    uint64_t itemsAssignedSinceLoad;
    uint16_t sharedAssignedSinceRead;
    char skinDirectory[kPathSize], scratchPath[kPathSize], namedSkinPath[kPathSize];
};

// Builds a snapshot by value of the model's globals. Handles such as skinDC and firstFont are
// copied as plain values, so the snapshot creates no drawing objects of its own.
ModelSettings CurrentSettings()
{
    // The values are matched to the fields by position, so the order must follow the struct
    // exactly: two swapped neighbours of one type, such as iconOffsetX and iconOffsetY, would
    // still compile.
    ModelSettings s = {hotSpotCount, currentPage, textColor, popupBackgroundColor, bottomBarBrush,
                       firstFontCode, secondFontCode, firstFont, secondFont, iconOffsetX, iconOffsetY,
                       pageNameX, pageNameY, popupRect, popupTitleSrcX, popupTitleSrcY, closeUpSrcX,
                       closeUpSrcY, closeDownSrcX, closeDownSrcY, skinDC, skinBitmap, saveChanges,
                       pageDirty, listDirty, createMissingSharedList, pageRecordsRead, sharedListRead,
                       defaultSkinStandsIn, itemsAssignedSinceLoad, sharedAssignedSinceRead, {}, {}, {}};
    // An array cannot be initialised from another array, so the three paths start as zeros from
    // the empty braces above and are filled in here.
    CopyText(s.skinDirectory, kPathSize, skinDirectory);
    CopyText(s.scratchPath, kPathSize, scratchPath);
    CopyText(s.namedSkinPath, kPathSize, namedSkinPath);
    return s;
}

// The reverse of CurrentSettings. It only overwrites the globals and deletes nothing that a
// replaced handle or brush stood for.
void PutSettings(const ModelSettings &s)
{
    hotSpotCount = s.hotSpotCount;
    currentPage = s.currentPage;
    textColor = s.textColor;
    popupBackgroundColor = s.popupBackgroundColor;
    bottomBarBrush = s.bottomBarBrush;
    firstFontCode = s.firstFontCode;
    secondFontCode = s.secondFontCode;
    firstFont = s.firstFont;
    secondFont = s.secondFont;
    iconOffsetX = s.iconOffsetX;
    iconOffsetY = s.iconOffsetY;
    pageNameX = s.pageNameX;
    pageNameY = s.pageNameY;
    popupRect = s.popupRect;
    popupTitleSrcX = s.popupTitleSrcX;
    popupTitleSrcY = s.popupTitleSrcY;
    closeUpSrcX = s.closeUpSrcX;
    closeUpSrcY = s.closeUpSrcY;
    closeDownSrcX = s.closeDownSrcX;
    closeDownSrcY = s.closeDownSrcY;
    skinDC = s.skinDC;
    skinBitmap = s.skinBitmap;
    saveChanges = s.saveChanges;
    pageDirty = s.pageDirty;
    listDirty = s.listDirty;
    createMissingSharedList = s.createMissingSharedList;
    pageRecordsRead = s.pageRecordsRead;
    sharedListRead = s.sharedListRead;
    defaultSkinStandsIn = s.defaultSkinStandsIn;
    itemsAssignedSinceLoad = s.itemsAssignedSinceLoad;
    sharedAssignedSinceRead = s.sharedAssignedSinceRead;
    CopyText(skinDirectory, kPathSize, s.skinDirectory);
    CopyText(scratchPath, kPathSize, s.scratchPath);
    CopyText(namedSkinPath, kPathSize, s.namedSkinPath);
}

// Taken while the test program starts, before any test has run: the model's
// settings are all constant-initialised, so they hold the program's start
// values by then. Every page test begins from them and leaves them behind,
// so that no test sees what an earlier one left, whatever the order.
const ModelSettings settingsAtStart = CurrentSettings();

} // namespace

void PageFixture::SetUp()
{
    PutSettings(settingsAtStart);
    // Set before AllocateProgramRecords, so that a failure point left by an earlier test does not
    // carry into the allocation below.
    FailAllocationsFrom(0);
    ResetFileFaults();
    ResetSkinObjectLog();
    // A failure here ends SetUp at once and GoogleTest skips the test body, so no test runs
    // without its records; TearDown still runs.
    ASSERT_TRUE(AllocateProgramRecords());
    CopyText(programDirectory, kPathSize, folder.Path().c_str());
}

void PageFixture::TearDown()
{
    // An expectation rather than an assertion: a leaked file fails the test, yet the cleanup below
    // still runs.
    EXPECT_EQ(OpenFileCount(), 0) << "a file was left open";
    FreeProgramRecords();
    PutSettings(settingsAtStart);
    ResetFileFaults();
}

// Takes the next slot and, for types that carry text, the next text entry of their group. Adding
// TypeItem, TypeSharedItem and TypeCommand to an empty page fills slots 0, 1 and 2, with text
// entries 0, kFirstSharedEntry and 1.
HotSpot &PageFixture::AddSlot(int16_t type)
{
    HotSpot &spot = menuPage->slots[hotSpotCount++];
    spot.type = type;
    spot.kind = KindNone;
    // These three types share one run of entries, counted apart from the slots because shared
    // items and types without text use up a slot but no general entry.
    if (type == TypeItem || type == TypeCommand || type == TypePageLink) {
        spot.path = textBlock->paths[generalEntries];
        spot.label = textBlock->labels[generalEntries];
        ++generalEntries;
    } else if (type == TypeSharedItem) {
        spot.path = textBlock->paths[kFirstSharedEntry + sharedEntries];
        spot.label = textBlock->labels[kFirstSharedEntry + sharedEntries];
        ++sharedEntries;
    }
    // A reference into menuPage itself, so what a test changes through it changes the page.
    return spot;
}

HotSpot &PageFixture::AddItem(int16_t kind, const char *path, const char *label)
{
    // TypeItem makes AddSlot point path and label at a text entry, which the copies below write
    // into.
    HotSpot &spot = AddSlot(TypeItem);
    spot.kind = kind;
    CopyText(spot.path, kPathSize, path);
    CopyText(spot.label, kLabelSize, label);
    return spot;
}

// Sets only the model's path; no page is loaded or written here.
void PageFixture::SetPagePath(const std::string &path)
{
    CopyText(pagePath, kPathSize, path.c_str());
}
