// The Windows benchmarks: the emulator started in this process on a page set
// of its own (two pages of the default skin, each with an item assigned),
// its paint, press, page change and "Update Skin" timed against floors that
// draw the same page by hand from values taken once and do the same file
// work with plain calls; the frames compared pixel by pixel, and the
// drawing objects and memory watched over many paints and page changes.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_table.h"
#include "bench/fixed_page.h"
#include "bench/page_set.h"
#include "bench/win_bench.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "render/info_lines.h"
#include "render/info_sheet.h"
#include "render/popup_brush.h"
#include "resources/resource_ids.h"
#include "shell/item_icons.h"
#include "shell/page_change.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "shell/start_up.h"
#include "tests/win/support/soak_growth.h"

namespace {

constexpr double kFrameBudget = 1.2;
constexpr double kPressBudget = 1.5;
constexpr double kPageBudget = 1.3;
constexpr int kClientWidth = 500, kClientHeight = 322;

bool paintFixed;                        // the window's paints draw the fixed page
WNDPROC emulatorProc;
PageSet pageSet;

// A hot spot that a case taps, with what its press draws, taken once.
struct FixedTap {
    int16_t slot;
    RECT rect;
    POINT source;                       // its pressed picture in the skin
    HotSpotLines lines;
};

// What the page change floors need of each page of the set: its fixed
// paint, the link on it that leads to the other page, and its files' bytes.
struct FixedSetPage {
    FixedPage page;
    FixedTap link;
    std::vector<char> pageBytes, definitionBytes;
};

FixedSetPage setPages[2];
HDC floorSkin;                          // the floor's own copy of the skin surface
HGDIOBJ floorSkinFirstBitmap;

HBRUSH floorStrip;                      // the strip's brush, the floor's own

// The page as it is shown, fixed, with a strip brush of its own: the
// program replaces its brush at every definition read, so a borrowed one
// would soon name a deleted object.
void FixShownPage()
{
    FixPage();
    if (floorStrip)
        DeleteObject(floorStrip);
    floorStrip = fixedPage.strip ? CreateSolidBrush(fixedPage.stripColour) : nullptr;
    fixedObjects.strip = floorStrip;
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

// The fixed paint of just one rectangle, clipped as a tap's repaint is.
void PaintFixedRect(const RECT &rect)
{
    paintFixed = true;
    InvalidateRect(mainWindow, &rect, FALSE);
    UpdateWindow(mainWindow);
    paintFixed = false;
}

FixedTap TapOn(int16_t slot)
{
    const HotSpot &spot = menuPage->slots[slot];
    FixedTap tap = {slot, RECT{spot.left, spot.top, spot.right, spot.bottom}, POINT{spot.xLoc, spot.yLoc}};
    FormatHotSpotLines(slot, tap.lines);
    return tap;
}

LPARAM CentreOf(const RECT &r)
{
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void TapThroughHandlers(const RECT &rect)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(rect));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, CentreOf(rect));
}

// What a press draws straight to the window: the sheet for the hot spot,
// its pressed picture, then the item when one is given.
void PaintFixedPressDown(const FixedTap &tap, const FixedItem *item)
{
    HDC dc = GetDC(mainWindow);
    PaintFixedSheet(dc, &tap.lines);
    const RECT &r = tap.rect;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, fixedObjects.skin, tap.source.x, tap.source.y,
           SRCCOPY);
    if (item)
        PaintFixedItem(dc, *item);
    ReleaseDC(mainWindow, dc);
}

void PressAndRelease(void *)
{
    TapThroughHandlers(fixedPage.press.rect);
}

const FixedItem *PressedItem()
{
    return fixedPage.press.item >= 0 ? &fixedPage.items[fixedPage.press.item] : nullptr;
}

FixedTap PressedTap()
{
    return FixedTap{fixedPage.press.slot, fixedPage.press.rect, fixedPage.press.source, fixedPage.press.lines};
}

