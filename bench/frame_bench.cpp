// The Windows benchmarks: the emulator started in this process on a page set
// of its own (two pages of the default skin, each with an item assigned, or
// the same with 40 hot spots, or with a 2048 x 2048 bitmap), its paint,
// press, release, page change and "Update Skin" timed against floors that
// make the same pixels the least way, from values taken once, and do the
// same file work with plain calls, and against the physical limit, one copy
// of the same area to the screen; what subject and floor leave on the screen
// compared pixel by pixel, and the drawing objects and memory watched over
// many paints and page changes.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
#include "render/drop_shadow.h"
#include "render/frame.h"
#include "render/info_lines.h"
#include "render/info_sheet.h"
#include "render/item_drawing.h"
#include "render/popup_brush.h"
#include "resources/resource_ids.h"
#include "shell/frame_repaint.h"
#include "shell/item_icons.h"
#include "shell/page_change.h"
#include "shell/pointer_input.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "shell/start_up.h"
#include "tests/win/support/soak_growth.h"

namespace {

constexpr double kFrameBudget = 1.2;
constexpr double kPressBudget = 1.5;
constexpr double kPageBudget = 1.3;

bool paintFixed;                        // the window's paints draw the fixed page
bool paintNothing;                      // the window's paints only begin and end
bool allSame = true;                    // every check found subject and floor alike

// Time spent putting the screen into the state a step starts from, taken out
// of the clock the batches read.
double uncountedSeconds;

double BenchSeconds()
{
    return PerformanceSeconds() - uncountedSeconds;
}

template <typename Setup>
void Uncounted(Setup setup)
{
    double start = PerformanceSeconds();
    setup();
    uncountedSeconds += PerformanceSeconds() - start;
}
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
    if (message != WM_PAINT || !(paintFixed || paintNothing))
        return CallWindowProcA(emulatorProc, window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc && paintFixed)
        PaintFixedPage(dc);
    EndPaint(window, &paint);
    return 0;
}

// A full repaint as the program's own commands ask for one.
void RepaintWindow()
{
    RepaintFrameArea(nullptr);
}

void PaintEmulatorFrame(void *)
{
    paintFixed = false;
    RepaintWindow();
}

// The floor of a frame: the same page, from values taken once, drawn with
// the frame's own calls into the window's paint context. It leaves out the
// child windows: it neither invalidates them (nothing of the frame changes
// them) nor clips them (the bench's page draws nothing over them, which the
// pixel check shows). The paint cycle stays, as the least way a frame
// reaches the window: every repaint, the system's own too, comes through it;
// its invalidation and update are one call, which paints the main window
// alone.
void PaintFixedFrame(void *)
{
    paintFixed = true;
    RedrawWindow(mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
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

void PressThroughHandler(const RECT &rect)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(rect));
}

void ReleaseThroughHandler(const RECT &rect)
{
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, CentreOf(rect));
}

void TapThroughHandlers(const RECT &rect)
{
    PressThroughHandler(rect);
    ReleaseThroughHandler(rect);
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

const FixedItem *PressedItem()
{
    return fixedPage.press.item >= 0 ? &fixedPage.items[fixedPage.press.item] : nullptr;
}

// ---- Press and release ----------------------------------------------------
//
// Each starts from the screen the other leaves: a press from the hot spot
// shown released, a release from it shown pressed; putting the screen there
// is not counted. The sheet shows the hot spot from the first press on.

void PressCase(void *)
{
    Uncounted([] { ReleaseThroughHandler(fixedPage.press.rect); });
    PressThroughHandler(fixedPage.press.rect);
}

void ReleaseCase(void *)
{
    Uncounted([] { PressThroughHandler(fixedPage.press.rect); });
    ReleaseThroughHandler(fixedPage.press.rect);
}

// The floor of a press: the hot spot's pressed picture copied from the skin
// and its item drawn over it, straight to the window. It leaves out the
// sheet, which already shows this hot spot (the same press came before),
// so that drawing it again changes no pixel; nothing else on the screen
// changes with a press.
void PaintFloorPress()
{
    const RECT &r = fixedPage.press.rect;
    HDC dc = GetDC(mainWindow);
    SetBkMode(dc, TRANSPARENT);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, fixedObjects.skin, fixedPage.press.source.x,
           fixedPage.press.source.y, SRCCOPY);
    if (const FixedItem *item = PressedItem())
        PaintFixedItem(dc, *item);
    ReleaseDC(mainWindow, dc);
}

