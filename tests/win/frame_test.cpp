// The composed frame, read back from the window: base skin, page overlays,
// the strip and divider, the hot spot outlines, the pressed looks, a repaint
// of a part that leaves what a repaint of the whole leaves, and a paint that
// leaves no drawing object behind.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/pim_popup.h"
#include "pages/page_model.h"
#include "render/frame.h"
#include "shell/frame_repaint.h"
#include "shell/page_change.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/win/support/painted_skin.h"

namespace {

const COLORREF kBase = RGB(10, 120, 200);
const COLORREF kOverlayPage1 = RGB(200, 50, 50);
const COLORREF kOverlayPage7 = RGB(50, 200, 50);
const COLORREF kPressedImage = RGB(220, 220, 0);
const COLORREF kStrip = RGB(0, 128, 0);
const COLORREF kWhite = RGB(255, 255, 255);

SkinPicture FrameSkin()
{
    SkinPicture skin(240, 400, kBase);
    skin.Fill(0, 300, 100, 330, kOverlayPage1);
    skin.Fill(100, 300, 200, 330, kOverlayPage7);
    skin.Fill(0, 340, 80, 390, kPressedImage);
    return skin;
}

// Hot spots of every outline colour, and overlay entries for pages 1 and 7.
std::string FrameDefinition()
{
    std::string text = DefinitionHead("000,128,000");
    text += "04,1,0,010,010,090,060,000,340,02\r\n"    // 0 page link, skin image when pressed
            "00,2,0,100,010,150,060,000,000\r\n"       // 1 item, sunken edge
            "07,0,0,160,010,210,060,000,000\r\n"       // 2 shared item
            "01,0,0,010,100,060,150,000,000\r\n"       // 3 options
            "32,0,0,100,100,200,150,000,000\r\n"       // 4 to-do panel, no rows
            "00,0,0,020,200,070,230,000,000&\r\n";     // 5 item over the page 1 overlay
    text += "020,200,120,230,000,300\r\n";
    for (int entry = 1; entry < 6; ++entry)
        text += "000,000,000,000,000,000\r\n";
    text += "120,200,220,230,100,300*";
    return text;
}

class Frame : public PaintedEmulator {};

TEST_F(Frame, BaseSkinOverlayStripAndDivider)
{
    StartWithSkin(FrameSkin(), FrameDefinition());
    ClientPixels pixels = Repaint();
    EXPECT_EQ(pixels.At(5, 5), kBase);
    EXPECT_EQ(pixels.At(239, 293), kBase);
    EXPECT_EQ(pixels.Count(kOverlayPage1, 20, 200, 120, 230), 100 * 30) << "page 1 shows entry 0";
    EXPECT_EQ(pixels.At(150, 210), kBase) << "entry 6 belongs to page 7";
    EXPECT_EQ(pixels.Count(kStrip, 0, 294, 240, 320), 240 * 26);
    // The raised edge: light and highlight on the left, shadow and dark shadow on the right.
    for (int y : {20, 150, 310}) {
        EXPECT_EQ(pixels.At(240, y), GetSysColor(COLOR_3DLIGHT)) << y;
        EXPECT_EQ(pixels.At(241, y), GetSysColor(COLOR_3DHILIGHT)) << y;
        EXPECT_EQ(pixels.At(242, y), GetSysColor(COLOR_3DSHADOW)) << y;
        EXPECT_EQ(pixels.At(243, y), GetSysColor(COLOR_3DDKSHADOW)) << y;
    }
    EXPECT_EQ(pixels.At(250, 250), kWhite) << "nothing is drawn between divider and sheet";
    EXPECT_EQ(pressedShown, 1);
}

TEST_F(Frame, OverlayFollowsThePageNumber)
{
    const struct {
        const char *pageFile;
        int page;
        COLORREF atEntry0, atEntry6;
    } cases[] = {
        {"page07.pmd", 7, kBase, kOverlayPage7},
        {"page02.pmd", 2, kBase, kBase},   // an all-zero entry copies nothing
        {"pagexx.pmd", 0, kBase, kBase},   // page 0 has no entry
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pageFile);
        StartWithSkin(FrameSkin(), FrameDefinition(), {}, "Page", c.pageFile);
        ReloadPage();
        EXPECT_EQ(currentPage, c.page);
        ClientPixels pixels = Repaint();
        EXPECT_EQ(pixels.At(100, 210), c.atEntry0);
        EXPECT_EQ(pixels.At(150, 210), c.atEntry6);
        CloseAndRunLoop();
    }
}

