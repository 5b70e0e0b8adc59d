// The frame benchmark of the Windows build: the emulator started in this
// process on its default page, its paint handler timed against a paint of the
// same page written out by hand from values taken once, with the two frames
// compared pixel by pixel and the drawing objects and working set watched
// over many paints.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_table.h"
#include "dialogs/pim_data.h"
#include "pages/font_code.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/memory.h"
#include "render/drop_shadow.h"
#include "render/frame.h"
#include "render/info_lines.h"
#include "render/info_sheet.h"
#include "render/today_panels.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

namespace {

constexpr double kFrameBudget = 1.2;
constexpr double kPressBudget = 1.5;
constexpr int kClientWidth = 500, kClientHeight = 322;

double PerformanceSeconds()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One item as the frame draws it, with everything the drawing needs resolved.
struct FixedItem {
    HICON icon;
    int x, y, size;
    char label[kLabelSize];
    int labelLength;
    int16_t style;
    HFONT font;
    FontCode code;
};

// One text of a today panel, with its picture when it is a list row.
struct FixedRow {
    int16_t image;                      // -1: no picture
    char text[kPimTextSize];
    int length;
};

// A today panel: its rows drawn down from the box, each moving it by the
// height its text took and the gap.
struct FixedPanel {
    RECT box;
    HFONT font;
    FontCode code;
    UINT format;
    int drop, gap;
    int rowCount;
    FixedRow rows[kPimRecordCount];
};

// The item that the press case presses: its rectangle, where its pressed
// picture lies in the skin, and its drawing when one is assigned.
struct FixedPress {
    int16_t slot;                       // -1: the page has no item with a pressed picture
    RECT rect;
    POINT source;
    int item;                           // index into the fixed items, -1 for none
};

struct Outline {
    RECT rect;
    HPEN pen;
};

// The default page written out once: after this nothing is read from the
// page model, nothing parsed and nothing formatted.
struct FixedPage {
    RECT overlay;
    POINT overlaySource;
    COLORREF text;
    std::vector<FixedItem> items;
    std::vector<FixedPanel> panels;
    char name[kNameSize];
    int nameLength;
    POINT namePosition;
    HFONT nameFont;
    FontCode nameCode;
    HBRUSH strip;
    PageLines sheet;
    std::vector<Outline> outlines;
    FixedPress press;
    HPEN red, green, blue, yellow;
};

FixedPage fixed;
bool paintFixed;                        // the window's paints draw the fixed page
bool outlinesOn;
WNDPROC emulatorProc;

HPEN OutlinePen(int16_t type)
{
    switch (type) {
    case TypeItem:       return static_cast<HPEN>(GetStockObject(WHITE_PEN));
    case TypeOptions:    return fixed.green;
    case TypePageLink:   return fixed.red;
    case TypeSharedItem: return fixed.yellow;
    default:             return fixed.blue;
    }
}

void FixPress(int16_t slot, const HotSpot &spot, int item)
{
    if (fixed.press.slot >= 0 || spot.type != TypeItem || spot.animate != AnimateSkinImage)
        return;
    fixed.press = FixedPress{slot, RECT{spot.left, spot.top, spot.right, spot.bottom},
                             POINT{spot.xLoc, spot.yLoc}, item};
}

void FixItem(int16_t slot, const HotSpot &spot)
{
    bool drawn = spot.kind != KindNone && spot.icon != IconNone && spot.type < TypeAppointments;
    FixPress(slot, spot, drawn ? static_cast<int>(fixed.items.size()) : -1);
    if (!drawn)
        return;
    FixedItem item = {static_cast<HICON>(spot.iconHandle), spot.left + iconOffsetX, spot.top + iconOffsetY,
                      spot.icon == IconLarge || spot.icon == IconLargeLabelBelow ? 32 : 16};
    CopyText(item.label, kLabelSize, spot.label ? spot.label : "");
    item.labelLength = static_cast<int>(BoundedLength(item.label, kLabelSize));
    item.style = spot.label ? spot.icon : static_cast<int16_t>(IconNone);
    bool first = spot.icon == IconSmallFirstFontLabel;
    item.font = static_cast<HFONT>(first ? firstFont : secondFont);
    item.code = first ? firstFontCode : secondFontCode;
    fixed.items.push_back(item);
}

FixedPanel PanelAt(const HotSpot &spot)
{
    FixedPanel panel = {RECT{spot.left, spot.top, spot.right, spot.bottom}};
    bool second = spot.yLoc == 0;
    panel.font = static_cast<HFONT>(second ? secondFont : firstFont);
    panel.code = second ? secondFontCode : firstFontCode;
    panel.format = DT_LEFT;
    panel.drop = second ? 0 : 3;
    return panel;
}

void AddRow(FixedPanel &panel, int16_t image, const char *text, size_t size)
{
    if (panel.rowCount >= kPimRecordCount)
        return;
    FixedRow &row = panel.rows[panel.rowCount++];
    row.image = image;
    CopyText(row.text, sizeof row.text, text);
    row.length = static_cast<int>(BoundedLength(text, size < sizeof row.text ? size : sizeof row.text));
}

void FixDatePanel(const HotSpot &spot)
{
    static const char *const pictures[4] = {"ddd',' MMM dd',' yyyy", "dddd',' MMMM d", "MMMM d',' yyyy",
                                            "MM'/'dd'/'yyyy"};
    FixedPanel panel = PanelAt(spot);
    panel.format = spot.xLoc & 8 ? DT_RIGHT : spot.xLoc & 16 ? DT_CENTER : DT_LEFT;
    int picture = (spot.xLoc & 7) <= 3 ? spot.xLoc & 7 : 0;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char date[50] = "";
    if (GetDateFormatA(0, 0, &now, pictures[picture], date, sizeof date) == 0)
        date[0] = 0;
    AddRow(panel, -1, date, sizeof date);
    fixed.panels.push_back(panel);
}

void FixOwnerPanel(const HotSpot &spot)
{
    FixedPanel panel = PanelAt(spot);
    AddRow(panel, -1, ownerName, kNameSize);
    fixed.panels.push_back(panel);
}

template <typename Record>
void FixListPanel(const HotSpot &spot, const Record *records, int16_t count, int gap, const char *emptyText)
{
    FixedPanel panel = PanelAt(spot);
    panel.box.left += 15;
    panel.gap = gap;
    int shown = records ? std::clamp<int>(count, 0, kPimRecordCount) : 0;
    for (int i = 0; i < shown && i < spot.xLoc; ++i)
        AddRow(panel, records[i].imageIndex, records[i].text, kPimTextSize);
    if (panel.rowCount == 0)
        AddRow(panel, 5, emptyText, kPimTextSize);
    fixed.panels.push_back(panel);
}

void FixPanel(const HotSpot &spot)
{
    switch (spot.type) {
    case TypeDate:         FixDatePanel(spot); break;
    case TypeOwner:        FixOwnerPanel(spot); break;
    case TypeAppointments: FixListPanel(spot, appointments, appointmentCount, 5, "No upcoming appointments"); break;
    case TypeTodo:         FixListPanel(spot, todos, todoCount, 2, "No todo items"); break;
    }
}

void FixOutline(const HotSpot &spot)
{
    RECT r = {spot.left, spot.top, spot.right, spot.bottom};
    HPEN black = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    HPEN pens[3] = {black, OutlinePen(spot.type), black};
    for (HPEN pen : pens) {
        fixed.outlines.push_back(Outline{r, pen});
        InflateRect(&r, -1, -1);
    }
}

void FixPage()
{
    const PageOverlay &overlay = pageOverlays[currentPage - 1];
    fixed.overlay = RECT{overlay.left, overlay.top, overlay.right, overlay.bottom};
    fixed.overlaySource = POINT{overlay.srcX, overlay.srcY};
    fixed.text = textColor;
    fixed.red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    fixed.green = CreatePen(PS_SOLID, 0, RGB(0, 255, 0));
    fixed.blue = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
    fixed.yellow = CreatePen(PS_SOLID, 0, RGB(255, 255, 0));
    fixed.press.slot = -1;
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        FixItem(i, menuPage->slots[i]);
        FixPanel(menuPage->slots[i]);
        FixOutline(menuPage->slots[i]);
    }
    CopyText(fixed.name, kNameSize, pageName);
    fixed.nameLength = static_cast<int>(BoundedLength(fixed.name, kNameSize));
    fixed.namePosition = POINT{pageNameX, pageNameY};
    fixed.nameFont = static_cast<HFONT>(secondFont);
    fixed.nameCode = secondFontCode;
    fixed.strip = static_cast<HBRUSH>(bottomBarBrush);
    FormatPageLines(fixed.sheet);
}

