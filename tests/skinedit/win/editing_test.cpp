// Editing in the editor's real windows, driven by the messages a user's
// pointer and keys send: selecting as the stylus takes hot spots, a drag that
// moves, a handle that resizes, a drag that adds, the keys that nudge and go
// through the table, the panel's named fields, the bitmap view's picking, and
// each of them one step of the history with the exact bytes it saves.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pages/page_model.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

namespace {

const std::string kItemA = "00,1,1,010,010,060,060,000,300";
const std::string kItemB = "00,0,1,040,040,100,100,000,000";
const std::string kLink = "04,0,0,010,250,060,290,000,000,02";
const std::string kExit = "02,0,0,190,250,230,290,000,000";

const COLORREF kSkin = RGB(30, 110, 170);
const COLORREF kSpare = RGB(230, 200, 20);

std::string Definition()
{
    return TestDefinition({kItemA, kItemB, kLink, kExit});
}

// base with from replaced by to.
std::string With(std::string base, const std::string &from, const std::string &to)
{
    size_t at = base.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? base : base.replace(at, from.size(), to);
}

class Editing : public EditorTest {
protected:
    void SetUp() override
    {
        SkinPicture picture(240, 340, kSkin);
        picture.Fill(0, 300, 240, 340, kSpare);
        picture.Fill(20, 310, 30, 320, RGB(250, 0, 0));
        WriteBitmapFile(folder / "skin.bmp", picture);
        PutFile(path, Definition());
        ASSERT_TRUE(StartOn(path));
        Command(IDM_EDITOR_ZOOM_2);
    }

    std::string path = folder / "skin.txt";
};

TEST_F(Editing, APressSelectsAsTheStylusTakesAndTheSamePixelAgainReachesTheOneBelow)
{
    Click(50, 50);
    EXPECT_EQ(editor.selected, 0);
    Click(50, 50);
    EXPECT_EQ(editor.selected, 1);
    Click(50, 50);
    EXPECT_EQ(editor.selected, 0);
    Click(80, 80);
    EXPECT_EQ(editor.selected, 1);
    Key(VK_TAB);
    EXPECT_EQ(editor.selected, 2);
    Key(VK_TAB, true);
    Key(VK_TAB, true);
    EXPECT_EQ(editor.selected, 0);
    Key(VK_TAB, true);
    EXPECT_EQ(editor.selected, 3);
    // What the stylus takes: the emulator's own rule gives the same first one.
    EXPECT_EQ(HotSpotsAt(50, 50), (std::vector<int>{0, 1}));
    EXPECT_TRUE(editor.document.undoSteps.empty());
}

TEST_F(Editing, ADragMovesTheHotSpotAsOneStepThatSavesExactlyItsLine)
{
    // Alt: the drag follows the pointer alone, with no snapping.
    HeldKey alt(VK_MENU);
    Press(30, 30);
    MoveTo(40, 35);
    // While the drag goes on only the page model follows the pointer.
    EXPECT_EQ(menuPage->slots[0].left, 20);
    EXPECT_EQ(editor.document.bytes, Definition());
    MoveTo(45, 38);
    Release(45, 38);
    std::string moved = With(Definition(), kItemA, "00,1,1,025,018,075,068,000,300");
    EXPECT_EQ(editor.document.bytes, moved);
    EXPECT_EQ(editor.document.undoSteps.size(), 1u);
    EXPECT_EQ(EditorTitleText(), "*skin.txt - Skin Editor");
    Command(IDM_EDITOR_SAVE);
    EXPECT_EQ(FileBytesAt(path), moved);
    EXPECT_EQ(EditorTitleText(), "skin.txt - Skin Editor");
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, Definition());
    EXPECT_EQ(menuPage->slots[0].left, 10);
    // The picture follows the model: the outline's black ring stands at the
    // hot spot's edge again.
    EXPECT_EQ(ScreenSurfacePixel(10, 30), RGB(0, 0, 0));
    EXPECT_EQ(ScreenSurfacePixel(25, 30), kSkin);
}

TEST_F(Editing, EscapeEndsADragWithoutAChange)
{
    Press(30, 30);
    MoveTo(60, 60);
    Key(VK_ESCAPE);
    Release(60, 60);
    EXPECT_EQ(menuPage->slots[0].left, 10);
    EXPECT_EQ(editor.document.bytes, Definition());
    EXPECT_TRUE(editor.document.undoSteps.empty());
}

TEST_F(Editing, AHandleResizesAndTheArrowsNudgeEachAsOneStep)
{
    Click(20, 20);
    ASSERT_EQ(editor.selected, 0);
    RECT handles[kHandleCount];
    SelectionHandles(RECT{10, 10, 60, 60}, handles);
    POINT bottomRight = {(handles[4].left + handles[4].right) / 2, (handles[4].top + handles[4].bottom) / 2};
    DragFromViewPoint(bottomRight, 10, 5);
    EXPECT_EQ(editor.document.bytes, With(Definition(), kItemA, "00,1,1,010,010,070,065,000,300"));
    Key(VK_RIGHT);
    Key(VK_DOWN, true);
    Key(VK_LEFT, false, true);
    EXPECT_EQ(editor.document.bytes, With(Definition(), kItemA, "00,1,1,011,020,070,075,000,300"));
    EXPECT_EQ(editor.document.undoSteps.size(), 4u);
    for (int i = 0; i < 4; ++i)
        Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, Definition());
}

