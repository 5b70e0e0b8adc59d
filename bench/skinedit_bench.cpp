// The skin editor's benchmarks: the editor started in this process on a copy
// of the default skin, a drag step at zoom 2 (the hot spot moved a pixel by
// the pointer, the view brought up to date) against redrawing only the
// changed rectangle at the zoom, and the open and save of a 1 MB definition
// against reading and writing the same bytes with a buffer as large as the
// file; each checked to leave the same pixels in the view or bytes on disk,
// and each beside its physical limit.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_table.h"
#include "bench/layout_bench.h"
#include "bench/finder_bench.h"
#include "bench/win_bench.h"
#include "pages/page_model.h"
#include "render/frame.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/skinedit/document_file.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/problems.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/skin_document.h"
#include "tests/win/support/temp_tree.h"

namespace {

constexpr double kDragBudget = 1.2;
constexpr double kOpenSaveBudget = 2.0;
constexpr int kDraggedHotSpot = 2;
constexpr int kDragZoom = 2;
constexpr int kPathSteps = 8;
constexpr size_t kLargeDefinitionSize = 1000000;

std::string folder;
std::string definition;                 // the default skin's, dragged on
std::string largeDefinition;            // 1 MB, opened and saved
std::vector<char> largeBytes;           // what it holds
POINT grip;                             // the pressed screen pixel
bool allSame = true;

// The pointer goes round a small square, a pixel a step, as a hand drags.
const int kPath[kPathSteps][2] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};

LPARAM ViewPointOf(int x, int y)
{
    POINT view = ScreenToView(x, y);
    return MAKELPARAM(view.x, view.y);
}

int subjectStep;

// The editor draws a drag step into the view as it takes the pointer's move
// and leaves nothing to paint (CheckDragPixels makes sure of both), so the
// step is the move alone: the message loop's next wait, which a drag makes
// in any case, would find no paint. Asking for one (UpdateWindow) would add
// two trips to the window server that the editor never makes; the parts
// show them.
void DragStep(void *)
{
    const int *at = kPath[subjectStep++ % kPathSteps];
    SendMessageA(screenView, WM_MOUSEMOVE, MK_LBUTTON, ViewPointOf(grip.x + at[0], grip.y + at[1]));
}

void DragStepWithPaint(void *)
{
    DragStep(nullptr);
    UpdateWindow(screenView);
}

void UpdateWithNothingToPaint(void *)
{
    UpdateWindow(screenView);
}

// ---- The drag's floor -------------------------------------------------
//
// What each step of the path changes, taken once from the editor's own run
// round it: the hot spot's rectangle, the screen pixels that differ from the
// step before, and the view's area that must be drawn again (those pixels at
// the zoom, and the selection's marks before and after).

struct PathStep {
    RECT spot;                          // the dragged hot spot's rectangle after the step
    RECT changed;                       // screen pixels that differ from the step before
    RECT area;                          // view points drawn again
    Capture view;                       // the view's client area after the step, for the limit
};

PathStep path[kPathSteps];
Capture floorPicture;                   // the floor's own picture of the screen
SIZE viewSize;
int floorStep;

RECT SpotRect()
{
    const HotSpot &spot = menuPage->slots[kDraggedHotSpot];
    return RECT{spot.left, spot.top, spot.right, spot.bottom};
}

RECT MarksAround(const RECT &spot)
{
    RECT marks = ScreenRectToView(spot);
    InflateRect(&marks, kHandleSize, kHandleSize);
    return marks;
}

std::vector<uint32_t> SurfacePixels()
{
    std::vector<uint32_t> pixels(kSurfaceWidth * kSurfaceHeight);
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x)
            pixels[y * kSurfaceWidth + x] = ScreenSurfacePixel(x, y);
    return pixels;
}

RECT DifferingPixels(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
{
    RECT bounds = {kSurfaceWidth, kSurfaceHeight, 0, 0};
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x)
            if (a[y * kSurfaceWidth + x] != b[y * kSurfaceWidth + x])
                bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                              std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
    return bounds.right > bounds.left ? bounds : RECT{0, 0, 0, 0};
}

void ReadView(Capture &into)
{
    HDC dc = GetDC(screenView);
    BitBlt(into.dc, 0, 0, viewSize.cx, viewSize.cy, dc, 0, 0, SRCCOPY);
    ReleaseDC(screenView, dc);
    GdiFlush();
}

