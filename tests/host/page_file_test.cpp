// Page files: the write and read of the format, the skin store into a page
// set, and saves that never destroy the old file.
#include <gtest/gtest.h>

#include <string>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "platform/files_fault.h"
#include "tests/host/support/page_fixture.h"

namespace {

// Lays hot spots in the page model, saves them with WritePageFile, and holds the result against
// byte images built here by hand. Field, Record and Head make those images, so the expected bytes
// do not depend on the code under test. ReadBack goes the other way, from the file at pagePath
// into the same model slots, which is why tests change the slots between a save and a read. The
// later tests store a chosen skin into the numbered page files beside pagePath. Tests that arrange
// a failure call ResetFileFaults first, so that operations are counted from there.
std::string Field(const std::string &text, size_t size)
{
    std::string field = text;
    field.resize(size, '\0');
    return field;
}

// The kind goes low byte first, so KindFile gives the bytes 1 and 0. With 260 bytes of path and 30
// of label a record takes 2 + 260 + 30 = 292 bytes, with no padding between them.
std::string Record(int16_t kind, const std::string &path, const std::string &label)
{
    std::string record;
    record += static_cast<char>(kind & 0xFF);
    record += static_cast<char>((kind >> 8) & 0xFF);
    return record + Field(path, 260) + Field(label, 30);
}

// The head takes 4 + 260 + 32 = 296 bytes, so the skin path starts at byte 4, the name at 264 and
// the first record at 296.
std::string Head(const std::string &skin, const std::string &name)
{
    return std::string(4, '\0') + Field(skin, 260) + Field(name, 32);
}

class PageFile : public PageFixture {
protected:
    // The skin path and page name have to be in the globals before a save, since WritePageFile
    // takes both from there and not from arguments.
    void SetUp() override
    {
        PageFixture::SetUp();
        SetPagePath(folder / "page03.pmd");
        CopyText(skinBitmapPath, kPathSize, "C:\\s\\blue00.bmp");
        CopyText(pageName, kNameSize, "Games");
    }

    // Seven items between fixed-function and shared hot spots.
    void LaySevenItems()
    {
        // The date slot in front makes slot and item numbers differ: items 0 to 3 lie in slots 1
        // to 4, and items 4 to 6 follow the shared and link slots. Code that took one number for
        // the other would fail the round trip.
        AddSlot(TypeDate);
        for (int i = 0; i < 7; ++i) {
            std::string n = std::to_string(i);
            AddItem(i % 2 ? KindDirectory : KindFile, ("C:\\apps\\" + n).c_str(), ("App " + n).c_str());
            if (i == 3) {
                // This slot has a kind worth saving but is not of TypeItem, so no record may come
                // of it: the file must still hold seven.
                AddSlot(TypeSharedItem).kind = KindFile;
                AddSlot(TypePageLink);
            }
        }
    }

