// A page change with a changed page and a changed shared list, whose saving
// fails at every step it takes: the stored files stay whole, the page stays
// shown with its change marks set, the user is told which file could not be
// saved and why, and the next page change saves each change to its own file
// once the disk works again.
#include <windows.h>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "shell/page_change.h"
#include "shell/pointer_input.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/shared/page_invariants.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win_fault/fault_walk.h"

namespace {

std::string LinkDefinition()
{
    return DefinitionHead() +
           "00,0,1,010,010,060,060,000,000\r\n"     // 0 item: the link to the other page file
           "00,0,1,070,010,120,060,000,000\r\n"     // 1 item: the one changed
           "07,0,1,130,010,180,060,000,000\r\n"     // 2 shared item
           "04,0,0,010,070,060,120,000,000,02*";    // 3 page number link to 02
}

const POINT kFileLink = {30, 30};
const POINT kNumberLink = {30, 90};

// A shared list with one entry and a few bytes beyond its end, as a hand-made
// list may have: a save keeps them.
std::string SharedListBytes()
{
    std::string bytes(40 + 10 * 290, '\0');
    bytes.replace(40, 13, "C:\\shared.exe");
    bytes.replace(40 + 260, 6, "Shared");
    return bytes + "tail bytes";
}

enum LinkKind { ByNumber, ByPath };

class PageChangeFaults : public PaintedEmulator, public ::testing::WithParamInterface<LinkKind> {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(SkinPicture(240, 294, RGB(10, 120, 200)), LinkDefinition());
        before[0] = SharedListBytes();
        before[1] = PageFileBytes(folder + "skin.bmp", "One",
                                  {{KindFile, folder + "page02.pmd", "Two"}, {KindFile, "C:\\old.exe", "Old"}});
        before[2] = PageFileBytes(folder + "skin.bmp", "Two", {{KindFile, folder + "page01.pmd", "One"}});
    }

    void TearDown() override
    {
        ResetFileFaults();
        StopRecordingWhatTheUserIsTold();
        PaintedEmulator::TearDown();
    }

    std::string PageFile(int page) { return folder + "page0" + std::to_string(page) + ".pmd"; }

    // Page 1 shown as stored, then one item and one shared item changed.
    void ShowChangedFirstPage()
    {
        ResetFileFaults();
        RecordWhatTheUserIsTold();
        for (int page = 0; page <= 2; ++page)
            WriteFileBytes(PageFile(page), before[page]);
        CopyText(pagePath, kPathSize, PageFile(1).c_str());
        ReadSharedList();
        ReloadPage();
        ASSERT_STREQ(pageName, "One");
        CopyText(menuPage->slots[1].path, kPathSize, "C:\\new.exe");
        CopyText(menuPage->slots[1].label, kLabelSize, "New");
        pageDirty = 1;
        CopyText(textBlock->labels[kFirstSharedEntry], kLabelSize, "NewShared");
        listDirty = 1;
    }

    // The files as a save without faults leaves them.
    void LearnSavedFiles()
    {
        ShowChangedFirstPage();
        ResetFileFaults();
        SavePendingChanges();
        for (const FaultKind &kind : kFaultKinds)
            saveSteps[kind.operation] = FileOperationCount(kind.operation);
        saved[0] = ReadFileBytes(PageFile(0));
        saved[1] = ReadFileBytes(PageFile(1));
        ASSERT_NE(saved[0], before[0]);
        ASSERT_NE(saved[1], before[1]);
        ASSERT_EQ(saved[0].substr(2940), "tail bytes");
    }

