// The today panels read back from the window and compared, pixel for pixel,
// with the same texts and pictures drawn off-screen where they must lie: the
// date in its formats and alignments, the owner, and the appointment and
// to-do rows with their fonts, spacing, pictures and empty lines.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/pim_data.h"
#include "pages/font_code.h"
#include "pages/page_model.h"
#include "render/today_panels.h"
#include "shell/shell_state.h"
#include "tests/win/support/painted_skin.h"

namespace {

// Compares the window's pixels with an expected screen drawn off-screen from marks, each a text in
// a box or a picture at a point. A test gives hot spot lines to StartWithPanels, lists the marks
// the panels must show, and hands the pixels from Repaint and ExpectedScreen to ExpectScreen.
// Fonts, pictures and rows come from globals shared with the program, so marks are drawn, and row
// heights measured, only after the start. Several tests also look for ink directly, which checks
// places and edges without the expected drawing.
const COLORREF kGround = RGB(20, 60, 110);
const COLORREF kInk = RGB(255, 128, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const RECT kScreen = {0, 0, kScreenWidth, kScreenHeight};

// Orange text, the given font line, no page name.
std::string PanelDefinition(const char *fontLine, const std::vector<std::string> &spots)
{
    // fontLine becomes the fourth of the eight head lines. The first colour has to stay equal to
    // kInk, with which DrawMark writes the expected text.
    std::string text = std::string("255,128,000\r\n255,255,255\r\n000,000,128\r\n") + fontLine +
                       "\r\n000,000\r\n250,000\r\n000,000,000,000\r\n000,000,000,000,000,000\r\n";
    // Line breaks part the spots, and the last one gets the closing '*' instead: two spots give
    // "a\r\nb*".
    for (size_t i = 0; i < spots.size(); ++i)
        text += spots[i] + (i + 1 < spots.size() ? "\r\n" : "*");
    return text;
}

std::string SpotLine(int type, RECT r, int xLoc, int yLoc)
{
    char line[64];
    // After the type, a panel of {10, 6, 230, 28} with xLoc 24 and yLoc 1 gives
    // "0,0,010,006,230,028,024,001".
    snprintf(line, sizeof line, "%02d,0,0,%03ld,%03ld,%03ld,%03ld,%03d,%03d", type, r.left, r.top,
             r.right, r.bottom, xLoc, yLoc);
    return line;
}

// Something the panels must show: a text drawn into a box, or a picture.
struct Mark {
    std::string text;
    RECT box;
    UINT format;
    bool useFirstFont;
    int image;                          // -1: a text mark
    POINT imageAt;
};

Mark TextMark(const std::string &text, RECT box, UINT format, bool useFirstFont)
{
    return {text, box, format, useFirstFont, -1, {}};
}

Mark ImageMark(int image, int x, int y)
{
    return {"", {}, 0, false, image, {x, y}};
}

HFONT FontOf(bool useFirstFont)
{
    return static_cast<HFONT>(useFirstFont ? firstFont : secondFont);
}

FontCode CodeOf(bool useFirstFont)
{
    return useFirstFont ? firstFontCode : secondFontCode;
}

void DrawMark(HDC dc, const Mark &mark)
{
    if (mark.image >= 0) {
        ImageList_Draw(pimImages, mark.image, dc, mark.imageAt.x, mark.imageAt.y, ILD_TRANSPARENT);
        return;
    }
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, FontOf(mark.useFirstFont)));
    ShadowMode shadow = ShadowModeOf(CodeOf(mark.useFirstFont));
    if (shadow != ShadowNone) {
        // The shadow goes first, so that the text covers it where they overlap. The whole box is
        // moved, and the clipping edges with it: for a panel whose right edge is 110, the shadow
        // may still colour column 110, which the text cannot.
        RECT moved = mark.box;
        OffsetRect(&moved, 1, 1);
        SetTextColor(dc, shadow == ShadowBlack ? kBlack : kWhite);
        DrawTextA(dc, mark.text.c_str(), static_cast<int>(mark.text.size()), &moved, mark.format);
    }
    SetTextColor(dc, kInk);
    RECT box = mark.box;
    DrawTextA(dc, mark.text.c_str(), static_cast<int>(mark.text.size()), &box, mark.format);
    SelectObject(dc, oldFont);
}

