// The stylus, driven with the messages the system sends: presses on
// overlapping hot spots and panels, drags out and back, holds that open the
// items menu, and taps that follow links, save pages and end the program.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/pim_data.h"
#include "dialogs/pim_popup.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "shell/pointer_input.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"

namespace {

// Starts the emulator with seven hot spots and a two-record page, sends button, move and timer
// messages to the main window, and reads the result from globals such as pressedIndex, holdTimer
// and pagePath and from captured pixels. A press picks the hot spot, drags switch its pressed
// look, and the release acts only when it falls on that hot spot. Menus are modal, so a step that
// may open one goes through CloseMenuOpenedBy. StylusOnPageFiles repeats the set-up with page
// files as the items' targets.
const COLORREF kBase = RGB(10, 120, 200);
const COLORREF kPressed = RGB(220, 220, 0);

std::string PointerDefinition()
{
    // The fourth to seventh fields are left, top, right and bottom. Hot spots 0 and 1 share the
    // square from 50,50 to 100,100; the point 90,30 lies in 0 alone, so the tests read its look
    // there.
    return DefinitionHead() +
           "00,1,1,010,010,100,100,000,300\r\n"    // 0 item, skin image when pressed
           "00,1,1,050,050,150,150,000,300\r\n"    // 1 item overlapping 0
           "30,0,0,000,200,240,240,003,000\r\n"    // 2 appointments panel
           "01,1,0,160,010,230,060,000,300\r\n"    // 3 options
           "04,1,0,160,070,230,120,000,300,03\r\n" // 4 page link to page 03
           "02,0,0,160,130,230,180,000,000\r\n"    // 5 exit
           "07,1,1,010,160,060,190,000,300*";      // 6 shared item
}

SkinPicture PointerSkin()
{
    // Rows from 300 on have the pressed colour and the rows above the base colour, so a single
    // pixel tells which look is showing.
    SkinPicture skin(240, 400, kBase);
    skin.Fill(0, 300, 240, 400, kPressed);
    return skin;
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

class Stylus : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(PointerSkin(), PointerDefinition(),
                      {{1, "C:\\a.exe", "A"}, {1, "C:\\b.exe", "B"}});
        Repaint();
    }

