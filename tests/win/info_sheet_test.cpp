// The designer's info sheet read back from the window: each line compared
// with the same text tabbed into an off-screen surface, the columns where the
// numbers start, the page part alone before any press, the sheet after a
// page change, which shows no hot spot of the page before, and after a
// reload of the same page, which keeps it while the new table has it.
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/info_sheet.h"
#include "resources/resource_ids.h"
#include "shell/page_change.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"

namespace {

const COLORREF kBase = RGB(10, 120, 200);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const INT kTabsA[4] = {40, 90, 170, 240};
const INT kTabsB[4] = {100, 200, 300, 400};
const int kX = kInfoSheetX, kY = kInfoSheetY;
const int kLineHeight = 16;
const int kButtonsLeft = 430;   // the two "Open" buttons beside the file names

// Slot 3 is the page link of the worked example.
std::string SheetDefinition()
{
    return DefinitionHead() +
           "00,0,0,010,150,050,190,-05,000\r\n"        // 0 item, left empty by the page file
           "00,0,1,060,150,100,190,000,000\r\n"        // 1 item, a file assigned
           "01,0,0,110,150,150,190,000,000\r\n"        // 2 options
           "04,1,2,008,040,072,100,240,000,02*";       // 3 page link
}

const std::vector<PageRecord> kSheetRecords = {
    {KindNone, "C:\\Old\\left.exe", "Old"},
    {KindFile, "C:\\Apps\\notes.exe", "Notes"},
};

struct Line {
    int y;
    const char *text;
    const INT *tabs;
};

// A client-sized white picture holding one line, drawn as a fresh window
// context draws it: the System font, black on an opaque white background.
ClientPixels ReferenceLine(const ClientPixels &size, const Line &line)
{
    ClientPixels pixels;
    pixels.width = size.width;
    pixels.height = size.height;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(memory, section));
    HFONT oldFont = static_cast<HFONT>(SelectObject(memory, GetStockObject(SYSTEM_FONT)));
    RECT all = {0, 0, pixels.width, pixels.height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory, kBlack);
    SetBkColor(memory, kWhite);
    SetBkMode(memory, OPAQUE);
    TabbedTextOutA(memory, kX, line.y, line.text, static_cast<int>(strlen(line.text)), 4, line.tabs, kX);
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    pixels.bits.assign(source, source + pixels.width * pixels.height);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(section);
    DeleteDC(memory);
    return pixels;
}

// Points of the line's band, from the sheet's x to right, that differ from
// the reference.
int Differences(const ClientPixels &window, const Line &line, int right = 490)
{
    ClientPixels reference = ReferenceLine(window, line);
    int differ = 0;
    for (int y = line.y; y < line.y + kLineHeight; ++y)
        for (int x = kX; x < right; ++x)
            differ += window.At(x, y) != reference.At(x, y);
    return differ;
}

void ExpectLines(const ClientPixels &window, const std::vector<Line> &lines, int right = 490)
{
    for (const Line &line : lines)
        EXPECT_EQ(Differences(window, line, right), 0) << "line at " << line.y << ": " << line.text;
}

// The first column from left on that holds a black point between top and bottom.
int FirstInkColumn(const ClientPixels &pixels, int left, int right, int top, int bottom)
{
    for (int x = left; x < right; ++x)
        if (pixels.Count(kBlack, x, top, x + 1, bottom) > 0)
            return x;
    return -1;
}

// Draws the sheet for a pressed hot spot as the button-down handler does.
void ShowPressed(int16_t index)
{
    HDC dc = GetDC(mainWindow);
    DrawInfoSheet(dc, index, kInfoSheetX, kInfoSheetY);
    ReleaseDC(mainWindow, dc);
}

// infoIndex lives for the whole test program; each test starts as the
// program does, with no hot spot shown.
class InfoSheet : public PaintedEmulator {
protected:
    void SetUp() override
    {
        infoIndex = kInfoNoHotSpot;
        PaintedEmulator::SetUp();
    }
};

