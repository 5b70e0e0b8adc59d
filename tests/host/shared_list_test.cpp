// The shared list file of a folder: its name, read and write, short files,
// and saves that never destroy the old list.
#include <gtest/gtest.h>

#include <string>

#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "tests/host/support/page_fixture.h"

namespace {

// Builds the 290 bytes of one entry as the file holds them. resize pads with zeros, but would also
// cut a longer text without leaving a zero, so keep paths below 260 and labels below 30
// characters.
std::string Entry(const std::string &path, const std::string &label)
{
    std::string entry = path;
    entry.resize(260, '\0');
    std::string field = label;
    field.resize(30, '\0');
    return entry + field;
}

// The list has all ten entries whatever the count, which only says how many of them are filled;
// the size is 2940 each time.
std::string ListOf(int count)
{
    std::string list(40, '\0');
    for (int k = 0; k < 10; ++k)
        list += k < count ? Entry("C:\\shared\\" + std::to_string(k), "Shared " + std::to_string(k))
                          : Entry("", "");
    return list;
}

class SharedList : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        SetPagePath(folder / "page03.pmd");
    }
    std::string ListPath() { return folder / "page00.pmd"; }
};

TEST_F(SharedList, NameUsesTheDigitsZeroZero)
{
    SetPagePath("D:\\menu\\page03.pmd");
    MakeSharedListName();
    EXPECT_STREQ(scratchPath, "D:\\menu\\page00.pmd");
    // The last six characters of the page path give way to "00.pmd". This path has only five and
    // the next one none, so nothing stays in front.
    SetPagePath("a.pmd");
    MakeSharedListName();
    EXPECT_STREQ(scratchPath, "00.pmd");
    SetPagePath("");
    MakeSharedListName();
    EXPECT_STREQ(scratchPath, "00.pmd");
}

TEST_F(SharedList, RoundTripOfAllTenEntries)
{
    WriteWholeFile(ListPath(), ListOf(10));
    ReadSharedList();
    for (int k = 0; k < 10; ++k) {
        // The shared entries 0 to 9 use the texts 30 to 39 of textBlock.
        EXPECT_EQ(std::string(textBlock->paths[30 + k]), "C:\\shared\\" + std::to_string(k));
        EXPECT_EQ(std::string(textBlock->labels[30 + k]), "Shared " + std::to_string(k));
    }
    CopyText(textBlock->paths[31], kPathSize, "C:\\new.exe");
    listDirty = 1;
    ASSERT_TRUE(WriteSharedList());
    // Only a save that worked clears the mark.
    EXPECT_EQ(listDirty, 0);
    std::string expected = ListOf(10);
    // Entry 1 starts at 330. Just its path changes; the label at 590 stays "Shared 1".
    expected.replace(40 + 290, 260, Entry("C:\\new.exe", "").substr(0, 260));
    EXPECT_EQ(ReadWholeFile(ListPath()), expected);
    EXPECT_EQ(ReadWholeFile(ListPath()).size(), 2940u);
}

TEST_F(SharedList, MissingListIsMadeEmptyAndClearsEntries)
{
    CopyText(textBlock->paths[30], kPathSize, "left over");
    // Reading makes the missing file, with no bytes in it, and empties the entries so that those
    // of an earlier folder do not stay on show.
    ReadSharedList();
    EXPECT_TRUE(FileIsThere(ListPath()));
    EXPECT_EQ(ReadWholeFile(ListPath()).size(), 0u);
    EXPECT_STREQ(textBlock->paths[30], "");
}

TEST_F(SharedList, ShortListIsReadAsFarAsItGoes)
{
    // The list ends at 720 bytes. Entry 2 starts at 620, so 100 bytes of its path are there,
    // enough for the text, and none of its label.
    std::string list = ListOf(3).substr(0, 40 + 290 + 290 + 100);   // entry 2 cut inside its path
    WriteWholeFile(ListPath(), list);
    CopyText(textBlock->labels[35], kLabelSize, "left over");
    ReadSharedList();
    EXPECT_STREQ(textBlock->paths[31], "C:\\shared\\1");
    EXPECT_STREQ(textBlock->labels[31], "Shared 1");
    EXPECT_STREQ(textBlock->paths[32], "C:\\shared\\2");
    EXPECT_STREQ(textBlock->labels[32], "");
    EXPECT_STREQ(textBlock->labels[35], "");
}