void PaintFixedItem(HDC dc, const FixedItem &item)
{
    if (item.icon)
        DrawIconEx(dc, item.x, item.y, item.icon, item.size, item.size, 0, nullptr, DI_NORMAL);
    if (item.style == IconNone || item.style == IconLarge || item.style == IconSmall)
        return;
    if (item.style == IconLargeLabelBelow) {
        HFONT oldFont = static_cast<HFONT>(SelectObject(dc, fixed.nameFont));
        RECT box = {item.x, item.y + 31, item.x + 32, item.y + 46};
        DrawShadowTextInBox(dc, item.label, item.labelLength, box, DT_CENTER | DT_NOCLIP, fixed.nameCode);
        SelectObject(dc, oldFont);
        return;
    }
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, item.font));
    DrawShadowTextAt(dc, item.x + 20, item.y, item.label, item.labelLength, item.code);
    SelectObject(dc, oldFont);
}

void PaintFixedPanel(HDC dc, const FixedPanel &panel)
{
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, panel.font));
    RECT box = panel.box;
    for (int i = 0; i < panel.rowCount; ++i) {
        const FixedRow &row = panel.rows[i];
        int height = DrawShadowTextInBox(dc, row.text, row.length, box, panel.format, panel.code);
        if (row.image < 0)
            continue;
        ImageList_Draw(pimImages, row.image, dc, box.left - 15, box.top + panel.drop, ILD_TRANSPARENT);
        OffsetRect(&box, 0, height + panel.gap);
    }
    SelectObject(dc, oldFont);
}