TEST_F(InfoSheet, PressedHotSpotShowsItsNumbersInTheirColumns)
{
    StartWithSkin(SkinPicture(240, 320, kBase), SheetDefinition(), kSheetRecords);
    Repaint();
    ShowPressed(3);
    EXPECT_EQ(infoIndex, 3);
    ClientPixels pressed = Capture();

    const struct {
        int y, column;
    } starts[] = {
        {kY + 16, 0}, {kY + 16, 40}, {kY + 16, 90}, {kY + 16, 170},   // 03, 04, 1, 2
        {kY + 56, 0}, {kY + 56, 100},                                 // (008-040), (072-100)
        {kY + 96, 0}, {kY + 96, 100},                                 // 240, 000
    };
    for (const auto &s : starts) {
        // Columns are at least 40 pixels apart and no value reaches the next one.
        int first = FirstInkColumn(pressed, kX + s.column - 12, kX + s.column + 20, s.y, s.y + kLineHeight);
        EXPECT_GE(first, kX + s.column) << "line " << s.y << ", column " << s.column;
        EXPECT_LE(first, kX + s.column + 2) << "line " << s.y << ", column " << s.column;
    }
    ExpectLines(pressed, {
        {kY, "#\tType\tAnimate\tIcon", kTabsA},
        {kY + 16, "03\t04\t1\t2", kTabsA},
        {kY + 40, "Left-Top\tRight-Bottom", kTabsB},
        {kY + 56, "(008-040)\t(072-100)", kTabsB},
        {kY + 80, "x loc\ty loc", kTabsB},
        {kY + 96, "240\t000", kTabsB},
        {kY + 120, "Link:", kTabsA},
        {kY + 136, "02", kTabsA},
    });

    // The next paint shows the hot spot shown last, over the same white.
    ClientPixels painted = Repaint();
    EXPECT_EQ(infoIndex, 3);
    for (int y = 0; y < 180; ++y)
        for (int x = kX; x < 490; ++x)
            ASSERT_EQ(painted.At(x, y), pressed.At(x, y)) << x << ", " << y;
}

TEST_F(InfoSheet, LinkLineAndSignedValuesOfEachHotSpot)
{
    StartWithSkin(SkinPicture(240, 320, kBase), SheetDefinition(), kSheetRecords);
    Repaint();
    // The assigned file first, so that the empty item must clear its path line.
    ShowPressed(1);
    ClientPixels file = Capture();
    ExpectLines(file, {
        {kY + 16, "01\t00\t0\t1", kTabsA},
        {kY + 120, "Link:", kTabsA},
        {kY + 136, "C:\\Apps\\notes.exe", kTabsA},
    });

    ShowPressed(0);
    ClientPixels empty = Capture();
    ExpectLines(empty, {
        {kY + 16, "00\t00\t0\t0", kTabsA},
        {kY + 96, "-005\t000", kTabsB},
        {kY + 120, "Link:", kTabsA},
    });
    EXPECT_EQ(empty.CountNot(kWhite, kX, kY + 136, 490, kY + 136 + kLineHeight), 0)
        << "an empty item shows no path, whatever its buffer holds";
}

TEST_F(InfoSheet, BeforeAnyPressOnlyThePagePartIsDrawn)
{
    StartWithSkin(SkinPicture(240, 320, kBase), SheetDefinition(), kSheetRecords);
    ClientPixels pixels = Repaint();
    EXPECT_EQ(infoIndex, kInfoNoHotSpot);
    EXPECT_EQ(pixels.CountNot(kWhite, kX, 0, 490, 180), 0);
    EXPECT_GT(pixels.Count(kBlack, kX, 180, kButtonsLeft, 180 + kLineHeight), 0);
    ExpectLines(pixels, {
        {180, "Current Page: 01", kTabsA},
        {196, "Skin Files:", kTabsA},
        {212, "   skin.txt", kTabsA},
        {228, "   skin.bmp", kTabsA},
    }, kButtonsLeft);
}

