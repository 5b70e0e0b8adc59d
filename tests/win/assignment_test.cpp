// A whole assignment the way a designer makes one: hold an item, pick
// "Assign File..." from the menu, choose a real file with "...", type the
// label and press Enter; then the slot, its icon, the screen and the change
// mark.
#include <windows.h>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "resources/resource_ids.h"
#include "shell/item_icons.h"
#include "shell/shell_state.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"

namespace {

// Drives the assignment with posted input against an emulator running in the test's own process,
// on a plain skin with one item of the page and one shared item. Menu, dialog and chooser run
// modal loops, so the input comes from steps that run inside them. Each test walks the same path
// with another point or label, then compares the slot, the two change marks and the pressed index.
const COLORREF kBase = RGB(10, 120, 200);

void PostKey(HWND window, WPARAM key)
{
    // 0xC0000000 sets bits 30 and 31, which a real key release carries: the key was down before
    // and is now going up.
    PostMessageA(window, WM_KEYDOWN, key, 0);
    PostMessageA(window, WM_KEYUP, key, 0xC0000000);
}

void PostText(HWND edit, const std::string &text)
{
    // The range 0 to -1 selects the whole text, so the one backspace after it clears the field; an
    // empty label then leaves it empty.
    PostMessageA(edit, EM_SETSEL, 0, -1);
    PostMessageA(edit, WM_CHAR, VK_BACK, 0);   // what the dialog proposed goes
    for (char c : text)
        PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

class Assignment : public PaintedEmulator {
protected:
    std::string tool;

    void SetUp() override
    {
        PaintedEmulator::SetUp();
        // Slot 0 covers 10,10 to 60,60 and slot 1, the shared one, 70,10 to 120,60; the points the
        // tests press lie inside them.
        StartWithSkin(SkinPicture(240, 294, kBase),
                      DefinitionHead() + "00,0,1,010,010,060,060,000,000\r\n"
                                         "07,0,2,070,010,120,060,000,000*");
        tool = folder + "Tool.exe";
        WriteFileBytes(tool, "MZ");
    }

    // Holds the item at (x, y) and walks the menu, the dialog and the chooser.
    bool AssignThroughTheDialogs(int x, int y, const std::string &label)
    {
        SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        std::string proposed;
        bool done = RunWithModalSteps(
            [] {
                // Sending the timer message ends the hold at once. The call returns only after the
                // menu has closed, so the steps must work while it is running.
                SendMessageA(mainWindow, WM_TIMER, 1, 0);
                // The chosen command was posted as the menu closed.
                PumpWaitingMessages();
            },
            {[] {
                 HWND menu = OpenMenuWindow();
                 if (!menu)
                     return false;
                 PostKey(menu, VK_DOWN);   // the first entry: "Assign File..."
                 PostKey(menu, VK_RETURN);
                 return true;
             },
             [] {
                 HWND dialog = OpenDialog("Assign Item");
                 if (!dialog)
                     return false;
                 PostMessageA(GetDlgItem(dialog, IDC_BROWSE), BM_CLICK, 0, 0);
                 return true;
             },
             [this] {
                 HWND chooser = OpenDialog("Choose file");
                 if (!chooser)
                     return false;
                 ConfirmChooserPath(chooser, tool);
                 return true;
             },
             [&] {
                 HWND dialog = OpenDialog("Assign Item");
                 // The dialog stays open beneath the chooser, so finding it is not enough: typing
                 // has to wait until the chooser is gone.
                 if (!dialog || OpenDialog("Choose file"))
                     return false;
                 HWND edit = GetDlgItem(dialog, IDC_LABEL);
                 proposed = WindowTextOf(edit);
                 PostText(edit, label);
                 PostKey(edit, VK_RETURN);
                 return true;
             }});
        EXPECT_EQ(proposed, "Tool") << "the file's name without its extension is proposed";
        return done;
    }
};

TEST_F(Assignment, ItemGetsFileLabelIconAndMark)
{
    ASSERT_TRUE(AssignThroughTheDialogs(30, 30, "My Tool"));
    const HotSpot &spot = menuPage->slots[0];
    EXPECT_EQ(spot.kind, KindFile);
    EXPECT_EQ(std::string(spot.path), tool);
    EXPECT_STREQ(spot.label, "My Tool");
    EXPECT_EQ(spot.iconHandle, fileIconLarge);
    EXPECT_EQ(pageDirty, 1);
    EXPECT_EQ(listDirty, 0);
    EXPECT_EQ(pressedIndex, -1);
    // The rectangle is 32 by 32, or 1024 points, of which more than 100 must differ from the plain
    // skin.
    EXPECT_GT(Capture().CountNot(kBase, 10, 10, 42, 42), 100) << "the icon is on the screen";
}

TEST_F(Assignment, SharedSlotMarksTheSharedList)
{
    ASSERT_TRUE(AssignThroughTheDialogs(80, 30, "Shared"));
    EXPECT_EQ(menuPage->slots[1].kind, KindFile);
    // Entry 30 is the first shared one: the path lands in the shared text block, not in an entry
    // of the page.
    EXPECT_EQ(std::string(textBlock->paths[30]), tool);
    EXPECT_EQ(menuPage->slots[1].iconHandle, fileIconSmall);
    EXPECT_EQ(listDirty, 1);
    EXPECT_EQ(pageDirty, 0);
}

TEST_F(Assignment, EmptyLabelChangesNoKind)
{
    ASSERT_TRUE(AssignThroughTheDialogs(30, 30, ""));
    EXPECT_EQ(menuPage->slots[0].kind, KindNone);
    EXPECT_EQ(pageDirty, 0);
    EXPECT_EQ(std::string(menuPage->slots[0].path), tool) << "the chosen path stays in the slot";
    EXPECT_EQ(pressedIndex, -1);
}

} // namespace
