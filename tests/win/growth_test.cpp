// Repeated paints and page changes leave nothing behind: after a warm-up the
// handle tables reach no further and private memory stays put. Each page
// of the set has a definition and bitmap of its own, so every change saves
// the dirty page and loads a page file, a definition and a bitmap.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pages/page_model.h"
#include "shell/shell_state.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win/support/soak_growth.h"

namespace {

// Private memory committed; Wine keeps PagefileUsage up to date, not PrivateUsage.
SIZE_T CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    return GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) ? memory.PagefileUsage : 0;
}

std::string ProgramFolder()
{
    char module[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    std::string path(module, length < sizeof module ? length : 0);
    return path.substr(0, path.find_last_of('\\') + 1);
}

class Growth : public PaintedEmulator {
protected:
    // Pages 01 and 02 of the default skin, each with a file item assigned
    // to the first item slot.
    void StartOnPageSet()
    {
        std::string skin = ProgramFolder() + "default00.";
        for (const char *page : {"01", "02"}) {
            ASSERT_TRUE(CopyFileA((skin + "bmp").c_str(), (folder + "default" + page + ".bmp").c_str(), FALSE));
            ASSERT_TRUE(CopyFileA((skin + "txt").c_str(), (folder + "default" + page + ".txt").c_str(), FALSE));
            WriteFileBytes(folder + "page" + page + ".pmd",
                           PageFileBytes(folder + "default00.bmp", std::string("Page ") + page,
                                         {{KindFile, folder + "notes.txt", "Notes"}}));
        }
        Start((folder + "page01.pmd").c_str());
        started = true;
    }

    static RECT LinkTo(const char *digits)
    {
        for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
            const HotSpot &spot = menuPage->slots[i];
            if (spot.type == TypePageLink && spot.path && std::strcmp(spot.path, digits) == 0)
                return RECT{spot.left, spot.top, spot.right, spot.bottom};
        }
        ADD_FAILURE() << "no link to page " << digits;
        return RECT{};
    }

    // A tap on the link to the other page, with the shown page changed.
    static void SwitchPage()
    {
        RECT link = LinkTo(currentPage == 1 ? "02" : "01");
        LPARAM centre = MAKELPARAM((link.left + link.right) / 2, (link.top + link.bottom) / 2);
        pageDirty = 1;
        saveChanges = 1;
        SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        SendMessageA(mainWindow, WM_LBUTTONUP, 0, centre);
    }

    static void Paint()
    {
        InvalidateRect(mainWindow, nullptr, FALSE);
        UpdateWindow(mainWindow);
    }

    static void Repeat(void (*step)(), int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }
};

TEST_F(Growth, PaintsAndPageSwitchesLeaveNothingBehind)
{
    StartOnPageSet();
    ASSERT_EQ(currentPage, 1);
    Repeat(SwitchPage, 20);
    Repeat(Paint, 20);
    ASSERT_EQ(currentPage, 1);
    EXPECT_EQ(std::strcmp(skinBitmapPath, (folder + "default01.bmp").c_str()), 0) << skinBitmapPath;
    GrowthSample before = SampleGrowth();
    SIZE_T committedBefore = CommittedBytes();

    Repeat(SwitchPage, 300);
    Repeat(Paint, 300);

    GrowthSample after = SampleGrowth();
    SIZE_T committedAfter = CommittedBytes();
    EXPECT_EQ(currentPage, 1);
    EXPECT_EQ(pageDirty, 0) << "every switch saved the page it left";
    EXPECT_LE(after.gdiReach, before.gdiReach);
    EXPECT_LE(after.userReach, before.userReach);
    // A leaked skin bitmap alone would be about 300 KB a switch.
    EXPECT_GT(committedBefore, 0u);
    EXPECT_LT(committedAfter, committedBefore + 1024 * 1024)
        << committedBefore / 1024 << " KB -> " << committedAfter / 1024 << " KB";
}

}  // namespace
