// "Load Skin" through the window procedure, the chooser answered, with the
// page files of the numbered set failing at every step of storing the skin:
// every page file is either untouched or wholly updated, the pages before
// the failing one updated and the rest untouched, the user told of the page
// the store stopped at, and the page shown names the skin its file stores.
#include <windows.h>

#include <gtest/gtest.h>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "resources/resource_ids.h"
#include "shell/page_change.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/shared/page_invariants.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win_fault/fault_walk.h"

namespace {

const COLORREF kOldSkin = RGB(10, 120, 200);
const COLORREF kNewSkin = RGB(0, 200, 100);

std::string ItemDefinition()
{
    return DefinitionHead() + "00,0,1,010,010,060,060,000,000*";
}

class LoadSkinFaults : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(SkinPicture(240, 294, kOldSkin), ItemDefinition());
        skins = folder + "skins\\";
        CreateDirectoryA(skins.c_str(), nullptr);
        WriteSkinBitmap(skins + "ocean00.bmp", SkinPicture(240, 294, kNewSkin));
        WriteSkinBitmap(skins + "ocean07.bmp", SkinPicture(240, 294, RGB(200, 0, 0)));
        WriteFileBytes(skins + "ocean00.txt", ItemDefinition());
        // Three pages of the set exist, with names and items; the rest are made.
        for (int page = 1; page <= 19; ++page)
            before[page] = page > 3 ? "(none)"
                                    : PageFileBytes(folder + "skin.bmp", "Page " + std::to_string(page),
                                                    {{KindFile, "C:\\p" + std::to_string(page) + ".exe", "P"}});
    }
    void TearDown() override
    {
        ResetFileFaults();
        StopRecordingWhatTheUserIsTold();
        PaintedEmulator::TearDown();
    }

    std::string PageFile(int page)
    {
        char name[16];
        snprintf(name, sizeof name, "page%02d.pmd", page);
        return folder + name;
    }

    void ShowFirstPageWithTheOldSkin()
    {
        ResetFileFaults();
        RecordWhatTheUserIsTold();
        for (int page = 1; page <= 19; ++page) {
            DeleteFileA(PageFile(page).c_str());
            if (page <= 3)
                WriteFileBytes(PageFile(page), before[page]);
        }
        CopyText(pagePath, kPathSize, PageFile(1).c_str());
        ReloadPage();
        ASSERT_EQ(std::string(skinBitmapPath), folder + "skin.bmp");
    }

    bool LoadSkinChoosing(const std::string &path)
    {
        return RunWithModalSteps([] { SendMessageA(mainWindow, WM_COMMAND, IDC_LOAD_SKIN, 0); },
                                 {[&] {
                                     HWND chooser = OpenDialog("Choose Skin");
                                     if (!chooser)
                                         return false;
                                     ConfirmChooserPath(chooser, path);
                                     return true;
                                 }});
    }

    void LearnStoredFiles()
    {
        ShowFirstPageWithTheOldSkin();
        char chosen[kPathSize];
        CopyText(chosen, kPathSize, (skins + "ocean07.bmp").c_str());
        ResetFileFaults();
        StoreSkinInPages(chosen);
        for (const FaultKind &kind : kFaultKinds)
            storeSteps[kind.operation] = FileOperationCount(kind.operation);
        for (int page = 1; page <= 19; ++page) {
            stored[page] = BytesOrNone(PageFile(page));
            ASSERT_EQ(stored[page].substr(4, skins.size() + 12), skins + "ocean00.bmp" + '\0') << page;
        }
        ASSERT_EQ(stored[2].substr(264), before[2].substr(264)) << "names and records stay";
    }

    // Pages 1 to `updated` carry the new skin, the others are untouched.
    int ExpectUpdatedPrefix()
    {
        int updated = 0;
        while (updated < 19 && BytesOrNone(PageFile(updated + 1)) == stored[updated + 1])
            ++updated;
        for (int page = updated + 1; page <= 19; ++page)
            EXPECT_TRUE(SameBytes(BytesOrNone(PageFile(page)), before[page]))
                << "page " << page << " torn or stored out of order";
        return updated;
    }

    // What holds after every failing store: no handle or temporary file
    // left, whole pages in order, the command carried on. With the reload
    // free of faults, page 1 shows the skin its file stores. The number of
    // pages updated.
    int ExpectWholePagesAndTheCommandDone(bool reloadWithoutFault)
    {
        EXPECT_EQ(OpenFileCount(), 0);
        EXPECT_EQ(TemporaryFilesIn(folder), std::vector<std::string>{});
        int updated = ExpectUpdatedPrefix();
        std::vector<std::string> &told = ToldTheUser();
        EXPECT_EQ(told.size(), updated < 19 ? 1u : 0u) << "a store that stopped is told, one that did not is not";
        if (updated < 19 && told.size() == 1) {
            EXPECT_NE(told[0].find("File: " + PageFile(updated + 1) + "\n"), std::string::npos) << told[0];
        }
        EXPECT_EQ(std::string(skinDirectory), skins) << "the command goes on after a failed store";
        EXPECT_EQ(std::string(pagePath), PageFile(1));
        EXPECT_EQ(currentPage, 1);
        if (reloadWithoutFault) {
            bool newSkin = updated >= 1;
            EXPECT_EQ(std::string(skinBitmapPath), newSkin ? skins + "ocean00.bmp" : folder + "skin.bmp");
            EXPECT_EQ(Capture().At(200, 200), newSkin ? kNewSkin : kOldSkin);
            EXPECT_STREQ(pageName, "Page 1");
            EXPECT_STREQ(menuPage->slots[0].path, "C:\\p1.exe");
        }
        EXPECT_EQ(BrokenPageInvariant(), "");
        return updated;
    }

    std::string skins;
    std::string before[20], stored[20];
    int storeSteps[FileOperationKinds] = {};
};

