// The page renderer, run as its own program: its pictures read back from the
// PNG files and compared, pixel for pixel, with what the emulator's window
// shows for the same pages; skins stored from the top; the page sets, the
// contact sheet, the PIM profiles, the checker's problems marked on a page
// against a stored picture, its exit codes, and a page folder left as it was
// found.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "shell/page_change.h"
#include "shell/start_up.h"
#include "tests/shared/bitmap_flavours.h"
#include "tests/win/support/imaging.h"
#include "tests/win/support/painted_skin.h"
#include "tools/pagerender/contact_sheet.h"
#include "tools/pagerender/linux_names.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/pagerender/pim_profiles.h"
#include "tools/pagerender/png_file.h"
#include "tools/pagerender/problem_marks.h"

namespace {

namespace gdip = Gdiplus::DllExports;

const COLORREF kGround = RGB(30, 70, 120);
const COLORREF kPage1 = RGB(200, 40, 40);
const COLORREF kPage2 = RGB(40, 200, 40);
const COLORREF kPage4 = RGB(220, 220, 40);
const COLORREF kWhite = RGB(255, 255, 255);
const POINT kInOverlay = {200, 230};   // inside the pages' overlay place, 180,220 to 236,250

struct Spot {
    int type, animate, icon;
    RECT r;
    int xLoc, yLoc;
    const char *tail;
};

// Items in four icon styles, the three today panels that do not follow the
// clock, a page link, an options button and a shared item.
const Spot kSpots[] = {
    {33, 0, 0, {6, 4, 150, 20}, 0, 0, ""},
    {0, 1, 1, {10, 30, 60, 80}, 0, 0, ""},
    {0, 0, 3, {70, 30, 150, 50}, 0, 0, ""},
    {0, 2, 4, {160, 30, 210, 95}, 0, 0, ""},
    {0, 0, 5, {70, 60, 150, 80}, 0, 0, ""},
    {30, 0, 0, {6, 100, 120, 200}, 10, 0, ""},
    {32, 0, 0, {124, 100, 236, 215}, 10, 1, ""},
    {4, 2, 0, {10, 220, 60, 250}, 0, 0, ",02"},
    {1, 2, 0, {70, 220, 110, 250}, 0, 0, ""},
    {7, 0, 5, {10, 255, 100, 290}, 0, 0, ""},
};

const std::vector<PageRecord> kItems = {
    {1, "C:\\notes.txt", "Notes"},
    {1, "C:\\plan.txt", "Plan"},
    {2, "C:\\windows", "Windows"},
    {1, "C:\\list.txt", "List"},
};

SkinPicture SetSkin()
{
    SkinPicture skin(240, 400, kGround);
    skin.Fill(0, 300, 56, 330, kPage1);
    skin.Fill(60, 300, 116, 330, kPage2);
    skin.Fill(120, 300, 176, 330, kPage4);
    return skin;
}

// The spots, then overlay entries for pages 1, 2 and 4 on one place of the
// screen; page 3 has none.
std::string SetDefinition()
{
    std::string text = DefinitionHead("000,096,000", "6c1,282", "160,006");
    for (const Spot &s : kSpots) {
        char line[80];
        snprintf(line, sizeof line, "%02d,%d,%d,%03ld,%03ld,%03ld,%03ld,%03d,%03d%s", s.type, s.animate,
                 s.icon, s.r.left, s.r.top, s.r.right, s.r.bottom, s.xLoc, s.yLoc, s.tail);
        text += line;
        text += &s == &kSpots[std::size(kSpots) - 1] ? "&\r\n" : "\r\n";
    }
    text += "180,220,236,250,000,300\r\n180,220,236,250,060,300\r\n000,000,000,000,000,000\r\n"
            "180,220,236,250,120,300*";
    return text;
}

std::string SharedListBytes(const std::string &path, const std::string &label)
{
    std::string bytes(2940, '\0');
    bytes.replace(40, path.size(), path);
    bytes.replace(40 + 260, label.size(), label);
    return bytes;
}

std::string RendererPath()
{
    std::string path = std::string("Z:") + PAGERENDER_EXE;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Runs the renderer with the arguments and returns its exit code, or -1
// when it did not end within a minute. Its output goes to the file
// `printed` names, or nowhere.
long RunRenderer(const std::string &arguments, const std::string &printed = "NUL")
{
    std::string path = RendererPath();
    std::string commandLine = "\"" + path + "\" " + arguments;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE nowhere = CreateFileA(printed.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, &inherited,
                                 printed == "NUL" ? OPEN_EXISTING : CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = nowhere;
    PROCESS_INFORMATION process = {};
    bool started = CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &startup, &process);
    CloseHandle(nowhere);
    if (!started)
        return -2;
    long code = -1;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        code = static_cast<long>(exitCode);
    } else {
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::string Quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

// A PNG file read back; empty when it could not be read.
struct PngPicture {
    ClientPixels pixels;
    bool opaque = true;
};

PngPicture ReadPng(const std::string &path)
{
    PngPicture png;
    WCHAR wide[MAX_PATH];
    Gdiplus::GpBitmap *bitmap = nullptr;
    if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) ||
        gdip::GdipCreateBitmapFromFile(wide, &bitmap) != Gdiplus::Ok)
        return png;
    UINT width = 0, height = 0;
    gdip::GdipGetImageWidth(bitmap, &width);
    gdip::GdipGetImageHeight(bitmap, &height);
    Gdiplus::GpRect all(0, 0, width, height);
    Gdiplus::BitmapData data = {};
    if (gdip::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                                 &data) == Gdiplus::Ok) {
        png.pixels.width = width;
        png.pixels.height = height;
        for (UINT y = 0; y < height; ++y) {
            const uint32_t *row = reinterpret_cast<const uint32_t *>(
                static_cast<const BYTE *>(data.Scan0) + y * data.Stride);
            for (UINT x = 0; x < width; ++x) {
                png.opaque = png.opaque && (row[x] >> 24) == 0xFF;
                png.pixels.bits.push_back(row[x] & 0xFFFFFF);
            }
        }
        gdip::GdipBitmapUnlockBits(bitmap, &data);
    }
    gdip::GdipDisposeImage(bitmap);
    return png;
}