void PaintFixedOutlines(HDC dc)
{
    HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(NULL_BRUSH)));
    HPEN oldPen = static_cast<HPEN>(SelectObject(dc, GetStockObject(BLACK_PEN)));
    for (const Outline &outline : fixed.outlines) {
        SelectObject(dc, outline.pen);
        Rectangle(dc, outline.rect.left, outline.rect.top, outline.rect.right, outline.rect.bottom);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void PaintFixedSheet(HDC dc)
{
    static const INT tabs[4] = {40, 90, 170, 240};
    static const int rows[kPageLineCount] = {180, 196, 212, 228};
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, GetStockObject(SYSTEM_FONT)));
    SetTextColor(dc, RGB(0, 0, 0));
    for (int i = 0; i < kPageLineCount; ++i) {
        if (i >= 2) {
            RECT area = {kInfoSheetX, rows[i], kInfoSheetX + 170, rows[i] + 20};
            FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
        const InfoLine &line = fixed.sheet.lines[i];
        TabbedTextOutA(dc, kInfoSheetX, rows[i], line.text, line.length, 4, tabs, kInfoSheetX);
    }
    SelectObject(dc, oldFont);
}

void PaintFixedPage(HDC dc)
{
    HDC skin = static_cast<HDC>(skinDC);
    BitBlt(dc, 0, 0, kScreenWidth, kScreenHeight, skin, 0, 0, SRCCOPY);
    BitBlt(dc, fixed.overlay.left, fixed.overlay.top, fixed.overlay.right - fixed.overlay.left,
           fixed.overlay.bottom - fixed.overlay.top, skin, fixed.overlaySource.x, fixed.overlaySource.y, SRCCOPY);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fixed.text);
    for (const FixedPanel &panel : fixed.panels)
        PaintFixedPanel(dc, panel);
    for (const FixedItem &item : fixed.items)
        PaintFixedItem(dc, item);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, fixed.nameFont));
    DrawShadowTextAt(dc, fixed.namePosition.x, fixed.namePosition.y, fixed.name, fixed.nameLength, fixed.nameCode);
    SelectObject(dc, oldFont);
    RECT strip = {0, kStripTop, kScreenWidth, kStripBottom};
    if (fixed.strip)
        FillRect(dc, &strip, fixed.strip);
    RECT divider = {kDividerLeft, 0, kDividerLeft + 4, 322};
    DrawEdge(dc, &divider, EDGE_RAISED, BF_RECT);
    if (outlinesOn)
        PaintFixedOutlines(dc);
    PaintFixedSheet(dc);
}

