// The popup window read back from the screen and compared, pixel for pixel,
// with the popup drawn off-screen as it must look: background, title strip,
// title with its shadow, the placeholder line and the close button's two
// looks; then closing, the ways of opening it, and clicks that stay in it.
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/pim_popup.h"
#include "pages/page_model.h"
#include "render/popup_brush.h"
#include "resources/resource_ids.h"
#include "shell/page_change.h"
#include "shell/pointer_input.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/win/support/painted_skin.h"

namespace {

// Starts the emulator in this process with a skin of flat, distinct colours, opens the popup and
// captures the main window. ExpectedPopup draws the same popup into a memory bitmap from the skin
// and the look under test, and ExpectPopup compares the two at the place where the popup sits.
// ExpectedPopup borrows the emulator's live secondFont, so it may run only after a start. Messages
// are sent straight to the windows, so state such as pressedIndex can be read as soon as the call
// returns.
const COLORREF kBase = RGB(10, 120, 200);
const COLORREF kStrip = RGB(0, 128, 0);
const COLORREF kStripCorner = RGB(200, 0, 200);
const COLORREF kStripEnd = RGB(90, 40, 0);
const COLORREF kCloseUp = RGB(220, 220, 0);
const COLORREF kCloseUpMark = RGB(0, 0, 90);
const COLORREF kCloseDown = RGB(200, 60, 60);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
// Neither the skin nor a look uses this colour, so a pixel of it found after a repaint can only be
// dirt left behind.
const COLORREF kDirt = RGB(255, 0, 0);

// The popup's client area: its one-pixel border and two-pixel client edge
// sit inside the 150 by 200 window.
const int kPopupWidth = 144;
const int kPopupHeight = 194;
// Flush with the right edge, 144 - 20 = 124, and over the last 20 columns of the title strip.
const RECT kCloseBox = {124, 0, 144, 20};

// The title strip at 0,300 with marks at its corner and near its visible
// end, the close button's looks at 200,300 (up) and 220,300 (down).
SkinPicture PopupSkin()
{
    SkinPicture skin(240, 400, kBase);
    skin.Fill(0, 300, 200, 320, kStrip);
    skin.Fill(0, 300, 4, 302, kStripCorner);
    // Lands at popup columns 118 to 123 and rows 16 to 19, right up to the close button at 124, so
    // a strip that is shifted or cut short shows in the comparison.
    skin.Fill(118, 316, 124, 320, kStripEnd);
    skin.Fill(200, 300, 220, 320, kCloseUp);
    skin.Fill(200, 300, 203, 302, kCloseUpMark);
    skin.Fill(220, 300, 240, 320, kCloseDown);
    return skin;
}

// One variant of the skin text. The defaults give yellow text with a black shadow and a popup
// right edge of 230; a test overrides just the fields it is about.
struct PopupLook {
    const char *textColour = "255,255,000";
    const char *popupColour = "000,064,128";
    const char *fontLine = "001";
    const char *popupRect = "010,040,230,250";
};

// Reads decimal fields at offsets 0, 4 and 8; atoi stops at the comma, so "000,064,128" gives
// RGB(0, 64, 128). The fields must keep their leading zeros, or the offsets miss.
COLORREF ColourOf(const char *rgb)
{
    return RGB(atoi(rgb), atoi(rgb + 4), atoi(rgb + 8));
}

// A PIM popup hot spot under the popup and a directory item below it.
std::string PopupDefinition(const PopupLook &look)
{
    return std::string(look.textColour) + "\r\n" + look.popupColour + "\r\n000,000,128\r\n" +
           look.fontLine + "\r\n000,000\r\n250,000\r\n" + look.popupRect +
           "\r\n000,300,200,300,220,300\r\n"
           "05,0,0,090,060,200,200,000,000\r\n"
           "00,0,0,010,260,060,290,000,000*";
}

const std::vector<PageRecord> kDirectoryItem = {{KindDirectory, "C:\\Docs", "Docs"}};

// The popup as it must look with the given skin values; the pixels come in
// the layout of ClientPixels, 0x00RRGGBB.
ClientPixels ExpectedPopup(const SkinPicture &skin, const PopupLook &look, int titleRight,
                           bool closePressed)
{
    ClientPixels expected;
    expected.width = kPopupWidth;
    expected.height = kPopupHeight;
    BITMAPINFO info = {};
    // The negative height makes the bitmap top-down, so the first row of the copied bits is the
    // popup's top row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kPopupWidth, -kPopupHeight, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, picture));
    HBRUSH ground = CreateSolidBrush(ColourOf(look.popupColour));
    RECT all = {0, 0, kPopupWidth, kPopupHeight};
    FillRect(dc, &all, ground);
    DeleteObject(ground);
    // SetPixel takes COLORREF values, with red in the low byte, and converts them to the bitmap's
    // layout, which has blue there.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < kPopupWidth; ++x)
            SetPixel(dc, x, y, skin.pixels[(300 + y) * skin.width + x]);

    SetBkMode(dc, TRANSPARENT);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, static_cast<HFONT>(secondFont)));
    const char title[] = "PIM/Dir Popup";
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    // The third character is the mode digit: "002" gives 2. Digits other than 1 and 2 draw no
    // shadow.
    int shadowMode = look.fontLine[2] - '0';
    if (shadowMode == 1 || shadowMode == 2) {
        // One pixel right of and below the title, and drawn first so that the title covers it.
        // With an edge of 230 the box ends at 205, beyond the popup; the button, drawn last, hides
        // whatever reaches its columns.
        RECT shadowBox = {3, 0, titleRight - 25, 20};
        SetTextColor(dc, shadowMode == 1 ? kBlack : kWhite);
        DrawTextA(dc, title, -1, &shadowBox, format);
    }
    // At an edge of 28 this box runs from 2 to 2 and the shadow's from 3 to 3, so neither has any
    // width and nothing is drawn; at 40 they end at 14 and 15 and clip the title.
    RECT titleBox = {2, -1, titleRight - 26, 19};
    SetTextColor(dc, ColourOf(look.textColour));
    DrawTextA(dc, title, -1, &titleBox, format);
    TextOutA(dc, 3, 25, "Appointments shown here", 23);
    SelectObject(dc, oldFont);

    int closeX = closePressed ? 220 : 200;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            SetPixel(dc, kCloseBox.left + x, y, skin.pixels[(300 + y) * skin.width + closeX + x]);
    // GDI may still hold drawing calls in its batch, and the bits are read directly, so the calls
    // must be finished first.
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    // Copied before the clean-up, because deleting the bitmap frees the memory behind bits.
    expected.bits.assign(source, source + kPopupWidth * kPopupHeight);
    SelectObject(dc, oldBitmap);
    DeleteObject(picture);
    DeleteDC(dc);
    return expected;
}