// Checks that picture equals the area of shown whose top-left corner is
// (left, top), and names the first point that differs.
void ExpectShows(const ClientPixels &picture, const ClientPixels &shown, int left, int top,
                 const std::string &what)
{
    if (picture.width == 0) {
        ADD_FAILURE() << what << ": no picture";
        return;
    }
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) != shown.At(left + x, top + y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(differing, 0) << what << ": first at " << firstX << "," << firstY << ": picture 0x"
                            << std::hex << picture.At(firstX, firstY) << ", shown 0x"
                            << shown.At(left + firstX, top + firstY);
}

std::set<std::string> FilesIn(const std::string &folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.insert(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

typedef std::map<std::string, std::string> FolderContent;   // name: bytes

// The files made (+), gone (-) or changed (~) between two looks at a folder,
// leaving out the expected pictures.
std::string FolderChanges(const FolderContent &before, FolderContent after,
                          const std::vector<std::string> &pictures = {})
{
    std::string changes;
    for (const std::string &picture : pictures)
        if (!after.erase(picture))
            changes += " missing " + picture;
    for (const auto &[name, bytes] : before) {
        auto now = after.find(name);
        if (now == after.end())
            changes += " -" + name;
        else if (now->second != bytes)
            changes += " ~" + name;
    }
    for (const auto &entry : after)
        if (!before.count(entry.first))
            changes += " +" + entry.first;
    return changes;
}

class PageRender : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        ASSERT_TRUE(StartImaging());
    }
    void TearDown() override
    {
        StopImaging();
        PaintedEmulator::TearDown();
    }

    // The set's skin and its pages, each (file, name); page01 holds the items.
    void WriteSet(const std::vector<std::pair<std::string, std::string>> &pages)
    {
        WriteSkinBitmap(folder + "skin.bmp", SetSkin());
        WriteFileBytes(folder + "skin.txt", SetDefinition());
        for (const auto &[file, name] : pages) {
            std::vector<PageRecord> records = file == "page01.pmd" ? kItems : std::vector<PageRecord>{};
            WriteFileBytes(folder + file, PageFileBytes(folder + "skin.bmp", name, records));
        }
    }

    FolderContent FolderBytes()
    {
        FolderContent bytes;
        for (const std::string &name : FilesIn(folder))
            bytes[name] = ReadFileBytes(folder + name);
        return bytes;
    }

    // The folder's name as a quoted argument takes it: a backslash before
    // the closing quote would escape the quote.
    std::string FolderWithoutSeparator() { return folder.substr(0, folder.size() - 1); }

    void StartOn(const std::string &file)
    {
        Start((folder + file).c_str());
        started = true;
    }

    // What the window shows once a tap has taken it to the page.
    ClientPixels ReachPage(const std::string &file)
    {
        CopyText(pagePath, kPathSize, (folder + file).c_str());
        ReloadPage();
        return Capture();
    }
};

