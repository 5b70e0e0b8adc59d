// The editor's screen is the emulator's: the emulator started in this process
// on a page paints its window, then the editor opens the same page, and its
// screen view at zoom 1 must hold the very pixels of the emulator's left
// 240 x 320; at zoom 3 each of them must be a square of three by three.
#include <windows.h>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "shell/program_records.h"
#include "shell/start_up.h"
#include "shell/shell_state.h"
#include "tests/win/support/emulator_fixture.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"

namespace {

// Everything the frame draws from the page model: the skin with a page
// overlay, items assigned with each label style (shadows of both kinds), a
// shared item, a date, an owner and an appointments panel, the page name and
// the strip. An item's icon and label reach below its short rectangle, the
// appointments' rows below the panel, and a narrow hot spot's outline label
// past its right edge.
std::string RichDefinition()
{
    return "250,250,250\r\n255,255,224\r\n120,010,040\r\n6c1,282\r\n002,001\r\n150,004\r\n"
           "010,040,230,250\r\n000,300,200,300,220,300\r\n"
           "31,0,0,004,002,150,020,001,001\r\n"
           "33,0,0,004,022,150,040,000,000\r\n"
           "00,1,1,010,050,060,100,000,320\r\n"
           "00,2,4,070,050,120,075,000,000\r\n"
           "00,1,3,130,050,230,080,000,320\r\n"
           "00,1,5,130,090,230,120,000,320\r\n"
           "07,0,2,010,130,060,160,000,000\r\n"
           "30,0,0,130,130,230,150,002,000\r\n"
           "04,0,0,010,250,060,290,000,000,02\r\n"
           "02,0,0,190,250,230,290,000,000\r\n"
           "00,0,0,200,160,208,170,000,000&\r\n"
           "000,200,240,230,000,330*";
}

SkinPicture RichPicture()
{
    SkinPicture picture(240, 400, RGB(20, 90, 160));
    picture.Fill(0, 150, 240, 294, RGB(60, 140, 80));
    picture.Fill(0, 300, 240, 330, RGB(200, 200, 40));
    picture.Fill(0, 330, 240, 360, RGB(140, 30, 160));
    return picture;
}

// The emulator started as start-up starts it, its window painted whole and
// read back, and ended as its close box ends it.
ClientPixels EmulatorWindowOn(const std::string &page)
{
    ResetProgramState();
    ClientPixels pixels;
    if (!AllocateProgramRecords())
        return pixels;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    DeriveStartUpPaths(instance, page.c_str());
    if (CreateMainWindow(instance, SW_SHOWDEFAULT) == 1) {
        PumpWaitingMessages();
        InvalidateRect(mainWindow, nullptr, FALSE);
        pixels = WindowPixels(mainWindow);
        PostMessageA(mainWindow, WM_CLOSE, 0, 0);
        RunMessageLoop();
    }
    FreeProgramRecords();
    return pixels;
}

class ScreenIdentity : public EditorTest {};

TEST_F(ScreenIdentity, TheEditorsScreenHoldsTheEmulatorsPixelsAndZoomsThemAsSquares)
{
    WriteBitmapFile(folder / "sea.bmp", RichPicture());
    PutFile(folder / "sea.txt", RichDefinition());
    PutFile(folder / "page01.pmd",
            PageFileBytes(folder / "sea.bmp", "Sea page",
                      {{KindFile, "C:\\a.txt", "Alpha"}, {KindDirectory, "C:\\b", "Beta"},
                       {KindFile, "C:\\c.txt", "Gamma"}, {KindFile, "C:\\d.txt", "Delta"}}));
    ClientPixels emulator = EmulatorWindowOn(folder / "page01.pmd");
    ASSERT_GE(emulator.width, 240);
    ASSERT_GE(emulator.height, 320);

    ASSERT_TRUE(StartOn("\"" + folder.path + "page01.pmd\""));
    ASSERT_EQ(editor.source, SourcePage);
    Command(IDM_EDITOR_ZOOM_1);
    Command(IDM_EDITOR_OUTLINES);
    ASSERT_FALSE(editor.outlines);
    ClientPixels screen = WindowPixels(screenView);
    ASSERT_GE(screen.width, 240);
    ASSERT_GE(screen.height, 320);
    int differ = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            differ += screen.At(x, y) != emulator.At(x, y);
    EXPECT_EQ(differ, 0);
    // The page really is drawn: its strip, its overlay and its shadowed texts.
    EXPECT_EQ(screen.At(5, 310), RGB(120, 10, 40));
    EXPECT_EQ(screen.At(5, 215), RGB(140, 30, 160));
    EXPECT_GT(screen.CountNot(RGB(20, 90, 160), 4, 2, 150, 20), 20);

    Command(IDM_EDITOR_ZOOM_3);
    ClientPixels zoomed = WindowPixels(screenView);
    int squaresDiffer = 0, seen = 0;
    for (int y = 0; y < 320 && y * 3 + 2 < zoomed.height; ++y)
        for (int x = 0; x < 240 && x * 3 + 2 < zoomed.width; ++x, ++seen)
            for (int k = 0; k < 9; ++k)
                squaresDiffer += zoomed.At(x * 3 + k % 3, y * 3 + k / 3) != emulator.At(x, y);
    EXPECT_GT(seen, 240 * 140);
    EXPECT_EQ(squaresDiffer, 0);
}

// Pressing one hot spot after another and dragging each, the view must hold
// after every step what a whole repaint would draw: the picture composed
// only in the rows around the dragged hot spot, and copied only where it
// changed, misses nothing (a label below its icon, a panel's rows, the
// outlines and labels of the hot spots around it).
// The view as a drag step left it, then the same view repainted whole from
// a picture composed afresh: no pixel may differ.
void ExpectStepDrawsAsWholeRepaint(const std::string &step)
{
    ClientPixels dragged = WindowPixels(screenView);
    ForgetScreenSurface();
    ScreenChanged();
    InvalidateRect(screenView, nullptr, FALSE);
    ClientPixels whole = WindowPixels(screenView);
    int differ = 0;
    for (size_t i = 0; i < whole.bits.size() && i < dragged.bits.size(); ++i)
        differ += whole.bits[i] != dragged.bits[i];
    EXPECT_EQ(differ, 0) << step;
}

// Moves of items in each label style, a shared item and the today panels,
// and a resize of an item by its bottom-right handle, with the outlines and
// their labels as the editor starts, and with the selection's pressed look
// and no outlines.
TEST_F(ScreenIdentity, EveryDragStepDrawsWhatAWholeRepaintDraws)
{
    WriteBitmapFile(folder / "sea.bmp", RichPicture());
    PutFile(folder / "sea.txt", RichDefinition());
    PutFile(folder / "page01.pmd",
            PageFileBytes(folder / "sea.bmp", "Sea page",
                      {{KindFile, "C:\\a.txt", "Alpha"}, {KindDirectory, "C:\\b", "Two\nlines"},
                       {KindFile, "C:\\c.txt", "Gamma"}, {KindFile, "C:\\d.txt", "Delta"}}));
    ASSERT_TRUE(StartOn(folder / "page01.pmd"));
    Command(IDM_EDITOR_ZOOM_2);
    const struct {
        const char *name;
        int toggled[2];                 // view commands taken before the drags, 0 for none
    } settings[] = {
        {"outlines and labels", {0, 0}},
        {"pressed look without outlines", {IDM_EDITOR_OUTLINES, IDM_EDITOR_PRESSED}},
    };
    const POINT grips[] = {{90, 60}, {20, 10}, {150, 60}, {30, 140}, {150, 140}, {204, 165}};
    size_t edits = 0;
    for (const auto &setting : settings) {
        SCOPED_TRACE(setting.name);
        for (int id : setting.toggled)
            if (id)
                Command(id);
        for (const POINT &grip : grips) {
            SCOPED_TRACE(std::to_string(grip.x) + "," + std::to_string(grip.y));
            Press(grip.x, grip.y);
            for (int step = 1; step <= 3; ++step) {
                MoveTo(grip.x + 7 * step, grip.y + 5 * step);
                ExpectStepDrawsAsWholeRepaint("move step " + std::to_string(step));
            }
            Release(grip.x + 21, grip.y + 15);
            ++edits;
        }
        // The last hot spot moved stays selected: its bottom-right handle
        // widens and lengthens it, and then narrows it back past its start.
        const HotSpot &spot = menuPage->slots[editor.selected];
        RECT handles[kHandleCount];
        SelectionHandles(RECT{spot.left, spot.top, spot.right, spot.bottom}, handles);
        POINT handle = {(handles[4].left + handles[4].right) / 2, (handles[4].top + handles[4].bottom) / 2};
        SendMessageA(screenView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(handle.x, handle.y));
        const int sizes[][2] = {{9, 13}, {23, 4}, {-11, -6}};
        for (const auto &size : sizes) {
            SendMessageA(screenView, WM_MOUSEMOVE, MK_LBUTTON,
                         MAKELPARAM(handle.x + size[0] * editor.zoom, handle.y + size[1] * editor.zoom));
            ExpectStepDrawsAsWholeRepaint("resize by " + std::to_string(size[0]) + "," + std::to_string(size[1]));
        }
        SendMessageA(screenView, WM_LBUTTONUP, 0, MAKELPARAM(handle.x - 11 * editor.zoom, handle.y - 6 * editor.zoom));
        PumpEditorMessages();
        ++edits;
    }
    EXPECT_EQ(editor.document.undoSteps.size(), edits);
}

// A change of the whole picture made while the button is held, before the
// view had its paint (here the outlines turned off), is drawn whole after
// the next step: the step composes its own area only.
TEST_F(ScreenIdentity, AWholeChangeDuringADragIsDrawnAfterTheNextStep)
{
    WriteBitmapFile(folder / "sea.bmp", RichPicture());
    PutFile(folder / "sea.txt", RichDefinition());
    PutFile(folder / "page01.pmd", PageFileBytes(folder / "sea.bmp", "Sea page", {{KindFile, "C:\\a.txt", "Alpha"}}));
    ASSERT_TRUE(StartOn(folder / "page01.pmd"));
    Command(IDM_EDITOR_ZOOM_2);
    Press(90, 60);
    MoveTo(97, 65);
    PumpEditorMessages();
    // As the view's settings and the watch of the files change it, between
    // two moves that the loop has not yet followed with a paint.
    editor.outlines = false;
    ScreenChanged();
    MoveTo(104, 70);
    ExpectStepDrawsAsWholeRepaint("the step after the outlines went");
    Release(104, 70);
}

} // namespace