TEST_F(SharedList, UnusedEntriesStayInTheFileUntouched)
{
    // Bytes behind the texts' ends, as a hand-made file may hold them.
    std::string list = ListOf(10);
    // Position 200 lies in the path field behind the text's zero, so the byte never shows in the
    // entry and only a save that leaves it alone can keep it.
    for (int k = 3; k < 10; ++k)
        list[40 + 290 * k + 200] = 'z';
    list += "trailing bytes";
    WriteWholeFile(ListPath(), list);
    ReadSharedList();
    CopyText(textBlock->labels[30], kLabelSize, "Renamed");   // a page with three shared slots
    ASSERT_TRUE(WriteSharedList());
    std::string written = ReadWholeFile(ListPath());
    ASSERT_EQ(written.size(), list.size());
    EXPECT_EQ(written.substr(40 + 290 * 3), list.substr(40 + 290 * 3));
    // The length of 8 takes in the closing zero, so nothing of the old label may follow the new
    // one.
    EXPECT_EQ(written.substr(40 + 260, 8), std::string("Renamed\0", 8));
}

TEST_F(SharedList, EveryFailingStepOfASaveKeepsTheOldList)
{
    const std::string old = ListOf(4);
    WriteWholeFile(ListPath(), old);
    ReadSharedList();
    CopyText(textBlock->paths[30], kPathSize, "changed");
    ResetFileFaults();
    ASSERT_TRUE(WriteSharedList());
    int writes = FileOperationCount(FileWrite);
    ASSERT_GE(writes, 1);
    for (int k = 0; k <= writes + 1; ++k) {
        WriteWholeFile(ListPath(), old);
        ResetFileFaults();
        if (k == 0)
            FailFileOperation(FileOpen, 1);
        else if (k <= writes)
            FailFileOperation(FileWrite, k);
        else
            FailFileOperation(FileReplace, 1);
        listDirty = 1;
        EXPECT_FALSE(WriteSharedList()) << "step " << k;
        EXPECT_EQ(ReadWholeFile(ListPath()), old) << "step " << k;
        EXPECT_EQ(listDirty, 1) << "step " << k;
        EXPECT_FALSE(FileIsThere(folder / "page00.pm~")) << "step " << k;
    }
}

TEST_F(SharedList, FailingReadsLeaveEmptyEntries)
{
    WriteWholeFile(ListPath(), ListOf(10));
    for (int k = 1; k <= 3; ++k) {
        ResetFileFaults();
        FailFileOperation(FileRead, k);
        ReadSharedList();
        // The last entry is looked at because it has to be empty whichever of the three reads
        // fails.
        EXPECT_STREQ(textBlock->paths[30 + 9], "") << "read " << k;
    }
    ResetFileFaults();
    // The file exists but cannot be opened; the entries have to be empty here too.
    FailFileOperation(FileOpen, 1);
    ReadSharedList();
    EXPECT_STREQ(textBlock->paths[30], "");
}

// A list that could not be read when the folder was reached is not what
// the shared items show: a save keeps its entries, but for one assigned since.
TEST_F(SharedList, EntriesNeverReadAreKeptBySaves)
{
    const std::string stored = ListOf(4) + "tail";
    WriteWholeFile(ListPath(), stored);
    ResetFileFaults();
    FailFileOperation(FileOpen, 1);
    ReadSharedList();
    ResetFileFaults();
    // This flag tells entries that are empty in the file from entries that were never read.
    ASSERT_FALSE(sharedListRead);
    ASSERT_TRUE(WriteSharedList());
    EXPECT_EQ(ReadWholeFile(ListPath()), stored);

    // Ties hot spot 0 by hand to shared entry 2, whose texts have index 32.
    HotSpot &spot = menuPage->slots[0];
    spot.type = TypeSharedItem;
    spot.path = textBlock->paths[32];
    spot.label = textBlock->labels[32];
    hotSpotCount = 1;
    CopyText(spot.path, kPathSize, "C:\\new.exe");
    CopyText(spot.label, kLabelSize, "New");
    // Comes after the texts are set and before the save, which then writes this entry although the
    // list was never read.
    NoteAssignment(0);
    ASSERT_TRUE(WriteSharedList());
    std::string expected = stored;
    // Only the 290 bytes from 620 on change; the other entries and the "tail" behind the list
    // stay.
    expected.replace(40 + 2 * 290, 290, Entry("C:\\new.exe", "New"));
    EXPECT_EQ(ReadWholeFile(ListPath()), expected);
}

} // namespace