TEST_F(PageRender, PictureIsWhatTheEmulatorShows)
{
    WriteSet({{"page01.pmd", "Home"}});
    FolderContent before = FolderBytes();
    const struct {
        const char *option, *file;
        int height;
    } cases[] = {{"", "screen.png", kPictureHeight}, {"--strip", "strip.png", kPictureWithStripHeight}};
    for (const auto &c : cases)
        EXPECT_EQ(RunRenderer(Quoted(folder + "page01.pmd") + " -o " + Quoted(folder + c.file) + " " +
                              c.option), 0) << c.file;

    EXPECT_EQ(FolderChanges(before, FolderBytes(), {"screen.png", "strip.png"}), "")
        << "no page or list file made or changed";

    StartOn("page01.pmd");
    ClientPixels shown = Capture();
    ASSERT_EQ(shown.At(kInOverlay.x, kInOverlay.y), kPage1) << "the fixture shows page 1's overlay";
    ASSERT_GT(shown.CountNot(kGround, 10, 30, 60, 80), 200) << "and the first item's icon";
    for (const auto &c : cases) {
        PngPicture png = ReadPng(folder + c.file);
        ASSERT_EQ(png.pixels.width, kPictureWidth) << c.file;
        ASSERT_EQ(png.pixels.height, c.height) << c.file;
        EXPECT_TRUE(png.opaque) << c.file;
        ExpectShows(png.pixels, shown, 0, 0, c.file);
    }
}

// The renderer reads the skin as the emulator does: a bitmap stored from the
// top is drawn as its picture.
TEST_F(PageRender, TopDownSkinsAreDrawnAsTheirPictures)
{
    WriteFileBytes(folder + "skin.txt", DefinitionHead() + "01,0,0,190,250,230,290,000,000*");
    WriteFileBytes(folder + "page01.pmd", PageFileBytes(folder + "skin.bmp", "Home"));
    for (const char *name : {"top-down 24", "top-down 32"}) {
        const BitmapFlavour *flavour = BitmapFlavourNamed(name);
        ASSERT_TRUE(flavour) << name;
        BitmapSample sample = MakeBitmapSample(*flavour);
        WriteFileBytes(folder + "skin.bmp", sample.bytes);
        ASSERT_EQ(RunRenderer(Quoted(folder + "page01.pmd") + " -o " + Quoted(folder + "page.png")), 0) << name;
        ClientPixels skin;
        skin.width = sample.width;
        skin.height = sample.height;
        skin.bits = sample.pixels;
        PngPicture png = ReadPng(folder + "page.png");
        ASSERT_EQ(png.pixels.height, kPictureHeight) << name;
        ExpectShows(png.pixels, skin, 0, 0, name);
    }
}

