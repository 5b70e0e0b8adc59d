// The page renderer's benchmark: `pagerender --all --sheet` over a set of 19
// pages of the default skin, run in this process through the renderer's own
// run (the process start, which any program pays, left out), against the
// least that the same pictures cost: the same 19 pages loaded and composed
// through the core's surface alone. The sheet it writes is read back and
// compared, pixel by pixel, with a sheet composed from the floor's pictures.
#include <windows.h>
#include <gdiplus.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_table.h"
#include "bench/page_set.h"
#include "bench/win_bench.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "tests/win/support/imaging.h"
#include "tests/win/support/temp_tree.h"
#include "tools/pagerender/contact_sheet.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/pagerender/png_file.h"
#include "tools/pagerender/render_request.h"
#include "tools/pagerender/render_run.h"

namespace {

constexpr double kRenderBudget = 1.3;
constexpr int kPages = 19;

struct RenderBench {
    std::string folder;                 // ends in a backslash
    std::string firstPage, sheet;
    HINSTANCE instance;
    int quiet;                          // a descriptor on NUL, for the renderer's list of what it wrote
    SheetPage pictures[kPages];         // the floor's last pictures
    int drawn;
    Capture limitFrom, limitTo;
    bool allDrawn = true;
};

RenderBench bench;

bool CopyInto(const char *program, const char *name)
{
    return CopyFileA((std::string(program) + name).c_str(), (bench.folder + name).c_str(), FALSE) != 0;
}

// Pages 01 to 19 beside one copy of the default skin, which every page uses.
bool MakeNineteenPages()
{
    char program[kPathSize];
    if (!ProgramFolder(program))
        return false;
    bench.folder = MakeTempTree("pagerender-bench");
    if (bench.folder.empty() || !CopyInto(program, "default00.txt") || !CopyInto(program, "default00.bmp"))
        return false;
    for (int page = 0; page < kPages; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "page%02d.pmd", page + 1);
        if (!WriteBenchPage(bench.folder.c_str(), page, (bench.folder + name).c_str()))
            return false;
    }
    bench.firstPage = bench.folder + "page01.pmd";
    bench.sheet = bench.folder + "sheet.png";
    return true;
}

void ForgetPictures()
{
    for (int i = 0; i < bench.drawn; ++i)
        DeleteObject(bench.pictures[i].picture);
    bench.drawn = 0;
}

// What the renderer runs for `pagerender page01.pmd --all --sheet sheet.png`,
// with what it prints sent to NUL.
void RunPageRender(void *)
{
    std::string page = bench.firstPage, sheet = bench.sheet;
    char all[] = "--all", sheetFlag[] = "--sheet";
    char *words[] = {page.data(), all, sheetFlag, sheet.data()};
    RenderRequest request;
    const char *problem = nullptr;
    if (!ParseRenderArguments(4, words, &request, &problem)) {
        bench.allDrawn = false;
        return;
    }
    std::fflush(stdout);
    int shown = _dup(1);
    _dup2(bench.quiet, 1);
    int code = RunRender(bench.instance, request);
    std::fflush(stdout);
    _dup2(shown, 1);
    _close(shown);
    bench.allDrawn = bench.allDrawn && code == ExitDrawn;
}

// The floor: the surface made as the renderer makes it, each page of the
// set shown and composed into a picture of its own, and the surface torn
// down. It leaves out what the renderer adds to the pictures: the sheet
// that lays them side by side with their names, and its PNG file. Those
// are the renderer's output, not the drawing of the pages; the budget says
// how much they may add.
void ComposeNineteenPages(void *)
{
    ForgetPictures();
    char paths[kPages][kPathSize];
    for (int page = 0; page < kPages; ++page)
        std::snprintf(paths[page], kPathSize, "%spage%02d.pmd", bench.folder.c_str(), page + 1);
    if (!PreparePageSurface(bench.instance, paths[0]) || !OpenPageSurface(bench.instance, paths[0])) {
        bench.allDrawn = false;
        ClosePageSurface();
        return;
    }
    for (int page = 0; page < kPages; ++page) {
        ShowPage(paths[page]);
        SheetPage &picture = bench.pictures[bench.drawn];
        picture = SheetPage{DrawShownPage(kPictureHeight, false)};
        if (!picture.picture) {
            bench.allDrawn = false;
            break;
        }
        CopyText(picture.name, kPathSize, pageName);
        ++bench.drawn;
    }
    ClosePageSurface();
}

// The limit: one copy of the 19 pictures' pixels from one memory surface
// to another (the pictures go to a file, not to the screen).
void CopyNineteenPictures(void *)
{
    BitBlt(bench.limitTo.dc, 0, 0, kPictureWidth, kPictureHeight * kPages, bench.limitFrom.dc, 0, 0, SRCCOPY);
    GdiFlush();
}