// The emulator's window procedure, except that a paint can be asked to draw
// the fixed page instead, so that both go through the same paint cycle.
LRESULT CALLBACK BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT || !paintFixed)
        return CallWindowProcA(emulatorProc, window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc)
        PaintFixedPage(dc);
    EndPaint(window, &paint);
    return 0;
}

void RepaintWindow()
{
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
}

void PaintEmulatorFrame(void *)
{
    paintFixed = false;
    RepaintWindow();
}

void PaintFixedFrame(void *)
{
    paintFixed = true;
    RepaintWindow();
    paintFixed = false;
}

LPARAM PressPoint()
{
    const RECT &r = fixed.press.rect;
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void PressAndRelease(void *)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, PressPoint());
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, PressPoint());
}

// The pressed picture or the base screen over the item, then the item.
void PaintFixedPressedLook(POINT source)
{
    const RECT &r = fixed.press.rect;
    HDC dc = GetDC(mainWindow);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, static_cast<HDC>(skinDC), source.x, source.y,
           SRCCOPY);
    if (fixed.press.item >= 0)
        PaintFixedItem(dc, fixed.items[fixed.press.item]);
    ReleaseDC(mainWindow, dc);
}

void PaintFixedPress(void *)
{
    PaintFixedPressedLook(fixed.press.source);
    PaintFixedPressedLook(POINT{fixed.press.rect.left, fixed.press.rect.top});
}

void MeasurePress(const BenchPlan &plan)
{
    if (fixed.press.slot < 0) {
        PrintNote("press", "the page has no item with a pressed picture");
        return;
    }
    PrintCaseRow("press", MeasurePair(plan, PressAndRelease, PaintFixedPress, nullptr), kPressBudget);
    char pressed[64];
    std::snprintf(pressed, sizeof pressed, "slot %d, %s", fixed.press.slot,
                  fixed.press.item >= 0 ? "assigned" : "not assigned");
    PrintNote("press on", pressed);
}

void CopyWholeClient(void *)
{
    HDC dc = GetDC(mainWindow);
    BitBlt(dc, 0, 0, kClientWidth, kClientHeight, static_cast<HDC>(skinDC), 0, 0, SRCCOPY);
    ReleaseDC(mainWindow, dc);
}

// A white 32-bit surface of the client's size with its bits reachable.
struct Capture {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;
    uint32_t *bits;
};

Capture OpenCapture()
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kClientWidth, -kClientHeight, 1, 32, BI_RGB};
    Capture capture = {CreateCompatibleDC(nullptr)};
    void *bits = nullptr;
    capture.bitmap = CreateDIBSection(capture.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    capture.bits = static_cast<uint32_t *>(bits);
    capture.oldBitmap = SelectObject(capture.dc, capture.bitmap);
    PatBlt(capture.dc, 0, 0, kClientWidth, kClientHeight, WHITENESS);
    return capture;
}

void CloseCapture(Capture &capture)
{
    SelectObject(capture.dc, capture.oldBitmap);
    DeleteObject(capture.bitmap);
    DeleteDC(capture.dc);
}