TEST_F(LoadSkinFaults, AnUnopenablePageStopsTheSetThereUntilItOpensAgain)
{
    LearnStoredFiles();
    for (int k = 1; k <= 19; ++k) {
        SCOPED_TRACE("page " + std::to_string(k) + " cannot be opened");
        ShowFirstPageWithTheOldSkin();
        ResetFileFaults();
        FailOpeningPath(PageFile(k).c_str());
        ASSERT_TRUE(LoadSkinChoosing(skins + "ocean07.bmp"));
        bool pageOneReadable = k != 1;
        int updated = ExpectWholePagesAndTheCommandDone(pageOneReadable);
        EXPECT_EQ(updated, k - 1);
        if (!pageOneReadable) {
            EXPECT_STREQ(pageName, "") << "the page file cannot be opened";
            EXPECT_EQ(std::string(skinBitmapPath), folder + "skin.bmp");
        }

        // Once the page opens again, the same choice stores the whole set.
        ResetFileFaults();
        ToldTheUser().clear();
        ASSERT_TRUE(LoadSkinChoosing(skins + "ocean07.bmp"));
        EXPECT_EQ(ExpectWholePagesAndTheCommandDone(true), 19);
        if (HasFailure())
            return;
    }
}

// One run per kind of fault, so that each stays well inside its time.
class LoadSkinStepFaults : public LoadSkinFaults, public ::testing::WithParamInterface<size_t> {};

TEST_P(LoadSkinStepFaults, EveryFailingStepLeavesEachPageFileOldOrNew)
{
    LearnStoredFiles();
    const FaultKind &kind = kFaultKinds[GetParam()];
    int k = 1;
    for (; k <= kMostSteps; ++k) {
        SCOPED_TRACE(StepName(kind, k));
        ShowFirstPageWithTheOldSkin();
        InjectFault(kind, k);
        ASSERT_TRUE(LoadSkinChoosing(skins + "ocean07.bmp"));
        if (!ReachedStep(kind, k))
            break;
        bool inStore = k <= storeSteps[kind.operation];
        int updated = ExpectWholePagesAndTheCommandDone(inStore);
        if (!inStore) {
            EXPECT_EQ(updated, 19) << "a fault after the store stopped it";
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(k, storeSteps[kind.operation]) << "the walk ended inside the store";
    EXPECT_LT(k, kMostSteps);
    printf("load skin, %s faults: %d steps walked\n", kind.name, k - 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadSkinStepFaults, ::testing::Range<size_t>(0, kFaultKinds.size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             std::string name = kFaultKinds[info.param].name;
                             for (char &c : name)
                                 c = c == ' ' ? '_' : c;
                             return name;
                         });

} // namespace