    // Each stored file is either as before, its change still marked, or as
    // saved, its mark cleared. A save that failed kept page 1 shown and told
    // the user of the file that could not be saved; otherwise page 2 shows.
    // True when the page changed.
    bool ExpectWholeFilesAndAnHonestOutcome(bool faultInSave)
    {
        EXPECT_EQ(OpenFileCount(), 0);
        EXPECT_EQ(TemporaryFilesIn(folder), std::vector<std::string>{});
        std::string list = ReadFileBytes(PageFile(0)), page = ReadFileBytes(PageFile(1));
        EXPECT_TRUE(list == before[0] || list == saved[0]) << "shared list torn";
        EXPECT_TRUE(page == before[1] || page == saved[1]) << "page file torn";
        EXPECT_EQ(listDirty, list == before[0] ? 1 : 0);
        EXPECT_EQ(pageDirty, page == before[1] ? 1 : 0);
        EXPECT_TRUE(SameBytes(ReadFileBytes(PageFile(2)), before[2]));
        EXPECT_EQ(BrokenPageInvariant(), "");
        bool unsaved = list == before[0] || page == before[1];
        EXPECT_EQ(unsaved, faultInSave) << "a failed save reported as done, or a save that did not fail";
        if (!unsaved) {
            EXPECT_EQ(ToldTheUser().size(), 0u);
            EXPECT_EQ(std::string(pagePath), PageFile(2));
            EXPECT_EQ(currentPage, 2);
            return true;
        }
        EXPECT_EQ(std::string(pagePath), PageFile(1)) << "the page changed after a failed save";
        EXPECT_STREQ(pageName, "One");
        EXPECT_STREQ(menuPage->slots[1].path, "C:\\new.exe") << "the change is gone";
        EXPECT_STREQ(textBlock->labels[kFirstSharedEntry], "NewShared");
        EXPECT_EQ(ToldTheUser().size(), 1u);
        if (ToldTheUser().size() != 1)
            return false;
        const std::string &text = ToldTheUser()[0];
        std::string unsavedFile = page == before[1] ? PageFile(1) : PageFile(0);
        EXPECT_NE(text.find("File: " + unsavedFile + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Reason: "), std::string::npos) << text;
        EXPECT_NE(text.find("\"Save Changes\""), std::string::npos) << text;
        return false;
    }

    std::string before[3], saved[2];
    int saveSteps[FileOperationKinds] = {};
};

TEST_P(PageChangeFaults, EveryFailingStepKeepsThePageAndItsChanges)
{
    LearnSavedFiles();
    const bool byNumber = GetParam() == ByNumber;
    const POINT link = byNumber ? kNumberLink : kFileLink;
    for (const FaultKind &kind : kFaultKinds) {
        int k = 1;
        for (; k <= kMostSteps; ++k) {
            SCOPED_TRACE(StepName(kind, k));
            ShowChangedFirstPage();
            InjectFault(kind, k);
            TapAt(link.x, link.y);
            if (!ReachedStep(kind, k))
                break;
            if (ExpectWholeFilesAndAnHonestOutcome(k <= saveSteps[kind.operation]))
                continue;

            // The disk works again: the same tap saves each change to its
            // own file and changes the page.
            ResetFileFaults();
            ToldTheUser().clear();
            TapAt(link.x, link.y);
            EXPECT_EQ(pageDirty, 0);
            EXPECT_EQ(listDirty, 0);
            EXPECT_EQ(ToldTheUser().size(), 0u);
            EXPECT_EQ(OpenFileCount(), 0);
            EXPECT_EQ(TemporaryFilesIn(folder), std::vector<std::string>{});
            EXPECT_TRUE(SameBytes(ReadFileBytes(PageFile(1)), saved[1]));
            EXPECT_TRUE(SameBytes(ReadFileBytes(PageFile(0)), saved[0]));
            EXPECT_TRUE(SameBytes(ReadFileBytes(PageFile(2)), before[2]));
            EXPECT_EQ(std::string(pagePath), PageFile(2));
            EXPECT_STREQ(pageName, "Two");
            if (HasFailure())
                return;
        }
        EXPECT_GT(k, saveSteps[kind.operation]) << kind.name << ": the walk ended inside the save";
        EXPECT_LT(k, kMostSteps) << kind.name;
        printf("page change by %s, %s faults: %d steps walked\n", byNumber ? "number" : "path",
               kind.name, k - 1);
    }
}

// The program's own file operations are the failing ones in this program.
TEST(FaultLayer, StandsUnderTheProgram)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    ResetFileFaults();
    FailFileOperation(FileOpen, 2);
    FileHandle first = OpenForReading(exe, false);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(OpenForReading(exe, false), nullptr);
    CloseFile(first);
    EXPECT_EQ(OpenFileCount(), 0);
    ResetFileFaults();
}

INSTANTIATE_TEST_SUITE_P(Links, PageChangeFaults, ::testing::Values(ByNumber, ByPath),
                         [](const ::testing::TestParamInfo<LinkKind> &info) {
                             return std::string(info.param == ByNumber ? "ByNumber" : "ByPath");
                         });

} // namespace