// One round of the path through the editor, each step's results kept.
void TakePath()
{
    RECT client;
    GetClientRect(screenView, &client);
    viewSize = SIZE{client.right, client.bottom};
    std::vector<uint32_t> before = SurfacePixels();
    RECT spotBefore = SpotRect();
    for (PathStep &step : path) {
        DragStep(nullptr);
        std::vector<uint32_t> after = SurfacePixels();
        step.spot = SpotRect();
        step.changed = DifferingPixels(before, after);
        step.area = JoinedRects(JoinedRects(ScreenRectToView(step.changed), MarksAround(spotBefore)), MarksAround(step.spot));
        IntersectRect(&step.area, &step.area, &client);
        step.view = OpenCapture(viewSize.cx, viewSize.cy);
        ReadView(step.view);
        before = after;
        spotBefore = step.spot;
    }
}

// The selection's marks as the view draws them: a cyan frame one point
// outside the hot spot over a black background, and eight handles.
void DrawFloorMarks(HDC dc, const RECT &spot)
{
    RECT r = ScreenRectToView(spot);
    InflateRect(&r, 1, 1);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 255, 255));
    HPEN oldPen = static_cast<HPEN>(SelectObject(dc, pen));
    HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(NULL_BRUSH)));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    RECT handles[kHandleCount];
    SelectionHandles(spot, handles);
    for (RECT &handle : handles) {
        FillRect(dc, &handle, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&handle, -1, -1);
        FillRect(dc, &handle, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
}

// The floor of a drag step: the hot spot moved in the page model, the
// changed rectangle composed by the frame's own code into the floor's
// picture (what lies outside it left out), and the view's changed area
// copied from that picture at the zoom, with the marks drawn over it. It
// leaves out what the editor does to find the rectangle (the document's
// edit, the model filled from it, the rows composed and compared) and the
// rest of the picture and the view, which the step does not change.
void RedrawChangedRectangle(void *)
{
    const PathStep &step = path[floorStep++ % kPathSteps];
    HotSpot &spot = menuPage->slots[kDraggedHotSpot];
    spot.left = step.spot.left;
    spot.top = step.spot.top;
    spot.right = step.spot.right;
    spot.bottom = step.spot.bottom;
    if (!IsRectEmpty(&step.changed)) {
        HRGN clip = CreateRectRgnIndirect(&step.changed);
        SelectClipRgn(floorPicture.dc, clip);
        showHotSpots = editor.outlines ? 1 : 0;
        ComposeFrameIn(floorPicture.dc, step.changed);
        if (editor.outlines && editor.labels)
            DrawHotSpotLabels(floorPicture.dc);
        SelectClipRgn(floorPicture.dc, nullptr);
        DeleteObject(clip);
    }
    POINT from = ViewToScreen(step.area.left, step.area.top);
    POINT to = ViewToScreen(step.area.right + kDragZoom - 1, step.area.bottom + kDragZoom - 1);
    RECT source = {std::max<LONG>(from.x, 0), std::max<LONG>(from.y, 0), std::min<LONG>(to.x, kSurfaceWidth),
                   std::min<LONG>(to.y, kSurfaceHeight)};
    RECT target = ScreenRectToView(source);
    HDC dc = GetDC(screenView);
    IntersectClipRect(dc, step.area.left, step.area.top, step.area.right, step.area.bottom);
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               floorPicture.dc, source.left, source.top, source.right - source.left, source.bottom - source.top,
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    DrawFloorMarks(dc, step.spot);
    ReleaseDC(screenView, dc);
}

int limitStep;

// The limit: the step's area of the view copied once from a picture of it.
void CopyChangedArea(void *)
{
    const PathStep &step = path[limitStep++ % kPathSteps];
    HDC dc = GetDC(screenView);
    BitBlt(dc, step.area.left, step.area.top, step.area.right - step.area.left, step.area.bottom - step.area.top,
           step.view.dc, step.area.left, step.area.top, SRCCOPY);
    ReleaseDC(screenView, dc);
    GdiFlush();
}

bool SameView(const Capture &a, const Capture &b)
{
    for (int i = 0; i < viewSize.cx * viewSize.cy; ++i)
        if ((a.bits[i] ^ b.bits[i]) & 0x00FFFFFF)
            return false;
    return true;
}

// Three steps of the editor and three of the floor, each from the view as it
// stands at the path's start, leave the same view; the editor's leave
// nothing for a paint to do.
void CheckDragPixels()
{
    Capture bySubject = OpenCapture(viewSize.cx, viewSize.cy), byFloor = OpenCapture(viewSize.cx, viewSize.cy);
    UpdateWindow(screenView);
    for (int i = 0; i < 3; ++i)
        DragStep(nullptr);
    RECT due;
    bool nothingToPaint = !GetUpdateRect(screenView, &due, FALSE);
    allSame = allSame && nothingToPaint;
    PrintNote("editor drag step leaves nothing to paint", nothingToPaint ? "yes" : "no");
    ReadView(bySubject);
    while (subjectStep % kPathSteps)
        DragStep(nullptr);
    ComposeDocumentPage(floorPicture.dc);
    for (int i = 0; i < 3; ++i)
        RedrawChangedRectangle(nullptr);
    ReadView(byFloor);
    while (floorStep % kPathSteps)
        RedrawChangedRectangle(nullptr);
    bool same = SameView(bySubject, byFloor);
    allSame = allSame && same;
    PrintNote("editor drag step identical in the view", same ? "yes" : "no");
    CloseCapture(byFloor);
    CloseCapture(bySubject);
}

// A drag step's composing of the area the dragged hot spot shows in, with
// the comparison that finds what changed (here nothing: the model stands).
void ComposeDraggedAreaOnly(void *)
{
    ComposeScreenSurfaceIn(DrawnAreaOf(kDraggedHotSpot));
}

// Alt held at the press, as the editor reads it then: the drag follows the
// pointer alone, with no snapping and no guides (those have a case of their
// own, bench/layout_bench.cpp).
void HoldAlt(bool held)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_MENU] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