// The screen as it must look: the plain skin ground with the marks drawn on
// it, off-screen, in the layout of ClientPixels.
ClientPixels ExpectedScreen(const std::vector<Mark> &marks)
{
    ClientPixels expected;
    expected.width = kScreenWidth;
    expected.height = kScreenHeight;
    BITMAPINFO info = {};
    // The negative height makes the rows run top-down, and 32-bit rows need no padding, so the
    // bits can be copied as one block into ClientPixels.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kScreenWidth, -kScreenHeight, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, picture));
    HBRUSH ground = CreateSolidBrush(kGround);
    FillRect(dc, &kScreen, ground);
    DeleteObject(ground);
    SetBkMode(dc, TRANSPARENT);
    for (const Mark &mark : marks)
        DrawMark(dc, mark);
    // GDI may hold drawing calls back in a batch; they must be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    expected.bits.assign(source, source + kScreenWidth * kScreenHeight);
    // The memory behind bits belongs to the bitmap, so the copy above comes before the deletion.
    // The bitmap is selected out first, since one still selected into a DC cannot be deleted.
    SelectObject(dc, oldBitmap);
    DeleteObject(picture);
    DeleteDC(dc);
    return expected;
}

// Checks the emulated screen against the expected one and names the first
// point that differs.
void ExpectScreen(const ClientPixels &shown, const ClientPixels &expected)
{
    int differing = 0;
    int firstX = -1, firstY = -1;
    // The count runs over the whole screen, while the point is noted only when the count was still
    // 0.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (shown.At(x, y) != expected.At(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    // The message is built only when the check fails, so At is not asked for the point -1,-1 of a
    // matching screen.
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY << ": shown 0x" << std::hex
                            << shown.At(firstX, firstY) << ", expected 0x" << expected.At(firstX, firstY);
}

// The height that DrawText gives the text in the font.
int TextHeight(const std::string &text, bool useFirstFont)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, FontOf(useFirstFont)));
    // Without DT_WORDBREAK the box's width breaks no line: the height follows from the line breaks
    // in the text itself, and a text of two lines measures twice the line height.
    RECT box = {0, 0, 1000, 0};
    int height = DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT);
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return height;
}

// Where the area's pixels differ from the ground, or match `colour`.
struct Ink {
    int left = 10000, top = 10000, right = -1, bottom = -1;   // right and bottom exclusive
    bool Empty() const { return right < 0; }
};

Ink InkIn(const ClientPixels &pixels, RECT area, COLORREF colour = CLR_INVALID)
{
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            COLORREF c = pixels.At(x, y);
            // Without a colour every point off the ground counts; with one, only exact matches do,
            // which leaves out blended edge pixels. CLR_INVALID can stand for no colour because
            // its high byte is set, as it is in no RGB value.
            if (colour == CLR_INVALID ? c == kGround : c != colour)
                continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink;
}

std::string Today(const char *picture)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char date[50] = "";
    GetDateFormatA(0, 0, &now, picture, date, sizeof date);
    return date;
}

class TodayPanels : public PaintedEmulator {
protected:
    void StartWithPanels(const char *fontLine, const std::vector<std::string> &spots)
    {
        // The skin is filled with kGround alone, so a pixel of another colour was drawn on top of
        // it; InkIn and CountNot rest on this.
        StartWithSkin(SkinPicture(kScreenWidth, kScreenHeight, kGround), PanelDefinition(fontLine, spots));
    }
};

const char kLongDate[] = "dddd',' MMMM d";
const char kMonthDayYear[] = "MMMM d',' yyyy";
// Characters in single quotes are copied as they stand, so the fifth of March reads 03/05/ and
// then the year.
const char kNumericDate[] = "MM'/'dd'/'yyyy";
const char kShortDate[] = "ddd',' MMM dd',' yyyy";