// Page 2 uses a skin with shorter file names, whose slot 3 is a command.
void WriteSecondPage(const std::string &folder)
{
    WriteSkinBitmap(folder + "k.bmp", SkinPicture(240, 320, kBase));
    WriteFileBytes(folder + "k.txt", DefinitionHead() +
                                         "01,0,0,010,010,050,050,000,000\r\n"
                                         "01,0,0,060,010,100,050,000,000\r\n"
                                         "01,0,0,110,010,150,050,000,000\r\n"
                                         "03,0,0,100,100,200,150,000,000,\"calc.exe\"*");
    WriteFileBytes(folder + "page02.pmd", PageFileBytes(folder + "k.bmp", "Two"));
}

// The hot spot pressed last belongs to the table of the page it was pressed
// on: after a page change the sheet shows none, until the next press.
TEST_F(InfoSheet, PageChangeRedrawsThePagePartAndForgetsTheHotSpot)
{
    StartWithSkin(SkinPicture(240, 320, kBase), SheetDefinition(), kSheetRecords);
    WriteSecondPage(folder);
    Repaint();
    // The page link, slot 3, goes to page 2.
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 50));
    ExpectLines(Capture(), {{kY + 16, "03\t04\t1\t2", kTabsA}}, kButtonsLeft);
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(20, 50));
    ASSERT_EQ(currentPage, 2);

    for (const ClientPixels &pixels : {Capture(), Repaint()}) {
        EXPECT_EQ(infoIndex, kInfoNoHotSpot);
        EXPECT_EQ(pixels.CountNot(kWhite, kX, 0, pixels.width, 180), 0) << "a hot spot of page 1 is still shown";
        ExpectLines(pixels, {
            {180, "Current Page: 02", kTabsA},
            {212, "   k.txt", kTabsA},
            {228, "   k.bmp", kTabsA},
        }, kButtonsLeft);
    }

    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 120));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(150, 120));
    EXPECT_EQ(infoIndex, 3);
    ExpectLines(Repaint(), {
        {kY + 16, "03\t03\t0\t0", kTabsA},
        {kY + 56, "(100-100)\t(200-150)", kTabsB},
        {kY + 136, "calc.exe", kTabsA},
        {180, "Current Page: 02", kTabsA},
    }, kButtonsLeft);
}

// "Update Skin" reads the same page again: the hot spot pressed last stays
// on the sheet, drawn from the new table, while that table has it; once the
// table ends before it, the sheet shows none.
TEST_F(InfoSheet, UpdateSkinKeepsTheHotSpotWhileTheNewTableHasIt)
{
    StartWithSkin(SkinPicture(240, 320, kBase), SheetDefinition(), kSheetRecords);
    Repaint();
    // A tap on the assigned file, slot 1, launches nothing.
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 170));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(80, 170));
    ASSERT_EQ(infoIndex, 1);

    // Slot 1 moved one pixel to the right in the edited definition.
    std::string edited = SheetDefinition();
    edited.replace(edited.find("060,150,100"), 3, "061");
    WriteFileBytes(folder + "skin.txt", edited);
    SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0);
    for (const ClientPixels &pixels : {Capture(), Repaint()}) {
        EXPECT_EQ(infoIndex, 1);
        ExpectLines(pixels, {
            {kY + 16, "01\t00\t0\t1", kTabsA},
            {kY + 56, "(061-150)\t(100-190)", kTabsB},
            {kY + 136, "C:\\Apps\\notes.exe", kTabsA},
            {180, "Current Page: 01", kTabsA},
        }, kButtonsLeft);
    }

    // The page link, slot 3, pressed and let go outside it: no tap.
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 50));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(200, 280));
    ASSERT_EQ(infoIndex, 3);
    WriteFileBytes(folder + "skin.txt", DefinitionHead() +
                                            "00,0,0,010,150,050,190,-05,000\r\n"
                                            "00,0,1,060,150,100,190,000,000*");
    SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0);
    ASSERT_EQ(hotSpotCount, 2);
    for (const ClientPixels &pixels : {Capture(), Repaint()}) {
        EXPECT_EQ(infoIndex, kInfoNoHotSpot);
        EXPECT_EQ(pixels.CountNot(kWhite, kX, 0, pixels.width, 180), 0) << "a hot spot past the new table is shown";
    }
}

