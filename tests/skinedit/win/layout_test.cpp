// Laying out a page in the editor's real windows: the picked overlay dragged
// and resized on the screen, the selected copy moved where its original lies
// under it, a drag that snaps and the guide the view draws for it, several
// hot spots selected and acted on as one step, and a rectangle filled with
// items through the Fill dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pages/page_model.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"

namespace {

const std::string kItemA = "00,1,1,010,010,060,060,000,300";
const std::string kItemB = "00,0,1,040,040,100,100,000,000";
const std::string kItemC = "00,0,1,150,100,200,150,000,000";
const std::string kLink = "04,0,0,010,250,060,290,000,000,02";
const std::string kExit = "02,0,0,190,250,230,290,000,000";

const COLORREF kSkin = RGB(30, 110, 170);
const COLORREF kSpare = RGB(230, 200, 20);

std::string With(std::string base, const std::string &from, const std::string &to)
{
    size_t at = base.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? base : base.replace(at, from.size(), to);
}

POINT HandleCentre(const RECT &screenRect, int handle)
{
    RECT handles[kHandleCount];
    SelectionHandles(screenRect, handles);
    return POINT{(handles[handle].left + handles[handle].right) / 2, (handles[handle].top + handles[handle].bottom) / 2};
}

void ShiftClick(int x, int y)
{
    Press(x, y, MK_LBUTTON | MK_SHIFT);
    Release(x, y);
}

class Layout : public EditorTest {
protected:
    void Start(const std::string &definition)
    {
        SkinPicture picture(240, 340, kSkin);
        picture.Fill(0, 300, 240, 340, kSpare);
        WriteBitmapFile(folder / "skin.bmp", picture);
        PutFile(path, definition);
        ASSERT_TRUE(StartOn(path));
        Command(IDM_EDITOR_ZOOM_2);
    }

    std::string path = folder / "skin.txt";
};

TEST_F(Layout, ThePickedOverlayIsDraggedAndResizedOnTheScreenAndItsSourceStays)
{
    const std::string row = "000,024,080,030,000,300";
    std::string definition = TestDefinition({kItemC, kLink, kExit}, "&\r\n" + row + "*");
    Start(definition);
    EXPECT_EQ(ScreenSurfacePixel(40, 27), kSpare);
    Command(IDM_EDITOR_PICK_OVERLAY);
    {
        HeldKey alt(VK_MENU);
        Press(40, 27);
        MoveTo(50, 37);
        MoveTo(60, 47);
        // Only the page model follows the drag: the overlay shows where it goes.
        EXPECT_EQ(editor.document.bytes, definition);
        EXPECT_EQ(ScreenSurfacePixel(50, 46), kSpare);
        Release(60, 47);
    }
    std::string moved = With(definition, row, "020,044,100,050,000,300");
    EXPECT_EQ(editor.document.bytes, moved);
    EXPECT_EQ(ScreenSurfacePixel(50, 46), kSpare);
    EXPECT_EQ(ScreenSurfacePixel(10, 27), kSkin);
    EXPECT_EQ(editor.selected, -1);
    // The bottom-right handle, dragged to 2 pixels short of the item's left
    // edge, snaps onto it; the source stays at 0, 300.
    DragFromViewPoint(HandleCentre(RECT{20, 44, 100, 50}, 4), 48, 0);
    EXPECT_EQ(editor.document.bytes, With(definition, row, "020,044,150,050,000,300"));
    EXPECT_EQ(ScreenSurfacePixel(148, 46), kSpare);
    EXPECT_EQ(editor.document.undoSteps.size(), 2u);
    Command(IDM_EDITOR_UNDO);
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, definition);
    EXPECT_EQ(ScreenSurfacePixel(40, 27), kSpare);
}

TEST_F(Layout, AfterDuplicatingADragMovesTheSelectedCopyNotTheOriginalUnderIt)
{
    std::string definition = TestDefinition({kItemA, kItemB, kLink, kExit});
    Start(definition);
    Click(20, 20);
    Command(IDM_EDITOR_DUPLICATE);
    ASSERT_EQ(editor.selected, 1);
    // The stylus would take the original, earlier in the table, at (30, 30).
    EXPECT_EQ(HotSpotsAt(30, 30).front(), 0);
    {
        HeldKey alt(VK_MENU);
        Drag(30, 30, 50, 45);
    }
    EXPECT_EQ(editor.selected, 1);
    EXPECT_EQ(editor.document.bytes,
              With(definition, kItemA, kItemA + "\r\n00,1,1,030,025,080,075,000,300"));
    // A click on the selection keeps it; the same pixel again goes on to the
    // next hot spot under it.
    Click(55, 50);
    EXPECT_EQ(editor.selected, 1);
    Click(55, 50);
    EXPECT_EQ(editor.selected, 2);
}