enum Alignment { Left, Right, Centre };

TEST_F(TodayPanels, DateShowsTheFormatterTextInEachFormatAndAlignment)
{
    // In these cases the low three bits of xLoc go with the format, 8 with right and 16 with
    // centred: 19 is 16 + 3, the numeric date centred, and 24 is 16 + 8, the short date with both
    // alignment bits set. The values 4 and 7 give the short date just as 0 does. yLoc 1 takes the
    // first font and 0 the second.
    const struct {
        int xLoc, yLoc;
        const char *picture;
        Alignment alignment;
    } cases[] = {
        {0, 1, kShortDate, Left},
        {1, 1, kLongDate, Left},
        {2, 0, kMonthDayYear, Left},
        {3, 1, kNumericDate, Left},
        {4, 1, kShortDate, Left},
        {7, 0, kShortDate, Left},
        {9, 1, kLongDate, Right},
        {24, 1, kShortDate, Right},     // right wins over centred
        {18, 1, kMonthDayYear, Centre},
        {19, 0, kNumericDate, Centre},
    };
    const int left = 10, right = 230, pitch = 26;
    std::vector<std::string> spots;
    std::vector<Mark> marks;
    for (int i = 0; i < 10; ++i) {
        // Panels 22 high at a pitch of 26 leave four clear rows between them: the last, i = 9,
        // runs from 240 to 262.
        RECT panel = {left, 6 + pitch * i, right, 6 + pitch * i + 22};
        const auto &c = cases[i];
        UINT format = c.alignment == Right ? DT_RIGHT : c.alignment == Centre ? DT_CENTER : DT_LEFT;
        spots.push_back(SpotLine(TypeDate, panel, c.xLoc, c.yLoc));
        marks.push_back(TextMark(Today(c.picture), panel, format, c.yLoc != 0));
    }
    StartWithPanels("000", spots);
    ClientPixels shown = Repaint();
    // marks[0] holds the short date as it was before the start. If the same picture gives another
    // text now, the window may have been painted on either day and the comparison would mean
    // nothing.
    if (Today(kShortDate) != marks[0].text)
        GTEST_SKIP() << "midnight passed while the panels were drawn";
    ExpectScreen(shown, ExpectedScreen(marks));
    for (int i = 0; i < 10; ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE("xLoc " + std::to_string(c.xLoc) + ": " + Today(c.picture));
        Ink ink = InkIn(shown, marks[i].box);
        ASSERT_FALSE(ink.Empty());
        // A text that nearly filled its panel would pass as left, right and centred alike, so
        // enough free room is asked for first. With 100 pixels of ink in the 220 of the panel the
        // gaps add up to 120; centred, they are about 60 each and may differ by 30 at most.
        int leftGap = ink.left - left, rightGap = right - ink.right;
        EXPECT_GT(leftGap + rightGap, 30) << "the text is narrower than the panel";
        // Side bearings put the ink a few pixels off the laid-out text.
        switch (c.alignment) {
        case Left:   EXPECT_LE(leftGap, 3); break;
        case Right:  EXPECT_LE(rightGap, 3); break;
        case Centre: EXPECT_NEAR(leftGap, rightGap, (leftGap + rightGap) / 4); break;
        }
    }
}