// The index and type of each hot spot as the renderer writes them: white on
// black, in 9-pixel Tahoma, inside the outline's top-left corner.
ClientPixels WithLabels(const ClientPixels &shown)
{
    ClientPixels labelled = shown;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), shown.width, -shown.height, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, picture));
    memcpy(bits, shown.bits.data(), shown.bits.size() * sizeof(uint32_t));
    LOGFONTA description = {};
    description.lfHeight = -9;
    description.lfWeight = FW_NORMAL;
    CopyText(description.lfFaceName, sizeof description.lfFaceName, "Tahoma");
    HFONT font = CreateFontIndirectA(&description);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, kWhite);
    for (size_t i = 0; i < std::size(kSpots); ++i) {
        std::string label = std::to_string(i) + ":" + std::to_string(kSpots[i].type);
        TextOutA(dc, kSpots[i].r.left + 3, kSpots[i].r.top + 3, label.c_str(),
                 static_cast<int>(label.size()));
    }
    GdiFlush();
    const uint32_t *source = static_cast<const uint32_t *>(bits);
    labelled.bits.assign(source, source + shown.width * shown.height);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(picture);
    DeleteDC(dc);
    return labelled;
}

TEST_F(PageRender, OutlinesCarryEachHotSpotsIndexAndType)
{
    WriteSet({{"page01.pmd", "Home"}});
    ASSERT_EQ(RunRenderer(Quoted(folder + "page01.pmd") + " --outlines -o " + Quoted(folder + "o.png")),
              0);
    StartOn("page01.pmd");
    showHotSpots = 1;
    ClientPixels shown = Repaint();
    ASSERT_EQ(shown.At(kSpots[7].r.left + 1, kSpots[7].r.bottom - 2), RGB(255, 0, 0))
        << "the emulator frames the page link red";
    ClientPixels expected = WithLabels(shown);
    ASSERT_NE(expected.bits, shown.bits);
    PngPicture png = ReadPng(folder + "o.png");
    ASSERT_EQ(png.pixels.height, kPictureHeight);
    ExpectShows(png.pixels, expected, 0, 0, "outlined page");
}

TEST_F(PageRender, AllPagesOfTheSetAndTheirSheet)
{
    // Page 03 is missing from the set; the shared list exists and must be
    // read, not rewritten.
    WriteSet({{"page01.pmd", "Alpha"}, {"page02.pmd", "Beta"}, {"page04.pmd", ""}});
    WriteFileBytes(folder + "page00.pmd", SharedListBytes("C:\\shared.txt", "Shared"));
    FolderContent before = FolderBytes();
    ASSERT_EQ(RunRenderer(Quoted(folder + "page02.pmd") + " --all -o " + Quoted(folder + "set.png") +
                          " --sheet " + Quoted(folder + "sheet.png")), 0);
    ASSERT_EQ(RunRenderer(Quoted(folder + "page01.pmd") + " --all -o " +
                          Quoted(FolderWithoutSeparator())), 0);

    EXPECT_EQ(FolderChanges(before, FolderBytes(), {"set-01.png", "set-02.png", "set-04.png",
                                                    "sheet.png", "page01.png", "page02.png",
                                                    "page04.png"}), "")
        << "nothing else is made or changed, page03.pmd included";

    const struct {
        const char *page, *picture, *inFolder;
        COLORREF overlay;
    } pages[] = {{"page01.pmd", "set-01.png", "page01.png", kPage1},
                 {"page02.pmd", "set-02.png", "page02.png", kPage2},
                 {"page04.pmd", "set-04.png", "page04.png", kPage4}};
    StartOn("page01.pmd");
    PngPicture sheet = ReadPng(folder + "sheet.png");
    ASSERT_EQ(sheet.pixels.width, kSheetMargin + 3 * (kPictureWidth + kSheetMargin));
    ASSERT_EQ(sheet.pixels.height, kSheetMargin + kPictureHeight + kSheetNameHeight + kSheetMargin);
    std::vector<std::vector<uint32_t>> nameBands;
    for (int i = 0; i < 3; ++i) {
        ClientPixels shown = i == 0 ? Capture() : ReachPage(pages[i].page);
        ASSERT_EQ(shown.At(kInOverlay.x, kInOverlay.y), pages[i].overlay)
            << pages[i].page << " shows its own overlay";
        ASSERT_GT(shown.CountNot(kGround, 10, 255, 100, 290), 20) << "and the shared item";
        ExpectShows(ReadPng(folder + pages[i].picture).pixels, shown, 0, 0, pages[i].picture);
        ExpectShows(ReadPng(folder + pages[i].inFolder).pixels, shown, 0, 0, pages[i].inFolder);

        int left = kSheetMargin + i * (kPictureWidth + kSheetMargin);
        ExpectShows(ReadPng(folder + pages[i].picture).pixels, sheet.pixels, left, kSheetMargin,
                    std::string("sheet cell of ") + pages[i].page);
        int bandTop = kSheetMargin + kPictureHeight;
        EXPECT_GT(sheet.pixels.CountNot(kWhite, left, bandTop, left + kPictureWidth,
                                        bandTop + kSheetNameHeight), 20)
            << pages[i].page << " is named";
        EXPECT_EQ(sheet.pixels.Count(kWhite, left - kSheetMargin, 0, left, sheet.pixels.height),
                  kSheetMargin * sheet.pixels.height) << "white margin before " << pages[i].page;
        std::vector<uint32_t> band;
        for (int y = bandTop; y < bandTop + kSheetNameHeight; ++y)
            for (int x = left; x < left + kPictureWidth; ++x)
                band.push_back(sheet.pixels.At(x, y));
        nameBands.push_back(band);
    }
    EXPECT_NE(nameBands[0], nameBands[1]) << "Alpha and Beta";
    EXPECT_NE(nameBands[1], nameBands[2]) << "Beta and page04.pmd, which has no name";
}