// Everything a press and release must draw: the sheet, the pressed picture
// and the item, then the tapped rectangle painted afresh, which the paint
// composes whole inside that clip.
void PaintFixedPress(void *)
{
    static FixedTap tap = PressedTap();
    PaintFixedPressDown(tap, PressedItem());
    fixedPage.sheetShowsHotSpot = true;
    fixedPage.sheetHotSpot = tap.lines;
    PaintFixedRect(tap.rect);
}

// Only the copies and the item: the pressed picture, then the base screen
// under the item, each with the item over it.
void PaintPressCopies(void *)
{
    const RECT &r = fixedPage.press.rect;
    HDC dc = GetDC(mainWindow);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, fixedObjects.skin, fixedPage.press.source.x,
           fixedPage.press.source.y, SRCCOPY);
    if (const FixedItem *item = PressedItem())
        PaintFixedItem(dc, *item);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, fixedObjects.skin, r.left, r.top, SRCCOPY);
    if (const FixedItem *item = PressedItem())
        PaintFixedItem(dc, *item);
    ReleaseDC(mainWindow, dc);
}

void MeasurePress(const BenchPlan &plan)
{
    if (fixedPage.press.slot < 0) {
        PrintNote("press", "the page has no item with a pressed picture");
        return;
    }
    PrintCaseRow("press", MeasurePair(plan, PressAndRelease, PaintFixedPress, nullptr), kPressBudget);
    PrintInfoRow("press: copies and item only", MeasureOne(plan, PaintPressCopies, nullptr));
    char pressed[64];
    std::snprintf(pressed, sizeof pressed, "slot %d, %s", fixedPage.press.slot,
                  fixedPage.press.item >= 0 ? "assigned" : "not assigned");
    PrintNote("press on", pressed);
}

void CopyWholeClient(void *)
{
    HDC dc = GetDC(mainWindow);
    BitBlt(dc, 0, 0, kClientWidth, kClientHeight, fixedObjects.skin, 0, 0, SRCCOPY);
    ReleaseDC(mainWindow, dc);
}

// Points where the frame and the fixed page differ when both are drawn on
// white surfaces, and the rectangle that holds them.
int FrameDifferences(RECT &bounds)
{
    Capture frame = OpenCapture(kClientWidth, kClientHeight), floor = OpenCapture(kClientWidth, kClientHeight);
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

// ---- Page changes -------------------------------------------------------

std::vector<char> FileBytes(const char *path)
{
    std::vector<char> bytes;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr), got = 0;
    bytes.resize(size == INVALID_FILE_SIZE ? 0 : size);
    if (!bytes.empty() && (!ReadFile(file, bytes.data(), size, &got, nullptr) || got != size))
        bytes.clear();
    CloseHandle(file);
    return bytes;
}

// One read call into a buffer of the file's size, as the floor's share of a load.
void ReadWhole(const char *path, std::vector<char> &into)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD got = 0;
    ReadFile(file, into.data(), static_cast<DWORD>(into.size()), &got, nullptr);
    CloseHandle(file);
}

void WriteWhole(const char *path, const std::vector<char> &bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

int ShownSetPage()
{
    return currentPage == 2 ? 1 : 0;
}

int16_t LinkTo(int page)
{
    char digits[3] = {'0', static_cast<char>('1' + page), 0};
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        const HotSpot &spot = menuPage->slots[i];
        if (spot.type == TypePageLink && spot.path && std::strncmp(spot.path, digits, 3) == 0)
            return i;
    }
    return -1;
}

// A tap on the link to the other page of the set with the page marked
// changed, so that the tap saves it before the other page is loaded.
void SwitchPage(void *)
{
    const FixedSetPage &shown = setPages[ShownSetPage()];
    pageDirty = 1;
    saveChanges = 1;
    TapThroughHandlers(shown.link.rect);
}