TEST_F(Editing, DraggingWhereNoHotSpotLiesAddsAnItemLastInTheTable)
{
    Drag(150, 100, 189, 139);
    EXPECT_EQ(editor.document.layout.hotSpotCount, 5);
    EXPECT_EQ(editor.selected, 4);
    EXPECT_EQ(editor.document.bytes, With(Definition(), kExit + "*", kExit + "\r\n00,0,1,150,100,190,140,000,000*"));
    // Ctrl adds over a hot spot too; a drag of a pixel adds nothing.
    Press(50, 50, MK_LBUTTON | MK_CONTROL);
    MoveTo(70, 70);
    Release(70, 70);
    EXPECT_EQ(editor.document.layout.hotSpotCount, 6);
    Click(200, 200);
    EXPECT_EQ(editor.document.layout.hotSpotCount, 6);
}

TEST_F(Editing, TheTableCommandsDeleteDuplicateAndReorder)
{
    Click(80, 80);
    Command(IDM_EDITOR_MOVE_UP);
    EXPECT_EQ(editor.selected, 0);
    EXPECT_EQ(editor.document.bytes, With(Definition(), kItemA + "\r\n" + kItemB, kItemB + "\r\n" + kItemA));
    // Moved up, B takes the press where the two meet.
    Click(50, 50);
    EXPECT_EQ(editor.selected, 0);
    Command(IDM_EDITOR_UNDO);
    Click(210, 260);
    Command(IDM_EDITOR_DUPLICATE);
    EXPECT_EQ(editor.selected, 4);
    Key(VK_DELETE);
    Key(VK_DELETE);
    EXPECT_EQ(editor.document.bytes, With(Definition(), "\r\n" + kExit + "*", "*"));
    EXPECT_EQ(editor.document.undoSteps.size(), 3u);
}