TEST_F(PageRender, PimProfilesAreWhatThePanelsShow)
{
    WriteSet({{"page01.pmd", "Home"}});
    const struct {
        const char *name;
        PimProfile profile;
    } profiles[] = {{"empty", PimEmpty}, {"full", PimFull}, {"long", PimLong}};
    for (const auto &p : profiles)
        ASSERT_EQ(RunRenderer(Quoted(folder + "page01.pmd") + " --pim " + p.name + " -o " +
                              Quoted(folder + p.name + ".png")), 0) << p.name;
    StartOn("page01.pmd");
    ClientPixels sample = Capture();
    for (const auto &p : profiles) {
        ApplyPimProfile(p.profile);
        ClientPixels shown = Repaint();
        EXPECT_NE(shown.bits, sample.bits) << p.name << " changes what the panels show";
        ExpectShows(ReadPng(folder + p.name + ".png").pixels, shown, 0, 0, p.name);
    }
}

// A page with a problem of each sort: one of a head line, which belongs to
// no hot spot; a warning of hot spot 1; a warning and an error of hot spot
// 2, which lies partly off the screen; an overlap of hot spot 3 with 0, which
// has no problem itself. Nothing on it draws text of its own (no panels, no
// page name, no labels), so the picture is the same on any day and machine.
std::string ProblemDefinition()
{
    std::string text = DefinitionHead("000,000,128", "000", "250,000");
    text.replace(0, 11, "000;000;000");
    return text + "01,0,0,010,010,070,060,000,000\r\n"
                  "12,0,0,090,010,150,060,000,000\r\n"
                  "02,0,7,200,100,260,150,000,000\r\n"
                  "01,0,0,040,040,100,090,000,000*";
}