// Points where the frame and the fixed page differ when both are drawn on
// white surfaces, and the rectangle that holds them.
int FrameDifferences(RECT &bounds)
{
    Capture frame = OpenCapture(), floor = OpenCapture();
    ComposeFrame(frame.dc);
    PaintFixedPage(floor.dc);
    GdiFlush();
    int differences = 0;
    bounds = RECT{kClientWidth, kClientHeight, 0, 0};
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) {
            if (frame.bits[y * kClientWidth + x] == floor.bits[y * kClientWidth + x])
                continue;
            ++differences;
            bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                          std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
        }
    CloseCapture(floor);
    CloseCapture(frame);
    return differences;
}

void PrintIdentity(const char *name)
{
    RECT bounds;
    int differences = FrameDifferences(bounds);
    char verdict[96];
    if (differences)
        std::snprintf(verdict, sizeof verdict, "no (%d points differ, within %ld,%ld-%ld,%ld)", differences,
                      bounds.left, bounds.top, bounds.right, bounds.bottom);
    else
        std::snprintf(verdict, sizeof verdict, "yes");
    PrintNote(name, verdict);
}

// The highest handle index among a batch of new drawing objects: it climbs
// when objects leak, since Wine hands out the lowest free slots first.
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

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

void PrintPaintGrowth(int paints)
{
    int handlesBefore = HighestNewHandleIndex(300);
    SIZE_T memoryBefore = WorkingSet();
    for (int i = 0; i < paints; ++i)
        PaintEmulatorFrame(nullptr);
    int handlesAfter = HighestNewHandleIndex(300);
    SIZE_T memoryAfter = WorkingSet();
    char growth[128];
    std::snprintf(growth, sizeof growth, "highest new handle %d -> %d, working set %lu KB -> %lu KB", handlesBefore,
                  handlesAfter, static_cast<unsigned long>(memoryBefore / 1024),
                  static_cast<unsigned long>(memoryAfter / 1024));
    char name[48];
    std::snprintf(name, sizeof name, "growth over %d paints", paints);
    PrintNote(name, growth);
}

bool StartEmulator()
{
    if (!AllocateProgramRecords())
        return false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    DeriveStartUpPaths(instance, "");
    if (CreateMainWindow(instance, SW_SHOWDEFAULT) != 1)
        return false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    emulatorProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BenchWindowProc)));
    return true;
}

void ShowOutlines(bool on)
{
    outlinesOn = on;
    showHotSpots = on ? 1 : 0;
}

void MeasureFrames(const BenchPlan &plan)
{
    ShowOutlines(false);
    PrintCaseRow("frame", MeasurePair(plan, PaintEmulatorFrame, PaintFixedFrame, nullptr), kFrameBudget);
    PrintIdentity("frame identical");
    ShowOutlines(true);
    PrintCaseRow("frame with outlines", MeasurePair(plan, PaintEmulatorFrame, PaintFixedFrame, nullptr),
                 kFrameBudget);
    PrintIdentity("frame with outlines identical");
    ShowOutlines(false);
    MeasurePress(plan);
    PrintInfoRow("BitBlt of the client area", MeasureOne(plan, CopyWholeClient, nullptr));
}

void CloseEmulator()
{
    DeleteObject(fixed.red);
    DeleteObject(fixed.green);
    DeleteObject(fixed.blue);
    DeleteObject(fixed.yellow);
    SetWindowLongPtrA(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(emulatorProc));
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    RunMessageLoop();
    FreeProgramRecords();
}

}  // namespace

int main(int argc, char **argv)
{
    bool once = HasFlag(argc, argv, "--once");
    if (!StartEmulator()) {
        std::fprintf(stderr, "frame_bench: the emulator did not start\n");
        return 1;
    }
    FixPage();
    if (!HasFlag(argc, argv, "--rows"))
        PrintTableHeader();
    MeasureFrames(MakePlan(PerformanceSeconds, once));
    PrintPaintGrowth(once ? 10 : 10000);
    CloseEmulator();
    return 0;
}
