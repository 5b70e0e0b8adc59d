// A drag step with snapping and guides, the layout editor's costliest step:
// on a page of 40 hot spots in a grid, the pointer goes from one place of
// the grid to the next, a pixel or two off, so that every step moves the hot
// spot a column or a row, snaps it onto the grid and draws a guide along a
// whole column and a whole row. Against the emulator's own frame with
// outlines and the zoom copy of it, as the plain drag step is measured.
#include "bench/layout_bench.h"

#include <windows.h>

#include <cstdio>

#include "bench/win_bench.h"
#include "pages/page_model.h"
#include "render/frame.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_view.h"

namespace {

constexpr double kSnappedDragBudget = 1.2;
constexpr int kColumns = 5;
constexpr int kRows = 8;
constexpr int kPitchX = 46;
constexpr int kPitchY = 34;
constexpr int kDragged = 2 * kColumns + 2;

Capture floorFrame;
POINT grip;
int step;
size_t guidesSeen;

LPARAM ViewPointOf(int x, int y)
{
    POINT view = ScreenToView(x, y);
    return MAKELPARAM(view.x, view.y);
}

// Forty items of 36 x 24 in 5 columns and 8 rows.
std::string GridDefinition()
{
    std::string text = "000,000,000\r\n255,255,224\r\n000,000,128\r\n001\r\n004,002\r\n160,004\r\n"
                       "010,040,230,250\r\n000,300,200,300,220,300\r\n";
    for (int i = 0; i < kColumns * kRows; ++i) {
        int left = 5 + (i % kColumns) * kPitchX, top = 5 + (i / kColumns) * kPitchY;
        char line[40];
        std::snprintf(line, sizeof line, "00,0,1,%03d,%03d,%03d,%03d,000,000", left, top, left + 36, top + 24);
        text += std::string(i ? "\r\n" : "") + line;
    }
    return text + "*";
}

// A column or a row away each step, a pixel or two off the grid.
void SnappedStep(void *)
{
    static const int kPath[8][2] = {{kPitchX + 1, 0}, {kPitchX + 1, kPitchY - 1}, {1, kPitchY + 2},
                                    {-kPitchX + 2, 1}, {-kPitchX - 1, -kPitchY + 1}, {1, -kPitchY - 1},
                                    {0, 1}, {2, 0}};
    const int *at = kPath[step++ % 8];
    SendMessageA(screenView, WM_MOUSEMOVE, MK_LBUTTON, ViewPointOf(grip.x + at[0], grip.y + at[1]));
    UpdateWindow(screenView);
    guidesSeen += DragGuides().size();
}

void FrameWithOutlinesAndZoomCopy(void *)
{
    showHotSpots = 1;
    ComposeFrame(floorFrame.dc);
    HDC dc = GetDC(screenView);
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, 240 * editor.zoom, 320 * editor.zoom, floorFrame.dc, 0, 0, 240, 320, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    ReleaseDC(screenView, dc);
}

bool WriteFileBytes(const std::string &path, const std::string &bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    bool written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size();
    CloseHandle(file);
    return written;
}

void MeasureAt(const BenchPlan &plan, int zoom)
{
    RunEditorCommand(IDM_EDITOR_ZOOM_1 + zoom - 1);
    PumpEditorMessages();
    const HotSpot &spot = menuPage->slots[kDragged];
    grip = POINT{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
    SendMessageA(screenView, WM_LBUTTONDOWN, MK_LBUTTON, ViewPointOf(grip.x, grip.y));
    step = 0;
    guidesSeen = 0;
    char name[64];
    std::snprintf(name, sizeof name, "editor snapped drag, 40 hot spots, zoom %d", zoom);
    Pair pair = MeasurePair(plan, SnappedStep, FrameWithOutlinesAndZoomCopy, nullptr);
    // A step that drew no guide did not measure what it is named after.
    if (step > 0 && guidesSeen < static_cast<size_t>(step))
        std::fprintf(stderr, "skinedit_bench: %zu guides in %d snapped steps\n", guidesSeen, step);
    PrintCaseRow(name, pair, kSnappedDragBudget);
    SendMessageA(screenView, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(screenView, WM_LBUTTONUP, 0, ViewPointOf(grip.x, grip.y));
    PumpEditorMessages();
}

} // namespace

void MeasureSnappedDrags(const BenchPlan &plan, const std::string &folder, const std::string &skinBitmap)
{
    std::string definition = folder + "grid.txt";
    if (!WriteFileBytes(definition, GridDefinition())
        || !CopyFileA(skinBitmap.c_str(), (folder + "grid.bmp").c_str(), FALSE) || !OpenEditorFile(definition)) {
        std::fprintf(stderr, "skinedit_bench: the page of 40 hot spots did not open\n");
        return;
    }
    PumpEditorMessages();
    floorFrame = OpenCapture(240, 320);
    MeasureAt(plan, 2);
    MeasureAt(plan, 4);
    CloseCapture(floorFrame);
}