// The skin bitmap loaded once more into the floor's own surface, the old
// one deleted, as a page change that finds a new bitmap does.
void LoadFloorSkin(int page)
{
    HBITMAP loaded = static_cast<HBITMAP>(
        LoadImageA(nullptr, pageSet.bitmaps[page], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!loaded)
        return;
    HGDIOBJ old = SelectObject(floorSkin, loaded);
    if (old != floorSkinFirstBitmap)
        DeleteObject(old);
}

// The page's files read, its bitmap loaded and its frame painted, all from
// values taken once.
void LoadAndPaintFixed(int page)
{
    FixedSetPage &next = setPages[page];
    ReadWhole(pageSet.pages[page], next.pageBytes);
    ReadWhole(pageSet.definitions[page], next.definitionBytes);
    LoadFloorSkin(page);
    fixedPage = next.page;
    HDC programSkin = fixedObjects.skin;
    fixedObjects.skin = floorSkin;
    PaintFixedFrame(nullptr);
    fixedObjects.skin = programSkin;
}

int floorShown;                         // the page the switch floor stands on

// The floor of a page change: the press drawn, the shown page's bytes
// written, the other page loaded and painted, the link's rectangle painted
// again.
void SwitchPageFloor(void *)
{
    FixedSetPage &shown = setPages[floorShown];
    PaintFixedPressDown(shown.link, nullptr);
    WriteWhole(pageSet.pages[floorShown], shown.pageBytes);
    floorShown = 1 - floorShown;
    LoadAndPaintFixed(floorShown);
    PaintFixedRect(shown.link.rect);
}

void UpdateSkin(void *)
{
    SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_UPDATE_SKIN, BN_CLICKED), 0);
}

// "Update Skin" reads the shown page again without saving it: the same
// floor without the write and the press.
void UpdateSkinFloor(void *)
{
    LoadAndPaintFixed(ShownSetPage());
}

// Both pages visited once, each fixed as it is then shown, with the saved
// page files as the program writes them.
bool FixSetPages()
{
    for (int visit = 0; visit < 2; ++visit) {
        int shown = ShownSetPage();
        FixedSetPage &page = setPages[shown];
        int16_t link = LinkTo(1 - shown);
        if (link < 0)
            return false;
        page.link = TapOn(link);
        SwitchPage(nullptr);
    }
    for (int page = 0; page < 2; ++page) {
        if (ShownSetPage() != page)
            SwitchPage(nullptr);
        FixShownPage();
        setPages[page].page = fixedPage;
        setPages[page].pageBytes = FileBytes(pageSet.pages[page]);
        setPages[page].definitionBytes = FileBytes(pageSet.definitions[page]);
    }
    floorShown = ShownSetPage();
    return true;
}

void MeasurePageChanges(const BenchPlan &plan)
{
    if (!FixSetPages()) {
        PrintNote("page switch", "the skin has no links between pages 01 and 02");
        return;
    }
    floorSkin = CreateCompatibleDC(fixedObjects.skin);
    floorSkinFirstBitmap = GetCurrentObject(floorSkin, OBJ_BITMAP);
    PrintCaseRow("page switch", MeasurePair(plan, SwitchPage, SwitchPageFloor, nullptr), kPageBudget);
    char sizes[96];
    std::snprintf(sizes, sizeof sizes, "page file %zu bytes, definition %zu bytes, bitmap %s",
                  setPages[0].pageBytes.size(), setPages[0].definitionBytes.size(),
                  std::strcmp(skinBitmapPath, pageSet.bitmaps[ShownSetPage()]) == 0 ? "the page's own" : "shared");
    PrintNote("page switch files", sizes);
    fixedPage = setPages[ShownSetPage()].page;
    PrintIdentity("page after switches identical");
    FixShownPage();
    PrintCaseRow("update skin", MeasurePair(plan, UpdateSkin, UpdateSkinFloor, nullptr), kPageBudget);
    fixedPage = setPages[ShownSetPage()].page;
    SelectObject(floorSkin, floorSkinFirstBitmap);
    DeleteDC(floorSkin);
}

// ---- The parts of a page change, each timed alone, for finding where a
// page change spends its time beyond its floor.

void ReloadWholePage(void *)
{
    CopyText(skinBitmapPath, kPathSize, "\\zxs.bmp");
    LoadPage();
}

void ReadDefinitionOnly(void *)
{
    ReadSkinDefinition();
}