std::string FixturePath(const char *name)
{
    std::string path = std::string("Z:") + PAGERENDER_FIXTURE_DIR + "/" + name;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// The rows from top on, height of them.
ClientPixels Rows(const ClientPixels &picture, int top, int height)
{
    ClientPixels rows;
    rows.width = picture.width;
    rows.height = height;
    rows.bits.assign(picture.bits.begin() + top * picture.width,
                     picture.bits.begin() + (top + height) * picture.width);
    return rows;
}

class PageRenderProblems : public PageRender {
protected:
    void WriteProblemPages()
    {
        WriteSkinBitmap(folder + "skin.bmp", SkinPicture(240, 400, kGround));
        WriteFileBytes(folder + "skin.txt", ProblemDefinition());
        WriteFileBytes(folder + "page01.pmd", PageFileBytes(folder + "skin.bmp", "Problems"));
        WriteSkinBitmap(folder + "clean.bmp", SkinPicture(240, 400, kPage2));
        WriteFileBytes(folder + "clean.txt", DefinitionHead() + "01,0,0,010,010,070,060,000,000*");
        WriteFileBytes(folder + "page02.pmd", PageFileBytes(folder + "clean.bmp", "Clean"));
    }

    // Runs the renderer and returns what it printed.
    std::string RunPrinting(const std::string &arguments, long *code)
    {
        std::string printed = folder + "printed.txt";
        *code = RunRenderer(arguments, printed);
        std::string text = ReadFileBytes(printed);
        DeleteFileA(printed.c_str());
        return text;
    }
};

// The picture of the page with its problems, pixel for pixel as the fixture
// holds it, and what the fixture must show: frames where the problems are,
// none round the clean hot spot, and the list on white below the screen.
TEST_F(PageRenderProblems, AreFramedNumberedAndListedBelowThePicture)
{
    WriteProblemPages();
    FolderContent before = FolderBytes();
    long code = 0;
    std::string printed = RunPrinting(Quoted(folder + "page01.pmd") + " --problems -o " +
                                      Quoted(folder + "marked.png"), &code);
    EXPECT_EQ(code, 2) << "an error among the problems";
    EXPECT_EQ(FolderChanges(before, FolderBytes(), {"marked.png"}), "");

    std::string skin = folder + "skin.txt";
    for (const char *place : {":1:4: warning: ", ":10:1: warning: ", ":11:6: warning: ", ":11:16: error: ",
                              ":12:8: warning: "})
        EXPECT_NE(printed.find(skin + place), std::string::npos) << place << " in\n" << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 7)
        << "five problems, the picture and the closing line\n" << printed;

    PngPicture marked = ReadPng(folder + "marked.png");
    ASSERT_EQ(marked.pixels.width, kPictureWidth);
    ASSERT_GT(marked.pixels.height, kPictureHeight + 60) << "the list of five below the screen";
    EXPECT_EQ(marked.pixels.At(90, 10), kWarningColour) << "hot spot 1";
    EXPECT_EQ(marked.pixels.At(201, 149), kErrorColour) << "hot spot 2, its worst problem";
    EXPECT_EQ(marked.pixels.At(239, 120), kErrorColour) << "hot spot 2, cut at the screen's edge";
    EXPECT_EQ(marked.pixels.At(202, 120), kFrameLineColour) << "the inner line";
    EXPECT_EQ(marked.pixels.At(41, 89), kWarningColour) << "hot spot 3";
    EXPECT_EQ(marked.pixels.At(10, 20), kGround) << "hot spot 0 has no frame";
    EXPECT_EQ(marked.pixels.At(120, 200), kGround);
    EXPECT_EQ(marked.pixels.At(kPictureWidth - 1, kPictureHeight), kWhite) << "the list's ground";

    PngPicture expected = ReadPng(FixturePath("problems.png"));
    ASSERT_EQ(expected.pixels.width, marked.pixels.width) << "the fixture is read";
    ASSERT_EQ(expected.pixels.height, marked.pixels.height);
    ExpectShows(marked.pixels, expected.pixels, 0, 0, "the fixture");
}

// On the sheet each page has its list below its name, and a clean page says
// that it is; the run answers with the worst page's code.
TEST_F(PageRenderProblems, ListEachPageOnTheSheet)
{
    WriteProblemPages();
    long code = 0;
    std::string printed = RunPrinting(Quoted(folder + "page01.pmd") + " --all --problems -o " +
                                      Quoted(FolderWithoutSeparator()) + " --sheet " +
                                      Quoted(folder + "sheet.png"), &code);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(RunRenderer(Quoted(folder + "page02.pmd") + " --problems -o " + Quoted(folder + "clean.png")), 0);

    PngPicture sheet = ReadPng(folder + "sheet.png");
    ClientPixels pages[] = {ReadPng(folder + "page01.png").pixels, ReadPng(folder + "page02.png").pixels};
    ExpectShows(pages[1], ReadPng(folder + "clean.png").pixels, 0, 0, "page 2 alone");
    ASSERT_GT(pages[0].height, pages[1].height) << "five problems take more room than none";
    ASSERT_EQ(sheet.pixels.height,
              kSheetMargin + kSheetNameHeight + pages[0].height + kSheetMargin);
    for (int i = 0; i < 2; ++i) {
        int left = kSheetMargin + i * (kPictureWidth + kSheetMargin);
        int listTop = kSheetMargin + kPictureHeight + kSheetNameHeight;
        int listHeight = pages[i].height - kPictureHeight;
        ExpectShows(Rows(pages[i], 0, kPictureHeight), sheet.pixels, left, kSheetMargin, "page picture");
        ExpectShows(Rows(pages[i], kPictureHeight, listHeight), sheet.pixels, left, listTop, "its list");
        EXPECT_EQ(sheet.pixels.CountNot(kWhite, left, listTop + listHeight, left + kPictureWidth,
                                        sheet.pixels.height), 0) << "white below the list of page " << i + 1;
    }
}

