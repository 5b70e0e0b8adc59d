// The commands of the menus and the emulator buttons, sent as the menus and
// buttons send them, with their effects checked in the model, on disk and
// in pixels.
#include <windows.h>

#include <commdlg.h>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"

namespace {

// The whole skin is this one colour, so a pixel that still reads kBase shows bare skin, and one
// that differs shows something drawn over it.
const COLORREF kBase = RGB(10, 120, 200);

// The three records become slots 0, 1 and 2 in this order, and the tests address them by those
// indexes. The four numbers after the flags are left, top, right and bottom, so the options hot
// spot spans x 130 to 180 and y 10 to 60. The pixel probes below depend on these rectangles.
std::string CommandDefinition()
{
    return DefinitionHead() +
           "00,0,1,010,010,060,060,000,000\r\n"    // 0 item
           "07,0,1,070,010,120,060,000,000\r\n"    // 1 shared item
           "01,0,0,130,010,180,060,000,000*";      // 2 options
}

class Commands : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(SkinPicture(240, 294, kBase), CommandDefinition(), {{1, "C:\\a.exe", "A"}});
        // StartWithSkin is given a record for the page's own item only, so the shared item gets
        // its path, label and kind by hand. This has to follow StartWithSkin, which sets up the
        // page.
        CopyText(textBlock->paths[30], kPathSize, "C:\\shared.exe");
        CopyText(textBlock->labels[30], kLabelSize, "Shared");
        menuPage->slots[1].kind = KindFile;
    }
    // SendMessageA returns only after the window has handled the command, so a test can check the
    // effects on its next line.
    void Command(int id) { SendMessageA(mainWindow, WM_COMMAND, id, 0); }
    bool Checked(int id) { return GetMenuState(optionsMenu, id, MF_BYCOMMAND) & MF_CHECKED; }
};

TEST_F(Commands, SaveChangesToggleFollowsItsCheckMark)
{
    // The option is expected to be on at the start: the first command must turn it off, and the
    // second turns it on again.
    Command(IDM_SAVE_CHANGES);
    EXPECT_EQ(saveChanges, 0);
    EXPECT_FALSE(Checked(IDM_SAVE_CHANGES));
    Command(IDM_SAVE_CHANGES);
    EXPECT_EQ(saveChanges, 1);
    EXPECT_TRUE(Checked(IDM_SAVE_CHANGES));
}

TEST_F(Commands, HotSpotOutlinesFromTheMenuAndTheButton)
{
    // The menu entry and the button must switch the same flag, so both passes read the menu's
    // check mark. The second command in each pass turns the outlines off again, which the next id
    // needs as its start.
    for (int id : {IDM_SHOW_HOTSPOTS, IDC_HOT_SPOTS}) {
        Command(id);
        EXPECT_EQ(showHotSpots, 1) << id;
        EXPECT_TRUE(Checked(IDM_SHOW_HOTSPOTS)) << id;
        // x 131 lies one pixel inside the options hot spot's left edge at 130, where the outline
        // runs.
        EXPECT_EQ(Capture().At(131, 30), RGB(0, 255, 0)) << id << ": outlines appear at once";
        Command(id);
        EXPECT_EQ(showHotSpots, 0) << id;
        EXPECT_FALSE(Checked(IDM_SHOW_HOTSPOTS)) << id;
        EXPECT_EQ(Capture().At(131, 30), kBase) << id << ": and vanish";
    }
}

// Each case pairs a slot with the flag its clearing must raise and the one it must leave alone:
// slot 0 belongs to the page, slot 1 to the shared list.
TEST_F(Commands, ClearEmptiesTheSelectedSlotAndMarksItsFile)
{
    const struct {
        int16_t slot;
        uint8_t *mark, *other;
    } cases[] = {{0, &pageDirty, &listDirty}, {1, &listDirty, &pageDirty}};
    for (const auto &c : cases) {
        // Both flags are reset in each pass, because the first leaves pageDirty at 1 and the
        // second expects it to be 0.
        pageDirty = listDirty = 0;
        pressedIndex = c.slot;
        Command(IDM_CLEAR);
        const HotSpot &spot = menuPage->slots[c.slot];
        EXPECT_EQ(spot.kind, KindNone) << c.slot;
        EXPECT_STREQ(spot.path, "") << c.slot;
        EXPECT_STREQ(spot.label, "") << c.slot;
        EXPECT_EQ(spot.iconHandle, nullptr) << c.slot;
        EXPECT_EQ(*c.mark, 1) << c.slot;
        EXPECT_EQ(*c.other, 0) << c.slot;
        EXPECT_EQ(pressedIndex, -1) << c.slot;
    }
    EXPECT_EQ(Capture().CountNot(kBase, 10, 10, 60, 60), 0) << "the cleared item is gone from the screen";
}

TEST_F(Commands, RepaintCommandsMarkOrNot)
{
    // The order matters: the command that leaves the page unmarked runs first, while pageDirty is
    // still 0. Each command also drops the selection, so it is set again before the next.
    pressedIndex = 0;
    Command(IDM_REPAINT_SELECTED);
    EXPECT_EQ(pageDirty, 0);
    EXPECT_EQ(pressedIndex, -1);
    pressedIndex = 0;
    Command(IDM_REPAINT_CHANGED);
    EXPECT_EQ(pageDirty, 1);
    EXPECT_EQ(pressedIndex, -1);
    pressedIndex = 2;
    Command(IDM_CANCEL);
    EXPECT_EQ(pressedIndex, -1);
}

