// Hostile and broken inputs, one table: skin definitions, page files, shared
// lists, skin bitmaps and start-up paths as anyone might hand them over. Each
// row builds its files in a folder of its own, starts the whole emulator on
// them in-process with the real Win32 file backend, and then checks the
// behaviour written beside it, that the page model's invariants hold, that
// no file is left open, and that no file was changed or made except those
// the row names.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/memory_fault.h"
#include "shell/page_change.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell/startup_paths.h"
#include "tests/shared/full_definition.h"
#include "tests/shared/page_invariants.h"
#include "tests/win/support/emulator_fixture.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win/support/temp_tree.h"

namespace {

// One colour per skin, so that a pixel of the screen says which skin is shown.
const COLORREF kPageSkin = RGB(30, 140, 90);
// BuildPage gives this colour to default00.bmp, so seeing it means that the skin named by the page
// was not used.
const COLORREF kDefaultSkin = RGB(200, 60, 60);
const COLORREF kStandInSkin = RGB(60, 60, 200);     // "xyz.bmp" in the working folder
// An overlay that copies from source row 300 brings this colour to a place where the plain skin
// has another, which is how a drawn overlay is told from a missing one.
const COLORREF kOverlaySource = RGB(250, 250, 0);   // skin rows 300 to 319
// The same colour as the first head line, 010,020,030; StartEmulator begins with 0, so a match
// proves that the line was read.
const COLORREF kTextColour = RGB(10, 20, 30);

// A screen point that no hot spot of any row covers.
const int kProbeX = 235, kProbeY = 285;

// The world of one row: its folder (program folder and working folder at
// once), what start-up is handed, and what the row expects to be made.
struct Bench {
    // Ends with a separator, since file names are appended to it directly.
    std::string folder;
    std::string moduleName;             // the program's module name as start-up sees it
    std::string commandLine;
    // Names in folder that the run makes or rewrites, with the bytes each must
    // hold afterwards; every other file must stay as it was.
    std::map<std::string, std::string> leftAs;
    // May be empty; RunRow then goes straight to the checks. It gets the bench as an argument, so
    // it need not capture the folder.
    std::function<void(Bench &)> then;  // what happens after start-up, before the checks
    bool timed = false;                 // the row's time is printed
    DWORD milliseconds = 0;             // start-up and `then`, for the report only
};

// One input with its expected outcome. Rows are filled by position, so the order of these fields
// must not change. build runs before start-up and may replace the module name and command line
// that RunRow has set; check runs while the emulator is still up.
struct Row {
    std::string name;
    std::function<void(Bench &)> build;
    // A plain pointer, so it has to point at text that outlives the row, as the string literals in
    // the table do.
    const char *chosen;                 // the behaviour we chose
    std::function<void(const Bench &)> check;
};

std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

// Drops each CR and keeps the LF, so every line becomes one byte shorter: a colour line shrinks
// from 13 bytes to 12.
std::string WithLfLineEnds(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

// Head lines with a text colour of its own and a font line that changes the
// codes, so that a test can tell whether lines 1 and 4 arrived.
std::string Head()
{
    return "010,020,030\r\n255,255,255\r\n000,000,128\r\n002\r\n000,000\r\n250,000\r\n"
           "000,000,000,000\r\n000,000,000,000,000,000\r\n";
}

// Two items, a shared item, a page link and an exit.
std::string PageDefinition()
{
    return Head() + "00,0,1,010,010,060,060,000,000\r\n"
                    "00,0,1,070,010,120,060,000,000\r\n"
                    "07,0,1,130,010,180,060,000,000\r\n"
                    "04,0,0,010,250,060,290,000,000,02\r\n"
                    "02,0,0,190,250,230,290,000,000*";
}

// The full definition (tests/shared/full_definition.h) in lines: its head and
// its hot spot table.
constexpr int kHeadLines = 8;
constexpr int kTableLines = 6;

void WriteSkin(const Bench &bench, const std::string &name, COLORREF colour, const std::string &definition)
{
    // Rows 0 to 299 identify the skin and rows 300 to 319 are the overlay source. Bitmap and
    // definition share one base name, because the definition is looked for beside the bitmap.
    SkinPicture picture(240, 320, colour);
    picture.Fill(0, 300, 240, 320, kOverlaySource);
    WriteSkinBitmap(bench.folder + name + ".bmp", picture);
    WriteFileBytes(bench.folder + name + ".txt", definition);
}

const std::vector<PageRecord> kTwoRecords = {{KindFile, "C:\\a.txt", "A"}, {KindFile, "C:\\b.txt", "B"}};

// The usual world: the page's skin, the default skin in the program folder,
// page01.pmd with two records and the folder's shared list.
void BuildPage(Bench &bench, const std::string &definition = PageDefinition())
{
    // Rows may overwrite any of these files after this call; they are only the starting point.
    WriteSkin(bench, "skin", kPageSkin, definition);
    WriteSkin(bench, "default00", kDefaultSkin, PageDefinition());
    WriteFileBytes(bench.folder + "page01.pmd", PageFileBytes(bench.folder + "skin.bmp", "Page", kTwoRecords));
    // A shared list is a head of 40 bytes and ten entries of 290, so 40 + 2900 = 2940 zero bytes
    // are a complete list with ten empty entries.
    WriteFileBytes(bench.folder + "page00.pmd", std::string(2940, '\0'));
}

void BuildStandInSkin(Bench &bench)
{
    WriteSkin(bench, "xyz", kStandInSkin, PageDefinition());
}

// Page 1 is good; page 2 names bad.bmp, whose definition reads well. The row
// follows the page link to page 2 after start-up.
void BuildBadBitmap(Bench &bench, const std::string &bitmapBytes)
{
    // Page 1 has to load first, so that there is a previous bitmap for the screen to keep.
    BuildPage(bench);
    WriteFileBytes(bench.folder + "bad.txt", PageDefinition());
    WriteFileBytes(bench.folder + "bad.bmp", bitmapBytes);
    WriteFileBytes(bench.folder + "page02.pmd", PageFileBytes(bench.folder + "bad.bmp", "Two", kTwoRecords));
    bench.then = [](Bench &b) {
        // Setting the path and reloading does what following the link would do, without depending
        // on mouse input.
        CopyText(pagePath, kPathSize, (b.folder + "page02.pmd").c_str());
        ReloadPage();
    };
}

// Appends the low width bytes of value, lowest first: 54 in four bytes gives 36 00 00 00, and 24
// in two gives 18 00. Higher bytes are dropped.
void PutLittleEndian(std::string &bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A bitmap file header and info header that claim width x height pixels of
// 24 bits, followed by a few bytes of pixels only.
std::string ClaimedBitmap(uint32_t width, uint32_t height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 15, plus 3 is 18, cut
    // to 16. A width of 60000 gives 180000, which needs no padding.
    uint32_t rowSize = (width * 3 + 3) & ~3u;
    // Computed in 64 bits, since 180000 * 60000 = 10800000000 does not fit in 32. The header
    // fields below hold just the low 32 bits, 2210065408 for the image size.
    uint64_t imageSize = static_cast<uint64_t>(rowSize) * height;
    std::string bytes = "BM";
    PutLittleEndian(bytes, static_cast<uint32_t>(54 + imageSize), 4);
    PutLittleEndian(bytes, 0, 4);
    // The pixels begin behind the file header of 14 bytes and the info header of 40.
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, width, 4);
    PutLittleEndian(bytes, height, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, static_cast<uint32_t>(imageSize), 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    // The file ends up 54 + 64 = 118 bytes long, whatever size its header claims.
    return bytes + Repeat('\x7f', 64);
}

// A skin whose bitmap path is 259 characters long.
std::string LongSkinName(const std::string &folder)
{
    // The name takes what the folder, the extension and the closing zero leave of 260: a folder of
    // 40 characters gives 260 - 1 - 40 - 4 = 215, and 40 + 215 + 4 is 259. The folder must be
    // shorter than 255 characters, or the unsigned subtraction wraps.
    return Repeat('s', kPathSize - 1 - folder.size() - 4);
}

// The skin path field of a page file filled to its end without a zero byte:
// the first 259 characters name the long skin, the 260th would spoil the
// name if it were read.
std::string FieldFillingSkinPath(const std::string &folder)
{
    return folder + LongSkinName(folder) + ".bmp" + "Q";
}

// Records of a page file that fill the path and label fields to their ends.
std::string FieldFillingPage(const std::string &folder)
{
    // The head is 4 bytes, a path field of 260 and a name field of 32, so the records start at
    // byte 296.
    std::string bytes(4, '\0');
    bytes += FieldFillingSkinPath(folder);
    bytes += Repeat('N', kNameSize);
    // The length 2 is given because the kind contains a zero byte, at which a plain literal would
    // end. Path and label follow with no zero between them, so only the field sizes separate them.
    bytes += std::string("\x01\x00", 2) + Repeat('P', kPathSize) + Repeat('L', kLabelSize);
    // Dropping the first 296 bytes of a page with one record leaves that record. It is well
    // formed, and it reads correctly only if the reader found the end of the overfull record
    // before it.
    std::string second = PageFileBytes("", "", {{KindFile, "C:\\b.txt", "B"}}).substr(296);
    return bytes + second;
}

COLORREF ScreenPixel(int x, int y)
{
    // UpdateWindow paints before it returns, but only if something is invalid, so the whole window
    // is invalidated first. The pixel then shows the state at this moment and not an earlier
    // paint.
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
    HDC dc = GetDC(mainWindow);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(mainWindow, dc);
    return colour;
}

// Points of the screen rectangle that differ from colour, from the window.
int PointsNotOf(COLORREF colour, int left, int top, int right, int bottom)
{
    // One repaint serves the whole count, as nothing changes between the reads.
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
    HDC dc = GetDC(mainWindow);
    int count = 0;
    // The right and bottom edges are not included, like those of a hot spot rectangle, so
    // neighbouring slots do not count each other's points.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += GetPixel(dc, x, y) != colour;
    ReleaseDC(mainWindow, dc);
    return count;
}

// The index is not checked. Slots past hotSpotCount may be read as well, which the row with 41
// lines uses to look at slot 40.
const HotSpot &Slot(int i)
{
    return menuPage->slots[i];
}

std::string PathOf(int i)
{
    return Slot(i).path ? Slot(i).path : "(none)";
}

// --- the folder and its files -------------------------------------------------

struct StoredState {
    std::string bytes;
    FILETIME written;
};

// Returns bare names without the folder. Directories are left out, and with them the "." and ".."
// entries, so what a run makes inside a subfolder goes unseen here and the row has to check it.
std::vector<std::string> FileNamesIn(const std::string &folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    // The handle is invalid when the search finds nothing at all, and must not be passed to
    // FindClose.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

StoredState StateOf(const std::string &path)
{
    StoredState state = {ReadFileBytes(path), {}};
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    // If the attributes cannot be read, the time stays zero.
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes))
        state.written = attributes.ftLastWriteTime;
    return state;
}

// The keys are full paths, while Bench::leftAs has bare names; ExpectUntouched converts between
// the two.
std::map<std::string, StoredState> Snapshot(const Bench &bench)
{
    std::map<std::string, StoredState> files;
    for (const std::string &name : FileNamesIn(bench.folder))
        files[bench.folder + name] = StateOf(bench.folder + name);
    return files;
}

// A file can be opened with no sharing at all only when nobody holds it open.
void ExpectNothingOpen(const std::map<std::string, StoredState> &files)
{
    for (const auto &[path, state] : files) {
        // Sharing mode 0 is refused while any other handle is open, whatever that handle allows.
        // OPEN_EXISTING makes sure that the check creates no file itself.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path << " is still open";
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
}

// Three passes: named files must hold the bytes given for them, files from before must be the same
// in bytes and time, and a file that is new must be one of the named ones. Before and after must
// both come from the bench's own folder.
void ExpectUntouched(const std::map<std::string, StoredState> &before,
                     const std::map<std::string, StoredState> &after, const Bench &bench)
{
    for (const auto &[name, bytes] : bench.leftAs) {
        auto now = after.find(bench.folder + name);
        EXPECT_TRUE(now != after.end() && now->second.bytes == bytes) << name << " does not hold what it should";
    }
    for (const auto &[path, state] : before) {
        // Cutting the folder's length off the path leaves the bare name, the key of leftAs.
        if (bench.leftAs.count(path.substr(bench.folder.size())))
            continue;
        auto now = after.find(path);
        if (now == after.end()) {
            ADD_FAILURE() << path << " is gone";
            continue;
        }
        EXPECT_TRUE(now->second.bytes == state.bytes) << path << " changed: " << state.bytes.size()
                                                      << " bytes before, " << now->second.bytes.size() << " after";
        // Equal bytes are not enough: a file rewritten with its own contents shows only in its
        // write time.
        EXPECT_EQ(CompareFileTime(&now->second.written, &state.written), 0) << path << " was written";
    }
    for (const auto &[path, state] : after)
        EXPECT_TRUE(before.count(path) || bench.leftAs.count(path.substr(bench.folder.size())))
            << path << " was made";
}

// Start-up as the program makes it, with the module name the row gives in
// place of the test program's own.
bool StartEmulator(const Bench &bench)
{
    ResetProgramState();
    FailAllocationsFrom(0);
    if (!AllocateProgramRecords())
        return false;
    // Both start at zero, so that a colour found after start-up can be put down to the
    // definition's head lines.
    textColor = popupBackgroundColor = 0;
    DeriveProgramDirectory(bench.moduleName.c_str(), programDirectory);
    CopyText(skinDirectory, kPathSize, programDirectory);
    // The program directory must be derived before this, since the first page's path may be built
    // from it.
    DeriveFirstPagePath(bench.commandLine.c_str(), programDirectory, pagePath);
    // The return value 1 means that the window exists. On either failure RunRow still calls
    // StopEmulator, which therefore has to cope with a start that stopped halfway.
    if (CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOWDEFAULT) != 1)
        return false;
    PumpWaitingMessages();
    return true;
}

void StopEmulator()
{
    // There may be no window after a failed start, and then there is no message loop to run
    // either.
    if (mainWindow && IsWindow(mainWindow)) {
        // Posted and not sent, so that the close is handled inside the message loop, which then
        // ends in the ordinary way.
        PostMessageA(mainWindow, WM_CLOSE, 0, 0);
        RunMessageLoop();
    }
    FreeProgramRecords();
}

// Runs one row from a new folder to its removal. The order matters: files are built before the
// first snapshot, open files are looked for while the emulator runs, and the final comparison
// comes after it has closed, so that writes made on closing count too.
void RunRow(const Row &row)
{
    SCOPED_TRACE(row.name + ": " + row.chosen);
    Bench bench;
    bench.folder = MakeTempTree("bad");
    // A failed ASSERT leaves this function only, so the rows after it still run.
    ASSERT_NE(bench.folder, "") << "no new folder could be made under the temporary folder";
    // These are the usual values; the row's build may replace them.
    bench.moduleName = bench.folder + "pelmemu.exe";
    bench.commandLine = bench.folder + "page01.pmd";
    row.build(bench);
    // Taken after build, or the row's own files would be reported as made by the emulator.
    std::map<std::string, StoredState> before = Snapshot(bench);

    char workingFolder[MAX_PATH];
    GetCurrentDirectoryA(sizeof workingFolder, workingFolder);
    // Relative names such as xyz.bmp are looked up in the working folder, so it has to be the
    // bench's folder before start-up.
    SetCurrentDirectoryA(bench.folder.c_str());
    DWORD started = GetTickCount();
    bool running = StartEmulator(bench);
    EXPECT_TRUE(running) << "start-up did not complete";
    if (running && bench.then)
        bench.then(bench);
    // The unsigned difference stays right even if the tick count wraps between the two readings.
    bench.milliseconds = GetTickCount() - started;
    if (running) {
        EXPECT_EQ(BrokenPageInvariant(), "");
        // Must come before StopEmulator, since closing could release a handle that was held too
        // long and hide it.
        ExpectNothingOpen(Snapshot(bench));
        row.check(bench);
    }
    StopEmulator();
    // Windows does not remove a folder that is a process's working folder, so the old one is
    // restored before RemoveTempTree.
    SetCurrentDirectoryA(workingFolder);

    ExpectUntouched(before, Snapshot(bench), bench);
    EXPECT_EQ(RemoveTempTree(bench.folder), "");
    if (bench.timed)
        std::printf("[ note     ] %s: %lu ms\n", row.name.c_str(), static_cast<unsigned long>(bench.milliseconds));
}

// --- the table ---------------------------------------------------------------

void ExpectPageSkinWithItems(const Bench &bench)
{
    EXPECT_EQ(std::string(skinBitmapPath), bench.folder + "skin.bmp");
    EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kPageSkin);
    EXPECT_EQ(Slot(0).kind, KindFile);
    EXPECT_EQ(PathOf(0), "C:\\a.txt");
    // Slots 0 and 1 are the page's two own items and take records 0 and 1 in order; slot 2 is
    // shared and takes none of them.
    EXPECT_EQ(PathOf(1), "C:\\b.txt");
}

std::vector<Row> DefinitionRows()
{
    std::vector<Row> rows;
    rows.push_back({"definition with LF line ends",
        [](Bench &b) { BuildPage(b, WithLfLineEnds(PageDefinition())); },
        "read by count as the format is: each LF-only line puts the fields after it one byte out of "
        "step; what the shifted fields give stays in range, and the page keeps its own skin bitmap "
        "and name",
        [](const Bench &b) {
            EXPECT_EQ(std::string(skinDefinitionPath), b.folder + "skin.txt");
            EXPECT_EQ(std::string(skinBitmapPath), b.folder + "skin.bmp");
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kPageSkin);
            EXPECT_EQ(std::string(pageName), "Page");
            EXPECT_EQ(textColor, kTextColour) << "the first line still reads whole";
            EXPECT_NE(popupBackgroundColor, RGB(255, 255, 255)) << "the second is out of step";
        }});
    rows.push_back({"definition with 41 hot spot lines",
        [](Bench &b) {
            std::string definition = Head();
            for (int i = 0; i < 40; ++i) {
                char line[48];
                std::snprintf(line, sizeof line, "01,0,0,%03d,%03d,%03d,%03d,000,000\r\n", (i % 8) * 30,
                              (i / 8) * 40, (i % 8) * 30 + 20, (i / 8) * 40 + 30);
                definition += line;
            }
            // The mark & announces overlay rows. The row behind it would fill 0,100 to 40,110 from
            // source row 300, so a reader that went on would show it at the point 20,105.
            definition += "02,0,0,000,250,030,290,000,000&\r\n000,100,040,110,000,300*";
            BuildPage(b, definition);
        },
        "the table ends after the fortieth line whatever its mark says; the forty-first line and the "
        "overlay row behind it are never read",
        [](const Bench &) {
            EXPECT_EQ(hotSpotCount, 40);
            EXPECT_EQ(Slot(39).type, TypeOptions);
            EXPECT_EQ(Slot(40).type, TypeItem) << "slot 40 stays as the reset left it";
            EXPECT_EQ(Slot(40).left, 0);
            EXPECT_EQ(pageOverlays[0].right, 0);
            EXPECT_EQ(ScreenPixel(20, 105), kPageSkin) << "no overlay drawn";
        }});
    rows.push_back({"definition with 31 items",
        [](Bench &b) {
            std::string definition = Head();
            std::vector<PageRecord> records;
            for (int i = 0; i < 31; ++i) {
                char line[48];
                // Six columns of 40 points: item 29 covers 200,160 to 240,200 and item 30 covers
                // 0,200 to 40,240, the two rectangles examined below.
                std::snprintf(line, sizeof line, "00,0,1,%03d,%03d,%03d,%03d,000,000%s", (i % 6) * 40,
                              (i / 6) * 40, (i % 6) * 40 + 40, (i / 6) * 40 + 40, i == 30 ? "*" : "\r\n");
                definition += line;
                records.push_back({KindFile, "C:\\item" + std::to_string(i) + ".txt", "I"});
            }
            BuildPage(b, definition);
            // Replaces the page BuildPage wrote. There are 31 records for 30 usable items, so the
            // last item stays empty for want of an entry and not of a record.
            WriteFileBytes(b.folder + "page01.pmd", PageFileBytes(b.folder + "skin.bmp", "Page", records));
        },
        "the first 30 items own the 30 general entries and take records 0 to 29; the 31st gets no "
        "entries and is inert: not drawn, not assigned, given no record",
        [](const Bench &) {
            EXPECT_EQ(hotSpotCount, 31);
            for (int i = 0; i < 30; ++i) {
                EXPECT_TRUE(IsItemSlot(Slot(i))) << i;
                EXPECT_EQ(PathOf(i), "C:\\item" + std::to_string(i) + ".txt");
            }
            EXPECT_FALSE(IsItemSlot(Slot(30)));
            EXPECT_EQ(Slot(30).kind, KindNone);
            EXPECT_GT(PointsNotOf(kPageSkin, 200, 160, 240, 200), 0) << "item 29 shows its icon";
            EXPECT_EQ(PointsNotOf(kPageSkin, 0, 200, 40, 240), 0) << "item 30 shows nothing";
        }});
    rows.push_back({"definition with 11 shared items",
        [](Bench &b) {
            std::string definition = Head();
            for (int i = 0; i < 11; ++i) {
                char line[48];
                // The same grid as for the items: shared item 9 covers 120,40 to 160,80 and the
                // eleventh 160,40 to 200,80.
                std::snprintf(line, sizeof line, "07,0,1,%03d,%03d,%03d,%03d,000,000%s", (i % 6) * 40,
                              (i / 6) * 40, (i % 6) * 40 + 40, (i / 6) * 40 + 40, i == 10 ? "*" : "\r\n");
                definition += line;
            }
            BuildPage(b, definition);
            std::string list(40, '\0');
            for (int k = 0; k < 10; ++k) {
                // An entry is a path field of 260 bytes and a label field of 30. Both start as
                // zeros, so the texts put in are already ended.
                std::string entry(290, '\0');
                std::string path = "C:\\shared" + std::to_string(k) + ".txt";
                entry.replace(0, path.size(), path);
                entry.replace(260, 1, "S");
                list += entry;
            }
            WriteFileBytes(b.folder + "page00.pmd", list);
        },
        "shared slots 0 to 9 show shared entries 30 to 39; the 11th gets no entry and stays empty and "
        "inert; the shared list is left as it is",
        [](const Bench &) {
            for (int k = 0; k < 10; ++k) {
                // Compares the pointers, not the texts: the slot has to point into the shared part
                // of the text block itself.
                EXPECT_EQ(Slot(k).path, textBlock->paths[kFirstSharedEntry + k]) << k;
                EXPECT_EQ(Slot(k).kind, KindFile) << k;
            }
            EXPECT_FALSE(IsItemSlot(Slot(10)));
            EXPECT_EQ(Slot(10).kind, KindNone);
            EXPECT_GT(PointsNotOf(kPageSkin, 120, 40, 160, 80), 0) << "shared item 9 shows its icon";
            EXPECT_EQ(PointsNotOf(kPageSkin, 160, 40, 200, 80), 0) << "the 11th shows nothing";
        }});
    // A cut inside a line leaves the same as a cut before it: a line cut short
    // takes no effect.
    for (int row = 0; row < 2 * kFullLineCount; ++row) {
        int cut = row / 2;
        bool inside = row % 2 == 1;
        std::string definition = CutDefinition(cut, inside);
        // definition and cut are captured by value, because these functions run long after this
        // loop has ended.
        rows.push_back({"definition cut " + std::string(inside ? "inside line " : "after line ") +
                            std::to_string(cut),
            [definition](Bench &b) { BuildPage(b, definition); },
            "the reader stops at the end of the file; head lines that arrived take effect, only hot spot "
            "lines whose fixed fields arrived count, overlay rows only when whole; the bitmap is found "
            "apart from the definition, and the items that arrived take their records",
            [cut](const Bench &b) {
                EXPECT_EQ(std::string(skinDefinitionPath), b.folder + "skin.txt");
                EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kPageSkin);
                EXPECT_EQ(textColor == kTextColour, cut >= 1);
                EXPECT_EQ(firstFontCode == 0x6C2, cut >= 4);
                int lines = cut - kHeadLines;
                // Limited to 0 to 6: a cut at 5 gives -3 and so 0 hot spots, a cut at 10 gives 2,
                // and a cut at 15 gives 7 and so 6.
                int expected = lines < 0 ? 0 : lines > kTableLines ? kTableLines : lines;
                EXPECT_EQ(hotSpotCount, expected);
                if (expected >= 2) {
                    // The path is asked for only once slot 1 has arrived, that is from a cut at 10
                    // on.
                    EXPECT_EQ(PathOf(1), "C:\\a.txt");
                }
                if (expected >= 5) {
                    EXPECT_EQ(PathOf(4), "notes.exe");
                }
                EXPECT_EQ(pageOverlays[0].right != 0, cut >= kHeadLines + kTableLines + 1);
                EXPECT_EQ(pageOverlays[1].right, 0);
                // The same condition as for the overlay's coordinates above, seen on the screen:
                // from a cut at 15 on, the point 20,105 shows the source colour.
                EXPECT_EQ(ScreenPixel(20, 105) == kOverlaySource, cut >= kHeadLines + kTableLines + 1);
            }});
    }
    return rows;
}