TEST_F(Frame, OutlinesRingEveryHotSpotInItsTypesColour)
{
    StartWithSkin(FrameSkin(), FrameDefinition());
    showHotSpots = 1;
    ClientPixels pixels = Repaint();
    showHotSpots = 0;
    const COLORREF black = RGB(0, 0, 0);
    const struct {
        const char *name;
        int left, middleY;
        COLORREF colour;
    } spots[] = {
        {"page link", 10, 35, RGB(255, 0, 0)},
        {"item", 100, 35, kWhite},
        {"shared item", 160, 35, RGB(255, 255, 0)},
        {"options", 10, 125, RGB(0, 255, 0)},
        {"today panel", 100, 125, RGB(0, 0, 255)},
    };
    for (const auto &s : spots) {
        EXPECT_EQ(pixels.At(s.left, s.middleY), black) << s.name;
        EXPECT_EQ(pixels.At(s.left + 1, s.middleY), s.colour) << s.name;
        EXPECT_EQ(pixels.At(s.left + 2, s.middleY), black) << s.name;
        EXPECT_EQ(pixels.At(s.left + 3, s.middleY), kBase) << s.name << ": the inside is not filled";
    }
    // The bottom ring lies on bottom - 1: Rectangle draws up to its edges.
    EXPECT_EQ(pixels.At(50, 59), black);
    EXPECT_EQ(pixels.At(50, 58), RGB(255, 0, 0));
    EXPECT_EQ(pixels.At(50, 60), kBase);
}

TEST_F(Frame, PressedLooksAndTheirRelease)
{
    StartWithSkin(FrameSkin(), FrameDefinition());
    Repaint();
    HDC dc = GetDC(mainWindow);
    DrawPressedFeedback(dc, false, 0);
    DrawPressedFeedback(dc, false, 1);
    ClientPixels pressed = Capture();
    EXPECT_EQ(pressed.Count(kPressedImage, 10, 10, 90, 60), 80 * 50) << "the skin's image at xLoc, yLoc";
    EXPECT_EQ(pressed.At(100, 35), GetSysColor(COLOR_3DSHADOW)) << "sunken edge, outer left";
    EXPECT_EQ(pressed.At(101, 35), GetSysColor(COLOR_3DDKSHADOW)) << "sunken edge, inner left";
    EXPECT_EQ(pressed.At(149, 35), GetSysColor(COLOR_3DHILIGHT)) << "sunken edge, outer right";

    DrawPressedFeedback(dc, true, 0);
    DrawPressedFeedback(dc, true, 5);
    ReleaseDC(mainWindow, dc);
    ClientPixels released = Capture();
    EXPECT_EQ(released.Count(kBase, 10, 10, 90, 60), 80 * 50);
    EXPECT_EQ(released.Count(kBase, 20, 200, 70, 230), 50 * 30) << "the base skin, without the overlay";
    EXPECT_EQ(released.At(80, 210), kOverlayPage1) << "outside the hot spot the overlay stays";
}

// Everything a paint draws near everything else: an italic page name with
// its shadow, an item with its label, an appointments panel, a page link,
// the page's overlay, the popup shown, and a hot spot that runs over two of
// the emulator buttons; outlines on.
std::string PartsDefinition()
{
    return "255,255,000\r\n000,000,255\r\n000,128,000\r\n6c1,291\r\n002,002\r\n120,268\r\n"
           "130,020,230,120\r\n000,000,000,000,000,000\r\n"
           "00,0,5,010,010,060,040,000,000\r\n"       // 0 item, small icon, label beside
           "30,0,0,010,150,110,220,002,000\r\n"       // 1 appointments
           "01,0,0,250,262,300,300,000,000\r\n"       // 2 options, over two buttons
           "04,0,0,180,005,230,045,000,000,02&\r\n"   // 3 page link
           "020,100,120,130,000,300*";
}

// The child windows' rectangles in the main window's client area.
std::vector<RECT> ChildRects()
{
    std::vector<RECT> rects;
    for (HWND child = GetWindow(mainWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT *>(&r), 2);
        if (IsWindowVisible(child))
            rects.push_back(r);
    }
    return rects;
}

int Differing(const ClientPixels &a, const ClientPixels &b, const RECT &area)
{
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            differing += a.At(x, y) != b.At(x, y);
    return differing;
}

// Where the area's pixels differ from the skin's base colour.
RECT DrawnWithin(const ClientPixels &pixels, RECT area)
{
    RECT box = {area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pixels.At(x, y) != kBase)
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    return box;
}