TEST_F(TodayPanels, OwnerIsLeftAlignedWhateverTheAlignmentBitsAndClipped)
{
    const RECT wide[] = {{10, 10, 230, 30}, {10, 40, 230, 60}, {10, 70, 230, 90}};
    // In a date panel these bits mean right, centred and both; the owner's name must ignore them.
    const int xLocs[] = {8, 16, 24};
    const RECT narrow = {10, 120, 40, 126};     // narrower and lower than the name
    std::vector<std::string> spots;
    std::vector<Mark> marks;
    for (int i = 0; i < 3; ++i) {
        spots.push_back(SpotLine(TypeOwner, wide[i], xLocs[i], 1));
        marks.push_back(TextMark("Ada Marsh", wide[i], DT_LEFT, true));
    }
    spots.push_back(SpotLine(TypeOwner, narrow, 0, 0));
    marks.push_back(TextMark("Ada Marsh", narrow, DT_LEFT, false));
    StartWithPanels("000", spots);
    ClientPixels shown = Repaint();
    ExpectScreen(shown, ExpectedScreen(marks));
    for (int i = 0; i < 3; ++i)
        EXPECT_LE(InkIn(shown, wide[i]).left - wide[i].left, 2) << "xLoc " << xLocs[i];
    Ink clipped = InkIn(shown, narrow);
    ASSERT_FALSE(clipped.Empty());
    // InkIn looks only inside the panel, so this shows that the name reaches the edge. That
    // nothing lies beyond it follows from the comparison of the whole screen above.
    EXPECT_EQ(clipped.right, narrow.right) << "cut at the panel's right edge";
    EXPECT_EQ(clipped.bottom, narrow.bottom) << "cut at the panel's bottom edge";
}

struct Row {
    int image;
    std::string text;
};

// The rows a list panel must show: texts in T moving down by their height and
// the gap, the box keeping its height; pictures in the margin, lower beside
// the first font.
std::vector<Mark> RowMarks(RECT panel, const std::vector<Row> &rows, int gap, bool useFirstFont)
{
    std::vector<Mark> marks;
    RECT box = {panel.left + 15, panel.top, panel.right, panel.bottom};
    for (const Row &row : rows) {
        // The box moves down without shrinking, so each row is clipped by its own box and later
        // rows may lie below the panel. From a top of 30, a text 26 high and a gap of 5 put the
        // next row at 61.
        marks.push_back(TextMark(row.text, box, DT_LEFT, useFirstFont));
        marks.push_back(ImageMark(row.image, panel.left, box.top + (useFirstFont ? 3 : 0)));
        OffsetRect(&box, 0, TextHeight(row.text, useFirstFont) + gap);
    }
    return marks;
}

std::vector<Row> FirstAppointments(int count)
{
    std::vector<Row> rows;
    // The table is read without a bound, so callers pass the number of rows expected on the
    // screen, not the raw count: the case with a count of 300 asks for 10 here.
    for (int i = 0; i < count; ++i)
        rows.push_back({appointments[i].imageIndex, appointments[i].text});
    return rows;
}

std::vector<Row> FirstTodos(int count)
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({todos[i].imageIndex, todos[i].text});
    return rows;
}

const RECT kAppointmentsPanel = {20, 30, 220, 200};