void Tap(int x, int y)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A press shows the sheet of that moment, whatever came between it and the
// press before: the lines read back from the window, and the whole sheet as
// a full paint of the frame draws it.
TEST_F(InfoSheet, PressAfterEachKindOfChangeShowsTheSheetOfThatMoment)
{
    StartWithSkin(SkinPicture(240, 320, kBase), SheetDefinition(), kSheetRecords);
    WriteSecondPage(folder);
    Repaint();
    std::string moved = SheetDefinition();
    moved.replace(moved.find("060,150,100"), 3, "061");
    const struct {
        const char *change;
        std::function<void()> make;
        POINT press;
        std::vector<Line> lines;
    } steps[] = {
        {"the first press", [] {}, {80, 170},
         {{kY + 16, "01\t00\t0\t1", kTabsA}, {kY + 136, "C:\\Apps\\notes.exe", kTabsA}}},
        {"the same hot spot again", [] {}, {80, 170},
         {{kY + 16, "01\t00\t0\t1", kTabsA}, {kY + 56, "(060-150)\t(100-190)", kTabsB}}},
        {"another hot spot between", [] { Tap(30, 170); }, {80, 170},
         {{kY + 16, "01\t00\t0\t1", kTabsA}, {kY + 136, "C:\\Apps\\notes.exe", kTabsA}}},
        {"the table changed with no paint", [] { menuPage->slots[1].xLoc = 7; }, {80, 170},
         {{kY + 96, "007\t000", kTabsB}}},
        {"a reload of a changed definition",
         [&] {
             WriteFileBytes(folder + "skin.txt", moved);
             SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0);
         },
         {80, 170}, {{kY + 56, "(061-150)\t(100-190)", kTabsB}, {kY + 96, "000\t000", kTabsB}}},
        {"a Settings Info name change",
         [] {
             bool done = RunWithModalSteps([] { SendMessageA(mainWindow, WM_COMMAND, IDM_SETTINGS_INFO, 0); },
                                           {[] {
                                               HWND dialog = OpenDialog("Settings Info");
                                               if (!dialog)
                                                   return false;
                                               SetDlgItemTextA(dialog, IDC_PAGE_NAME, "Renamed");
                                               PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                               return true;
                                           }});
             ASSERT_TRUE(done);
             ASSERT_STREQ(pageName, "Renamed");
         },
         {80, 170}, {{kY + 16, "01\t00\t0\t1", kTabsA}, {180, "Current Page: 01", kTabsA}}},
        // The page link, slot 3, goes to page 2, whose slot 3 is a command.
        {"a page switch", [] { Tap(20, 50); }, {150, 120},
         {{kY + 16, "03\t03\t0\t0", kTabsA}, {kY + 136, "calc.exe", kTabsA}, {180, "Current Page: 02", kTabsA},
          {212, "   k.txt", kTabsA}}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(step.press.x, step.press.y));
        ClientPixels pressed = Capture();
        ExpectLines(pressed, step.lines, kButtonsLeft);
        SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(step.press.x, step.press.y));
        // The release repaints the hot spot alone; the sheet stays as pressed.
        ClientPixels released = Capture();
        for (int y = 0; y < 250; ++y)
            for (int x = kX; x < released.width; ++x)
                ASSERT_EQ(released.At(x, y), pressed.At(x, y)) << x << ", " << y;
    }
    // Every press above was followed by a partial repaint only; a full paint
    // draws the sheet the last press left.
    ClientPixels last = Capture();
    ClientPixels painted = Repaint();
    for (int y = 0; y < 250; ++y)
        for (int x = kX; x < painted.width; ++x)
            ASSERT_EQ(painted.At(x, y), last.At(x, y)) << x << ", " << y;
}

TEST_F(InfoSheet, PageLoadingDrawsThePagePartBeforeAnyPaint)
{
    StartWithSkin(SkinPicture(240, 320, kBase), SheetDefinition(), kSheetRecords);
    Repaint();
    WriteSecondPage(folder);
    CopyText(pagePath, kPathSize, (folder + "page02.pmd").c_str());
    currentPage = 2;
    LoadPage();
    ExpectLines(Capture(), {
        {180, "Current Page: 02", kTabsA},
        {212, "   k.txt", kTabsA},
        {228, "   k.bmp", kTabsA},
    }, kButtonsLeft);
}

} // namespace