void ReloadBitmapOnly(void *)
{
    LoadSkinBitmap();
}

void ShowSheetOnly(void *)
{
    ShowInfoSheetWithoutSelection();
}

void SavePageOnly(void *)
{
    WritePageFile();
}

void WriteBytesOnly(void *)
{
    const FixedSetPage &shown = setPages[ShownSetPage()];
    WriteWhole(pageSet.pages[ShownSetPage()], shown.pageBytes);
}

void ReadBytesOnly(void *)
{
    FixedSetPage &shown = setPages[ShownSetPage()];
    ReadWhole(pageSet.pages[ShownSetPage()], shown.pageBytes);
    ReadWhole(pageSet.definitions[ShownSetPage()], shown.definitionBytes);
}

void LoadImageOnly(void *)
{
    LoadFloorSkin(ShownSetPage());
}

// The plain write of the page's bytes into a temporary file beside it, then
// the replace that keeps the old page whole until the new one is complete.
void WriteAndReplaceOnly(void *)
{
    int shown = ShownSetPage();
    char temporary[kPathSize];
    CopyText(temporary, kPathSize, pageSet.pages[shown]);
    size_t length = BoundedLength(temporary, kPathSize);
    temporary[length - 1] = '~';
    WriteWhole(temporary, setPages[shown].pageBytes);
    MoveFileExA(temporary, pageSet.pages[shown], MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void ReadDefinitionBytesOnly(void *)
{
    FixedSetPage &shown = setPages[ShownSetPage()];
    ReadWhole(pageSet.definitions[ShownSetPage()], shown.definitionBytes);
}

void ReadsAndLoadImageOnly(void *)
{
    ReadBytesOnly(nullptr);
    LoadImageOnly(nullptr);
}

// A page load as ReloadPage makes it, with the skin watch's look at the
// files or without it.
void LoadIconsPaintBrush(void *)
{
    ReloadWholePage(nullptr);
    AssignHotSpotIcons(-1);
    PaintEmulatorFrame(nullptr);
    ResetPopupBrush();
}

void LoadWatchIconsPaintBrush(void *)
{
    ReloadWholePage(nullptr);
    WatchSkinFiles(true);
    AssignHotSpotIcons(-1);
    PaintEmulatorFrame(nullptr);
    ResetPopupBrush();
}

void WatchOnly(void *)
{
    WatchSkinFiles(true);
}

// Each part of a page change against the least that part must cost.
void MeasurePageParts(const BenchPlan &plan)
{
    floorSkin = CreateCompatibleDC(fixedObjects.skin);
    floorSkinFirstBitmap = GetCurrentObject(floorSkin, OBJ_BITMAP);
    PrintCaseRow("part: save / one write", MeasurePair(plan, SavePageOnly, WriteBytesOnly, nullptr), kPageBudget);
    PrintCaseRow("part: save / write+replace", MeasurePair(plan, SavePageOnly, WriteAndReplaceOnly, nullptr),
                 kPageBudget);
    PrintCaseRow("part: load / reads+image", MeasurePair(plan, ReloadWholePage, ReadsAndLoadImageOnly, nullptr),
                 kPageBudget);
    PrintCaseRow("part: definition / read", MeasurePair(plan, ReadDefinitionOnly, ReadDefinitionBytesOnly, nullptr),
                 kPageBudget);
    PrintCaseRow("part: bitmap / LoadImageA", MeasurePair(plan, ReloadBitmapOnly, LoadImageOnly, nullptr),
                 kPageBudget);
    PrintCaseRow("part: frame / fixed", MeasurePair(plan, PaintEmulatorFrame, PaintFixedFrame, nullptr),
                 kFrameBudget);
    PrintCaseRow("part: reload / no skin watch",
                 MeasurePair(plan, LoadWatchIconsPaintBrush, LoadIconsPaintBrush, nullptr), kPageBudget);
    PrintCaseRow("part: no skin watch / floor", MeasurePair(plan, LoadIconsPaintBrush, UpdateSkinFloor, nullptr),
                 kPageBudget);
    PrintInfoRow("part: WatchSkinFiles", MeasureOne(plan, WatchOnly, nullptr));
    PrintInfoRow("part: sheet after a load", MeasureOne(plan, ShowSheetOnly, nullptr));
    SelectObject(floorSkin, floorSkinFirstBitmap);
    DeleteDC(floorSkin);
}

// ---- Growth ------------------------------------------------------------

struct GrowthCounts {
    DWORD gdiObjects, userObjects;      // GetGuiResources; Wine answers 0
    GrowthSample sample;
    SIZE_T committed, workingSet;
};

// The private memory committed: Wine leaves PrivateUsage at a constant but
// keeps PagefileUsage, which Windows counts the same, up to date.
GrowthCounts CountGrowth()
{
    GrowthCounts counts = {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                           GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), SampleGrowth()};
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)) {
        counts.committed = memory.PagefileUsage;
        counts.workingSet = memory.WorkingSetSize;
    }
    return counts;
}