// The last line printed, without its line end.
std::string LastLine(const std::string &printed)
{
    std::string text = printed;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    size_t end = text.find_last_of('\n');
    return end == std::string::npos ? text : text.substr(end + 1);
}

// The run ends with one line over every page it checked, never with the
// last page's own "no problems" while an earlier page had some.
TEST_F(PageRenderProblems, ClosingLineSumsUpEveryPage)
{
    WriteProblemPages();
    const struct {
        const char *name;
        const char *page;
        bool all;
        bool setMadeClean;              // page 1 takes the clean skin first
        long code;
        const char *closing;
    } cases[] = {
        {"a page with problems", "page01.pmd", false, false, 2,
         "pagerender: 2 files checked, 1 error and 4 warnings"},
        {"a clean page", "page02.pmd", false, false, 0, "pagerender: 2 files checked, no problems"},
        {"a set whose last page is clean", "page01.pmd", true, false, 2,
         "pagerender: 2 pages, 4 files checked, 1 error and 4 warnings"},
        {"a clean set", "page01.pmd", true, true, 0, "pagerender: 2 pages, 4 files checked, no problems"},
    };
    for (const auto &c : cases) {
        if (c.setMadeClean)
            WriteFileBytes(folder + "page01.pmd", PageFileBytes(folder + "clean.bmp", "Clean too"));
        long code = 0;
        std::string printed = RunPrinting(Quoted(folder + c.page) + (c.all ? " --all" : "") + " --problems -o " +
                                              Quoted(FolderWithoutSeparator()), &code);
        EXPECT_EQ(code, c.code) << c.name << "\n" << printed;
        EXPECT_EQ(LastLine(printed), c.closing) << c.name << "\n" << printed;
        EXPECT_EQ(printed.find("pagerender:"), printed.rfind("pagerender:")) << c.name << ": one line of its own\n"
                                                                              << printed;
    }
}