typedef std::vector<uint32_t> Pixels;

Pixels PixelsOf(HBITMAP bitmap, int &width, int &height)
{
    BITMAP shape = {};
    GetObjectA(bitmap, sizeof shape, &shape);
    width = shape.bmWidth;
    height = shape.bmHeight;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    Pixels pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (uint32_t &pixel : pixels)
        pixel &= 0x00FFFFFF;
    return pixels;
}

// The sheet file as GDI+ reads it back.
Pixels SheetFilePixels(int &width, int &height)
{
    std::wstring name(bench.sheet.begin(), bench.sheet.end());
    Pixels pixels;
    Gdiplus::Bitmap *file = Gdiplus::Bitmap::FromFile(name.c_str());
    HBITMAP bitmap = nullptr;
    if (file && file->GetHBITMAP(Gdiplus::Color(255, 255, 255), &bitmap) == Gdiplus::Ok) {
        pixels = PixelsOf(bitmap, width, height);
        DeleteObject(bitmap);
    }
    delete file;
    return pixels;
}

bool SheetMatchesFloor()
{
    HBITMAP composed = ComposeSheet(bench.pictures, bench.drawn, kPictureHeight);
    if (!composed)
        return false;
    int width = 0, height = 0, fileWidth = 0, fileHeight = 0;
    Pixels expected = PixelsOf(composed, width, height);
    DeleteObject(composed);
    Pixels written = SheetFilePixels(fileWidth, fileHeight);
    return width == fileWidth && height == fileHeight && expected == written;
}

// The limit's two surfaces, the first holding the floor's pictures.
void OpenLimitSurfaces()
{
    bench.limitFrom = OpenCapture(kPictureWidth, kPictureHeight * kPages);
    bench.limitTo = OpenCapture(kPictureWidth, kPictureHeight * kPages);
    HDC dc = CreateCompatibleDC(nullptr);
    for (int i = 0; i < bench.drawn; ++i) {
        HGDIOBJ old = SelectObject(dc, bench.pictures[i].picture);
        BitBlt(bench.limitFrom.dc, 0, kPictureHeight * i, kPictureWidth, kPictureHeight, dc, 0, 0, SRCCOPY);
        SelectObject(dc, old);
    }
    DeleteDC(dc);
}

// The renderer's two steps beyond the floor, each alone, for finding where
// its time goes.
void ComposeSheetOnly(void *)
{
    HBITMAP sheet = ComposeSheet(bench.pictures, bench.drawn, kPictureHeight);
    if (sheet)
        DeleteObject(sheet);
}

void WriteSheetOnly(void *)
{
    static HBITMAP sheet = ComposeSheet(bench.pictures, bench.drawn, kPictureHeight);
    if (sheet)
        SavePicturePng(sheet, bench.sheet.c_str());
}

}  // namespace

int main(int argc, char **argv)
{
    bench.instance = GetModuleHandleA(nullptr);
    bench.quiet = _open("NUL", _O_WRONLY);
    if (!MakeNineteenPages() || bench.quiet < 0 || !StartImaging()) {
        std::fprintf(stderr, "pagerender_bench: the page set could not be made\n");
        if (!bench.folder.empty())
            RemoveTempTree(bench.folder);
        return 1;
    }
    if (!HasFlag(argc, argv, "--rows"))
        PrintTableHeader();
    RunPageRender(nullptr);
    ComposeNineteenPages(nullptr);
    bool same = bench.drawn == kPages && SheetMatchesFloor();
    PrintNote("pagerender sheet identical to the floor's pictures", same ? "yes" : "no");
    OpenLimitSurfaces();
    BenchPlan plan = MakePlan(PerformanceSeconds, HasFlag(argc, argv, "--once"));
    PrintCaseRow("pagerender, 19 pages",
                 MeasureCase(plan, RunPageRender, ComposeNineteenPages, CopyNineteenPictures, nullptr),
                 kRenderBudget);
    if (HasFlag(argc, argv, "--parts")) {
        PrintInfoRow("part: sheet composed", MeasureOne(plan, ComposeSheetOnly, nullptr));
        PrintInfoRow("part: sheet written as PNG", MeasureOne(plan, WriteSheetOnly, nullptr));
    }
    ForgetPictures();
    CloseCapture(bench.limitTo);
    CloseCapture(bench.limitFrom);
    StopImaging();
    _close(bench.quiet);
    std::string left = RemoveTempTree(bench.folder);
    if (!left.empty())
        std::fprintf(stderr, "pagerender_bench: the page set is not removed:\n%s", left.c_str());
    if (!same || !bench.allDrawn)
        std::fprintf(stderr, "pagerender_bench: the renderer's sheet is not the floor's pages, or a run failed\n");
    return same && bench.allDrawn && left.empty() ? 0 : 1;
}