// The floor of a release: the hot spot's rectangle copied from the skin as
// the page shows it (the base skin, and the page's overlay where it lies
// over the rectangle) and its item drawn over it. It leaves out the paint
// cycle and every other hot spot, the page name, the strip and the sheet,
// which the release does not change; on the bench's page no other drawing
// reaches into the rectangle (the pixel check shows it).
void PaintFloorRelease()
{
    const RECT &r = fixedPage.press.rect;
    HDC dc = GetDC(mainWindow);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, fixedObjects.skin, r.left, r.top, SRCCOPY);
    RECT overlay;
    if (IntersectRect(&overlay, &r, &fixedPage.overlay))
        BitBlt(dc, overlay.left, overlay.top, overlay.right - overlay.left, overlay.bottom - overlay.top,
               fixedObjects.skin, fixedPage.overlaySource.x + overlay.left - fixedPage.overlay.left,
               fixedPage.overlaySource.y + overlay.top - fixedPage.overlay.top, SRCCOPY);
    SetBkMode(dc, TRANSPARENT);
    if (const FixedItem *item = PressedItem())
        PaintFixedItem(dc, *item);
    ReleaseDC(mainWindow, dc);
}

void PressFloor(void *)
{
    Uncounted(PaintFloorRelease);
    PaintFloorPress();
}

void ReleaseFloor(void *)
{
    Uncounted(PaintFloorPress);
    PaintFloorRelease();
}

// ---- The physical limit ----------------------------------------------------
//
// One copy of the area a case changes, from a memory surface that holds its
// pixels, to the window, flushed: what any program must pay to put those
// pixels on the screen. It is clipped off the child windows, as the frame is.

Capture limitSource;                    // the client area as the frame composes it

void CopyAreaToScreen(const RECT &area)
{
    HDC dc = GetDCEx(mainWindow, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, limitSource.dc, area.left,
           area.top, SRCCOPY);
    ReleaseDC(mainWindow, dc);
    GdiFlush();
}

void LimitWholeClient(void *)
{
    CopyAreaToScreen(RECT{0, 0, kClientWidth, kClientHeight});
}

void LimitPressedRect(void *)
{
    CopyAreaToScreen(fixedPage.press.rect);
}

void TakeLimitSource()
{
    if (!limitSource.dc)
        limitSource = OpenCapture(kClientWidth, kClientHeight);
    ComposeFrame(limitSource.dc);
}

// ---- What reaches the screen -------------------------------------------

typedef std::vector<uint32_t> Screen;   // the client area, top row first

// A read of the screen and a drawing on a memory surface may leave the
// fourth byte of a pixel differently; only the colour counts.
constexpr uint32_t kColourBits = 0x00FFFFFF;

Screen ReadScreen()
{
    Capture read = OpenCapture(kClientWidth, kClientHeight);
    HDC dc = GetDC(mainWindow);
    BitBlt(read.dc, 0, 0, kClientWidth, kClientHeight, dc, 0, 0, SRCCOPY);
    ReleaseDC(mainWindow, dc);
    GdiFlush();
    Screen pixels(read.bits, read.bits + kClientWidth * kClientHeight);
    CloseCapture(read);
    return pixels;
}

// Points where two pictures of the client area differ, and the rectangle
// that holds them.
int Differences(const Screen &a, const Screen &b, RECT &bounds)
{
    int differences = 0;
    bounds = RECT{kClientWidth, kClientHeight, 0, 0};
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) {
            if (((a[y * kClientWidth + x] ^ b[y * kClientWidth + x]) & kColourBits) == 0)
                continue;
            ++differences;
            bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                          std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
        }
    return differences;
}