std::vector<Row> PageFileRows()
{
    std::vector<Row> rows;
    rows.push_back({"page file of 0 bytes",
        [](Bench &b) {
            BuildPage(b);
            // Without this skin the row would end at the default skin, as the next one does.
            BuildStandInSkin(b);
            WriteFileBytes(b.folder + "page01.pmd", "");
        },
        "names no skin: the stand-in xyz.bmp is taken from the working folder; empty name, empty "
        "items; the file stays empty",
        [](const Bench &) {
            EXPECT_EQ(std::string(skinBitmapPath), "xyz.bmp");
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kStandInSkin);
            EXPECT_EQ(std::string(pageName), "");
            EXPECT_EQ(Slot(0).kind, KindNone);
        }});
    rows.push_back({"page file of 3 bytes",
        [](Bench &b) {
            BuildPage(b);
            // Three bytes do not even fill the four that come before the skin path.
            WriteFileBytes(b.folder + "page01.pmd", "abc");
        },
        "the head does not arrive: no skin is named and, with no stand-in skin in the working folder, "
        "the default skin of the program folder is shown; empty name and items; the file is kept",
        [](const Bench &b) {
            EXPECT_EQ(std::string(skinBitmapPath), b.folder + "default00.bmp");
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kDefaultSkin);
            EXPECT_EQ(std::string(pageName), "");
            EXPECT_EQ(Slot(0).kind, KindNone);
        }});
    rows.push_back({"page file of 264 bytes",
        [](Bench &b) {
            BuildPage(b);
            // 264 is 4 + 260: the skin path field arrives whole, and the file ends where the name
            // would start.
            WriteFileBytes(b.folder + "page01.pmd", PageFileBytes(b.folder + "skin.bmp", "").substr(0, 264));
            b.timed = true;     // a small page, to set the large ones against
        },
        "the stored skin is shown with an empty name and all items empty",
        [](const Bench &) {
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kPageSkin);
            EXPECT_EQ(std::string(pageName), "");
            EXPECT_EQ(Slot(0).kind, KindNone);
            EXPECT_EQ(Slot(1).kind, KindNone);
        }});
    rows.push_back({"page file of 295 bytes",
        [](Bench &b) {
            BuildPage(b);
            std::string bytes = PageFileBytes(b.folder + "skin.bmp", "");
            // The name field covers bytes 264 to 295. The cut at 295 bytes drops its last one, so
            // 31 letters arrive and no closing zero; the reader has to supply that itself.
            bytes.replace(264, 31, Repeat('N', 31));
            WriteFileBytes(b.folder + "page01.pmd", bytes.substr(0, 295));
        },
        "the name is what arrived, 31 characters ended within its buffer; no records, items empty",
        [](const Bench &) {
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kPageSkin);
            EXPECT_EQ(std::string(pageName), Repeat('N', 31));
            EXPECT_EQ(Slot(0).kind, KindNone);
        }});
    rows.push_back({"page file whose texts fill their fields",
        [](Bench &b) {
            BuildPage(b);
            // The skin has to exist under the long name: if the path were read one character too
            // long or too short, this bitmap would not be found.
            WriteSkin(b, LongSkinName(b.folder), kPageSkin, PageDefinition());
            WriteFileBytes(b.folder + "page01.pmd", FieldFillingPage(b.folder));
        },
        "each text is cut at its field's end (259, 31 and 29 characters) and the next field is read at "
        "its own place, so the skin path's first 259 characters name the skin",
        [](const Bench &b) {
            EXPECT_EQ(std::string(skinBitmapPath), FieldFillingSkinPath(b.folder).substr(0, 259));
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kPageSkin);
            EXPECT_EQ(std::string(pageName), Repeat('N', 31));
            EXPECT_EQ(PathOf(0), Repeat('P', 259));
            EXPECT_EQ(std::string(Slot(0).label), Repeat('L', 29));
            // The second record shows that the first was left at its proper end although none of
            // its texts had a closing zero.
            EXPECT_EQ(PathOf(1), "C:\\b.txt");
            EXPECT_EQ(std::string(Slot(1).label), "B");
        }});
    rows.push_back({"page file of 10 MB",
        [](Bench &b) {
            BuildPage(b);
            std::string bytes = PageFileBytes(b.folder + "skin.bmp", "Page", kTwoRecords);
            // resize keeps the valid page at the front and adds only filler behind it.
            bytes.resize(10 * 1024 * 1024, '\x5a');
            WriteFileBytes(b.folder + "page01.pmd", bytes);
            b.timed = true;
        },
        "read only as far as the head and the page's two item records reach; the rest is never read "
        "and the file is not rewritten",
        [](const Bench &b) { ExpectPageSkinWithItems(b); }});
    return rows;
}