// Gives the popup's client corner in main window coordinates. This works while the popup is hidden
// too, and some tests ask before they open it.
POINT PopupOrigin()
{
    POINT origin = {0, 0};
    MapWindowPoints(popupWindow, mainWindow, &origin, 1);
    return origin;
}

// Compares the popup's area of the main window's pixels with the expected
// popup and names the first point that differs.
void ExpectPopup(const ClientPixels &shown, const ClientPixels &expected)
{
    POINT origin = PopupOrigin();
    // Each mismatch raises the count, but only the first, met row by row from the top, finds it at
    // zero and stores its place.
    int differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < kPopupHeight; ++y)
        for (int x = 0; x < kPopupWidth; ++x)
            if (shown.At(origin.x + x, origin.y + y) != expected.At(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    // The message is built only on failure, so the coordinates -1 of two equal pictures are never
    // looked up.
    EXPECT_EQ(differing, 0) << "first at popup " << firstX << "," << firstY << ": shown 0x" << std::hex
                            << shown.At(origin.x + firstX, origin.y + firstY) << ", expected 0x"
                            << expected.At(firstX, firstY);
}

// Goes to the main window without a hit test by the system, so the tap reaches it even at a point
// the popup covers.
void Tap(int x, int y)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Looks the button up at each call, so a lambda made before the start still finds the button of
// the popup that exists when it runs.
HWND CloseButton()
{
    return GetDlgItem(popupWindow, IDC_POPUP_CLOSE);
}

class PimPopup : public PaintedEmulator {
protected:
    void StartWithLook(const PopupLook &look, const std::vector<PageRecord> &records = {})
    {
        StartWithSkin(PopupSkin(), PopupDefinition(look), records);
    }

    // Draws over a part of the emulated screen that the popup never covers,
    // so that a repaint of the whole window shows.
    void DirtyOutsideThePopup()
    {
        // Painted without invalidating anything, so the patch stays until that area is painted
        // again.
        HDC dc = GetDC(mainWindow);
        RECT r = {200, 260, 220, 280};
        HBRUSH dirt = CreateSolidBrush(kDirt);
        FillRect(dc, &r, dirt);
        DeleteObject(dirt);
        ReleaseDC(mainWindow, dc);
    }
};

TEST_F(PimPopup, ShowsBackgroundStripTitleLineAndCloseButton)
{
    const struct {
        const char *fontLine;
        const char *name;
    } modes[] = {
        {"001", "black shadow"},
        {"002", "white shadow"},
        {"000", "no shadow"},
        {"003", "mode 3: no shadow"},
    };
    for (const auto &m : modes) {
        SCOPED_TRACE(m.name);
        PopupLook look;
        look.fontLine = m.fontLine;
        // Each mode gets a fresh start; CloseAndRunLoop at the foot of the loop ends it before the
        // next one.
        StartWithLook(look);
        ASSERT_FALSE(IsWindowVisible(popupWindow)) << "start-up leaves it hidden";
        ShowPimPopup();
        ASSERT_TRUE(IsWindowVisible(popupWindow));
        RECT client;
        GetClientRect(popupWindow, &client);
        EXPECT_EQ(client.right, kPopupWidth);
        EXPECT_EQ(client.bottom, kPopupHeight);

        ClientPixels expected = ExpectedPopup(PopupSkin(), look, 230, false);
        // The comparison means something only when the texts have ink.
        ASSERT_GT(expected.Count(ColourOf(look.textColour), 0, 0, 124, 20), 20) << "title";
        ASSERT_GT(expected.Count(ColourOf(look.textColour), 0, 21, kPopupWidth, 45), 40) << "line";
        // Shows that the expected picture took its parts from the right places: skin 0,300 lands
        // at 0,0 and skin 200,300 at 124,0.
        EXPECT_EQ(expected.At(0, 0), kStripCorner);
        EXPECT_EQ(expected.At(124, 0), kCloseUpMark);
        ExpectPopup(Capture(), expected);
        CloseAndRunLoop();
    }
}

TEST_F(PimPopup, TitleNeedsARightEdgeAbove28)
{
    const struct {
        const char *popupRect;
        int right;
        bool titleShown;
    } cases[] = {
        {"010,040,028,250", 28, false},
        {"010,040,000,250", 0, false},
        {"010,040,040,250", 40, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.popupRect);
        PopupLook look;
        look.popupRect = c.popupRect;
        StartWithLook(look);
        ShowPimPopup();
        ClientPixels shown = Capture();
        POINT o = PopupOrigin();
        // Counts only between the two marks, in columns 4 to 117, where a strip without a title
        // has a single colour.
        int ink = shown.CountNot(kStrip, o.x + 4, o.y, o.x + 118, o.y + 20);
        if (c.titleShown)
            EXPECT_GT(ink, 0);
        else
            EXPECT_EQ(ink, 0);
        ExpectPopup(shown, ExpectedPopup(PopupSkin(), look, c.right, false));
        CloseAndRunLoop();
    }
}

// The title's right edge stays that of the skin the popup was made with;
// colours, shadow and the brush follow the skin shown now.
TEST_F(PimPopup, KeepsItsTitleEdgeButFollowsANewSkinsColours)
{
    StartWithLook(PopupLook());
    PopupLook second;
    second.textColour = "000,255,255";
    second.popupColour = "090,000,090";
    second.fontLine = "002";
    // An edge of 28 would hide the title if the popup took it up; the expected picture below still
    // uses 230.
    second.popupRect = "010,040,028,250";
    WriteFileBytes(folder + "skin.txt", PopupDefinition(second));
    ReloadPage();
    ShowPimPopup();
    ExpectPopup(Capture(), ExpectedPopup(PopupSkin(), second, 230, false));
}

TEST_F(PimPopup, CloseButtonHidesItAndRepaintsTheWholeScreen)
{
    const struct {
        const char *name;
        std::function<void()> close;
    } closers[] = {
        {"a click on the button", [] { SendMessageA(CloseButton(), BM_CLICK, 0, 0); }},
        {"its command", [] { SendMessageA(popupWindow, WM_COMMAND, IDC_POPUP_CLOSE, 0); }},
    };
    StartWithLook(PopupLook());
    // Taken while the popup is hidden; each way of closing must bring back exactly this picture.
    ClientPixels before = Repaint();
    POINT o = PopupOrigin();
    for (const auto &c : closers) {
        SCOPED_TRACE(c.name);
        ShowPimPopup();
        // The popup's body has no base colour, so a count of zero proves that it covers the skin
        // before the close is tried.
        ASSERT_EQ(Capture().Count(kBase, o.x, o.y + 30, o.x + kPopupWidth, o.y + kPopupHeight), 0);
        DirtyOutsideThePopup();
        // No messages are pumped: what shows now was painted by the close itself.
        c.close();
        EXPECT_FALSE(IsWindowVisible(popupWindow));
        ClientPixels after = Capture();
        EXPECT_EQ(after.Count(kBase, o.x, o.y, o.x + kPopupWidth, o.y + kPopupHeight),
                  kPopupWidth * kPopupHeight) << "the skin under the popup";
        EXPECT_EQ(after.Count(kDirt, 0, 0, kScreenWidth, kScreenHeight), 0) << "the rest of the screen";
        EXPECT_EQ(after.bits, before.bits);
    }
    ShowPimPopup();
    SendMessageA(popupWindow, WM_COMMAND, IDC_POPUP_CLOSE + 1, 0);
    EXPECT_TRUE(IsWindowVisible(popupWindow)) << "other commands are ignored";
}

TEST_F(PimPopup, CloseButtonShowsThePressedImageWhileHeld)
{
    PopupLook look;
    StartWithLook(look);
    ShowPimPopup();
    HWND button = CloseButton();
    ASSERT_TRUE(button);

    // BM_SETSTATE changes the pushed look without a click, so no command follows and the popup
    // stays.
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    ExpectPopup(Capture(), ExpectedPopup(PopupSkin(), look, 230, true));
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
    ExpectPopup(Capture(), ExpectedPopup(PopupSkin(), look, 230, false));

    // Held with the stylus, then let go away from the button: nothing happens.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ExpectPopup(Capture(), ExpectedPopup(PopupSkin(), look, 230, true));
    // The low word holds -40 as the signed 16-bit value 0xFFD8. The point is left of the button
    // and below its 20 rows, and a button reports no click for such a release.
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-40), 60));
    EXPECT_TRUE(IsWindowVisible(popupWindow));
    ExpectPopup(Capture(), ExpectedPopup(PopupSkin(), look, 230, false));

    // Let go over the button: the popup goes.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(IsWindowVisible(popupWindow));
}