void PrintGrowth(const char *what, int count, const GrowthCounts &before, const GrowthCounts &after)
{
    char name[64], growth[256];
    std::snprintf(name, sizeof name, "growth over %d %s", count, what);
    std::snprintf(growth, sizeof growth,
                  "GDI objects %lu -> %lu, USER objects %lu -> %lu (GetGuiResources; 0 under Wine), "
                  "highest new GDI handle %d -> %d, highest new USER handle %d -> %d, "
                  "private commit %lu KB -> %lu KB, working set %lu KB -> %lu KB",
                  before.gdiObjects, after.gdiObjects, before.userObjects, after.userObjects,
                  before.sample.gdiReach, after.sample.gdiReach, before.sample.userReach, after.sample.userReach,
                  static_cast<unsigned long>(before.committed / 1024),
                  static_cast<unsigned long>(after.committed / 1024),
                  static_cast<unsigned long>(before.workingSet / 1024),
                  static_cast<unsigned long>(after.workingSet / 1024));
    PrintNote(name, growth);
}

void MeasureGrowth(const char *what, BenchStep step, int count)
{
    for (int i = 0; i < 20; ++i)
        step(nullptr);
    GrowthCounts before = CountGrowth();
    for (int i = 0; i < count; ++i)
        step(nullptr);
    PrintGrowth(what, count, before, CountGrowth());
}

// ---- Start and end -----------------------------------------------------

bool StartEmulator()
{
    char folder[kPathSize];
    if (!ProgramFolder(folder) || !MakePageSet(pageSet, folder) || !AllocateProgramRecords())
        return false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    DeriveStartUpPaths(instance, pageSet.pages[0]);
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
    fixedPage.showOutlines = on;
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

// The page set is removed whole, or what stays is named and the run fails.
bool RemovedPageSet()
{
    std::string left = RemovePageSet(pageSet);
    if (!left.empty())
        std::fprintf(stderr, "frame_bench: the page set is not removed:\n%s", left.c_str());
    return left.empty();
}

bool CloseEmulator()
{
    FreeFixedPens();
    if (floorStrip)
        DeleteObject(floorStrip);
    SetWindowLongPtrA(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(emulatorProc));
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    RunMessageLoop();
    FreeProgramRecords();
    return RemovedPageSet();
}

}  // namespace

int main(int argc, char **argv)
{
    bool once = HasFlag(argc, argv, "--once");
    if (!StartEmulator()) {
        std::fprintf(stderr, "frame_bench: the emulator did not start\n");
        RemovedPageSet();
        return 1;
    }
    FixShownPage();
    if (!HasFlag(argc, argv, "--rows"))
        PrintTableHeader();
    BenchPlan plan = MakePlan(PerformanceSeconds, once);
    MeasureFrames(plan);
    MeasurePageChanges(plan);
    if (HasFlag(argc, argv, "--parts"))
        MeasurePageParts(plan);
    int count = once ? 10 : 10000;
    MeasureGrowth("paints", PaintEmulatorFrame, count);
    MeasureGrowth("page switches", SwitchPage, count);
    return CloseEmulator() ? 0 : 1;
}