// Under Wine a picture's messages name the files on drive Z: by their Linux
// paths, spaces and all, and leave other drives and the line's places alone.
TEST(PageRenderMessages, NameLinuxPathsUnderWine)
{
    const struct {
        const char *shown, *expected;
    } cases[] = {
        {"skin.txt:3:5: error: no page file (Z:\\home\\me\\my skins\\page03.pmd): made empty",
         "skin.txt:3:5: error: no page file (/home/me/my skins/page03.pmd): made empty"},
        {"page01.pmd:1:5: note: the page's skin C:\\skins\\sky.bmp lies on drive C:",
         "page01.pmd:1:5: note: the page's skin C:\\skins\\sky.bmp lies on drive C:"},
        {"its skin (Z:\\tmp\\a.txt) has 2 items", "its skin (/tmp/a.txt) has 2 items"},
        {"a name that ends the line Z:\\x\\y z", "a name that ends the line /x/y z"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithLinuxNames(c.shown), c.expected) << c.shown;
}

TEST_F(PageRender, ExitCodesAndAFolderLeftAsItWas)
{
    WriteSet({{"page01.pmd", "Home"}});
    FolderContent before = FolderBytes();
    std::string page = Quoted(folder + "page01.pmd");
    std::string out = " -o " + Quoted(folder + "out.png");
    const struct {
        std::string arguments;
        long code;
    } cases[] = {
        {"", 2},
        {"--help", 0},
        {page, 2},                                          // nothing to write
        {page + " -o " + Quoted(folder + "out.bmp"), 2},
        {page + " --sheet " + Quoted(folder + "sheet.txt"), 2},
        {page + out + " --pim busy", 2},
        {page + out + " --pim", 2},
        {page + out + " --frame", 2},
        {page + " " + page + out, 2},
        {Quoted(folder + "page05.pmd") + out, 3},           // missing: not made either
        {Quoted(folder + "page05.pmd") + " --all" + out, 3},
        {Quoted(folder + "page05.pmd") + " --problems" + out, 3},
        {Quoted(FolderWithoutSeparator()) + out, 3},        // a folder is no page file
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunRenderer(c.arguments), c.code) << c.arguments;
    EXPECT_EQ(FolderChanges(before, FolderBytes()), "");
}

// The picture's pixels, top row first, as drawing sees them.
ClientPixels BitmapPixels(HBITMAP bitmap, int width, int height)
{
    ClientPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.bits.resize(static_cast<size_t>(width) * height);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (uint32_t &pixel : pixels.bits)
        pixel &= 0xFFFFFF;
    return pixels;
}

// Every kind of bitmap a caller may hand over is written upright with its
// own colours: DIB sections stored from the top and from the bottom (whose
// header as GetObject gives it back does not tell which), pictures whose
// rows mirror but for two in the middle or wholly, and a device bitmap.
TEST_F(PageRender, PicturesOfEveryKindAreWrittenUpright)
{
    enum Kind { TopDown, BottomUp, Device };
    enum Drawing { Bands, MirroredButTwoRows, Mirrored };
    const struct {
        const char *name;
        Kind kind;
        Drawing drawing;
        int height;
    } cases[] = {
        {"top-down", TopDown, Bands, 30},      {"bottom-up", BottomUp, Bands, 30},
        {"top-down-mirror", TopDown, MirroredButTwoRows, 10},
        {"bottom-up-mirror", BottomUp, MirroredButTwoRows, 10},
        {"bottom-up-symmetric", BottomUp, Mirrored, 11}, {"device", Device, Bands, 30},
    };
    const int width = 37;
    for (const auto &c : cases) {
        HBITMAP picture;
        if (c.kind == Device) {
            HDC screen = GetDC(nullptr);
            picture = CreateCompatibleBitmap(screen, width, c.height);
            ReleaseDC(nullptr, screen);
        } else {
            BITMAPINFO info = {};
            info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, c.kind == TopDown ? -c.height : c.height, 1, 32, BI_RGB};
            void *bits = nullptr;
            picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        }
        ASSERT_TRUE(picture) << c.name;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, picture));
        HBRUSH white = CreateSolidBrush(kWhite), red = CreateSolidBrush(kPage1), green = CreateSolidBrush(kPage2);
        RECT all = {0, 0, width, c.height}, top = {0, 0, width, 3}, middle = {0, c.height / 2, 20, c.height / 2 + 1};
        FillRect(dc, &all, white);
        if (c.drawing == Bands)
            FillRect(dc, &top, red);
        else
            FillRect(dc, &middle, c.drawing == Mirrored ? red : green);
        DeleteObject(green);
        DeleteObject(red);
        DeleteObject(white);
        SelectObject(dc, oldBitmap);
        DeleteDC(dc);

        std::string path = folder + c.name + ".png";
        ASSERT_TRUE(SavePicturePng(picture, path.c_str())) << c.name;
        PngPicture png = ReadPng(path);
        ClientPixels drawn = BitmapPixels(picture, width, c.height);
        DeleteObject(picture);
        ASSERT_EQ(png.pixels.width, width) << c.name;
        ASSERT_EQ(png.pixels.height, c.height) << c.name;
        EXPECT_TRUE(png.opaque) << c.name;
        if (c.drawing == Bands)
            EXPECT_EQ(png.pixels.Count(kPage1, 0, 0, width, 3), width * 3) << c.name;
        else
            EXPECT_EQ(png.pixels.Count(c.drawing == Mirrored ? kPage1 : kPage2, 0, c.height / 2, 20, c.height / 2 + 1), 20)
                << c.name;
        ExpectShows(png.pixels, drawn, 0, 0, c.name);
    }
}

}  // namespace