    void Press(int x, int y) { SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
    void Drag(int x, int y, WPARAM keys = MK_LBUTTON) { SendMessageA(mainWindow, WM_MOUSEMOVE, keys, At(x, y)); }
    void Release(int x, int y) { SendMessageA(mainWindow, WM_LBUTTONUP, 0, At(x, y)); }
    void Tap(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    // Sends the hold timer's message as the timer would.
    OpenedMenu Hold(UINT timeoutMs = 1500)
    {
        // Sent by hand, so the handler runs even when no timer is armed. Tests use this to show
        // that the handler itself declines to open a menu.
        return CloseMenuOpenedBy([] { SendMessageA(mainWindow, WM_TIMER, 1, 0); }, timeoutMs);
    }
    // Menu rectangles come in screen coordinates, so client points are converted before they are
    // compared.
    POINT Screen(int x, int y)
    {
        POINT point = {x, y};
        ClientToScreen(mainWindow, &point);
        return point;
    }
};

TEST_F(Stylus, LowerIndexTakesThePressAndArmsTheHoldTimer)
{
    Press(60, 60);
    EXPECT_EQ(pressedIndex, 0);
    EXPECT_EQ(infoIndex, 0);
    EXPECT_EQ(holdTimer, 1u);
    EXPECT_EQ(pressedShown, 1);
    EXPECT_EQ(Capture().At(90, 30), kPressed) << "the pressed image shows";
    Release(60, 60);
    EXPECT_EQ(pressedIndex, -1);
    EXPECT_EQ(holdTimer, 0u);
    EXPECT_EQ(Capture().At(90, 30), kBase) << "the release repaints the hot spot";
}

TEST_F(Stylus, PressOnAPanelShowsItOnTheSheetOnly)
{
    Press(100, 220);
    EXPECT_EQ(pressedIndex, 2);
    EXPECT_EQ(infoIndex, 2);
    EXPECT_EQ(holdTimer, 0u) << "panels arm no timer";
    // Cleared after the press, so the 3 below can only come from the release.
    appointmentCount = 0;
    Release(100, 220);
    EXPECT_EQ(appointmentCount, 3) << "a tap refills the appointments";
}

TEST_F(Stylus, DragOutAndBackThenHoldOpensNoMenu)
{
    Press(20, 20);
    // The point lies outside every hot spot, as the panel ends at row 240.
    Drag(200, 250);
    EXPECT_EQ(pressedShown, 0);
    EXPECT_EQ(holdTimer, 0u);
    EXPECT_EQ(Capture().At(90, 30), kBase) << "the base skin is back";
    Drag(20, 20);
    EXPECT_EQ(pressedShown, 1);
    EXPECT_EQ(holdTimer, 0u) << "coming back does not arm the timer again";
    EXPECT_EQ(Capture().At(90, 30), kPressed);
    EXPECT_FALSE(Hold().opened);
    Release(20, 20);
    EXPECT_EQ(pressedIndex, -1);
}

TEST_F(Stylus, DragsWithOtherButtonsOrKeysChangeNothing)
{
    Press(20, 20);
    // None of these equals the left button alone. Had one counted as a drag, the point outside
    // would have cleared pressedShown and holdTimer, as in the test above. Since nothing changes,
    // one press serves the whole loop.
    for (WPARAM keys : {WPARAM(MK_LBUTTON | MK_SHIFT), WPARAM(MK_LBUTTON | MK_CONTROL), WPARAM(MK_RBUTTON), WPARAM(0)}) {
        Drag(200, 250, keys);
        EXPECT_EQ(pressedShown, 1) << keys;
        EXPECT_EQ(holdTimer, 1u) << keys;
    }
}

TEST_F(Stylus, HoldOnAnItemOpensTheItemsMenuAtThePointer)
{
    Press(30, 40);
    OpenedMenu opened = Hold();
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(opened.menu, itemsMenu);
    // The timer message carries no position, so the menu's corner has to come from the press at
    // 30,40.
    POINT pointer = Screen(30, 40);
    EXPECT_EQ(opened.rect.left, pointer.x);
    EXPECT_EQ(opened.rect.top, pointer.y);
    EXPECT_EQ(holdTimer, 0u);
    EXPECT_EQ(pressedIndex, 0) << "the chosen command acts on this hot spot";
}

TEST_F(Stylus, HoldOnOptionsWaitsForTheRelease)
{
    Press(170, 20);
    EXPECT_FALSE(Hold().opened) << "options open on the release, not on a hold";
    OpenedMenu opened = CloseMenuOpenedBy([this] { Release(170, 20); });
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(opened.menu, optionsMenu);
    // The top left corner of the hot spot, not the release point 170,20.
    POINT corner = Screen(160, 10);
    EXPECT_EQ(opened.rect.right, corner.x) << "right-aligned at the hot spot's left edge";
    EXPECT_EQ(opened.rect.top, corner.y);
}

TEST_F(Stylus, PageNumberLinkChangesTheDigitsOfThePagePath)
{
    Tap(170, 80);
    std::string path = pagePath;
    EXPECT_EQ(path, folder + "page03.pmd");
    EXPECT_EQ(currentPage, 3);
}

TEST_F(Stylus, ReleaseOutsideOnlyRestoresTheLook)
{
    Press(170, 80);
    Release(5, 295);
    EXPECT_EQ(std::string(pagePath), folder + "page01.pmd");
    EXPECT_EQ(pressedIndex, -1);
}

TEST_F(Stylus, PressOutsideEveryHotSpotSelectsNothing)
{
    Press(235, 290);
    EXPECT_EQ(pressedIndex, -1);
    EXPECT_EQ(holdTimer, 0u);
    Release(235, 290);
}

class StylusOnPageFiles : public Stylus {
protected:
    std::string other;
    void SetUp() override
    {
        // Skips Stylus::SetUp, which would already start the emulator; here the files must exist
        // first and the records differ.
        PaintedEmulator::SetUp();
        // Another folder with its own shared list and page 05.
        other = folder + "other\\";
        CreateDirectoryA(other.c_str(), nullptr);
        // A head of 40 bytes and ten entries of 290 make 2940 bytes. The path's 11 characters
        // replace 11 zeros, so the entry keeps its length.
        std::string list(40, '\0');
        std::string entry(290, '\0');
        entry.replace(0, 11, "C:\\list.exe");
        list += entry + std::string(290 * 9, '\0');
        WriteFileBytes(other + "page00.pmd", list);
        WriteFileBytes(other + "page05.pmd", PageFileBytes(folder + "skin.bmp", "Five"));
        // Both records name the same file, as Windows by default ignores case in file names, so
        // only the spelling of the extension sets them apart.
        StartWithSkin(PointerSkin(), PointerDefinition(),
                      {{1, other + "page05.pmd", "Five"}, {1, other + "page05.PMD", "Caps"}});
        Repaint();
    }
    std::string PageOneOnDisk() { return ReadFileBytes(folder + "page01.pmd"); }
};

TEST_F(StylusOnPageFiles, PageFileItemSavesFirstAndReadsTheNewFolder)
{
    // Changes the label in memory only; the pageDirty mark set next is what asks for the save.
    CopyText(menuPage->slots[1].label, kLabelSize, "Renamed");
    pageDirty = 1;
    Tap(20, 20);
    EXPECT_EQ(std::string(pagePath), other + "page05.pmd");
    EXPECT_EQ(currentPage, 5);
    EXPECT_STREQ(pageName, "Five");
    EXPECT_EQ(pageDirty, 0);
    EXPECT_STREQ(textBlock->paths[30], "C:\\list.exe") << "the new folder's shared list";
    std::string saved = PageOneOnDisk();
    // The head of 296 bytes and two records of 292 make 880. The second record starts at 588 and
    // its label 262 bytes further on, at 850.
    ASSERT_EQ(saved.size(), 296u + 2 * 292u);
    EXPECT_EQ(saved.substr(296 + 292 + 262, 8), std::string("Renamed\0", 8));
}

TEST_F(StylusOnPageFiles, CapitalExtensionIsNoPageLink)
{
    Tap(120, 120);   // item 1 only: item 0 ends at 100
    EXPECT_EQ(std::string(pagePath), folder + "page01.pmd");
}

TEST_F(StylusOnPageFiles, SaveChangesOffWritesNothingAndKeepsTheMarks)
{
    std::string before = PageOneOnDisk();
    saveChanges = 0;
    pageDirty = listDirty = 1;
    Tap(20, 20);
    // Put back before the checks, because the flag is a global that later tests in this process
    // share.
    saveChanges = 1;
    EXPECT_EQ(PageOneOnDisk(), before);
    EXPECT_EQ(pageDirty, 1);
    EXPECT_EQ(listDirty, 1);
}

TEST_F(StylusOnPageFiles, ExitEndsTheProgramWithZeroAndSavesNothing)
{
    std::string before = PageOneOnDisk();
    pageDirty = 1;
    Tap(170, 140);
    EXPECT_FALSE(IsWindow(mainWindow));
    // The quit message is already waiting, so the loop returns its exit code instead of blocking.
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(PageOneOnDisk(), before);
    EXPECT_EQ(menuPage, nullptr) << "the records are freed";
}

} // namespace