TEST_F(Layout, ASnappedDragShowsItsGuideAndAltDragsFreely)
{
    std::string definition = TestDefinition({kItemA, kItemB, kLink, kExit});
    Start(definition);
    Press(70, 70);
    ASSERT_EQ(editor.selected, 1);
    // Two pixels right of A's left edge: B's left edge snaps onto it.
    MoveTo(42, 100);
    EXPECT_EQ(menuPage->slots[1].left, 10);
    ClientPixels snapped = WindowPixels(screenView);
    // The guide runs down x = 10 over A, B and the page link below them: at
    // view point 20, from row 20 on.
    EXPECT_EQ(snapped.At(20, 200), kGuideColour);
    EXPECT_EQ(snapped.At(20, 30), kGuideColour);
    EXPECT_EQ(snapped.Count(kGuideColour, 20, 20, 21, 260), 240);
    {
        // Alt pressed during the drag, as the system tells it: the guide goes
        // at once, and the hot spot follows the pointer alone.
        HeldKey alt(VK_MENU);
        SendMessageA(screenView, WM_SYSKEYDOWN, VK_MENU, 0x20000001);
        EXPECT_EQ(menuPage->slots[1].left, 12);
        ClientPixels free = WindowPixels(screenView);
        EXPECT_EQ(free.Count(kGuideColour, 0, 0, free.width, free.height), 0);
        MoveTo(42, 101);
        EXPECT_EQ(menuPage->slots[1].left, 12);
        // Let go, it would open the menu bar; during a drag it is the drag's.
        SendMessageA(screenView, WM_SYSKEYUP, VK_MENU, 0xC0000001);
    }
    EXPECT_EQ(menuPage->slots[1].left, 10);
    MoveTo(42, 100);
    Release(42, 100);
    EXPECT_EQ(editor.document.bytes, With(definition, kItemB, "00,0,1,010,070,070,130,000,000"));
    ClientPixels after = WindowPixels(screenView);
    EXPECT_EQ(after.Count(kGuideColour, 0, 0, after.width, after.height), 0);
}

TEST_F(Layout, ShiftSelectsSeveralAndArrowsAlignAndDeleteActOnAllAsOneStepEach)
{
    std::string definition = TestDefinition({kItemA, kItemB, kLink, kExit});
    Start(definition);
    Click(20, 20);
    ShiftClick(90, 90);
    EXPECT_EQ(SelectedHotSpots(), (std::vector<int>{0, 1}));
    Key(VK_RIGHT);
    std::string nudged = With(With(definition, kItemA, "00,1,1,011,010,061,060,000,300"), kItemB,
                              "00,0,1,041,040,101,100,000,000");
    EXPECT_EQ(editor.document.bytes, nudged);
    Command(IDM_EDITOR_ALIGN_BOTTOM);
    EXPECT_EQ(editor.document.bytes, With(nudged, "011,010,061,060", "011,050,061,100"));
    // Same size takes the first selected's: A's 50 x 50.
    Command(IDM_EDITOR_SAME_SIZE);
    EXPECT_EQ(editor.document.bytes,
              With(With(nudged, "011,010,061,060", "011,050,061,100"), "041,040,101,100", "041,040,091,090"));
    EXPECT_EQ(editor.document.undoSteps.size(), 3u);
    Command(IDM_EDITOR_UNDO);
    Command(IDM_EDITOR_UNDO);
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, definition);
    // Shift+click takes one out again.
    ShiftClick(20, 20);
    EXPECT_EQ(SelectedHotSpots(), (std::vector<int>{1}));

    // A Shift+drag from empty screen selects what lies wholly inside; Delete
    // deletes all of it as one step.
    Key(VK_ESCAPE);
    Press(105, 5, MK_LBUTTON | MK_SHIFT);
    MoveTo(50, 50, MK_LBUTTON | MK_SHIFT);
    MoveTo(5, 105, MK_LBUTTON | MK_SHIFT);
    Release(5, 105);
    EXPECT_EQ(SelectedHotSpots(), (std::vector<int>{0, 1}));
    Key(VK_DELETE);
    EXPECT_EQ(editor.document.bytes, TestDefinition({kLink, kExit}));
    EXPECT_EQ(editor.selected, -1);
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, definition);
}

TEST_F(Layout, FillCutsADrawnRectangleIntoItemsAsAskedAndSaysWhenTheTableHasNoRoom)
{
    std::string definition = TestDefinition({kItemA, kItemB, kLink, kExit});
    Start(definition);
    Command(IDM_EDITOR_FILL);
    ASSERT_TRUE(FillDragArmed());
    Press(110, 150);
    MoveTo(170, 180);
    std::string firstAnswer;
    bool answered = RunWithModalSteps([] { Release(229, 209); },
                                      {[] {
                                           HWND dialog = OpenDialog("Fill with Items");
                                           if (!dialog)
                                               return false;
                                           SetDlgItemTextA(dialog, IDC_FILL_COLUMNS, "20");
                                           SetDlgItemTextA(dialog, IDC_FILL_ROWS, "2");
                                           SetDlgItemTextA(dialog, IDC_FILL_GAP, "0");
                                           SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                                           return true;
                                       },
                                       [&firstAnswer] {
                                           HWND dialog = OpenDialog("Fill with Items");
                                           if (!dialog)
                                               return false;
                                           firstAnswer = WindowTextOf(GetDlgItem(dialog, IDC_FILL_PROBLEM));
                                           SetDlgItemTextA(dialog, IDC_FILL_COLUMNS, "3");
                                           SetDlgItemTextA(dialog, IDC_FILL_GAP, "10");
                                           SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                                           return true;
                                       }});
    ASSERT_TRUE(answered);
    EXPECT_NE(firstAnswer.find("room for 36 more hot spots, not 40"), std::string::npos) << firstAnswer;
    EXPECT_EQ(editor.document.bytes,
              With(definition, kExit + "*",
                   kExit + "\r\n00,0,1,110,150,143,175,000,000\r\n00,0,1,153,150,186,175,000,000"
                           "\r\n00,0,1,196,150,230,175,000,000\r\n00,0,1,110,185,143,210,000,000"
                           "\r\n00,0,1,153,185,186,210,000,000\r\n00,0,1,196,185,230,210,000,000*"));
    EXPECT_EQ(SelectedHotSpots(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(FillDragArmed());
    EXPECT_EQ(editor.document.undoSteps.size(), 1u);
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, definition);
}

} // namespace