std::vector<Row> SharedListRows()
{
    std::vector<Row> rows;
    rows.push_back({"shared list of 1 byte",
        [](Bench &b) {
            BuildPage(b);
            // The usual page stays in place, so the check can also show that a broken shared list
            // does not harm the page's own items.
            WriteFileBytes(b.folder + "page00.pmd", "\x01");
        },
        "the head does not arrive: all ten shared items are empty; the file is left as it is",
        [](const Bench &b) {
            ExpectPageSkinWithItems(b);
            EXPECT_EQ(Slot(2).kind, KindNone);
            for (int k = 0; k < kSharedEntries; ++k)
                EXPECT_EQ(textBlock->paths[kFirstSharedEntry + k][0], 0) << k;
        }});
    rows.push_back({"shared list of 1 MB",
        [](Bench &b) {
            BuildPage(b);
            std::string list(2940, '\0');
            list.replace(40, 12, "C:\\first.txt");
            // The tenth entry starts at 40 + 290 * 9 = 2650. Filling the first and the last shows
            // that all ten places are reached and that reading does not run into the filler from
            // 2940 on.
            list.replace(40 + 290 * 9, 12, "C:\\tenth.txt");
            list.resize(1024 * 1024, '\x33');
            WriteFileBytes(b.folder + "page00.pmd", list);
            b.timed = true;
        },
        "the ten entries are read and the rest is never read; the file is not rewritten",
        [](const Bench &b) {
            ExpectPageSkinWithItems(b);
            EXPECT_EQ(Slot(2).kind, KindFile);
            EXPECT_EQ(PathOf(2), "C:\\first.txt");
            EXPECT_EQ(std::string(textBlock->paths[kFirstSharedEntry + 9]), "C:\\tenth.txt");
        }});
    return rows;
}