TEST_F(PimPopup, SameContentWhicheverWayItOpens)
{
    PopupLook look;
    StartWithLook(look, kDirectoryItem);
    // The single record must land in slot 1, that of the directory hot spot, since slot 0 goes
    // with the PIM popup hot spot.
    ASSERT_EQ(menuPage->slots[1].kind, KindDirectory);
    const struct {
        const char *name;
        std::function<void()> open;
    } openers[] = {
        {"ShowPimPopup", [] { ShowPimPopup(); }},
        {"Show PIM Popup command", [] { SendMessageA(mainWindow, WM_COMMAND, IDM_SHOW_PIM_POPUP, 0); }},
        {"PIM popup hot spot", [] { Tap(100, 100); }},
        {"directory item", [] { Tap(30, 270); }},
    };
    ClientPixels expected = ExpectedPopup(PopupSkin(), look, 230, false);
    for (const auto &o : openers) {
        SCOPED_TRACE(o.name);
        o.open();
        EXPECT_TRUE(IsWindowVisible(popupWindow));
        ExpectPopup(Capture(), expected);
        // Hidden again, so that the next visibility check cannot pass on the popup this one
        // opened.
        SendMessageA(popupWindow, WM_COMMAND, IDC_POPUP_CLOSE, 0);
    }
}

