// The problems list can be made as wide as its messages need: the gap
// between the screen view and the bitmap's column is a splitter that gives
// the column the width the screen view gives up, and the list scrolls across
// as far as its longest message reaches.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/skinedit/win/editor_fixture.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"

namespace {

const std::string kItem = "00,1,1,010,010,060,060,000,300";
const std::string kExit = "02,0,0,190,250,230,290,000,000";

// A child window's rectangle in the editor window's client coordinates.
RECT PlaceOf(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, editorWindow, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

void PointerOnWindow(UINT message, int x, int y)
{
    SendMessageA(editorWindow, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

class ProblemsWidth : public EditorTest {
protected:
    void SetUp() override
    {
        SkinPicture picture(240, 320, RGB(30, 110, 170));
        WriteBitmapFile(folder / "skin.bmp", picture);
        // LF line ends: the checker has long things to say.
        std::string definition = TestDefinition({kItem, kExit});
        std::string lf;
        for (char c : definition)
            if (c != '\r')
                lf += c;
        PutFile(folder / "skin.txt", lf);
        ASSERT_TRUE(StartOn(folder / "skin.txt"));
        Command(IDM_EDITOR_ZOOM_2);
        ASSERT_GT(SendMessageA(problemsList, LB_GETCOUNT, 0, 0), 0);
    }
};

TEST_F(ProblemsWidth, TheSplitterGivesTheListTheWidthTheScreenViewGivesUp)
{
    RECT view = PlaceOf(screenView), list = PlaceOf(problemsList), bitmap = PlaceOf(bitmapView);
    int y = (view.top + view.bottom) / 2, gap = view.right + 2;
    PointerOnWindow(WM_LBUTTONDOWN, gap, y);
    PointerOnWindow(WM_MOUSEMOVE, gap - 100, y);
    PointerOnWindow(WM_MOUSEMOVE, gap - 200, y);
    PointerOnWindow(WM_LBUTTONUP, gap - 200, y);
    RECT viewAfter = PlaceOf(screenView), listAfter = PlaceOf(problemsList), bitmapAfter = PlaceOf(bitmapView);
    EXPECT_EQ(viewAfter.right - viewAfter.left, view.right - view.left - 200);
    EXPECT_EQ(listAfter.right - listAfter.left, list.right - list.left + 200);
    EXPECT_EQ(bitmapAfter.right - bitmapAfter.left, bitmap.right - bitmap.left + 200);
    EXPECT_EQ(listAfter.right, list.right) << "the column keeps its right edge";

    // The width stays chosen when the window changes its size, which goes
    // to the column.
    RECT window, client, clientResized;
    GetWindowRect(editorWindow, &window);
    GetClientRect(editorWindow, &client);
    SetWindowPos(editorWindow, nullptr, 0, 0, window.right - window.left - 60, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    PumpEditorMessages();
    GetClientRect(editorWindow, &clientResized);
    RECT viewResized = PlaceOf(screenView), listResized = PlaceOf(problemsList);
    EXPECT_EQ(viewResized.right - viewResized.left, viewAfter.right - viewAfter.left);
    EXPECT_EQ(listResized.right - listResized.left,
              listAfter.right - listAfter.left + clientResized.right - client.right);

    // A press anywhere else on the window moves nothing.
    PointerOnWindow(WM_LBUTTONDOWN, gap - 150, viewAfter.bottom + 3);
    PointerOnWindow(WM_MOUSEMOVE, gap - 250, viewAfter.bottom + 3);
    PointerOnWindow(WM_LBUTTONUP, gap - 250, viewAfter.bottom + 3);
    EXPECT_EQ(PlaceOf(screenView).right, viewResized.right);
}

TEST_F(ProblemsWidth, TheListScrollsAcrossAsFarAsItsLongestMessage)
{
    HDC dc = GetDC(problemsList);
    HFONT oldFont = static_cast<HFONT>(
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(problemsList, WM_GETFONT, 0, 0))));
    int widest = 0;
    for (int i = 0; i < SendMessageA(problemsList, LB_GETCOUNT, 0, 0); ++i) {
        char text[1024] = "";
        SendMessageA(problemsList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        widest = size.cx > widest ? size.cx : widest;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(problemsList, dc);
    LRESULT extent = SendMessageA(problemsList, LB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GE(extent, widest);
    EXPECT_LE(extent, widest + 16);
}

} // namespace