// The four one-pixel strips along the inside of a box's edges: each meets
// only the outermost pixels of what the box holds.
void AddEdges(std::vector<std::pair<std::string, RECT>> &cases, const std::string &name, RECT box)
{
    cases.push_back({name + ", left column", RECT{box.left, box.top, box.left + 1, box.bottom}});
    cases.push_back({name + ", right column", RECT{box.right - 1, box.top, box.right, box.bottom}});
    cases.push_back({name + ", top row", RECT{box.left, box.top, box.right, box.top + 1}});
    cases.push_back({name + ", bottom row", RECT{box.left, box.bottom - 1, box.right, box.bottom}});
}

// The parts of the window the frame covers with its own pixels, painted
// over through a context that spares the child windows, as a stale screen.
void SpoilFrame()
{
    HDC dc = GetFrameDC();
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    for (RECT r : {RECT{0, 0, 244, 320}, RECT{260, 0, 490, 180}})
        FillRect(dc, &r, magenta);
    DeleteObject(magenta);
    ReleaseFrameDC(dc);
}

TEST_F(Frame, RepaintOfAPartLeavesWhatARepaintOfTheWholeLeaves)
{
    StartWithSkin(FrameSkin(), PartsDefinition(), {{1, "C:\\a.exe", "Label text"}}, "Partial Paint");
    // The sheet shows a hot spot, so that its white part is the frame's too.
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 25));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(30, 25));
    ClientPixels plain = Repaint();
    RECT name = DrawnWithin(plain, RECT{100, 250, 240, 294});
    RECT item = DrawnWithin(plain, RECT{10, 10, 240, 50});
    RECT panel = DrawnWithin(plain, RECT{0, 140, 115, 260});
    ASSERT_FALSE(IsRectEmpty(&name));
    ASSERT_GT(name.right - name.left, 40) << "the page name is drawn";
    ASSERT_GT(item.right, 60) << "the label runs beside the icon";
    ShowPimPopup();
    PumpWaitingMessages();
    ClientPixels children = Capture();
    showHotSpots = 1;
    RepaintFrameArea(nullptr);
    ClientPixels whole = Capture();
    std::vector<RECT> childRects = ChildRects();
    ASSERT_EQ(childRects.size(), 7u) << "six buttons and the popup";
    for (const RECT &child : childRects)
        EXPECT_EQ(Differing(whole, children, child), 0)
            << "the frame leaves the child at (" << child.left << "," << child.top << ") alone";
    std::vector<std::pair<std::string, RECT>> cases = {
        {"the whole client area", RECT{0, 0, 490, 320}},
        {"the screen's last row and the strip's first", RECT{0, 293, 240, 295}},
        {"the strip's last row", RECT{100, 319, 110, 320}},
        {"the divider's first column", RECT{240, 0, 241, 320}},
        {"the divider's last column", RECT{243, 0, 244, 320}},
        {"across the divider", RECT{230, 40, 250, 60}},
        {"the popup's left edge", RECT{75, 60, 85, 90}},
        {"the popup's bottom edge", RECT{100, 245, 120, 255}},
        {"the buttons' left edges under a hot spot", RECT{245, 260, 262, 300}},
        {"the page link's last outline column", RECT{229, 5, 230, 45}},
        {"the overlay's last column", RECT{119, 100, 120, 130}},
        {"the sheet's hot spot part and the screen", RECT{200, 20, 300, 40}},
    };
    AddEdges(cases, "page name", name);
    AddEdges(cases, "item", item);
    AddEdges(cases, "panel", panel);
    for (const auto &[what, area] : cases) {
        SpoilFrame();
        RepaintFrameArea(&area);
        EXPECT_EQ(Differing(Capture(), whole, area), 0)
            << what << " (" << area.left << "," << area.top << ")-(" << area.right << "," << area.bottom << ")";
    }
    showHotSpots = 0;
}

// The highest handle index among `count` new objects; deleted again at once.
int HighestNewHandleIndex(int count)
{
    std::vector<HBRUSH> brushes;
    int highest = 0;
    for (int i = 0; i < count; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
        highest = std::max(highest, static_cast<int>(reinterpret_cast<UINT_PTR>(brushes.back()) & 0xFFFF));
    }
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    return highest;
}

TEST_F(Frame, PaintsLeaveNoDrawingObjectBehind)
{
    StartWithSkin(FrameSkin(), FrameDefinition());
    Repaint();
    // Leaked objects would take the free handle slots and push new handles higher.
    int before = HighestNewHandleIndex(300);
    for (int i = 0; i < 1000; ++i) {
        InvalidateRect(mainWindow, nullptr, FALSE);
        UpdateWindow(mainWindow);
    }
    int after = HighestNewHandleIndex(300);
    EXPECT_LT(after - before, 50);
}

} // namespace
