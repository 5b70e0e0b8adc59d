// The composed frame, read back from the window: base skin, page overlays,
// the strip and divider, the hot spot outlines, the pressed looks, and a
// paint that leaves no drawing object behind.
#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "render/frame.h"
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