    // Reads the page file back as page loading does.
    void ReadBack()
    {
        FileHandle file = OpenForReading(pagePath, true);
        ASSERT_NE(file, nullptr);
        // The default goes in first, because a file too short for a skin field leaves scratchPath
        // as it was. The head must be read before the records, as both continue from the handle's
        // position.
        CopyText(scratchPath, kPathSize, kNoSkinName);
        ReadPageHead(file, scratchPath);
        ReadPageRecords(file);
        CloseFile(file);
    }
};

TEST_F(PageFile, SevenItemsRoundTrip)
{
    LaySevenItems();
    pageDirty = 1;
    ASSERT_TRUE(WritePageFile());
    EXPECT_EQ(pageDirty, 0);
    std::string expected = Head("C:\\s\\blue00.bmp", "Games");
    for (int i = 0; i < 7; ++i)
        expected += Record(i % 2 ? KindDirectory : KindFile, "C:\\apps\\" + std::to_string(i),
                           "App " + std::to_string(i));
    std::string bytes = ReadWholeFile(pagePath);
    // 296 bytes of head and 7 records of 292 bytes make 296 + 2044 = 2340.
    EXPECT_EQ(bytes.size(), 2340u);
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(FileIsThere(folder / "page03.pm~")) << "temporary file left behind";

    // The items are emptied first; otherwise a read that did nothing would pass on the values
    // still lying in the slots.
    for (int i = 0; i < hotSpotCount; ++i) {
        HotSpot &spot = menuPage->slots[i];
        if (spot.type == TypeItem) {
            spot.kind = KindNone;
            spot.path[0] = spot.label[0] = 0;
        }
    }
    ReadBack();
    EXPECT_STREQ(scratchPath, "C:\\s\\blue00.bmp");
    EXPECT_STREQ(pageName, "Games");
    int item = 0;
    for (int i = 0; i < hotSpotCount; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (spot.type != TypeItem)
            continue;
        EXPECT_EQ(spot.kind, item % 2 ? KindDirectory : KindFile) << "item " << item;
        EXPECT_EQ(std::string(spot.path), "C:\\apps\\" + std::to_string(item));
        EXPECT_EQ(std::string(spot.label), "App " + std::to_string(item));
        ++item;
    }
}

TEST_F(PageFile, FewerItemsShortenTheFile)
{
    LaySevenItems();
    ASSERT_TRUE(WritePageFile());
    // The second save must give 296 + 876 = 1172 bytes where the file had 2340. Writing over the
    // old file without cutting it would leave four old records at the end.
    hotSpotCount = 4;   // a skin with three items: date, items 0 to 2
    ASSERT_TRUE(WritePageFile());
    EXPECT_EQ(ReadWholeFile(pagePath).size(), 296u + 3 * 292u);
}

TEST_F(PageFile, ShortFilesLeaveTheirDefaults)
{
    const struct {
        const char *name;
        std::string bytes;
        const char *skin;
    } cases[] = {
        {"empty file", "", "xyz.bmp"},
        {"head only", std::string(4, '\0'), "xyz.bmp"},
        {"skin path, no name", Head("D:\\art\\logo.bmp", "").substr(0, 264), "D:\\art\\logo.bmp"},
    };
    for (const auto &c : cases) {
        // Both counters go back to zero so that AddItem fills slot 0 again in each case, the slot
        // that is checked below.
        hotSpotCount = 0;
        generalEntries = 0;
        AddItem(KindNone, "old", "old");
        menuPage->slots[0].kind = KindNone;
        WriteWholeFile(pagePath, c.bytes);
        // Unlike the skin path, a missing name does not keep what was there: it has to come back
        // empty.
        CopyText(pageName, kNameSize, "stale");
        ReadBack();
        EXPECT_STREQ(scratchPath, c.skin) << c.name;
        EXPECT_STREQ(pageName, "") << c.name;
        EXPECT_EQ(menuPage->slots[0].kind, KindNone) << c.name;
    }
}

TEST_F(PageFile, TextsFillingTheirFieldAreCutThere)
{
    AddItem(KindNone, "", "");
    // No field here has a terminator. The last byte of each gives way to one on reading, so 260
    // bytes of path give 259 characters, 32 of name give 31 and 30 of label give 29.
    std::string bytes = std::string(4, '\0') + std::string(260, 's') + std::string(32, 'n');
    bytes += std::string("\x01\x00", 2) + std::string(260, 'p') + std::string(30, 'l');
    WriteWholeFile(pagePath, bytes);
    ReadBack();
    EXPECT_EQ(std::string(scratchPath), std::string(259, 's'));
    EXPECT_EQ(std::string(pageName), std::string(31, 'n'));
    EXPECT_EQ(menuPage->slots[0].kind, KindFile);
    EXPECT_EQ(std::string(menuPage->slots[0].path), std::string(259, 'p'));
    EXPECT_EQ(std::string(menuPage->slots[0].label), std::string(29, 'l'));
}

TEST_F(PageFile, InertItemSlotsAreNeitherWrittenNorRead)
{
    AddItem(KindFile, "C:\\a.exe", "A");
    HotSpot &inert = AddSlot(TypeItem);
    // An item slot without text buffers has nothing to save, whatever its kind says. The writer
    // must pass over it without touching the null pointers.
    inert.path = inert.label = nullptr;
    inert.kind = KindFile;
    AddItem(KindFile, "C:\\b.exe", "B");
    ASSERT_TRUE(WritePageFile());
    EXPECT_EQ(ReadWholeFile(pagePath).size(), 296u + 2 * 292u);
    // B is the second record but lies in the third slot, so the reader has to skip the same slot
    // as the writer. A record given to the inert slot would show in its kind.
    menuPage->slots[1].kind = KindNone;
    ReadBack();
    EXPECT_EQ(menuPage->slots[1].kind, KindNone);
    EXPECT_STREQ(menuPage->slots[2].path, "C:\\b.exe");
}

TEST_F(PageFile, EveryFailingStepOfASaveKeepsTheOldFile)
{
    LaySevenItems();
    const std::string old = Head("old skin", "Old") + Record(KindFile, "C:\\old.exe", "Old");
    ResetFileFaults();
    WriteWholeFile(pagePath, old);
    // A save without faults comes first to count its writes. The loop below can then break each
    // one in turn, however the writer divides its output.
    ASSERT_TRUE(WritePageFile());
    int writes = FileOperationCount(FileWrite);
    ASSERT_GE(writes, 1);

    struct Fault {
        std::string name;
        FileOperation operation;
        int k;
        bool shorten;
    };
    std::vector<Fault> faults = {{"open", FileOpen, 1, false}, {"replace", FileReplace, 1, false}};
    for (int k = 1; k <= writes; ++k) {
        faults.push_back({"write " + std::to_string(k), FileWrite, k, false});
        faults.push_back({"short write " + std::to_string(k), FileWrite, k, true});
    }
    for (const Fault &fault : faults) {
        // The old file and the counters are restored for each fault, so that k counts the
        // operations of this save alone and no earlier case decides the result.
        WriteWholeFile(pagePath, old);
        ResetFileFaults();
        if (fault.shorten)
            ShortenFileWrite(fault.k, 1);
        else
            FailFileOperation(fault.operation, fault.k);
        pageDirty = 1;
        EXPECT_FALSE(WritePageFile()) << fault.name;
        EXPECT_EQ(ReadWholeFile(pagePath), old) << fault.name;
        EXPECT_EQ(pageDirty, 1) << fault.name << ": a failed save must be tried again";
        EXPECT_FALSE(FileIsThere(folder / "page03.pm~")) << fault.name;
    }
}

TEST_F(PageFile, NumberedSkinGoesIntoTheWholeSet)
{
    const std::string page03 = Head("C:\\s\\old00.bmp", "Three") + Record(KindFile, "C:\\x.exe", "X");
    WriteWholeFile(folder / "page03.pmd", page03);
    char chosen[kPathSize] = "C:\\skins\\ocean07.bmp";
    StoreSkinInPages(chosen);
    EXPECT_STREQ(chosen, "C:\\skins\\ocean00.bmp");
    // Pages 1 to 19 make up the set. A page that was missing is made with 4 + 260 = 264 bytes,
    // without name or records, which the reader accepts as a short file.
    for (int n = 1; n <= 19; ++n) {
        char name[16];
        snprintf(name, sizeof name, "page%02d.pmd", n);
        std::string bytes = ReadWholeFile(folder / name);
        if (n == 3) {
            std::string expected = page03;
            expected.replace(4, 260, Field("C:\\skins\\ocean00.bmp", 260));
            EXPECT_EQ(bytes, expected) << "only the skin path of an existing page changes";
        } else {
            EXPECT_EQ(bytes, std::string(4, '\0') + Field("C:\\skins\\ocean00.bmp", 260)) << name;
        }
    }
    EXPECT_FALSE(FileIsThere(folder / "page20.pmd"));
    EXPECT_FALSE(FileIsThere(folder / "page00.pmd"));
}

TEST_F(PageFile, SkinNamesDecideBetweenSetAndSinglePage)
{
    // The two characters before the extension decide. In sky1x.bmp they are 1 and x, and the digit
    // in the first place is enough for both to become 00.
    const struct {
        const char *chosen;
        const char *stored;
        bool wholeSet;
    } cases[] = {
        {"C:\\skins\\plain.bmp", "C:\\skins\\plain.bmp", false},
        {"C:\\skins\\sky1x.bmp", "C:\\skins\\sky00.bmp", true},
        {"a.bmp", "a.bmp", false},   // under six characters: a single skin
    };
    for (const auto &c : cases) {
        // Each case needs its own folder, because page01.pmd left by a whole set would look like a
        // wrong result for a single page.
        TempFolder set;
        SetPagePath(set / "page03.pmd");
        char chosen[kPathSize];
        CopyText(chosen, kPathSize, c.chosen);
        StoreSkinInPages(chosen);
        EXPECT_EQ(ReadWholeFile(set / "page03.pmd"), std::string(4, '\0') + Field(c.stored, 260)) << c.chosen;
        EXPECT_EQ(FileIsThere(set / "page01.pmd"), c.wholeSet) << c.chosen;
        EXPECT_EQ(FileIsThere(set / "page19.pmd"), c.wholeSet) << c.chosen;
    }
}

TEST_F(PageFile, StoreStopsAtThePageThatCannotBeOpened)
{
    char chosen[kPathSize] = "C:\\skins\\ocean07.bmp";
    ResetFileFaults();
    // The pages are stored in rising order and nothing is undone: 1 to 4 keep the new skin, and
    // the pages after the failing one are not reached.
    FailOpeningPath((folder / "page05.pmd").c_str());
    StoreSkinInPages(chosen);
    EXPECT_TRUE(FileIsThere(folder / "page04.pmd"));
    EXPECT_FALSE(FileIsThere(folder / "page05.pmd"));
    EXPECT_FALSE(FileIsThere(folder / "page06.pmd"));
}

TEST_F(PageFile, PagePathsWithoutDigitsStayInsideTheirBuffer)
{
    SetPagePath("a.pm");   // four characters, no page digits
    char out[kPathSize];
    EXPECT_FALSE(PageFileNameFor(1, out));
    SetPagePath(std::string(259, 'q'));
    // The last six characters are replaced by digits and extension: 253 letters and the six of
    // 07.pmd make 259 again, so the path grows no longer than it was.
    ASSERT_TRUE(PageFileNameFor(7, out));
    EXPECT_EQ(std::string(out), std::string(253, 'q') + "07.pmd");
}

} // namespace