void CheckSame(const char *name, const Screen &subject, const Screen &floor)
{
    RECT bounds;
    int differences = Differences(subject, floor, bounds);
    char verdict[96];
    if (differences)
        std::snprintf(verdict, sizeof verdict, "no (%d points differ, within %ld,%ld-%ld,%ld)", differences,
                      bounds.left, bounds.top, bounds.right, bounds.bottom);
    else
        std::snprintf(verdict, sizeof verdict, "yes");
    allSame = allSame && differences == 0;
    PrintNote(name, verdict);
}

// The frame and the fixed page composed on white surfaces, for the pages
// that only the floor shows on the screen.
Screen Composed(bool fixed)
{
    Capture surface = OpenCapture(kClientWidth, kClientHeight);
    if (fixed)
        PaintFixedPage(surface.dc);
    else
        ComposeFrame(surface.dc);
    GdiFlush();
    Screen pixels(surface.bits, surface.bits + kClientWidth * kClientHeight);
    CloseCapture(surface);
    return pixels;
}

void PrintIdentity(const char *name)
{
    CheckSame(name, Composed(false), Composed(true));
}

// What subject and floor leave on the screen, each from the same start.
void CheckScreens(const char *name, BenchStep start, BenchStep subject, BenchStep floor)
{
    start(nullptr);
    subject(nullptr);
    Screen bySubject = ReadScreen();
    start(nullptr);
    floor(nullptr);
    CheckSame(name, bySubject, ReadScreen());
}

void NoStart(void *)
{
}

void StartReleased(void *)
{
    ReleaseThroughHandler(fixedPage.press.rect);
}

void StartPressed(void *)
{
    PressThroughHandler(fixedPage.press.rect);
}

void PressOnly(void *)
{
    PressThroughHandler(fixedPage.press.rect);
}

void ReleaseOnly(void *)
{
    ReleaseThroughHandler(fixedPage.press.rect);
}

void PressFloorOnly(void *)
{
    PaintFloorPress();
}

void ReleaseFloorOnly(void *)
{
    PaintFloorRelease();
}

bool showParts;                         // --parts: each part's own row

// The parts of a press through its handler, each drawn into a window
// context as the handler draws: the sheet in full (which a press of the hot
// spot the sheet shows leaves out), the pressed look with its item, the hold
// timer set and killed, and the window context itself.
int16_t PressedSlot()
{
    return static_cast<int16_t>(fixedPage.press.slot);
}

void SheetInFullOnly(void *)
{
    HDC dc = GetFrameDC();
    DrawInfoSheet(dc, PressedSlot(), kInfoSheetX, kInfoSheetY);
    ReleaseFrameDC(dc);
}

void PressedLookOnly(void *)
{
    HDC dc = GetFrameDC();
    DrawPressedFeedback(dc, false, PressedSlot());
    ReleaseFrameDC(dc);
}

void HoldTimerOnly(void *)
{
    UINT_PTR timer = SetTimer(mainWindow, kHoldTimerId, kHoldMilliseconds, nullptr);
    KillTimer(mainWindow, timer);
}

void FrameContextOnly(void *)
{
    ReleaseFrameDC(GetFrameDC());
}

// The sheet's check of a press on the hot spot it already shows, which
// leaves it as it stands, and the measure of the item's label that tells
// whether the pressed look reaches the sheet.
void SheetCheckOnly(void *)
{
    HDC dc = GetFrameDC();
    ShowInfoSheetFor(dc, PressedSlot(), kInfoSheetX, kInfoSheetY);
    ReleaseFrameDC(dc);
}

void LabelMeasureOnly(void *)
{
    HDC dc = GetFrameDC();
    MeasuredItemReach(dc, PressedSlot());
    ReleaseFrameDC(dc);
}

// The parts of a release: the hold timer killed, the paint cycle of the
// hot spot's rectangle with a paint that draws nothing and with the frame's,
// the frame composed into a window context clipped to the rectangle, and
// each piece of that composition alone into such a context.
void KillTimerOnly(void *)
{
    Uncounted([] { SetTimer(mainWindow, kHoldTimerId, kHoldMilliseconds, nullptr); });
    KillTimer(mainWindow, kHoldTimerId);
}