void MeasureDrag(const BenchPlan &plan, bool parts)
{
    RunEditorCommand(IDM_EDITOR_ZOOM_1 + kDragZoom - 1);
    PumpEditorMessages();
    const HotSpot &spot = menuPage->slots[kDraggedHotSpot];
    grip = POINT{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
    HoldAlt(true);
    SendMessageA(screenView, WM_LBUTTONDOWN, MK_LBUTTON, ViewPointOf(grip.x, grip.y));
    HoldAlt(false);
    floorPicture = OpenCapture(kSurfaceWidth, kSurfaceHeight);
    TakePath();
    CheckDragPixels();
    limitStep = floorStep = subjectStep;
    char name[48];
    std::snprintf(name, sizeof name, "editor drag step, zoom %d", kDragZoom);
    PrintCaseRow(name, MeasureCase(plan, DragStep, RedrawChangedRectangle, CopyChangedArea, nullptr), kDragBudget);
    if (parts) {
        PrintInfoRow("part: drag / compose area", MeasureOne(plan, ComposeDraggedAreaOnly, nullptr));
        PrintInfoRow("part: drag / step and UpdateWindow", MeasureOne(plan, DragStepWithPaint, nullptr));
        PrintInfoRow("part: drag / UpdateWindow, nothing to paint", MeasureOne(plan, UpdateWithNothingToPaint, nullptr));
    }
    // Escape ends the drag without an edit.
    SendMessageA(screenView, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(screenView, WM_LBUTTONUP, 0, ViewPointOf(grip.x, grip.y));
    PumpEditorMessages();
    for (PathStep &step : path)
        CloseCapture(step.view);
    CloseCapture(floorPicture);
}

// ---- Open and save ------------------------------------------------------

void OpenAndSave(void *)
{
    SkinDocument document;
    OpenDefinitionFile(document, largeDefinition);
    SaveDefinitionFile(document);
}

// The floor: the file read in one call into a buffer as large as the file,
// and the same bytes written in one call into a temporary file beside it,
// which then replaces it, as every save of the programs must. It leaves out
// the document the editor makes of the bytes (its lines and layout), which
// no reader of the file can do without.
void ReadAndWriteBytes(void *)
{
    static std::vector<char> bytes(kLargeDefinitionSize + 1);
    DWORD got = 0, put = 0;
    HANDLE in = CreateFileA(largeDefinition.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
    ReadFile(in, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(in);
    std::string temporary = largeDefinition.substr(0, largeDefinition.size() - 1) + "~";
    HANDLE out = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    WriteFile(out, bytes.data(), got, &put, nullptr);
    CloseHandle(out);
    MoveFileExA(temporary.c_str(), largeDefinition.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// The limit: the same bytes copied once in memory, in and out.
void CopyBytesTwice(void *)
{
    static std::vector<char> copy(kLargeDefinitionSize), back(kLargeDefinitionSize);
    std::memcpy(copy.data(), largeBytes.data(), largeBytes.size());
    std::memcpy(back.data(), copy.data(), largeBytes.size());
    asm volatile("" : : "r"(back.data()) : "memory");
}

// The default definition, then lines of filler after its end up to 1 MB.
bool WriteLargeDefinition()
{
    std::vector<char> bytes = FileBytes(definition.c_str());
    if (bytes.empty())
        return false;
    const char kLine[] = "; filler line of a large definition, after the end of its tables ......\r\n";
    bytes.insert(bytes.end(), {'\r', '\n'});
    while (bytes.size() + sizeof kLine - 1 <= kLargeDefinitionSize)
        bytes.insert(bytes.end(), kLine, kLine + sizeof kLine - 1);
    bytes.resize(kLargeDefinitionSize, ' ');
    largeDefinition = folder + "large.txt";
    HANDLE file = CreateFileA(largeDefinition.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    bool written = file != INVALID_HANDLE_VALUE
        && WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    largeBytes = bytes;
    return written;
}

void CheckBytes(const char *name)
{
    bool same = FileBytes(largeDefinition.c_str()) == largeBytes;
    allSame = allSame && same;
    PrintNote(name, same ? "yes" : "no");
}

void MeasureOpenAndSave(const BenchPlan &plan)
{
    if (!WriteLargeDefinition()) {
        PrintNote("editor open and save", "the 1 MB definition could not be written");
        allSame = false;
        return;
    }
    OpenAndSave(nullptr);
    CheckBytes("editor save keeps the bytes");
    ReadAndWriteBytes(nullptr);
    CheckBytes("floor write keeps the bytes");
    PrintCaseRow("editor open and save, 1 MB", MeasureCase(plan, OpenAndSave, ReadAndWriteBytes, CopyBytesTwice, nullptr),
                 kOpenSaveBudget);
}

SkinDocument openedOnce;

void OpenOnly(void *)
{
    SkinDocument document;
    OpenDefinitionFile(document, largeDefinition);
}

void SaveOnly(void *)
{
    SaveDefinitionFile(openedOnce);
}

void LayOutOnly(void *)
{
    RelayOutDocument(openedOnce);
}

void OpenInTheEditor(void *)
{
    OpenEditorFile(definition);
    UpdateWindow(screenView);
}

// Works on the path and bytes of the document the editor holds, so a definition must be open in
// it.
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
    // When no folder was made, the first test stops the chain before a copy is tried with a bare
    // file name.
    return !folder.empty()
        && CopyFileA((std::string(program) + "default00.txt").c_str(), definition.c_str(), FALSE)
        && CopyFileA((std::string(program) + "default00.bmp").c_str(), (folder + "skin.bmp").c_str(), FALSE);
}

void RemoveSkin()
{
    if (!folder.empty())
        RemoveTempTree(folder);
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
    MeasureDrag(plan, HasFlag(argc, argv, "--parts"));
    MeasureOpenAndSave(plan);
    char program[kPathSize];
    if (ProgramFolder(program))
        MeasureShapeFinder(plan, program);
    if (HasFlag(argc, argv, "--parts")) {
        OpenDefinitionFile(openedOnce, largeDefinition);
        PrintInfoRow("part: open 1 MB", MeasureOne(plan, OpenOnly, nullptr));
        PrintInfoRow("part: save 1 MB", MeasureOne(plan, SaveOnly, nullptr));
        PrintInfoRow("part: lay out 1 MB", MeasureOne(plan, LayOutOnly, nullptr));
        PrintInfoRow("part: editor open with checks", MeasureOne(plan, OpenInTheEditor, nullptr));
        PrintInfoRow("part: the checker alone", MeasureOne(plan, CheckTheDefinition, nullptr));
    }
    // Last: it leaves a page of its own open.
    MeasureSnappedDrags(plan, folder, folder + "skin.bmp");
    StopEditor();
    RemoveSkin();
    if (!allSame)
        std::fprintf(stderr, "skinedit_bench: a subject and its floor left different pixels or bytes\n");
    return allSame ? 0 : 1;
}