TEST_F(Commands, SlotCommandsWithoutASelectionTouchNoSlot)
{
    pressedIndex = -1;
    for (int id : {IDM_CLEAR, IDM_ASSIGN_FILE, IDM_ASSIGN_DIRECTORY, IDM_REPAINT_CHANGED, IDM_REPAINT_SELECTED}) {
        Command(id);
        EXPECT_EQ(menuPage->slots[0].kind, KindFile) << id;
        EXPECT_STREQ(menuPage->slots[0].path, "C:\\a.exe") << id;
        // The sum is 0 only when neither flag is set.
        EXPECT_EQ(pageDirty + listDirty, 0) << id;
    }
    pressedIndex = 2;   // the options hot spot owns no item to act on
    Command(IDM_CLEAR);
    EXPECT_EQ(pageDirty + listDirty, 0);
}

TEST_F(Commands, IdsWithoutACommandDoNothing)
{
    for (int id : {IDM_MENU_COMMAND, IDM_DELETE, IDM_PASTE, IDM_ORIGINAL_SIZE, 12345}) {
        // Slot 0 is selected so that a command that did act would have an item to work on; the
        // selection still being 0 afterwards shows that it was not used up.
        pressedIndex = 0;
        Command(id);
        EXPECT_EQ(pressedIndex, 0) << id;
        EXPECT_EQ(menuPage->slots[0].kind, KindFile) << id;
    }
}

TEST_F(Commands, UpdateSkinReadsAnEditedBitmapUnderTheSameName)
{
    // (200, 200) lies outside all three hot spots, so it shows the skin alone.
    EXPECT_EQ(Capture().At(200, 200), kBase);
    WriteSkinBitmap(folder + "skin.bmp", SkinPicture(240, 294, RGB(250, 10, 10)));
    CopyText(menuPage->slots[0].label, kLabelSize, "Unsaved");
    pageDirty = 1;
    Command(IDC_UPDATE_SKIN);
    EXPECT_EQ(Capture().At(200, 200), RGB(250, 10, 10));
    EXPECT_STREQ(menuPage->slots[0].label, "A") << "the page is read again, not saved first";
    EXPECT_EQ(pageDirty, 1);
}

TEST_F(Commands, OptionsMenuButtonOpensBesideTheSheet)
{
    // An open menu holds up the command that opened it, so the command is passed to a helper that
    // closes the menu.
    OpenedMenu opened = CloseMenuOpenedBy([this] { Command(IDC_OPTIONS_MENU); });
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(opened.menu, optionsMenu);
    // The menu's top right corner must meet client point (260, 260), converted because the menu's
    // rectangle is in screen coordinates.
    POINT corner = {260, 260};
    ClientToScreen(mainWindow, &corner);
    EXPECT_EQ(opened.rect.right, corner.x);
    EXPECT_EQ(opened.rect.top, corner.y);
}

TEST_F(Commands, LoadSkinStoresANumberedSkinInTheWholeSetAndRemembersItsFolder)
{
    std::string skins = folder + "skins\\";
    CreateDirectoryA(skins.c_str(), nullptr);
    // The two bitmaps differ in colour, so the pixel check below can tell which one is shown.
    // Number 07 is chosen in the dialog, yet 00 must be stored and shown.
    WriteSkinBitmap(skins + "ocean00.bmp", SkinPicture(240, 294, RGB(0, 200, 100)));
    WriteSkinBitmap(skins + "ocean07.bmp", SkinPicture(240, 294, RGB(0, 100, 200)));
    WriteFileBytes(skins + "ocean00.txt", CommandDefinition());

    std::string firstFolder;
    ASSERT_TRUE(RunWithModalSteps([this] { Command(IDC_LOAD_SKIN); },
                                  {[&] {
                                      HWND chooser = OpenDialog();
                                      if (!chooser)
                                          return false;
                                      EXPECT_EQ(WindowTextOf(chooser), "Choose Skin");
                                      ConfirmChooserPath(chooser, skins + "ocean07.bmp");
                                      return true;
                                  }}));
    EXPECT_EQ(std::string(skinDirectory), skins);
    for (int page = 1; page <= 19; ++page) {
        char name[16];
        snprintf(name, sizeof name, "page%02d.pmd", page);
        std::string bytes = ReadFileBytes(folder + name);
        // The skin path starts at byte 4; 264 bytes cover that offset and a 260-byte field.
        ASSERT_GE(bytes.size(), 264u) << name;
        EXPECT_STREQ(bytes.c_str() + 4, (skins + "ocean00.bmp").c_str()) << name;
    }
    EXPECT_EQ(Capture().At(200, 200), RGB(0, 200, 100)) << "page 1 shows the set's general bitmap";

    ASSERT_TRUE(RunWithModalSteps([this] { Command(IDM_LOAD_SKIN); },
                                  {[&] {
                                      HWND chooser = OpenDialog();
                                      if (!chooser)
                                          return false;
                                      // The chooser is a wide one, whose messages carry wide text.
                                      wchar_t wide[MAX_PATH] = L"";
                                      SendMessageW(chooser, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(wide));
                                      char current[MAX_PATH] = "";
                                      WideCharToMultiByte(CP_ACP, 0, wide, -1, current, sizeof current, nullptr, nullptr);
                                      firstFolder = current;
                                      // Posting lets this step return before the chooser handles
                                      // the cancel.
                                      PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
                                      return true;
                                  }}));
    // The chooser reports its folder without a closing backslash, while skins ends in one.
    EXPECT_EQ(firstFolder + "\\", skins) << "the second chooser opens in the first skin's folder";
}

} // namespace