void EmptyPaintOfRect(void *)
{
    paintNothing = true;
    RepaintFrameArea(&fixedPage.press.rect);
    paintNothing = false;
}

void FramePaintOfRect(void *)
{
    RepaintFrameArea(&fixedPage.press.rect);
}

HDC FrameDCClippedToRect()
{
    HDC dc = GetFrameDC();
    const RECT &r = fixedPage.press.rect;
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    return dc;
}

void ComposeClippedOnly(void *)
{
    HDC dc = FrameDCClippedToRect();
    ComposeFrameIn(dc, fixedPage.press.rect);
    ReleaseFrameDC(dc);
}

void SkinCopyClippedOnly(void *)
{
    HDC dc = FrameDCClippedToRect();
    BitBlt(dc, 0, 0, kScreenWidth, kScreenHeight, fixedObjects.skin, 0, 0, SRCCOPY);
    ReleaseFrameDC(dc);
}

void PageNameClippedOnly(void *)
{
    HDC dc = FrameDCClippedToRect();
    SetBkMode(dc, TRANSPARENT);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, fixedObjects.fonts[fixedPage.nameFont]));
    DrawShadowTextAt(dc, fixedPage.namePosition.x, fixedPage.namePosition.y, fixedPage.name, fixedPage.nameLength,
                     fixedPage.nameCode);
    SelectObject(dc, oldFont);
    ReleaseFrameDC(dc);
}

void StripAndDividerClippedOnly(void *)
{
    HDC dc = FrameDCClippedToRect();
    RECT strip = {0, kStripTop, kScreenWidth, kStripBottom};
    if (fixedObjects.strip)
        FillRect(dc, &strip, fixedObjects.strip);
    RECT divider = {kDividerLeft, 0, kDividerLeft + 4, 322};
    DrawEdge(dc, &divider, EDGE_RAISED, BF_RECT);
    ReleaseFrameDC(dc);
}

void ChildrenLeftOutOnly(void *)
{
    HDC dc = GetFrameDC();
    LeaveChildWindowsOut(mainWindow, dc);
    ReleaseFrameDC(dc);
}

void MeasureReleaseParts(const BenchPlan &plan)
{
    PrintInfoRow("part: release / kill timer", MeasureOne(plan, KillTimerOnly, nullptr));
    PrintInfoRow("part: release / empty paint", MeasureOne(plan, EmptyPaintOfRect, nullptr));
    PrintInfoRow("part: release / frame paint", MeasureOne(plan, FramePaintOfRect, nullptr));
    PrintInfoRow("part: release / compose clipped", MeasureOne(plan, ComposeClippedOnly, nullptr));
    PrintInfoRow("part: release / skin copy", MeasureOne(plan, SkinCopyClippedOnly, nullptr));
    PrintInfoRow("part: release / page name", MeasureOne(plan, PageNameClippedOnly, nullptr));
    PrintInfoRow("part: release / strip, divider", MeasureOne(plan, StripAndDividerClippedOnly, nullptr));
    PrintInfoRow("part: release / children out", MeasureOne(plan, ChildrenLeftOutOnly, nullptr));
}

void MeasurePressParts(const BenchPlan &plan)
{
    PrintInfoRow("part: press / sheet in full", MeasureOne(plan, SheetInFullOnly, nullptr));
    PrintInfoRow("part: press / pressed look", MeasureOne(plan, PressedLookOnly, nullptr));
    PrintInfoRow("part: press / hold timer", MeasureOne(plan, HoldTimerOnly, nullptr));
    PrintInfoRow("part: press / window context", MeasureOne(plan, FrameContextOnly, nullptr));
    PrintInfoRow("part: press / sheet check", MeasureOne(plan, SheetCheckOnly, nullptr));
    PrintInfoRow("part: press / label measure", MeasureOne(plan, LabelMeasureOnly, nullptr));
    MeasureReleaseParts(plan);
    // The screen and the sheet as a tap leaves them again.
    TapThroughHandlers(fixedPage.press.rect);
}