// After page 1 the row follows page 2, whose bitmap cannot be loaded.
void ExpectBitmapRefused(const Bench &b)
{
    // The path already names the refused file although the old picture is still shown, so path and
    // picture may differ after a failed load.
    EXPECT_EQ(std::string(skinBitmapPath), b.folder + "bad.bmp");
    EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kPageSkin) << "the previous bitmap stays";
    EXPECT_EQ(hotSpotCount, 5);
    // page02.pmd does hold two records and page 1 had filled these slots, so an empty kind means
    // that the slots were reset and not filled again.
    EXPECT_EQ(Slot(0).kind, KindNone) << "no records without a bitmap";
    EXPECT_EQ(Slot(1).kind, KindNone);
}

std::vector<Row> BitmapRows()
{
    const char *refused = "the bitmap is refused: the screen keeps the previous bitmap, skinBitmapPath "
                          "names the refused file, and no item records are read";
    // The three rows differ in the bytes of bad.bmp alone; text, nothing, and headers with too few
    // pixels must all lead to the same state.
    return {
        {"skin bitmap that is text",
         [](Bench &b) { BuildBadBitmap(b, "This is a skin bitmap, honestly.\r\n"); }, refused,
         ExpectBitmapRefused},
        {"skin bitmap of 0 bytes", [](Bench &b) { BuildBadBitmap(b, ""); }, refused, ExpectBitmapRefused},
        {"skin bitmap whose header claims 60000 x 60000 pixels",
         [](Bench &b) { BuildBadBitmap(b, ClaimedBitmap(60000, 60000)); }, refused, ExpectBitmapRefused},
    };
}

