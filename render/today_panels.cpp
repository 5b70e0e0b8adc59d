// The four today panels, each inside its hot spot's rectangle: the date, the
// owner's name, and the rows of the sample appointments and to-do items.
#include "render/today_panels.h"

#include <algorithm>

#include "dialogs/pim_data.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/drop_shadow.h"

HIMAGELIST pimImages;

constexpr int kImageMargin = 15;        // the column left of the row texts that holds the pictures
constexpr int kImageDrop = 3;           // pictures sit lower beside the taller first font
constexpr int kBlankImage = 5;
constexpr int kDateSize = 50;
constexpr int kAppointmentGap = 5;
constexpr int kTodoGap = 2;

constexpr int32_t kDateFormatBits = 7;
constexpr int32_t kDateRightBit = 8;
constexpr int32_t kDateCentreBit = 16;

struct PanelFont {
    HFONT font;
    FontCode code;
};

// One row of a list panel, taken from an appointment or a to-do record.
struct PanelRow {
    int16_t imageIndex;
    const char *text;                   // kPimTextSize bytes
};

struct PanelRows {
    PanelRow rows[kPimRecordCount];
    int count;
};

// A stray index names no hot spot of the page and draws nothing.
static const HotSpot *PanelSpot(int16_t index)
{
    if (index < 0 || index >= hotSpotCount || index >= kSlotCount)
        return nullptr;
    return &menuPage->slots[index];
}

static PanelFont PanelFontOf(const HotSpot &spot)
{
    if (spot.yLoc == 0)
        return {static_cast<HFONT>(secondFont), secondFontCode};
    return {static_cast<HFONT>(firstFont), firstFontCode};
}

static RECT PanelRect(const HotSpot &spot)
{
    return {spot.left, spot.top, spot.right, spot.bottom};
}

static const char *DatePicture(int32_t xLoc)
{
    switch (xLoc & kDateFormatBits) {
    case 1:  return "dddd',' MMMM d";
    case 2:  return "MMMM d',' yyyy";
    case 3:  return "MM'/'dd'/'yyyy";
    default: return "ddd',' MMM dd',' yyyy";
    }
}

// Right alignment wins when both alignment bits are set.
static UINT DateAlignment(int32_t xLoc)
{
    if (xLoc & kDateRightBit)
        return DT_RIGHT;
    if (xLoc & kDateCentreBit)
        return DT_CENTER;
    return DT_LEFT;
}

// A formatter that fails leaves an empty date, so the panel still ends with
// the text colour set.
static size_t FormatToday(int32_t xLoc, char (&date)[kDateSize])
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    date[0] = 0;
    if (GetDateFormatA(0, 0, &now, DatePicture(xLoc), date, kDateSize) == 0)
        date[0] = 0;
    return BoundedLength(date, kDateSize);
}

static void DrawPanelText(HDC dc, const HotSpot &spot, const char *text, size_t length, UINT format)
{
    PanelFont font = PanelFontOf(spot);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font.font));
    DrawShadowTextInBox(dc, text, length, PanelRect(spot), format, font.code);
    SelectObject(dc, oldFont);
}

void DrawDatePanel(HDC dc, int16_t index)
{
    const HotSpot *spot = PanelSpot(index);
    if (!spot)
        return;
    char date[kDateSize];
    size_t length = FormatToday(spot->xLoc, date);
    DrawPanelText(dc, *spot, date, length, DateAlignment(spot->xLoc));
}

void DrawOwnerPanel(HDC dc, int16_t index)
{
    const HotSpot *spot = PanelSpot(index);
    if (!spot)
        return;
    DrawPanelText(dc, *spot, ownerName, BoundedLength(ownerName, kNameSize), DT_LEFT);
}

// Counts are 16-bit and may name more records than the tables hold.
static int RecordsToDraw(const void *table, int16_t count)
{
    if (!table)
        return 0;
    return std::clamp(static_cast<int>(count), 0, kPimRecordCount);
}

static PanelRows AppointmentRows()
{
    PanelRows list = {};
    list.count = RecordsToDraw(appointments, appointmentCount);
    for (int i = 0; i < list.count; ++i)
        list.rows[i] = {appointments[i].imageIndex, appointments[i].text};
    return list;
}

static PanelRows TodoRows()
{
    PanelRows list = {};
    list.count = RecordsToDraw(todos, todoCount);
    for (int i = 0; i < list.count; ++i)
        list.rows[i] = {todos[i].imageIndex, todos[i].text};
    return list;
}

// The box moves down by the height of the text it held and keeps its own
// height, so later rows may run below the panel: only xLoc limits them.
static void DrawPanelRow(HDC dc, const PanelRow &row, int drop, int gap, FontCode code, RECT &box)
{
    int height = DrawShadowTextInBox(dc, row.text, BoundedLength(row.text, kPimTextSize), box,
                                     DT_LEFT, code);
    ImageList_Draw(pimImages, row.imageIndex, dc, box.left - kImageMargin, box.top + drop,
                   ILD_TRANSPARENT);
    OffsetRect(&box, 0, height + gap);
}

static void DrawListPanel(HDC dc, const HotSpot &spot, const PanelRows &list, int gap,
                          const char *emptyText)
{
    PanelFont font = PanelFontOf(spot);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font.font));
    RECT box = PanelRect(spot);
    box.left += kImageMargin;
    int drop = spot.yLoc != 0 ? kImageDrop : 0;
    int32_t rows = 0;
    for (int i = 0; i < list.count && rows < spot.xLoc; ++i, ++rows)
        DrawPanelRow(dc, list.rows[i], drop, gap, font.code, box);
    if (rows == 0)
        DrawPanelRow(dc, {kBlankImage, emptyText}, drop, gap, font.code, box);
    SelectObject(dc, oldFont);
}

void DrawAppointmentsPanel(HDC dc, int16_t index)
{
    const HotSpot *spot = PanelSpot(index);
    if (!spot)
        return;
    DrawListPanel(dc, *spot, AppointmentRows(), kAppointmentGap, "No upcoming appointments");
}

void DrawTodoPanel(HDC dc, int16_t index)
{
    const HotSpot *spot = PanelSpot(index);
    if (!spot)
        return;
    DrawListPanel(dc, *spot, TodoRows(), kTodoGap, "No todo items");
}

RECT TodayPanelReach(int16_t index)
{
    const HotSpot *spot = PanelSpot(index);
    if (!spot)
        return RECT{};
    RECT reach = {spot->left, spot->top, spot->right + 1, spot->bottom + 1};
    if (spot->type == TypeAppointments || spot->type == TypeTodo)
        reach.bottom = 0x7FFF;
    return reach;
}
