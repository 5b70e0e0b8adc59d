// The skin editor's benchmarks: the editor started in this process on a copy
// of the default skin, a drag step (the hot spot moved by the pointer, the
// screen and its outlines drawn again at the zoom) against the emulator's own
// frame with outlines plus the same zoom copy, and a definition's open and
// save against reading and writing its bytes with plain calls.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/bench_table.h"
#include "bench/finder_bench.h"
#include "bench/win_bench.h"
#include "pages/page_model.h"
#include "render/frame.h"
#include "tools/skinedit/document_file.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/problems.h"
#include "tools/skinedit/screen_view.h"
#include "tests/win/support/temp_tree.h"

namespace {

constexpr double kDragBudget = 1.2;
constexpr double kOpenSaveBudget = 2.0;
constexpr int kDraggedHotSpot = 2;

std::string folder;
std::string definition;
Capture floorFrame;
POINT grip;                             // the pressed screen pixel
int dragStep;

LPARAM ViewPointOf(int x, int y)
{
    POINT view = ScreenToView(x, y);
    return MAKELPARAM(view.x, view.y);
}

// The pointer goes round a small square, a pixel a step, as a hand drags.
void DragStep(void *)
{
    static const int kPath[8][2] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
    const int *at = kPath[dragStep++ % 8];
    SendMessageA(screenView, WM_MOUSEMOVE, MK_LBUTTON, ViewPointOf(grip.x + at[0], grip.y + at[1]));
    UpdateWindow(screenView);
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

void OpenAndSave(void *)
{
    SkinDocument document;
    OpenDefinitionFile(document, definition);
    SaveDefinitionFile(document);
}

void ReadAndWriteBytes(void *)
{
    static char bytes[1 << 16];
    DWORD got = 0, put = 0;
    HANDLE in = CreateFileA(definition.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ReadFile(in, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(in);
    std::string temporary = definition.substr(0, definition.size() - 1) + "~";
    HANDLE out = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    WriteFile(out, bytes, got, &put, nullptr);
    CloseHandle(out);
    MoveFileExA(temporary.c_str(), definition.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void OpenInTheEditor(void *)
{
    OpenEditorFile(definition);
    UpdateWindow(screenView);
}

void CheckTheDefinition(void *)
{
    FindProblems(editor.document.path, editor.document.bytes, {});
}

bool CopySkin()
{
    char program[kPathSize];
    if (!ProgramFolder(program))
        return false;
    folder = MakeTempTree("skinedit-bench");
    definition = folder + "skin.txt";
    return !folder.empty()
        && CopyFileA((std::string(program) + "default00.txt").c_str(), definition.c_str(), FALSE)
        && CopyFileA((std::string(program) + "default00.bmp").c_str(), (folder + "skin.bmp").c_str(), FALSE);
}

void RemoveSkin()
{
    if (!folder.empty())
        RemoveTempTree(folder);
}

void MeasureDrag(const BenchPlan &plan, int zoom)
{
    RunEditorCommand(IDM_EDITOR_ZOOM_1 + zoom - 1);
    PumpEditorMessages();
    const HotSpot &spot = menuPage->slots[kDraggedHotSpot];
    grip = POINT{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
    SendMessageA(screenView, WM_LBUTTONDOWN, MK_LBUTTON, ViewPointOf(grip.x, grip.y));
    char name[48];
    std::snprintf(name, sizeof name, "editor drag step, zoom %d", zoom);
    PrintCaseRow(name, MeasurePair(plan, DragStep, FrameWithOutlinesAndZoomCopy, nullptr), kDragBudget);
    // Escape ends the drag without an edit.
    SendMessageA(screenView, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(screenView, WM_LBUTTONUP, 0, ViewPointOf(grip.x, grip.y));
    PumpEditorMessages();
}

} // namespace

int main(int argc, char **argv)
{
    bool once = HasFlag(argc, argv, "--once");
    if (!CopySkin() || !StartEditor(GetModuleHandleA(nullptr), definition.c_str())) {
        std::fprintf(stderr, "skinedit_bench: the editor did not start\n");
        StopEditor();
        RemoveSkin();
        return 1;
    }
    PumpEditorMessages();
    if (!HasFlag(argc, argv, "--rows"))
        PrintTableHeader();
    BenchPlan plan = MakePlan(PerformanceSeconds, once);
    floorFrame = OpenCapture(240, 320);
    MeasureDrag(plan, 2);
    MeasureDrag(plan, 4);
    PrintCaseRow("editor open and save", MeasurePair(plan, OpenAndSave, ReadAndWriteBytes, nullptr), kOpenSaveBudget);
    PrintInfoRow("editor open with checks", MeasureOne(plan, OpenInTheEditor, nullptr));
    PrintInfoRow("editor: the checker alone", MeasureOne(plan, CheckTheDefinition, nullptr));
    char program[kPathSize];
    if (ProgramFolder(program))
        MeasureShapeFinder(plan, program);
    CloseCapture(floorFrame);
    StopEditor();
    RemoveSkin();
    return 0;
}