std::vector<Row> StartUpRows()
{
    std::vector<Row> rows;
    rows.push_back({"command line of 300 characters",
        [](Bench &b) {
            BuildPage(b);
            // The fixed ending "01.pmd" has six characters, so the filler brings the line to
            // exactly 300 whatever the folder's length, well over the 259 that a path buffer can
            // hold.
            b.commandLine = b.folder + Repeat('q', 300 - b.folder.size() - 6) + "01.pmd";
        },
        "refused: the default first page, page01.pmd in the program folder, is shown; nothing named "
        "by a cut of the line is made",
        [](const Bench &b) {
            EXPECT_EQ(std::string(pagePath), b.folder + "page01.pmd");
            ExpectPageSkinWithItems(b);
        }});
    rows.push_back({"program folder of 250 characters",
        [](Bench &b) {
            BuildPage(b);
            // Filler and backslash bring the folder to 250. With page01.pmd that makes 260
            // characters and a closing zero, one more than the 260 bytes of a path.
            std::string programFolder = b.folder + Repeat('f', 250 - b.folder.size() - 1) + "\\";
            b.moduleName = programFolder + "pelmemu.exe";
            b.commandLine = "";
            // The page names a bitmap that does not exist, so that the default skin has to be
            // looked for as well.
            WriteFileBytes(b.folder + "page01.pmd", PageFileBytes(b.folder + "gone.bmp", "Page"));
        },
        "no room for page01.pmd nor default00.bmp behind it: both are taken from the working folder; "
        "the program folder itself is kept whole",
        [](const Bench &) {
            EXPECT_EQ(strlen(programDirectory), 250u);
            EXPECT_EQ(std::string(pagePath), "page01.pmd");
            EXPECT_EQ(std::string(skinBitmapPath), "default00.bmp");
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kDefaultSkin);
        }});
    rows.push_back({"program folder of 248 characters",
        [](Bench &b) {
            BuildPage(b);
            // At 248 the limit falls between the two names: page01.pmd gives 258 characters and
            // fits with its zero, while default00.bmp gives 261 and does not.
            std::string programFolder = b.folder + Repeat('f', 248 - b.folder.size() - 1) + "\\";
            // This folder must exist, because start-up makes the first page in it; Snapshot does
            // not look inside.
            CreateDirectoryA(programFolder.c_str(), nullptr);
            b.moduleName = programFolder + "pelmemu.exe";
            b.commandLine = "";
            // What start-up makes in that folder is checked and removed here: a
            // file that cannot be deleted is still open.
            b.then = [programFolder](Bench &) {
                EXPECT_EQ(ReadFileBytes(programFolder + "page01.pmd"), "") << "the first page is made there";
                // A successful delete also proves that the file was there, which its empty
                // contents alone would not.
                EXPECT_TRUE(DeleteFileA((programFolder + "page01.pmd").c_str()));
                EXPECT_TRUE(DeleteFileA((programFolder + "page00.pmd").c_str()));
                EXPECT_TRUE(RemoveDirectoryA(programFolder.c_str()));
            };
        },
        "page01.pmd fits behind the folder and is made there empty; default00.bmp does not fit and is "
        "taken from the working folder",
        [](const Bench &) {
            EXPECT_EQ(strlen(programDirectory), 248u);
            EXPECT_EQ(std::string(pagePath), std::string(programDirectory) + "page01.pmd");
            EXPECT_EQ(std::string(skinBitmapPath), "default00.bmp");
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kDefaultSkin);
        }});
    rows.push_back({"page path shorter than six characters",
        [](Bench &b) {
            BuildPage(b);
            b.commandLine = "a.pmd";
            // a.pmd must end up with just the four first bytes and the path field, 264 bytes in
            // all. The skin chosen below is ocean07.bmp, but the page is number 0, so the stored
            // name has 00.
            b.leftAs = {{"a.pmd", PageFileBytes("C:\\skins\\ocean00.bmp", "").substr(0, 264)}, {"00.pmd", ""}};
            b.then = [](Bench &) {
                char chosen[kPathSize] = "C:\\skins\\ocean07.bmp";
                StoreSkinInPages(chosen);
                ReloadPage();
            };
        },
        "taken verbatim and made empty in the working folder with the default skin; the shared list is "
        "00.pmd there; the first reload gives page 0; a numbered skin chosen for it is stored into "
        "a.pmd alone",
        [](const Bench &) {
            EXPECT_EQ(std::string(pagePath), "a.pmd");
            EXPECT_EQ(currentPage, 0);
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kDefaultSkin);
        }});
    rows.push_back({"skin path of three characters",
        [](Bench &b) {
            BuildPage(b);
            BuildStandInSkin(b);
            // The stored path is replaced, but the records stay, so the items show that the rest
            // of the page is still read.
            WriteFileBytes(b.folder + "page01.pmd", PageFileBytes("a.b", "Page", kTwoRecords));
        },
        "too short to hold an extension: read as the stand-in xyz.bmp, here found in the working folder; "
        "the items take their records; the page file is kept",
        [](const Bench &) {
            EXPECT_EQ(std::string(skinDefinitionPath), "xyz.txt");
            EXPECT_EQ(std::string(skinBitmapPath), "xyz.bmp");
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kStandInSkin);
            EXPECT_EQ(PathOf(0), "C:\\a.txt");
        }});
    rows.push_back({"skin path of three characters chosen with Load Skin",
        [](Bench &b) {
            BuildPage(b);
            BuildStandInSkin(b);
            std::string page = PageFileBytes(b.folder + "skin.bmp", "Three", kTwoRecords);
            WriteFileBytes(b.folder + "page03.pmd", page);
            b.commandLine = b.folder + "page03.pmd";
            // The page file was written above, so changing page here affects only the expected
            // bytes. Just the path field, bytes 4 to 263, is exchanged; name and records must come
            // back unchanged.
            b.leftAs = {{"page03.pmd", page.replace(4, 260, PageFileBytes("a.b", "").substr(4, 260))}};
            b.then = [](Bench &) {
                char chosen[kPathSize] = "a.b";
                StoreSkinInPages(chosen);
                ReloadPage();
            };
        },
        "a single skin: stored into the page shown alone, name and records kept, no other page made; "
        "the reload then reads it as the stand-in xyz.bmp",
        [](const Bench &) {
            // The number comes from the page file's name, page03.pmd.
            EXPECT_EQ(currentPage, 3);
            EXPECT_EQ(std::string(skinBitmapPath), "xyz.bmp");
            EXPECT_EQ(ScreenPixel(kProbeX, kProbeY), kStandInSkin);
            EXPECT_EQ(PathOf(1), "C:\\b.txt");
            EXPECT_EQ(std::string(pageName), "Three");
        }});
    return rows;
}

std::vector<Row> AllRows()
{
    // All rows are made before the first one runs, so their functions cannot rely on a folder yet;
    // they get it through the Bench when they are called.
    std::vector<Row> rows;
    for (auto part : {DefinitionRows, PageFileRows, SharedListRows, BitmapRows, StartUpRows}) {
        std::vector<Row> more = part();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

// Every row's own behaviour, the invariants, no open file and no file touched.
TEST(BadInputs, EachIsAnsweredAsChosen)
{
    // One test runs the whole table in one process, so each row also starts after whatever the
    // rows before it left behind.
    std::vector<Row> rows = AllRows();
    for (const Row &row : rows)
        RunRow(row);
    std::printf("[ note     ] %zu inputs\n", rows.size());
}

}  // namespace