TEST_F(Editing, ThePanelsFieldsEditByTheirNames)
{
    Click(30, 260);
    ASSERT_EQ(editor.selected, 2);
    HWND type = PanelFieldControl(HotType);
    char name[64] = "";
    SendMessageA(type, CB_GETLBTEXT, SendMessageA(type, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "Page link");
    TypeIntoField(HotPageDigits, "05");
    TypeIntoField(HotLeft, "12");
    ChooseInField(HotType, TypeCommand);
    TypeIntoField(HotCommand, "notes.exe");
    ChooseInField(HotAnimate, AnimateSunkenEdge);
    EXPECT_EQ(editor.document.bytes, With(Definition(), kLink, "03,2,0,012,250,060,290,000,000,\"notes.exe\""));
    ShowPanelTab(TabHead);
    TypeIntoField(HeadTextRed, "200");
    TypeIntoField(HeadFirstFont, "6d1");
    TypeIntoField(HeadNameX, "100");
    ShowPanelTab(TabOverlays);
    TypeIntoField(OverLeft, "5");
    TypeIntoField(OverRight, "25");
    TypeIntoField(OverBottom, "9");
    TypeIntoField(OverSourceY, "300");
    TypeIntoField(OverDigits, "00");
    std::string expected = "200,000,000\r\n255,255,255\r\n000,000,128\r\n6d1,280\r\n000,000\r\n100,000\r\n"
                           "000,000,000,000\r\n000,000,000,000,000,000\r\n"
        + kItemA + "\r\n" + kItemB + "\r\n03,2,0,012,250,060,290,000,000,\"notes.exe\"\r\n" + kExit
        + "&\r\n00\r\n005,000,025,009,000,300*";
    EXPECT_EQ(editor.document.bytes, expected);
    // The overlay shows on the screen: page 1's rows 0 to 9 from the spare area.
    UpdateWindow(screenView);
    EXPECT_EQ(ScreenSurfacePixel(6, 3), kSpare);
    // A field that cannot be written says why and changes nothing.
    std::string before = editor.document.bytes;
    TypeIntoField(OverLeft, "1000");
    EXPECT_EQ(editor.document.bytes, before);
    EXPECT_NE(StatusText().find("Not done"), std::string::npos);
    EXPECT_EQ(WindowTextOf(PanelFieldControl(OverLeft)), "5");
}

TEST_F(Editing, TheBitmapViewPlacesThePressedImageAndTheStatusLineTellsThePlaceAndColour)
{
    Click(30, 30);
    ASSERT_EQ(editor.selected, 0);
    ASSERT_EQ(editor.pick, PickPressedImage);
    int zoom = editor.zoom;
    SendMessageA(bitmapView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5 * zoom, 305 * zoom));
    SendMessageA(bitmapView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25 * zoom, 315 * zoom));
    SendMessageA(bitmapView, WM_LBUTTONUP, 0, MAKELPARAM(25 * zoom, 315 * zoom));
    PumpEditorMessages();
    // Grabbed 5, 5 inside its frame, the image keeps that grip.
    EXPECT_EQ(editor.document.bytes, With(Definition(), kItemA, "00,1,1,010,010,060,060,020,310"));
    // The view scrolls: (5, 305) lay at the view's top-left only if it did not.
    SCROLLINFO scroll = {sizeof scroll, SIF_POS};
    GetScrollInfo(bitmapView, SB_VERT, &scroll);
    EXPECT_EQ(scroll.nPos, 0);

    SendMessageA(bitmapView, WM_MOUSEMOVE, 0, MAKELPARAM(22 * zoom, 312 * zoom));
    EXPECT_NE(StatusText().find("bitmap 22,312"), std::string::npos) << StatusText();
    EXPECT_NE(StatusText().find("colour 250,0,0"), std::string::npos) << StatusText();
    MoveTo(150, 150, 0);
    EXPECT_NE(StatusText().find("screen 150,150"), std::string::npos) << StatusText();
    EXPECT_NE(StatusText().find("bitmap 150,150"), std::string::npos) << StatusText();
    EXPECT_NE(StatusText().find("colour 30,110,170"), std::string::npos) << StatusText();
    // Notes name the files as the Linux designer knows them.
    ShowNote("Saved Z:\\home\\me\\my skins\\sky01.txt.");
    EXPECT_NE(StatusText().find("Saved /home/me/my skins/sky01.txt."), std::string::npos) << StatusText();
    // A folder outside the code page, which the editor reaches by its short
    // form, by its long name.
    wchar_t longName[MAX_PATH] = L"", shortName[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, (folder / "").c_str(), -1, longName, MAX_PATH);
    wcscat(longName, L"\x0141\x00F3" L"d\x017A");
    ASSERT_TRUE(CreateDirectoryW(longName, nullptr));
    ASSERT_GT(GetShortPathNameW(longName, shortName, MAX_PATH), 0u);
    char shortForm[MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, shortName, -1, shortForm, MAX_PATH, nullptr, nullptr);
    ShowNote(std::string("Saved ") + shortForm + "\\sky01.txt.");
    std::string shown = StatusText();
    size_t at = shown.find("\xC5\x81\xC3\xB3" "d\xC5\xBA");
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(at + 8), "sky01.txt.") << shown;
    RemoveDirectoryW(longName);
}

TEST_F(Editing, ThePressedLookOfTheSelectionShowsOnRequest)
{
    Command(IDM_EDITOR_OUTLINES);
    Click(30, 30);
    UpdateWindow(screenView);
    EXPECT_EQ(ScreenSurfacePixel(30, 30), kSkin);
    Command(IDM_EDITOR_PRESSED);
    UpdateWindow(screenView);
    // The pressed image is the skin's own pixels from (0, 300), hot spot sized.
    EXPECT_EQ(ScreenSurfacePixel(35, 25), RGB(250, 0, 0));
    EXPECT_EQ(ScreenSurfacePixel(12, 12), kSpare);
    ClientPixels view = WindowPixels(screenView);
    POINT at = ScreenToView(35, 25);
    EXPECT_EQ(view.At(at.x + 1, at.y + 1), RGB(250, 0, 0));
}

TEST_F(Editing, TheTodayPanelsShowEachProfileOfPimData)
{
    PutFile(path, TestDefinition({kItemA, "32,0,0,010,120,230,290,010,000"}));
    Command(IDM_EDITOR_RELOAD);
    ASSERT_TRUE(OpenEditorFile(path));
    Command(IDM_EDITOR_OUTLINES);
    auto panelPixels = [] {
        UpdateWindow(screenView);
        std::vector<COLORREF> pixels;
        for (int y = 120; y < 290; ++y)
            for (int x = 10; x < 230; ++x)
                pixels.push_back(ScreenSurfacePixel(x, y));
        return pixels;
    };
    std::vector<COLORREF> sample = panelPixels();
    Command(IDM_EDITOR_PIM_EMPTY);
    std::vector<COLORREF> empty = panelPixels();
    Command(IDM_EDITOR_PIM_FULL);
    std::vector<COLORREF> full = panelPixels();
    Command(IDM_EDITOR_PIM_LONG);
    std::vector<COLORREF> longTexts = panelPixels();
    EXPECT_NE(sample, empty);
    EXPECT_NE(empty, full);
    EXPECT_NE(full, longTexts);
    Command(IDM_EDITOR_PIM_SAMPLE);
    EXPECT_EQ(panelPixels(), sample);
    EXPECT_TRUE(editor.document.undoSteps.empty());
}

} // namespace
