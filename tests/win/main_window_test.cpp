// The main window as start-up makes it: class, title, place, buttons, menus,
// the hidden popup, the default fonts, and the teardown that ends the loop.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/pim_popup.h"
#include "pages/page_model.h"
#include "platform/memory_fault.h"
#include "render/frame.h"
#include "render/today_panels.h"
#include "resources/resource_ids.h"
#include "shell/page_change.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/win/support/emulator_fixture.h"
#include "tests/win/support/soak_growth.h"

namespace {

// The buffer starts as an empty string, so a window without text gives "". Text of more than 255
// characters is cut.
std::string WindowText(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// GetWindowRect answers in screen coordinates, while the expected places count from the parent's
// client area. MapWindowPoints takes null as the screen and converts the rectangle as two points,
// so the result does not depend on where the main window stands.
RECT ClientRectOf(HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

TEST_F(StartedEmulator, MainWindowHasItsClassTitleAndPlace)
{
    EXPECT_EQ(ClassOf(mainWindow), "PelmShellb");
    EXPECT_EQ(WindowText(mainWindow), "PelmMenuII Emulator 1.17");
    EXPECT_EQ(FindWindowA("PelmShellb", "PelmMenuII Emulator 1.17"), mainWindow);
    RECT client;
    GetClientRect(mainWindow, &client);
    // A client rectangle always starts at (0, 0), so right and bottom are its width and height.
    EXPECT_EQ(client.right, 490);
    EXPECT_EQ(client.bottom, 320);
    POINT origin = {0, 0};
    // The position is that of the client area, not of the outer frame, which begins further up and
    // left by the border and the title bar.
    ClientToScreen(mainWindow, &origin);
    EXPECT_EQ(origin.x, 100);
    EXPECT_EQ(origin.y, 100);
    LONG style = GetWindowLongA(mainWindow, GWL_STYLE);
    EXPECT_EQ(style & (WS_OVERLAPPEDWINDOW | WS_VISIBLE), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(GetMenu(mainWindow), nullptr) << "the main window has no menu bar";
    EXPECT_EQ(GetParent(mainWindow), nullptr);
}

TEST_F(StartedEmulator, EmulatorButtonsStandRightOfTheScreen)
{
    const struct {
        int id;
        const char *caption;
        RECT rect;
    } buttons[] = {
        {1000, "Update Skin", {250, 294, 360, 314}},
        {1001, "Load Skin", {370, 294, 480, 314}},
        {1002, "Options Menu", {250, 270, 360, 290}},
        {1003, "Hot Spots", {370, 270, 480, 290}},
        {1005, "Open", {430, 212, 480, 228}},
        {1004, "Open", {430, 228, 480, 244}},
    };
    // The emulated screen takes x from 0 to 239, so the leftmost buttons, at 250, keep ten pixels
    // clear of it.
    const RECT screen = {0, 0, 240, 294};
    for (const auto &b : buttons) {
        HWND button = GetDlgItem(mainWindow, b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(WindowText(button), b.caption) << b.id;
        EXPECT_STRCASEEQ(ClassOf(button).c_str(), "Button") << b.id;
        LONG style = GetWindowLongA(button, GWL_STYLE);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE) << b.id;
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << b.id;
        // WS_EX_NOPARENTNOTIFY is masked out, so a button passes with or without it, but with no
        // other extended style.
        EXPECT_EQ(GetWindowLongA(button, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0) << b.id;
        // IntersectRect needs a place for its result even though only the answer counts. It is
        // false for rectangles that merely touch.
        RECT rect = ClientRectOf(button), overlap;
        EXPECT_TRUE(EqualRect(&rect, &b.rect)) << b.id << " at " << rect.left << "," << rect.top
                                               << "-" << rect.right << "," << rect.bottom;
        EXPECT_FALSE(IntersectRect(&overlap, &rect, &screen)) << b.id << " covers the screen";
    }
}

TEST_F(StartedEmulator, OptionsMenuChecksSaveChangesOnly)
{
    ASSERT_NE(menuResource, nullptr);
    // Positions count from 0, so these are the fourth and third submenus. Both belong to
    // menuResource and go when it is destroyed.
    EXPECT_EQ(optionsMenu, GetSubMenu(menuResource, 3));
    EXPECT_EQ(itemsMenu, GetSubMenu(menuResource, 2));
    EXPECT_TRUE(GetMenuState(optionsMenu, IDM_SAVE_CHANGES, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(optionsMenu, IDM_SHOW_HOTSPOTS, MF_BYCOMMAND) & MF_CHECKED);
    // The marks in the menu and the variables behind them are separate state, so both are checked
    // and have to agree.
    EXPECT_EQ(saveChanges, 1);
    EXPECT_EQ(showHotSpots, 0);
}

TEST_F(StartedEmulator, PopupIsAHiddenChildAtItsPlace)
{
    ASSERT_NE(popupWindow, nullptr);
    EXPECT_EQ(ClassOf(popupWindow), "PIMCLASS");
    EXPECT_EQ(GetParent(popupWindow), mainWindow);
    EXPECT_FALSE(IsWindowVisible(popupWindow));
    EXPECT_EQ(WindowText(popupWindow), "");
    LONG style = GetWindowLongA(popupWindow, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_BORDER), WS_CHILD | WS_BORDER);
    EXPECT_TRUE(GetWindowLongA(popupWindow, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT rect = ClientRectOf(popupWindow);
    // The rectangle includes the border and the sunken edge: 150 by 200 pixels outside, with a
    // smaller client area.
    RECT expected = {80, 50, 230, 250};
    EXPECT_TRUE(EqualRect(&rect, &expected));
}

TEST_F(StartedEmulator, StateAfterStartUp)
{
    EXPECT_EQ(currentPage, 1);
    EXPECT_EQ(pressedIndex, -1);
    EXPECT_EQ(pressedShown, 1) << "every paint sets it, the first one too";
    EXPECT_EQ(holdTimer, 0u);
    EXPECT_STREQ(ownerName, "Ada Marsh");
    ASSERT_NE(skinDC, nullptr);
    EXPECT_EQ(GetObjectType(static_cast<HDC>(skinDC)), static_cast<DWORD>(OBJ_MEMDC));

    // A negative height asks for the height of the characters rather than of the whole cell, so
    // the sign is part of what is checked.
    const struct {
        FontObject font;
        LONG height, weight;
    } fonts[] = {{firstFont, -14, 800}, {secondFont, -10, 600}};
    for (const auto &f : fonts) {
        LOGFONTA logical = {};
        ASSERT_TRUE(GetObjectA(static_cast<HFONT>(f.font), sizeof logical, &logical));
        EXPECT_EQ(logical.lfHeight, f.height);
        EXPECT_EQ(logical.lfWeight, f.weight);
        EXPECT_FALSE(logical.lfItalic);
        EXPECT_STREQ(logical.lfFaceName, "Tahoma");
    }
    EXPECT_EQ(ImageList_GetImageCount(pimImages), 11);
}

TEST_F(StartedEmulator, FirstPageComesFromTheProgramFolder)
{
    char module[MAX_PATH];
    // The name is cut after its last backslash, which stays: "C:\\t\\x.exe" becomes "C:\\t\\".
    // File names can then be appended directly, as the page path shows.
    GetModuleFileNameA(nullptr, module, sizeof module);
    *(strrchr(module, '\\') + 1) = 0;
    EXPECT_STREQ(programDirectory, module);
    EXPECT_STREQ(skinDirectory, module);
    EXPECT_EQ(std::string(pagePath), std::string(module) + "page01.pmd");
}

TEST_F(StartedEmulator, ClosingTheWindowEndsTheLoopWithZeroAndFreesEverything)
{
    // The handle is copied first, so the check afterwards does not depend on what the teardown
    // leaves in mainWindow.
    HWND window = mainWindow;
    EXPECT_EQ(CloseAndRunLoop(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(popupWindow));
    EXPECT_EQ(menuPage, nullptr);
    EXPECT_EQ(textBlock, nullptr);
    EXPECT_EQ(pathBlock, nullptr);
    EXPECT_EQ(LiveBlockCount(), 0);
    EXPECT_EQ(skinDC, nullptr);
    EXPECT_EQ(firstFont, nullptr);
    EXPECT_EQ(secondFont, nullptr);
    EXPECT_EQ(menuResource, nullptr);
    EXPECT_EQ(pimImages, nullptr);
}

// Each start makes its fonts, brush, bitmaps, icons and picture list anew, so
// a teardown that missed one would leave it behind once per start.
TEST_F(StartedEmulator, RestartsInOneProcessLeaveNoObjectsBehind)
{
    // The emulator that the fixture started is closed first, so that each round of the loop begins
    // with none running.
    CloseAndRunLoop();
    LiveObjects afterFirst = {};
    for (int start = 1; start <= 4; ++start) {
        // The globals still carry what the last run left, so they are reset before the next start.
        ResetProgramState();
        Start("");
        CloseAndRunLoop();
        // The count after the first round is the baseline, so objects made once per process are
        // not taken for growth. One object lost at each start would show as three more after the
        // fourth round.
        if (start == 1)
            afterFirst = CountLiveObjects();
    }
    LiveObjects afterLast = CountLiveObjects();
    EXPECT_EQ(afterLast.gdi, afterFirst.gdi);
    EXPECT_EQ(afterLast.user, afterFirst.user);
}

TEST_F(StartedEmulator, UnhandledMessagesChangeNoState)
{
    SendMessageA(mainWindow, WM_KEYDOWN, 'A', 0);
    SendMessageA(mainWindow, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 20));
    SendMessageA(mainWindow, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(IsWindow(mainWindow));
    EXPECT_EQ(pressedIndex, -1);
    EXPECT_EQ(saveChanges, 1);
    EXPECT_EQ(showHotSpots, 0);
    EXPECT_EQ(currentPage, 1);
}

class StartedOnPageFive : public StartedEmulator {
protected:
    // The base SetUp is not called, so this is the only start and its path the only one given.
    void SetUp() override { Start("C:\\Pages\\page05.pmd"); }
};

TEST_F(StartedOnPageFive, PageNumberComesWithTheFirstReload)
{
    EXPECT_STREQ(pagePath, "C:\\Pages\\page05.pmd");
    EXPECT_EQ(currentPage, 1) << "start-up keeps page 1 whatever the path says";
    // The number comes from the file name in pagePath, where page05 gives 5, and only once the
    // page is reloaded.
    ReloadPage();
    EXPECT_EQ(currentPage, 5);
}

// No fixture is used, because RunEmulator makes the whole run and has to come back by itself. Each
// value from 1 to 6 must hit an allocation that start-up makes, or the result would not be 1.
TEST(StartUp, FailedAllocationEndsWithOneAndLeavesNothing)
{
    for (int failing = 1; failing <= 6; ++failing) {
        FailAllocationsFrom(failing);
        EXPECT_EQ(RunEmulator(GetModuleHandleA(nullptr), ""), 1) << "allocation " << failing;
        // The search leaves the title open, so a window of this class left behind is found
        // whatever its caption.
        EXPECT_EQ(FindWindowA("PelmShellb", nullptr), nullptr) << "allocation " << failing;
        EXPECT_EQ(LiveBlockCount(), 0) << "allocation " << failing;
    }
    // The setting is global, so 0 switches the failures off again for the tests that follow in
    // this process.
    FailAllocationsFrom(0);
}

} // namespace
