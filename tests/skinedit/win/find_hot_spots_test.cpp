// The finder in the editor's window: the shapes of the skin's base screen
// that no hot spot covers, marked dashed on the screen view where they lie
// and listed, taken as hot spots in one step of the history (all of them, or
// those chosen, of the type chosen), within the table's forty lines, and
// gone from the screen when the finder's window closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/skinedit/win/editor_fixture.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/finder_window.h"
#include "tools/skinedit/screen_view.h"

namespace {

// No tile is filled with this colour, so each one stands out from the picture on all four sides.
const COLORREF kSkin = RGB(30, 110, 170);
const std::string kExit = "02,0,0,190,250,230,290,000,000";

// The tiles drawn on the picture; the button under the exit hot spot is
// drawn too, and is not proposed.
const ShapeRect kTiles[] = {{20, 30, 80, 90}, {100, 30, 160, 90}, {180, 30, 220, 70}};
// The same rectangle as in kExit; the two have to be changed together.
const ShapeRect kButton = {190, 250, 230, 290};

// Each edge may be off by up to 2 points: a left edge found at 22 matches a tile drawn at 20, one
// at 23 does not.
bool Near(const ShapeRect &a, const ShapeRect &b)
{
    return std::abs(a.left - b.left) <= 2 && std::abs(a.top - b.top) <= 2 && std::abs(a.right - b.right) <= 2
        && std::abs(a.bottom - b.bottom) <= 2;
}

// Serves for failure messages and for comparing rectangles as strings, so that a mismatch prints
// both sets of edges.
std::string Text(const ShapeRect &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

// Sends what a click on the button would send, and returns only when the finder has handled it. A
// failed assertion here ends this helper, not the test that called it.
void Finder(int id)
{
    ASSERT_NE(finderWindow, nullptr);
    SendMessageA(finderWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Replaces the selection instead of adding to it. An empty list of indices leaves nothing chosen.
void Choose(const std::vector<int> &indices)
{
    HWND list = GetDlgItem(finderWindow, IDC_FINDER_LIST);
    // Index -1 addresses every line of a multiple-selection list box, so this clears the old
    // choice.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (int i : indices)
        SendMessageA(list, LB_SETSEL, TRUE, i);
    // LB_SETSEL does not notify the parent, so the change a user's click would report is sent by
    // hand.
    SendMessageA(finderWindow, WM_COMMAND, MAKEWPARAM(IDC_FINDER_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Gives an empty string when there is no text, and cuts a note longer than 255 characters.
std::string Note()
{
    char text[256] = "";
    GetDlgItemTextA(finderWindow, IDC_FINDER_NOTE, text, sizeof text);
    return text;
}

// The points of the view on the frame drawn one point outside the screen
// rectangle: its top and bottom rows and its left and right columns.
std::vector<POINT> FramePoints(const ShapeRect &r)
{
    // Right and bottom are exclusive, so b is already the first point beyond the shape, while the
    // left and top frame lines need one point less than a.
    POINT a = ScreenToView(r.left, r.top), b = ScreenToView(r.right, r.bottom);
    std::vector<POINT> points;
    for (int x = a.x - 1; x <= b.x; ++x) {
        points.push_back(POINT{x, a.y - 1});
        points.push_back(POINT{x, b.y});
    }
    // The rows above include the corners, so the columns leave them out and no point is counted
    // twice. A shape of 120 by 120 view points gives 2 * 122 + 2 * 120 = 484 points.
    for (int y = a.y; y < b.y; ++y) {
        points.push_back(POINT{a.x - 1, y});
        points.push_back(POINT{b.x, y});
    }
    return points;
}

int CountOn(const ClientPixels &pixels, const std::vector<POINT> &points, COLORREF colour)
{
    int count = 0;
    // Each comparison adds 1 when the colour matches exactly and 0 otherwise.
    for (const POINT &p : points)
        count += pixels.At(p.x, p.y) == colour;
    return count;
}

// Every test starts with the finder open on a skin with three uncovered tiles and one covered
// button.
class FindHotSpots : public EditorTest {
protected:
    void SetUp() override
    {
        SkinPicture picture(240, 320, kSkin);
        picture.Fill(kTiles[0].left, kTiles[0].top, kTiles[0].right, kTiles[0].bottom, RGB(200, 40, 40));
        picture.Fill(kTiles[1].left, kTiles[1].top, kTiles[1].right, kTiles[1].bottom, RGB(240, 240, 240));
        picture.Fill(kTiles[2].left, kTiles[2].top, kTiles[2].right, kTiles[2].bottom, RGB(40, 160, 60));
        // The button has the same fill as the second tile, so only its hot spot can explain why it
        // is not proposed.
        picture.Fill(kButton.left, kButton.top, kButton.right, kButton.bottom, RGB(240, 240, 240));
        WriteBitmapFile(folder / "skin.bmp", picture);
        PutFile(path, TestDefinition({kExit}));
        ASSERT_TRUE(StartOn(path));
        Command(IDM_EDITOR_ZOOM_2);
        Command(IDM_EDITOR_FIND_HOT_SPOTS);
        ASSERT_NE(finderWindow, nullptr);
    }

    // Built from the base class's folder, which is constructed before this member, so the path is
    // ready when SetUp uses it.
    std::string path = folder / "skin.txt";
};

TEST_F(FindHotSpots, TheShapesNoHotSpotCoversAreListedAndDrawnDashedWhereTheyLie)
{
    const std::vector<ShapeRect> &listed = ListedProposals();
    ASSERT_EQ(listed.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(listed[i], kTiles[i])) << i << ": " << Text(listed[i]);
    EXPECT_EQ(SendDlgItemMessageA(finderWindow, IDC_FINDER_LIST, LB_GETCOUNT, 0, 0), 3);
    // With only the middle proposal chosen, one picture shows both frame colours: the chosen one
    // for index 1, the plain one for 0 and 2.
    Choose({1});
    ClientPixels pixels = WindowPixels(screenView);
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(Text(listed[i]));
        std::vector<POINT> frame = FramePoints(listed[i]);
        COLORREF colour = i == 1 ? kChosenProposalColour : kProposalColour;
        // Dashed: the frame's colour and black by turns, all round.
        int coloured = CountOn(pixels, frame, colour), black = CountOn(pixels, frame, RGB(0, 0, 0));
        EXPECT_GT(coloured, static_cast<int>(frame.size()) / 4);
        EXPECT_GT(black, static_cast<int>(frame.size()) / 4);
        // The two colours together must account for the whole frame, so no point of it may show
        // the skin through.
        EXPECT_EQ(coloured + black, static_cast<int>(frame.size()));
        POINT a = ScreenToView(listed[i].left, listed[i].top), b = ScreenToView(listed[i].right, listed[i].bottom);
        // The frame lies outside the shape, so its colour must not appear on the shape itself.
        EXPECT_EQ(pixels.Count(colour, a.x, a.y, b.x, b.y), 0);
    }
    // Nothing marks the button the exit hot spot covers.
    POINT a = ScreenToView(kButton.left, kButton.top), b = ScreenToView(kButton.right, kButton.bottom);
    // The area is widened by 2 points on each side, since a frame would lie one point outside the
    // button.
    EXPECT_EQ(pixels.Count(kProposalColour, a.x - 2, a.y - 2, b.x + 2, b.y + 2), 0);

    Finder(IDCANCEL);
    EXPECT_EQ(finderWindow, nullptr);
    EXPECT_TRUE(ListedProposals().empty());
    // The earlier pixels were copied while the finder was open, so the screen has to be read
    // again.
    pixels = WindowPixels(screenView);
    EXPECT_EQ(pixels.Count(kProposalColour, 0, 0, pixels.width, pixels.height), 0);
    EXPECT_EQ(pixels.Count(kChosenProposalColour, 0, 0, pixels.width, pixels.height), 0);
    // Finding, choosing and closing change nothing in the definition, so there is nothing to undo.
    EXPECT_TRUE(editor.document.undoSteps.empty());
}

TEST_F(FindHotSpots, CtrlFOpensTheFinderAgainAndOpeningAnotherFileClosesIt)
{
    Finder(IDCANCEL);
    ASSERT_EQ(finderWindow, nullptr);
    // The message carries only the letter F; Ctrl is read from the thread's keyboard state. That
    // state is copied first so that it can be put back.
    BYTE keys[256], kept[256];
    GetKeyboardState(keys);
    memcpy(kept, keys, sizeof keys);
    // The high bit of an entry marks the key as down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG message = {screenView, WM_KEYDOWN, 'F', 0, 0, {0, 0}};
    bool taken = PretranslateEditorMessage(message);
    // Put back before messages are pumped or an assertion can leave the test, otherwise Ctrl would
    // seem held for whatever follows.
    SetKeyboardState(kept);
    PumpEditorMessages();
    EXPECT_TRUE(taken);
    ASSERT_NE(finderWindow, nullptr);
    EXPECT_EQ(ListedProposals().size(), 3u);
    PutFile(folder / "other.txt", TestDefinition({kExit}));
    ASSERT_TRUE(OpenEditorFile(folder / "other.txt"));
    EXPECT_EQ(finderWindow, nullptr);
    EXPECT_TRUE(ListedProposals().empty());
}

TEST_F(FindHotSpots, TakingAllMakesAHotSpotOfEachAsOneStepThatUndoes)
{
    // A copy, because the list is empty after the taking and the rectangles are still needed for
    // the comparison.
    std::vector<ShapeRect> proposed = ListedProposals();
    ASSERT_EQ(proposed.size(), 3u);
    std::string before = editor.document.bytes;
    Finder(IDC_FINDER_TAKE_ALL);
    const DefinitionLayout &layout = editor.document.layout;
    ASSERT_EQ(layout.hotSpotCount, 4);
    for (int i = 0; i < 3; ++i) {
        const HotSpotLine &line = layout.lines[1 + i];
        EXPECT_EQ(Text(ShapeRect{line.left, line.top, line.right, line.bottom}), Text(proposed[i]));
        EXPECT_EQ(line.type, TypeItem);
    }
    // Three lines were added in one step, which is why the single undo below brings back the
    // original bytes.
    EXPECT_EQ(editor.document.undoSteps.size(), 1u);
    EXPECT_TRUE(ListedProposals().empty());
    EXPECT_EQ(Note(), "Every shape found is a hot spot now.");
    // The first of the new hot spots is left selected.
    EXPECT_EQ(editor.selected, 1);
    ClientPixels pixels = WindowPixels(screenView);
    EXPECT_EQ(pixels.Count(kProposalColour, 0, 0, pixels.width, pixels.height), 0);

    // Now covered, the tiles are not found again.
    Finder(IDC_FINDER_AGAIN);
    EXPECT_TRUE(ListedProposals().empty());
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, before);
    EXPECT_EQ(editor.document.layout.hotSpotCount, 1);
}

// Take all pressed from the keyboard disables itself: the finder keeps the
// keys, and Esc still closes it.
TEST_F(FindHotSpots, TakingAllFromTheKeyboardLeavesTheFocusInTheFinder)
{
    HWND takeAll = GetDlgItem(finderWindow, IDC_FINDER_TAKE_ALL);
    // With TRUE as the last argument, the first one is the control that is to get the focus.
    SendMessageA(finderWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(takeAll), TRUE);
    ASSERT_EQ(GetFocus(), takeAll);
    Finder(IDC_FINDER_TAKE_ALL);
    ASSERT_TRUE(ListedProposals().empty());
    EXPECT_FALSE(IsWindowEnabled(takeAll));
    // A disabled control gets no key presses, so the focus has to move to one that does, here the
    // Cancel button.
    EXPECT_EQ(GetFocus(), GetDlgItem(finderWindow, IDCANCEL));
    // Addressed to whichever control has the focus, as a real key press would be.
    MSG escape = {GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(FinderDialogMessage(escape));
    EXPECT_EQ(finderWindow, nullptr);
}

TEST_F(FindHotSpots, TheChosenAreTakenOfTheChosenTypeAndTheRestStayListed)
{
    std::vector<ShapeRect> proposed = ListedProposals();
    ASSERT_EQ(proposed.size(), 3u);
    Finder(IDC_FINDER_TAKE);
    EXPECT_EQ(editor.document.layout.hotSpotCount, 1) << "nothing chosen, nothing taken";
    // Leaving out the middle one shows that the choice goes by index, not by taking the first two.
    Choose({0, 2});
    // CB_SETCURSEL sends no notification, so the type has to be read from the box when Take is
    // pressed.
    SendDlgItemMessageA(finderWindow, IDC_FINDER_TYPE, CB_SETCURSEL, 4, 0);  // Page link
    Finder(IDC_FINDER_TAKE);
    const DefinitionLayout &layout = editor.document.layout;
    ASSERT_EQ(layout.hotSpotCount, 3);
    EXPECT_EQ(layout.lines[1].type, TypePageLink);
    // A page link needs a target page, and the one taken here gets page 02.
    EXPECT_EQ(layout.lines[1].pageDigits, "02");
    EXPECT_EQ(layout.lines[1].left, proposed[0].left);
    EXPECT_EQ(layout.lines[2].left, proposed[2].left);
    EXPECT_EQ(editor.document.undoSteps.size(), 1u);
    ASSERT_EQ(ListedProposals().size(), 1u);
    EXPECT_EQ(Text(ListedProposals()[0]), Text(proposed[1]));
    EXPECT_EQ(SendDlgItemMessageA(finderWindow, IDC_FINDER_LIST, LB_GETCOUNT, 0, 0), 1);
}

// Thirty-eight lines and three proposals: the table has room for two.
TEST_F(FindHotSpots, MoreThanTheTableHoldsIsRefusedWithItsReason)
{
    // The exit and 37 more lines. Those have their top at 300, well below the tiles, which end at
    // 90, so all three tiles are still proposed.
    std::vector<std::string> lines = {kExit};
    for (int i = 1; i < 38; ++i)
        lines.push_back("00,0,1," + std::string(i < 10 ? "00" : "0") + std::to_string(i * 2) + ",300,"
                        + std::string(i * 2 + 1 < 10 ? "00" : "0") + std::to_string(i * 2 + 1) + ",301,000,000");
    // SetUp has already started the editor on the one-line definition, so it is stopped before the
    // file is replaced and opened afresh.
    StopTestEditor();
    PutFile(path, TestDefinition(lines));
    ASSERT_TRUE(StartOn(path));
    ASSERT_EQ(editor.document.layout.hotSpotCount, 38);
    Command(IDM_EDITOR_FIND_HOT_SPOTS);
    ASSERT_EQ(ListedProposals().size(), 3u);
    std::string before = editor.document.bytes;
    // 38 + 3 = 41 is over the limit of 40. The whole request is refused; the two that would fit
    // are not taken on their own.
    Finder(IDC_FINDER_TAKE_ALL);
    EXPECT_EQ(editor.document.bytes, before);
    EXPECT_TRUE(editor.document.undoSteps.empty());
    EXPECT_NE(Note().find("at most 40 hot spots: 2 more fit"), std::string::npos) << Note();
    EXPECT_EQ(ListedProposals().size(), 3u);
    // 38 + 2 = 40 fills the table exactly, which is still allowed.
    Choose({0, 1});
    Finder(IDC_FINDER_TAKE);
    EXPECT_EQ(editor.document.layout.hotSpotCount, 40);
}

} // namespace