TEST_F(TodayPanels, AppointmentRowsFollowXLocAndTheCount)
{
    StartWithPanels("000", {SpotLine(TypeAppointments, kAppointmentsPanel, 3, 0)});
    // The empty line is laid out like any other row, a text with a picture beside it, so RowMarks
    // serves for it too.
    const std::vector<Row> none = {{5, "No upcoming appointments"}};
    // xLoc is the largest number of rows and the count limits it further: of 3 appointments, xLoc
    // 2 shows 2 and xLoc 7 shows 3. When either is 0 or less the empty line appears instead.
    const struct {
        const char *name;
        int16_t count;
        int32_t xLoc;
        int rows;                       // 0: the empty line
    } cases[] = {
        {"xLoc 0 draws no rows", 3, 0, 0},
        {"negative xLoc draws no rows", 3, -1, 0},
        {"xLoc 2 draws the first two", 3, 2, 2},
        {"xLoc above the count draws them all", 3, 7, 3},
        {"no appointments", 0, 5, 0},
        {"a negative count", -4, 5, 0},
        {"a count past the table stops at its end", 300, 40, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FillSampleAppointments();
        // Set after the samples are filled in, so that the case's own count is the one in force
        // for the painting.
        appointmentCount = c.count;
        menuPage->slots[0].xLoc = c.xLoc;
        std::vector<Row> rows = c.rows ? FirstAppointments(c.rows) : none;
        ExpectScreen(Repaint(), ExpectedScreen(RowMarks(kAppointmentsPanel, rows, 5, false)));
    }
}

TEST_F(TodayPanels, SecondAppointmentStartsItsHeightAndFiveBelowTheFirst)
{
    StartWithPanels("000", {SpotLine(TypeAppointments, kAppointmentsPanel, 2, 0)});
    ClientPixels shown = Repaint();
    int height = TextHeight(appointments[0].text, false);
    // The - 1 turns "greater than" into "at least twice the line height": with lines of 13 the
    // text must be higher than 25.
    ASSERT_GT(height, 2 * TextHeight("X", false) - 1) << "the first text has two lines";
    // The area runs down to the foot of the screen, not just to the panel's bottom, so that a
    // third row would be found wherever it started.
    RECT text = {kAppointmentsPanel.left + 15, kAppointmentsPanel.top, kAppointmentsPanel.right, kScreenHeight};
    RECT first = text, second = text;
    first.bottom = text.top + height;
    second.top = text.top + height + 5;
    Ink firstInk = InkIn(shown, first), secondInk = InkIn(shown, second);
    ASSERT_FALSE(firstInk.Empty());
    ASSERT_FALSE(secondInk.Empty());
    // The distances from each row's top agree only if the second row starts exactly one text
    // height and five pixels below the first.
    EXPECT_EQ(secondInk.top - second.top, firstInk.top - first.top) << "same place in its row";
    EXPECT_EQ(shown.CountNot(kGround, text.left, first.bottom, text.right, second.top), 0)
        << "the gap stays clear";
    // The area of the second row is open downwards, so a further row would push the lower edge of
    // its ink past one text height.
    EXPECT_LE(secondInk.bottom, second.top + height) << "no third row";
}

TEST_F(TodayPanels, TodoRowsAndTheEmptyLine)
{
    StartWithPanels("000", {SpotLine(TypeTodo, {10, 40, 200, 100}, 5, 0)});
    // The second panel is only 6 pixels high, from 40 to 46. Each row keeps a box of that height
    // as it moves down, so the texts are cut but all five rows still appear.
    const struct {
        const char *name;
        int16_t count;
        RECT panel;
        int rows;
    } cases[] = {
        {"all five, the lower ones below the panel", 5, {10, 40, 200, 70}, 5},
        {"each row cut to the panel's height", 5, {10, 40, 200, 46}, 5},
        {"no to-do items", 0, {10, 40, 200, 70}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FillSampleTodos();
        todoCount = c.count;
        // The rectangle is changed in the loaded page, so the next Repaint shows it without a new
        // start.
        HotSpot &spot = menuPage->slots[0];
        spot.left = c.panel.left, spot.top = c.panel.top, spot.right = c.panel.right, spot.bottom = c.panel.bottom;
        std::vector<Row> rows = c.rows ? FirstTodos(c.rows) : std::vector<Row>{{5, "No todo items"}};
        ExpectScreen(Repaint(), ExpectedScreen(RowMarks(c.panel, rows, 2, false)));
    }
}

// The first row of a blue-grounded picture that holds `colour`.
int FirstRowOf(int image, COLORREF colour)
{
    // The picture is drawn alone in the screen's corner and searched within its 12 by 12 square.
    // If the colour is missing top stays 10000, which the caller's check for less than 12 catches.
    ClientPixels picture = ExpectedScreen({ImageMark(image, 0, 0)});
    return InkIn(picture, {0, 0, 12, 12}, colour).top;
}

// Side by side: the first font with a black shadow (yLoc 1) and the second
// with a white one (yLoc 0), one to-do row each; the left one is cut at its
// right edge.
TEST_F(TodayPanels, YLocPicksTheFontItsShadowAndThePictureDrop)
{
    const RECT firstPanel = {0, 20, 110, 80}, secondPanel = {120, 20, 240, 80};
    StartWithPanels("6c1,282", {SpotLine(TypeTodo, firstPanel, 1, 1), SpotLine(TypeTodo, secondPanel, 1, 0)});
    ClientPixels shown = Repaint();
    // The longer first row must end at its own panel's edge, so both panels' marks go into one
    // expected screen, where an overrun into the gap or the second panel would show.
    std::vector<Mark> marks = RowMarks(firstPanel, FirstTodos(1), 2, true);
    std::vector<Mark> second = RowMarks(secondPanel, FirstTodos(1), 2, false);
    marks.insert(marks.end(), second.begin(), second.end());
    ExpectScreen(shown, ExpectedScreen(marks));

    // The tick's place is measured on picture 2, so the first to-do item has to use that picture.
    ASSERT_EQ(todos[0].imageIndex, 2);
    int tickTop = FirstRowOf(2, kRed);
    ASSERT_LT(tickTop, 12);
    const struct {
        const char *name;
        RECT panel;
        int drop;
        COLORREF shadow, otherShadow;
    } fonts[] = {
        {"first font", firstPanel, 3, kBlack, kWhite},
        {"second font", secondPanel, 0, kWhite, kBlack},
    };
    int inkHeights[2];
    for (int i = 0; i < 2; ++i) {
        const auto &f = fonts[i];
        SCOPED_TRACE(f.name);
        RECT margin = {f.panel.left, f.panel.top, f.panel.left + 12, f.panel.bottom};
        // The red seen in the window must start at the panel's top plus the drop plus the red's
        // own offset in the picture: were tickTop 2, the first font would give 20 + 3 + 2 = 25 and
        // the second 22.
        EXPECT_EQ(InkIn(shown, margin, kRed).top, f.panel.top + f.drop + tickTop);
        // One pixel wider and lower than the panel, because the shadow's box is moved by one each
        // way.
        RECT text = {f.panel.left + 15, f.panel.top, f.panel.right + 1, f.panel.bottom + 1};
        Ink ink = InkIn(shown, text, kInk);
        ASSERT_FALSE(ink.Empty());
        inkHeights[i] = ink.bottom - ink.top;
        EXPECT_FALSE(InkIn(shown, text, f.shadow).Empty());
        EXPECT_TRUE(InkIn(shown, text, f.otherShadow).Empty());
    }
    EXPECT_GT(inkHeights[0], inkHeights[1] + 2) << "the first font is the taller";
    // The shadow's box lies one pixel further right than the panel.
    EXPECT_TRUE(InkIn(shown, {firstPanel.right, 0, secondPanel.left, kScreenHeight}, kInk).Empty())
        << "the long row is cut at its panel's right edge";
    // Column 110 may still hold shadow, so the ground has to be untouched only from 111 up to the
    // second panel at 120.
    EXPECT_EQ(shown.CountNot(kGround, firstPanel.right + 1, 0, secondPanel.left, kScreenHeight), 0);
}

TEST_F(TodayPanels, StrayIndexDrawsNothing)
{
    StartWithPanels("000", {SpotLine(TypeDate, {0, 0, 240, 20}, 0, 1)});
    // A slot past the page's hot spots that would show if it were drawn.
    HotSpot &beyond = menuPage->slots[hotSpotCount];
    beyond.left = 0, beyond.top = 100, beyond.right = 240, beyond.bottom = 200;
    beyond.xLoc = 5;
    beyond.yLoc = 1;
    ClientPixels before = Repaint();
    HDC dc = GetDC(mainWindow);
    SetBkMode(dc, TRANSPARENT);
    // These are one below the range, the first slot not in use, the first index past the array and
    // the largest int16_t. A panel that compared the index with kSlotCount alone would let the
    // second through and could draw the rectangle prepared above.
    for (int16_t index : {int16_t(-1), hotSpotCount, int16_t(kSlotCount), int16_t(32767)}) {
        DrawDatePanel(dc, index);
        DrawOwnerPanel(dc, index);
        DrawAppointmentsPanel(dc, index);
        DrawTodoPanel(dc, index);
    }
    ReleaseDC(mainWindow, dc);
    // Captured without a repaint, since painting anew would cover whatever the direct calls had
    // drawn.
    ClientPixels after = Capture();
    // The date panel ends at row 20, so everything below it must still be plain ground.
    EXPECT_EQ(after.CountNot(kGround, 0, 20, kScreenWidth, kScreenHeight), 0);
    ExpectScreen(after, before);
}

} // namespace