void MeasurePressAndRelease(const BenchPlan &plan)
{
    if (fixedPage.press.slot < 0) {
        PrintNote("press", "the page has no item with a pressed picture");
        return;
    }
    // The sheet shows the hot spot from here on, as after any press on it.
    TapThroughHandlers(fixedPage.press.rect);
    CheckScreens("press identical on the screen", StartReleased, PressOnly, PressFloorOnly);
    CheckScreens("release identical on the screen", StartPressed, ReleaseOnly, ReleaseFloorOnly);
    PrintCaseRow("press", MeasureCase(plan, PressCase, PressFloor, LimitPressedRect, nullptr), kPressBudget);
    PrintCaseRow("release", MeasureCase(plan, ReleaseCase, ReleaseFloor, LimitPressedRect, nullptr),
                 kPressBudget);
    // No press is left held: its timer would open the items menu.
    ReleaseThroughHandler(fixedPage.press.rect);
    char pressed[64];
    std::snprintf(pressed, sizeof pressed, "slot %d, %s", fixedPage.press.slot,
                  fixedPage.press.item >= 0 ? "assigned" : "not assigned");
    PrintNote("press on", pressed);
    if (showParts)
        MeasurePressParts(plan);
}

// ---- Page changes -------------------------------------------------------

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

// The sheet's hot spot part, white, as a page change leaves it, and the
// page line's row, where the paint draws the new number over what is there
// (nothing else ever lies in that row but the window's white).
void ClearFixedSheetHotSpot()
{
    HDC dc = GetDC(mainWindow);
    RECT area = {kInfoSheetX, 0, kInfoSheetX + 240, 196};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(mainWindow, dc);
}