TEST_F(PimPopup, ClicksInsideStayInThePopup)
{
    PopupLook look;
    StartWithLook(look);
    // Popup point 20,50 lies over the PIM popup hot spot (90,60 to 200,200),
    // which takes the press while the popup is hidden and opens it.
    POINT o = PopupOrigin();
    ASSERT_EQ(HotSpotAt(o.x + 20, o.y + 50), 0);
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(o.x + 20, o.y + 50));
    EXPECT_EQ(pressedIndex, 0);
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(o.x + 20, o.y + 50));
    ASSERT_TRUE(IsWindowVisible(popupWindow));

    POINT onScreen = {20, 50};
    ClientToScreen(popupWindow, &onScreen);
    EXPECT_EQ(WindowFromPoint(onScreen), popupWindow) << "the stylus lands on the popup";
    // Had the popup passed the press on to the main window, pressedIndex would become 0, as it did
    // above while the popup was hidden.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        SendMessageA(popupWindow, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                     MAKELPARAM(20, 50));
        EXPECT_EQ(pressedIndex, -1) << std::hex << message;
    }
    EXPECT_TRUE(IsWindowVisible(popupWindow));
    ExpectPopup(Capture(), ExpectedPopup(PopupSkin(), look, 230, false));
}

TEST_F(PimPopup, MeasuresOnlyItsCloseButton)
{
    StartWithLook(PopupLook());
    // The fields not listed start at zero, so the handler itself must have written the 20 by 20.
    MEASUREITEMSTRUCT close = {ODT_BUTTON, IDC_POPUP_CLOSE};
    EXPECT_TRUE(SendMessageA(popupWindow, WM_MEASUREITEM, IDC_POPUP_CLOSE,
                             reinterpret_cast<LPARAM>(&close)));
    EXPECT_EQ(close.itemWidth, 20u);
    EXPECT_EQ(close.itemHeight, 20u);
    MEASUREITEMSTRUCT other = {ODT_BUTTON, 501};
    EXPECT_EQ(SendMessageA(popupWindow, WM_MEASUREITEM, 501, reinterpret_cast<LPARAM>(&other)), 0);
    EXPECT_EQ(other.itemWidth, 0u);
}

TEST_F(PimPopup, GoingAwayFreesTheBrushAndEndsTheLoop)
{
    StartWithLook(PopupLook());
    // Kept apart, because the global is cleared on the way out and the old handle is needed to ask
    // about the object.
    HBRUSH brush = popupBrush;
    ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(CloseAndRunLoop(), 0);
    EXPECT_EQ(popupBrush, nullptr);
    // GetObjectType returns 0 for a handle that names no object, so the brush was deleted and not
    // just forgotten.
    EXPECT_EQ(GetObjectType(brush), 0u);
}

}  // namespace