// The floor of a page change: the press drawn (the sheet and the pressed
// look, which show while the page loads), the shown page's bytes written in
// one call, the sheet's hot spot part and page line cleared, the other page's files read
// in one call each, its bitmap loaded and its frame painted. It leaves out
// the repaint of the link's rectangle after the tap, which the new page's
// frame already shows.
void SwitchPageFloor(void *)
{
    FixedSetPage &shown = setPages[floorShown];
    PaintFixedPressDown(shown.link, nullptr);
    WriteWhole(pageSet.pages[floorShown], shown.pageBytes);
    ClearFixedSheetHotSpot();
    floorShown = 1 - floorShown;
    LoadAndPaintFixed(floorShown);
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

// The floor that leads to the page the program shows, and the floor's
// reload of it, for the screen checks.
void FloorToShownPage(void *)
{
    floorShown = 1 - ShownSetPage();
    SwitchPageFloor(nullptr);
}

void FloorReloadOfShownPage(void *)
{
    floorShown = ShownSetPage();
    UpdateSkinFloor(nullptr);
}

// The page change and "Update Skin" cases under the names given; a null
// name leaves that case out.
void MeasurePageChanges(const BenchPlan &plan, const char *switchName, const char *updateName)
{
    if (!FixSetPages()) {
        PrintNote("page switch", "the skin has no links between pages 01 and 02");
        allSame = false;
        return;
    }
    floorSkin = CreateCompatibleDC(fixedObjects.skin);
    floorSkinFirstBitmap = GetCurrentObject(floorSkin, OBJ_BITMAP);
    TakeLimitSource();
    char checkName[96];
    if (switchName) {
        std::snprintf(checkName, sizeof checkName, "%s identical on the screen", switchName);
        CheckScreens(checkName, NoStart, SwitchPage, FloorToShownPage);
        PrintCaseRow(switchName, MeasureCase(plan, SwitchPage, SwitchPageFloor, LimitWholeClient, nullptr),
                     kPageBudget);
    }
    char sizes[128];
    std::snprintf(sizes, sizeof sizes, "page file %zu bytes, definition %zu bytes, bitmap %s, %d hot spots",
                  setPages[0].pageBytes.size(), setPages[0].definitionBytes.size(),
                  std::strcmp(skinBitmapPath, pageSet.bitmaps[ShownSetPage()]) == 0 ? "the page's own" : "shared",
                  hotSpotCount);
    PrintNote("page files", sizes);
    fixedPage = setPages[ShownSetPage()].page;
    PrintIdentity("page after switches composed alike");
    FixShownPage();
    if (updateName) {
        std::snprintf(checkName, sizeof checkName, "%s identical on the screen", updateName);
        CheckScreens(checkName, NoStart, UpdateSkin, FloorReloadOfShownPage);
        PrintCaseRow(updateName, MeasureCase(plan, UpdateSkin, UpdateSkinFloor, LimitWholeClient, nullptr),
                     kPageBudget);
    }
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

bool StartEmulator(const PageSetShape &shape)
{
    char folder[kPathSize];
    if (!ProgramFolder(folder) || !MakePageSet(pageSet, folder, shape) || !AllocateProgramRecords())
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
    TakeLimitSource();
    CheckScreens("frame identical on the screen", NoStart, PaintEmulatorFrame, PaintFixedFrame);
    PrintCaseRow("frame", MeasureCase(plan, PaintEmulatorFrame, PaintFixedFrame, LimitWholeClient, nullptr),
                 kFrameBudget);
    ShowOutlines(true);
    TakeLimitSource();
    CheckScreens("frame with outlines identical on the screen", NoStart, PaintEmulatorFrame, PaintFixedFrame);
    PrintCaseRow("frame with outlines",
                 MeasureCase(plan, PaintEmulatorFrame, PaintFixedFrame, LimitWholeClient, nullptr), kFrameBudget);
    ShowOutlines(false);
    PaintEmulatorFrame(nullptr);
    TakeLimitSource();
    MeasurePressAndRelease(plan);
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

// The argument after flag as a number, or 0.
int NumberAfter(int argc, char **argv, const char *flag)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return std::atoi(argv[i + 1]);
    return 0;
}

// With no shape, the frame, press, release, page change and "Update Skin"
// cases on the default skin; with --hot-spots N only the page change, and
// with --bitmap SIDE only "Update Skin", each named after its shape; with
// --press only the press and the release.
int main(int argc, char **argv)
{
    bool once = HasFlag(argc, argv, "--once");
    PageSetShape shape = {NumberAfter(argc, argv, "--hot-spots"), NumberAfter(argc, argv, "--bitmap")};
    if (!StartEmulator(shape)) {
        std::fprintf(stderr, "frame_bench: the emulator did not start\n");
        RemovedPageSet();
        return 1;
    }
    FixShownPage();
    showParts = HasFlag(argc, argv, "--parts");
    if (!HasFlag(argc, argv, "--rows"))
        PrintTableHeader();
    BenchPlan plan = MakePlan(BenchSeconds, once);
    char switchName[48], updateName[48];
    std::snprintf(switchName, sizeof switchName, "page switch, %d hot spots", shape.hotSpots);
    std::snprintf(updateName, sizeof updateName, "update skin, %d x %d", shape.bitmapSide, shape.bitmapSide);
    if (shape.hotSpots)
        MeasurePageChanges(plan, switchName, nullptr);
    else if (shape.bitmapSide) {
        MeasurePageChanges(plan, nullptr, updateName);
        if (HasFlag(argc, argv, "--parts"))
            MeasurePageParts(plan);
    }
    else if (HasFlag(argc, argv, "--press")) {
        PaintEmulatorFrame(nullptr);
        TakeLimitSource();
        MeasurePressAndRelease(plan);
    }
    else {
        MeasureFrames(plan);
        MeasurePageChanges(plan, "page switch", "update skin");
        if (HasFlag(argc, argv, "--parts"))
            MeasurePageParts(plan);
        int count = once ? 10 : 10000;
        MeasureGrowth("paints", PaintEmulatorFrame, count);
        MeasureGrowth("page switches", SwitchPage, count);
    }
    if (limitSource.dc)
        CloseCapture(limitSource);
    bool closed = CloseEmulator();
    if (!allSame)
        std::fprintf(stderr, "frame_bench: a subject and its floor left different pixels on the screen\n");
    return closed && allSame ? 0 : 1;
}
