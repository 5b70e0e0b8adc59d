// The page tool: a page set made, assigned, moved, cleared and shown by the
// real program from Linux paths, checked by the skin checker and compared
// byte for byte with what the emulator's own load and writers make of the
// same changes; what show says of pages their skin does not read; refusals
// that leave every file as it was, failing saves among them; and the skin and
// name commands.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "tests/host/support/bitmap_file_bytes.h"
#include "tests/host/support/page_bytes.h"
#include "tests/host/support/page_fixture.h"
#include "tests/host/support/temp_folder.h"
#include "tests/host/support/tool_skin.h"
#include "tools/pagetool/pagetool.h"
#include "tools/skincheck/skincheck.h"

namespace {


// The same skin without its last item (slot 7): three records a page.
std::string ShorterSkinDefinition()
{
    // The item text must match ToolSkinDefinition's line byte for byte, its closing \r\n included.
    // If it is not found, find gives npos and erase throws std::out_of_range, so a change to the
    // tool's skin that misses this string fails the test loudly.
    std::string text = ToolSkinDefinition();
    const std::string item = "00,2,4,190,030,235,080,000,000\r\n";
    return text.erase(text.find(item), item.size());
}

// Records of kind 0 with no path and no label, as create writes for a skin's unassigned items.
// Each takes 292 bytes, so EmptyRecords(4) behind a 296-byte head makes the 1464-byte page that
// the four-item test skin gives.
std::string EmptyRecords(int count)
{
    std::string records;
    for (int i = 0; i < count; ++i)
        records += PageRecord(0, "", "");
    return records;
}

// Single quotes make the shell take the text as it stands, blanks and dollar signs included. The
// text must hold no single quote of its own, since that would end the quoting early.
std::string Quoted(const std::string &text)
{
    return "'" + text + "'";
}

// What one run of the built program left behind: its exit code, or -1 when the shell did not exit
// normally, and the whole of its two output streams.
struct ProgramRun {
    int code;
    std::string out;
    std::string err;
};

using Files = std::map<std::string, std::string>;

// The names of the files that differ between two snapshots.
std::vector<std::string> Changed(const Files &before, const Files &after)
{
    // Two passes are needed: the first finds files that are new or whose bytes differ, the second
    // those that are gone. A name cannot come up twice, because the second pass takes just names
    // missing from the later snapshot, and the first walks that snapshot alone.
    std::vector<std::string> changed;
    for (const auto &[name, bytes] : after)
        if (!before.count(name) || before.at(name) != bytes)
            changed.push_back(name);
    for (const auto &[name, bytes] : before)
        if (!after.count(name))
            changed.push_back(name);
    return changed;
}
using Args = std::vector<std::string>;

// The fixture of the tests below. Its members from Linux on are public because the case tables
// hold lambdas that take the fixture from outside the class; the folder's paths are known at run
// time alone, so the tables cannot hold them as plain strings.
class PageTool : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The definition and the bitmap share the name before the extension, since the tool is
        // given the bitmap and looks for the definition beside it: for later.bmp it asks for
        // later.txt.
        WriteWholeFile(folder / "skin.txt", ToolSkinDefinition());
        WriteWholeFile(folder / "skin.bmp", BitmapFile(240, 400));
    }

public:
    // What the tables of cases below call.

    // A name in the folder as a Linux user writes it, and as the emulator stores it.
    std::string Linux(const std::string &name) const { return Slashed(folder / name); }
    // Wine's drive Z is the Linux root, so a stored path is the Linux one with Z: in front and
    // backslashes for slashes: /x.exe is kept as Z:\x.exe.
    std::string Stored(const std::string &name) const { return OnDriveZ(folder / name); }

    // The tool in this process, over the fault-injecting file layer.
    int Run(std::vector<std::string> args)
    {
        // A fresh report for each run, so that text from an earlier command cannot satisfy a later
        // check. It also means that a test which needs the output of two runs must copy the first
        // before it starts the second.
        report = ToolReport{};
        return RunPageTool(args, report);
    }

    // The program itself, started in cwd as a shell starts it, its
    // environment changed by env's arguments (env(1)'s) when given.
    ProgramRun RunProgram(const std::string &cwd, const std::string &arguments, const std::string &env = "")
    {
        // The two output files go to the scratch folder, apart from the folder under test, so that
        // they do not turn up in a Snapshot as changes.
        std::string out = Slashed(scratch / "out"), err = Slashed(scratch / "err");
        // The arguments and env are put in unquoted, so a caller can quote inside them, as --label
        // 'My games' does. The && keeps the program from running in the wrong folder when cd
        // fails.
        std::string line = "cd " + Quoted(cwd) + " && " + (env.empty() ? "" : "env " + env + " ") +
                           Quoted(PAGETOOL_EXE) + " " + arguments + " >" + Quoted(out) + " 2>" + Quoted(err);
        // system gives a wait status, not an exit code. WEXITSTATUS yields 0 to 255 and means
        // something only after WIFEXITED, so -1 cannot be mistaken for a code the program
        // returned.
        int status = system(line.c_str());
        return ProgramRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
    }

    // Every file of the folder with its bytes, to see that nothing changed.
    Files Snapshot() const
    {
        // Keyed by full path and read through subfolders, so the set's pages are covered too.
        // Directories themselves are left out: a folder that is made and left empty does not show
        // as a change.
        Files files;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(Slashed(folder.Path())))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadWholeFile(entry.path().string());
        return files;
    }

    // Gives no --pages, so the number of names sets the number of pages: by default page01.pmd is
    // Main, page02.pmd is Games, and page00.pmd is the empty shared list. A failed ASSERT here
    // leaves this helper, not the test that called it.
    void MakeSet(const std::string &names = "Main,Games")
    {
        ASSERT_EQ(Run({"create", Linux("set"), Linux("skin.bmp"), "--names", names}), 0) << report.err;
    }

    // Good for pages 1 to 9, as the 0 is part of the text: 10 would give page010.pmd. The test
    // that walks all 19 pages builds its names itself.
    std::string Page(int page) const { return folder / ("set\\page0" + std::to_string(page) + ".pmd"); }

    // Holds the output of RunProgram, outside the folder that Snapshot reads.
    TempFolder scratch;
    // The output and diagnostics of the latest Run; the next Run replaces them.
    ToolReport report;
};

// The emulator's own session on a page: the list and the page loaded as a
// page change loads them, the changes made as its commands make them, and
// both saved by its writers.
struct EmulatorChange {
    // The hot spot's number in the skin, used as the index into the loaded page's slots; it is not
    // the record's number. In the test skin slot 7 is kept in record 3.
    int16_t slot;
    int16_t kind;                       // KindNone clears the slot
    std::string path;
    std::string label;
};

// Works on the emulator's globals and overwrites the given page and the shared list of its folder.
// The page must be the first of its set, because currentPage is fixed at 1. The ASSERTs at the end
// stop this helper alone, so the caller goes on to compare files even after a failed save.
void SaveAsTheEmulatorDoes(const std::string &page, const std::vector<EmulatorChange> &changes)
{
    // These globals keep their values from one call to the next, and the round trip test calls
    // this twice, so the path, the page number and the skin's path are set anew before anything is
    // loaded.
    CopyText(pagePath, kPathSize, page.c_str());
    currentPage = 1;
    createMissingSharedList = 1;
    ClearText(skinBitmapPath, kPathSize);
    ReadSharedList();
    LoadPage();
    for (const EmulatorChange &change : changes) {
        // A reference, so the writes below land in the page that the writers save. The spot's type
        // comes from the load and is left alone: it picks the flag to raise, pageDirty for an item
        // kept in the page and listDirty for the others, such as shared slot 4.
        HotSpot &spot = menuPage->slots[change.slot];
        spot.kind = change.kind;
        CopyText(spot.path, kPathSize, change.path.c_str());
        CopyText(spot.label, kLabelSize, change.label.c_str());
        (spot.type == TypeItem ? pageDirty : listDirty) = 1;
        // Called once the spot holds its new kind, path and label and the matching dirty flag is
        // up, so it finds the finished assignment.
        NoteAssignment(change.slot);
    }
    // Both writers run whatever was changed, and with an empty change list too. That is how a page
    // that create has just made is compared with the emulator's own save of it.
    ASSERT_TRUE(WritePageFile());
    ASSERT_TRUE(WriteSharedList());
}

// Drives the built program through a chain of commands, checks the result by table, JSON and skin
// checker, then has the emulator's code reach the same end state in a second set and compares the
// files byte for byte.
TEST_F(PageTool, RoundTripMatchesTheEmulatorAndChecksClean)
{
#ifdef PAGETOOL_EXE
    // The targets exist before they are assigned. A missing one would still be assigned, but with
    // a warning and code 1, and the steps below expect code 0 and silent diagnostics.
    std::filesystem::create_directory(Linux("games"));
    WriteWholeFile(folder / "notes.txt", "notes");
    WriteWholeFile(folder / "tool.exe", "MZ");
    const std::string cwd = Linux("");
    // Relative Linux paths, from the folder the commands run in.
    const struct {
        std::string arguments;
        int code;
    } steps[] = {
        {"create set skin.bmp --pages 2 --names Main,Games", 0},
        {"assign set/page01.pmd 1 --file notes.txt", 0},
        {"assign set/page01.pmd 2 --directory games/ --label 'My games'", 0},
        {"assign set/page01.pmd 4 --file ./set/../tool.exe --label Tool", 0},
        {"assign set/page01.pmd 7 --file set/page02.pmd --label Next", 0},
        {"move set/page01.pmd 1 3", 0},
        {"assign set/page01.pmd 1 --file tool.exe", 0},
        {"clear set/page01.pmd 1", 0},
    };
    // The order matters, as each step works on what the last one left. Slot 1 gets notes.txt,
    // which the move takes to the empty slot 3; slot 1 then gets tool.exe and is cleared. At the
    // end slot 1 is empty and slot 3 holds notes, the label made from the file's name.
    for (const auto &step : steps) {
        ProgramRun run = RunProgram(cwd, step.arguments);
        EXPECT_EQ(run.code, step.code) << step.arguments << "\n" << run.err;
        EXPECT_EQ(run.err, "") << step.arguments;
    }

    // The size is a head of 296 bytes and four records of 292: 296 + 1168 = 1464. Of the nine hot
    // spots, numbered 0 to 8, the table has a row for just the items: 1, 2, 3 and 7 in the page's
    // records, 4 and 6 in the shared list. The path ./set/../tool.exe comes back without its
    // detour.
    ProgramRun table = RunProgram(cwd, "show set/page01.pmd");
    EXPECT_EQ(table.code, 0) << table.err;
    std::string linux = Linux("");
    EXPECT_EQ(table.out,
              "page:        " + linux + "set/page01.pmd (page 1, 1464 bytes)\n"
              "name:        Main\n"
              "skin:        " + linux + "skin.bmp\n"
              "definition:  " + linux + "skin.txt (9 hot spots)\n"
              "bitmap:      " + linux + "skin.bmp\n"
              "shared list: " + linux + "set/page00.pmd\n"
              "\n"
              "slot  kept in    kind       label                          path\n"
              "1     record 0   none\n"
              "2     record 1   directory  My games                       " + linux + "games\n"
              "3     record 2   file       notes                          " + linux + "notes.txt\n"
              "4     shared 0   file       Tool                           " + linux + "tool.exe\n"
              "6     shared 1   none\n"
              "7     record 3   file       Next                           " + linux + "set/page02.pmd\n");

    ProgramRun json = RunProgram(cwd, "show --json set/page01.pmd");
    EXPECT_EQ(json.code, 0);
    std::string stored = Stored("");
    // JSON strings need each backslash doubled, so the stored folder Z:\... is searched for as
    // Z:\\... in the output.
    std::string escaped;
    for (char c : stored)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // Picks out lines rather than comparing the whole output. Slot 2 has a record and a null
    // entry, slot 4 the reverse, since an item is kept either in the page or in the shared list.
    for (const std::string &line : std::vector<std::string>{
             "  \"skinStored\": \"" + escaped + "skin.bmp\",\n",
             "  \"hotSpots\": 9,\n",
             "    {\"slot\": 2, \"record\": 1, \"entry\": null, \"kind\": \"directory\", \"path\": \"" + linux +
                 "games\", \"storedPath\": \"" + escaped + "games\", \"label\": \"My games\", \"note\": null},\n",
             "    {\"slot\": 4, \"record\": null, \"entry\": 0, \"kind\": \"file\", \"path\": \"" + linux +
                 "tool.exe\", \"storedPath\": \"" + escaped + "tool.exe\", \"label\": \"Tool\", \"note\": null},\n",
             std::string("  \"problems\": []\n}\n"),
         })
        EXPECT_NE(json.out.find(line), std::string::npos) << line << "\nin\n" << json.out;

    // The checker gets the skin, both pages and the shared list together, and 0 means it accepts
    // the set that the commands have built up.
    std::string checked;
    EXPECT_EQ(RunSkinCheck({folder / "skin.txt", Page(1), Page(2), folder / "set\\page00.pmd"}, checked), 0)
        << checked;

    // The same set made again, and the same changes made by the emulator.
    ASSERT_EQ(RunProgram(cwd, "create other skin.bmp --pages 2 --names Main,Games").code, 0);
    std::string other = folder / "other\\page01.pmd";
    // Read before the emulator's save, which writes to this same file; afterwards the bytes that
    // create made would be gone.
    std::string made = ReadWholeFile(other);
    SaveAsTheEmulatorDoes(other, {});
    EXPECT_EQ(ReadWholeFile(other), made) << "a made page is what the emulator writes for it";
    // This is the end state, not the steps that led to it: slot 1 is absent because the tool
    // cleared it, and notes.txt stands at slot 3 where the move put it. Equal bytes below
    // therefore also show that move and clear leave nothing behind in the record they empty.
    SaveAsTheEmulatorDoes(other, {
        {3, KindFile, Stored("notes.txt"), "notes"},
        {2, KindDirectory, Stored("games"), "My games"},
        {4, KindFile, Stored("tool.exe"), "Tool"},
        {7, KindFile, Stored("set\\page02.pmd"), "Next"},
    });
    // The two pages can be equal although they lie in different folders, because both name the
    // same skin and slot 7 points to set\page02.pmd in both, not to a page of its own set.
    EXPECT_EQ(ReadWholeFile(other), ReadWholeFile(Page(1)));
    EXPECT_EQ(ReadWholeFile(folder / "other\\page00.pmd"), ReadWholeFile(folder / "set\\page00.pmd"));
    // A full list is 40 bytes and then ten entries of 290, a path of 260 and a label of 30: 40 +
    // 2900 = 2940. It began with no bytes, so the first assignment to a shared item wrote all of
    // it.
    EXPECT_EQ(ReadWholeFile(folder / "set\\page00.pmd").size(), 2940u);
#else
    GTEST_SKIP() << "the program is not built beside these tests";
#endif
}

TEST_F(PageTool, CreateMakesWholePagesAndAnEmptyList)
{
    // Three pages with one name given: the first takes it and the others are called Page 2 and
    // Page 3. The report names the pages in order and the shared list last.
    ASSERT_EQ(Run({"create", Linux("set"), Linux("skin.bmp"), "--pages", "3", "--names", "Main"}), 0) << report.err;
    EXPECT_EQ(report.out, "wrote " + Linux("set/page01.pmd") + "\nwrote " + Linux("set/page02.pmd") + "\nwrote " +
                              Linux("set/page03.pmd") + "\nwrote " + Linux("set/page00.pmd") + "\n");
    EXPECT_EQ(ReadWholeFile(Page(1)), PageHead(Stored("skin.bmp"), "Main") + EmptyRecords(4));
    EXPECT_EQ(ReadWholeFile(Page(2)), PageHead(Stored("skin.bmp"), "Page 2") + EmptyRecords(4));
    EXPECT_EQ(ReadWholeFile(Page(3)), PageHead(Stored("skin.bmp"), "Page 3") + EmptyRecords(4));
    // A new list is a file of no bytes, so that it exists is checked apart from what it holds.
    EXPECT_TRUE(FileIsThere(folder / "set\\page00.pmd"));
    EXPECT_EQ(ReadWholeFile(folder / "set\\page00.pmd"), "");

    // Made again: the pages anew, the folder's shared items kept.
    std::string list = PageRecord(0, "", "") + "kept";
    // At 296 bytes this is not a list of the full length, and its tail is plain text. If create
    // read and rewrote the list instead of leaving it, the bytes would not come back the same.
    WriteWholeFile(folder / "set\\page00.pmd", list);
    WriteWholeFile(Page(1), PageHead(Stored("skin.bmp"), "Old") + PageRecord(1, "C:\\a.exe", "A"));
    // The code is 0 although the diagnostics hold a line about the list: a note leaves the exit
    // code alone, whereas a warning makes it 1. One name without --pages means a set of one page.
    ASSERT_EQ(Run({"create", Linux("set"), Linux("skin.bmp"), "--names", "New", "--force"}), 0) << report.err;
    EXPECT_EQ(ReadWholeFile(Page(1)), PageHead(Stored("skin.bmp"), "New") + EmptyRecords(4));
    EXPECT_EQ(ReadWholeFile(folder / "set\\page00.pmd"), list);
    EXPECT_NE(report.err.find("page00.pmd: note: is kept as it is"), std::string::npos) << report.err;

    // As many names as a set has pages (more are refused below).
    std::string names = "1";
    // Builds 1,2,3 and so on to 19, the largest set there is; each page is then named by its own
    // number.
    for (int page = 2; page <= 19; ++page)
        names += "," + std::to_string(page);
    ASSERT_EQ(Run({"create", Linux("full"), Linux("skin.bmp"), "--names", names}), 0) << report.err;
    EXPECT_EQ(ReadWholeFile(folder / "full\\page19.pmd"), PageHead(Stored("skin.bmp"), "19") + EmptyRecords(4));
}

TEST_F(PageTool, CreateForSkinsItCannotRead)
{
    // A numbered skin is stored by its 00 bitmap; a skin not there yet gives
    // pages without records and says so; a long name is cut and said.
    WriteWholeFile(folder / "ocean00.txt", ToolSkinDefinition());
    WriteWholeFile(folder / "ocean00.bmp", BitmapFile(240, 400));
    // There is no ocean04.bmp here, just the 00 pair. The digits make it a numbered skin, so
    // ocean00.bmp is what gets stored, and since its files exist the run ends with 0.
    EXPECT_EQ(Run({"create", Linux("a"), Linux("ocean04.bmp")}), 0) << report.err;
    EXPECT_EQ(ReadWholeFile(folder / "a\\page01.pmd"), PageHead(Stored("ocean00.bmp"), "Page 1") + EmptyRecords(4));

    // Two warnings in one run, and the pages are written all the same, hence code 1. With no
    // definition the number of items is unknown, so the page is the bare 296-byte head; of the 40
    // letters 31 are kept, as the 32-byte field needs room for its end.
    EXPECT_EQ(Run({"create", Linux("b"), Linux("later.bmp"), "--names", std::string(40, 'n')}), 1);
    EXPECT_EQ(ReadWholeFile(folder / "b\\page01.pmd"), PageHead(Stored("later.bmp"), std::string(31, 'n')));
    EXPECT_NE(report.err.find("later.txt) is not found"), std::string::npos) << report.err;
    EXPECT_NE(report.err.find("it is cut to '" + std::string(31, 'n') + "'"), std::string::npos) << report.err;
}

// A numbered skin given by one of its pages' bitmaps is stored by its 00
// name and each page finds its own files, with or without 00 files; what the
// pages do not find is said once for each run of pages, and a single skin
// named like a page's bitmap is warned of.
struct NumberedCase {
    const char *name;
    // A function rather than a list, since the paths depend on the folder the fixture makes for
    // each test. The test also reads the second argument to learn which set to look at, so that
    // must be a path in a one-letter folder.
    std::function<Args(const PageTool &)> args;
    // 0 for a run without a warning, 1 for one that wrote its pages but had something to warn of.
    int code;
    std::function<std::string(const PageTool &)> err;   // the diagnostics, whole
    const char *stored;                                 // the skin the pages store
    std::vector<size_t> sizes;                          // of pages 01, 02 ...
};

// The head is 4 bytes, a skin path of 260 and a name of 32, in all 296; a record is a kind of 2, a
// path of 260 and a label of 30, in all 292. So the sizes are 1464, 1172 and 296.
const size_t kFourItems = 296 + 4 * 292, kThreeItems = 296 + 3 * 292, kNoItems = 296;

// Sizes tell which definition each page was given. Harbour's page 2 has a skin of three items and
// so 1172 bytes, while pages 4 and 5 have no files and get the bare head. The lone skin serves
// page 1, whose digits it bears, and page 2 finds nothing. Pages made by the skin command stop
// after the skin's path, at 264 bytes.
const NumberedCase kNumberedCases[] = {
    {"by its page-1 bitmap, every page with files of its own",
     [](const PageTool &t) { return Args{"create", t.Linux("a"), t.Linux("harbour01.bmp"), "--pages", "3"}; }, 0,
     [](const PageTool &) { return std::string(); }, "harbour00.bmp", {kFourItems, kThreeItems, kFourItems}},
    {"by another page's bitmap, pages past its files",
     [](const PageTool &t) { return Args{"create", t.Linux("b"), t.Linux("harbour02.bmp"), "--pages", "5"}; }, 1,
     [](const PageTool &t) {
         return t.Linux("harbour02.bmp") + ": warning: the skin's definition (" + t.Linux("harbour00.txt") +
                ") is not found: the emulator shows its default skin on pages 4 and 5\n";
     },
     "harbour00.bmp", {kFourItems, kThreeItems, kFourItems, kNoItems, kNoItems}},
    {"a single skin named like page 1",
     [](const PageTool &t) { return Args{"create", t.Linux("c"), t.Linux("lone01.bmp"), "--pages", "2"}; }, 1,
     [](const PageTool &t) {
         return t.Linux("lone01.bmp") + ": warning: " + t.Linux("lone01.bmp") +
                " ends like page digits, so it is read as a numbered skin and stored as " + t.Linux("lone00.bmp") +
                ", which does not exist: name single skins so that they do not end in 0x or 1x\n" +
                t.Linux("lone01.bmp") + ": warning: the skin's definition (" + t.Linux("lone00.txt") +
                ") is not found: the emulator shows its default skin on page 2\n";
     },
     "lone00.bmp", {kFourItems, kNoItems}},
    {"a single skin whose pages all miss it",
     [](const PageTool &t) { return Args{"create", t.Linux("d"), t.Linux("gone.bmp"), "--pages", "3"}; }, 1,
     [](const PageTool &t) {
         return t.Linux("gone.bmp") + ": warning: the skin's definition (" + t.Linux("gone.txt") +
                ") is not found: the emulator shows its default skin on pages 1 to 3\n";
     },
     "gone.bmp", {kNoItems, kNoItems, kNoItems}},
    {"skin, by a page's bitmap",
     [](const PageTool &t) { return Args{"skin", t.Linux("e/page02.pmd"), t.Linux("harbour03.bmp")}; }, 0,
     [](const PageTool &) { return std::string(); }, "harbour00.bmp", {264, 264, 264}},
};

TEST_F(PageTool, NumberedSkinsAreTakenByAnyOfTheirPagesBitmaps)
{
    // No harbour00 files are made, so the stored 00 name stands for a bitmap that does not exist,
    // and each page has to be matched to its own pair. The shorter definition for 02 makes a
    // mix-up between pages visible in the file's size.
    for (const char *page : {"01", "02", "03"}) {
        WriteWholeFile(folder / ("harbour" + std::string(page) + ".bmp"), BitmapFile(240, 400));
        WriteWholeFile(folder / ("harbour" + std::string(page) + ".txt"),
                       std::string(page) == "02" ? ShorterSkinDefinition() : ToolSkinDefinition());
    }
    WriteWholeFile(folder / "lone01.bmp", BitmapFile(240, 400));
    WriteWholeFile(folder / "lone01.txt", ToolSkinDefinition());
    // The last case runs skin on a page in e, so that folder has to be there first; the create
    // cases make theirs themselves.
    std::filesystem::create_directory(Linux("e"));
    for (const NumberedCase &c : kNumberedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.args(*this)), c.code) << report.err;
        EXPECT_EQ(report.err, c.err(*this));
        // Takes the one letter behind the folder's path: both <folder>/a and <folder>/e/page02.pmd
        // give the set's folder this way. A case with a longer folder name would look in the wrong
        // place.
        std::string set = c.args(*this)[1].substr(Linux("").size(), 1);
        for (size_t page = 1; page <= c.sizes.size(); ++page) {
            std::string bytes = ReadWholeFile(folder / (set + "\\page0" + std::to_string(page) + ".pmd"));
            EXPECT_EQ(bytes.size(), c.sizes[page - 1]) << "page " << page;
            // The skin's path follows the first four bytes and fills a field of 260. Field gives
            // the expected text at that full width, so the bytes behind the path are compared too.
            EXPECT_EQ(bytes.substr(4, 260), Field(Stored(c.stored), 260)) << "page " << page;
        }
    }
}

// What assign stores for the paths and labels a user gives, and what it says.
struct AssignedCase {
    const char *name;
    // The options alone; the test puts the command, the page and the slot in front of them.
    std::function<Args(const PageTool &)> options;
    // As typed on the command line. The test turns it into a number again to work out where the
    // result is stored.
    const char *slot;
    int code;
    std::function<std::string(const PageTool &)> path;    // as stored
    std::string label;
    const char *said;                   // a part of the diagnostics, or empty for none
};

// Cases follow one another on the same page, and slots 1 and 7 are taken three times each: assign
// replaces what a slot holds without --force, unlike move. Just the last extension goes, so
// Notes.old.txt gives Notes.old, and thirty letters with .exe are cut to 29 letters with no dot
// left. The C: path gets no warning though no such file was made.
const AssignedCase kAssignedCases[] = {
    {"a file: its name without the extension",
     [](const PageTool &t) { return Args{"--file", t.Linux("Notes.old.txt")}; }, "1", 0,
     [](const PageTool &t) { return t.Stored("Notes.old.txt"); }, "Notes.old", ""},
    {"dots and doubled slashes taken out",
     [](const PageTool &t) { return Args{"--file", t.Linux("set/./..//Notes.old.txt")}; }, "1", 0,
     [](const PageTool &t) { return t.Stored("Notes.old.txt"); }, "Notes.old", ""},
    {"a long name cut to 29 before its extension goes",
     [](const PageTool &t) { return Args{"--file", t.Linux(std::string(30, 'a') + ".exe")}; }, "1", 1,
     [](const PageTool &t) { return t.Stored(std::string(30, 'a') + ".exe"); }, std::string(29, 'a'),
     "does not exist; it is assigned all the same"},
    {"a long label cut with a warning",
     [](const PageTool &t) { return Args{"--file", t.Linux("Notes.old.txt"), "--label", std::string(35, 'L')}; }, "2",
     1, [](const PageTool &t) { return t.Stored("Notes.old.txt"); }, std::string(29, 'L'),
     "the label is 35 characters, and a label holds 29: it is cut to 'LLLLLLLLLLLLLLLLLLLLLLLLLLLLL'"},
    {"a folder without its closing slash", [](const PageTool &t) { return Args{"--directory", t.Linux("Games.dir/")}; },
     "3", 0, [](const PageTool &t) { return t.Stored("Games.dir"); }, "Games", ""},
    {"a Windows path as it stands", [](const PageTool &) { return Args{"--file", "C:/Apps/calc.exe"}; }, "7", 0,
     [](const PageTool &) { return std::string("C:\\Apps\\calc.exe"); }, "calc", ""},
    {"a folder given as a file", [](const PageTool &t) { return Args{"--file", t.Linux("Games.dir")}; }, "7", 1,
     [](const PageTool &t) { return t.Stored("Games.dir"); }, "Games", "is a folder: --directory assigns folders"},
    {"a folder on a shared item", [](const PageTool &t) { return Args{"--directory", t.Linux("Games.dir")}; }, "6", 1,
     [](const PageTool &t) { return t.Stored("Games.dir"); }, "Games",
     "the shared list stores no kind: after the next page load the emulator shows this folder as a file"},
};

TEST_F(PageTool, AssignStoresPathsAsTheEmulatorUnderWineReadsThem)
{
    MakeSet();
    WriteWholeFile(folder / "Notes.old.txt", "n");
    std::filesystem::create_directory(Linux("Games.dir"));
    for (const AssignedCase &c : kAssignedCases) {
        SCOPED_TRACE(c.name);
        Args args = {"assign", Linux("set/page01.pmd"), c.slot};
        for (const std::string &option : c.options(*this))
            args.push_back(option);
        EXPECT_EQ(Run(args), c.code) << report.err;
        // Holds in both directions: a case that expects no words must get none, and one that
        // expects some must get them. The search after it finds an empty text at once, so this
        // line is the one that checks the silent cases.
        EXPECT_EQ(report.err.empty(), std::string(c.said).empty()) << report.err;
        EXPECT_NE(report.err.find(c.said), std::string::npos) << report.err;
        int slot = std::stoi(c.slot);
        std::string page = ReadWholeFile(Page(1)), list = ReadWholeFile(folder / "set\\page00.pmd");
        // In the test skin slots 4 and 6 are the shared items, entries 0 and 1 of the list; the
        // other slots used here are records of the page.
        bool shared = slot == 4 || slot == 6;
        // Where the path begins. Shared entries start at 40 and 330. In the page slot 1 is at 298,
        // slot 2 at 590 and slot 7, which is record 3, at 1174. The final + 2 steps over the
        // record's kind and belongs to the page's side alone, since list entries store no kind.
        size_t at = shared ? 40 + 290 * (slot == 6) : 296 + 292 * (slot == 7 ? 3 : slot - 1) + 2;
        std::string stored = (shared ? list : page).substr(at, 290);
        // 290 bytes cover the path field and the label field together, so a leftover from an
        // earlier, longer assignment to the same slot would show here.
        EXPECT_EQ(stored, Field(c.path(*this), 260) + Field(c.label, 30));
    }
}

TEST_F(PageTool, SkinIsStoredAsLoadSkinStoresIt)
{
    MakeSet();
    // Gives page 1 a record with something in it, so that the check at the end compares more than
    // empty records.
    ASSERT_EQ(Run({"assign", Linux("set/page01.pmd"), "1", "--file", Linux("skin.txt")}), 0) << report.err;
    // From 264 on, behind the skin's path: the name and the records, which a change of skin must
    // not touch.
    std::string records = ReadWholeFile(Page(1)).substr(264);
    WriteWholeFile(folder / "ocean00.txt", ToolSkinDefinition());
    WriteWholeFile(folder / "ocean00.bmp", BitmapFile(240, 400));

    // A single skin goes into the page alone; its name and records stay.
    WriteWholeFile(folder / "plain.txt", ToolSkinDefinition());
    WriteWholeFile(folder / "plain.bmp", BitmapFile(240, 400));
    EXPECT_EQ(Run({"skin", Linux("set/page02.pmd"), Linux("plain.bmp")}), 0) << report.err;
    EXPECT_EQ(report.out, "wrote " + Linux("set/page02.pmd") + "\n");
    // The first 264 bytes are the ones the command may change. Page 1 is looked at next, to see
    // that a single skin did not spread through the set.
    EXPECT_EQ(ReadWholeFile(Page(2)).substr(0, 264), PageHead(Stored("plain.bmp"), "").substr(0, 264));
    EXPECT_EQ(ReadWholeFile(Page(1)).substr(4, 260), Field(Stored("skin.bmp"), 260));

    // A numbered one, by its 00 name, into pages 01 to 19, made when missing;
    // a page that cannot be saved keeps the whole set as it was.
    WriteWholeFile(Page(5), PageHead(Stored("skin.bmp"), "Five"));
    // Page 5 now exists and is about to be made impossible to open. Pages 1 to 4 come before it
    // and most pages are still missing, so a command that wrote as it went along would leave both
    // changed and new files in the second snapshot.
    Files before = Snapshot();
    FailOpeningPath(Stored("set\\page05.pmd").c_str());
    EXPECT_EQ(Run({"skin", Linux("set/page01.pmd"), Linux("ocean07.bmp")}), 2);
    EXPECT_NE(report.err.find(Linux("set/page05.pmd") + ": error: cannot be saved: Device or resource busy; the file "
                              "is left as it was\n"),
              std::string::npos)
        << report.err;
    // No page may be reported as written when the set as a whole was refused.
    EXPECT_EQ(report.out, "");
    // The fault would otherwise stay in force and hit the same command below, which is expected to
    // succeed.
    ResetFileFaults();
    EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});

    EXPECT_EQ(Run({"skin", Linux("set/page01.pmd"), Linux("ocean07.bmp")}), 0) << report.err;
    for (int page = 1; page <= 19; ++page) {
        SCOPED_TRACE(page);
        // Two forms of the name, as pages below 10 need a zero in front: page09.pmd, then
        // page10.pmd.
        std::string name = folder / ((page < 10 ? "set\\page0" : "set\\page") + std::to_string(page) + ".pmd");
        std::string bytes = ReadWholeFile(name);
        // An ASSERT, since the bytes are cut up next and substr throws when its start lies past
        // the end of a short or empty file.
        ASSERT_GE(bytes.size(), 264u);
        EXPECT_EQ(bytes.substr(4, 260), Field(Stored("ocean00.bmp"), 260));
        EXPECT_NE(report.out.find("wrote " + Slashed(name) + "\n"), std::string::npos);
    }
    EXPECT_EQ(ReadWholeFile(Page(1)).substr(264), records) << "names and records stay";
    // Page 9 did not exist before. It is made with the first four bytes and the skin's path, 4 +
    // 260 = 264, and has neither a name nor records.
    EXPECT_EQ(ReadWholeFile(folder / "set\\page09.pmd").size(), 264u) << "a page made as Load Skin makes it";
}

TEST_F(PageTool, NameChangesTheNameAlone)
{
    // Records past the skin's items are kept, unlike the emulator's own save.
    std::string records = EmptyRecords(4) + PageRecord(1, "C:\\old.exe", "Old");
    WriteWholeFile(folder / "page03.pmd", PageHead(Stored("skin.bmp"), "Three") + records);
    // 42 characters are cut to 31, which ends the name inside the word long. The name is stored
    // despite the cut, so the code is 1 and not 2.
    EXPECT_EQ(Run({"name", Linux("page03.pmd"), "Games and more games for the long evenings"}), 1);
    EXPECT_NE(report.err.find("the name is 42 characters, and a page name holds 31: it is cut to 'Games and more "
                              "games for the lo'"),
              std::string::npos)
        << report.err;
    EXPECT_EQ(ReadWholeFile(folder / "page03.pmd"),
              PageHead(Stored("skin.bmp"), "Games and more games for the lo") + records);
    // The folder had no shared list before the run, and a change to a page's name gives no cause
    // to make one.
    EXPECT_FALSE(FileIsThere(folder / "page00.pmd")) << "no list is made";
}

// What show says of pages whose records and skin do not match, and of lists.
struct ShownCase {
    const char *name;
    // The whole file as it lies in the folder before show runs, which may be short, empty or
    // longer than the skin asks for.
    std::function<std::string(const PageTool &)> bytes;
    // The name decides how the bytes are read: page00.pmd is a shared list, the other numbers are
    // pages.
    const char *file;
    int code;
    std::vector<std::string> said;      // parts of the table, in its order
};

// A warning in the table goes with code 1, while a note, or a page that is merely short because
// the emulator made it so, leaves 0. The last case is a list cut off after one entry: 40 + 290 =
// 330 bytes of 2940, so entry 0 is shown and entry 9 reads as none.
const ShownCase kShownCases[] = {
    {"records past the skin's items",
     [](const PageTool &t) {
         return PageHead(t.Stored("skin.bmp"), "P") + EmptyRecords(4) + PageRecord(1, "C:\\old.exe", "Old") +
                PageRecord(2, "C:\\older", "Older");
     },
     "page01.pmd", 1,
     {"7     record 3   none\n", "-     record 4   file       Old                            C:\\old.exe  (never read: "
      "past the skin's items)\n", "-     record 5   directory",
      ": warning: the page holds 6 records, and its skin has 4 items: the emulator never reads the records from 4 on, "
      "and drops them when it saves the page; pagetool keeps them\n"}},
    {"fewer records than items",
     [](const PageTool &t) { return PageHead(t.Stored("skin.bmp"), "P") + PageRecord(1, "Z:\\x.exe", "X"); },
     "page01.pmd", 1,
     {"1     record 0   file       X                              /x.exe\n",
      "2     record 1   none", "(no record: the file ends before it)\n",
      "the page holds 1 records, and its skin has 4 items: the items past the last record stay empty"}},
    {"a page the emulator made when it stored a skin",
     [](const PageTool &t) { return PageHead(t.Stored("skin.bmp"), "").substr(0, 264); }, "page01.pmd", 0,
     {"(page 1, 264 bytes)", "7     record 3   none", "(no record: the file ends before it)\n"}},
    {"a skin whose definition is missing",
     [](const PageTool &t) { return PageHead(t.Stored("gone.bmp"), "P") + PageRecord(1, "C:\\a.exe", "A"); },
     "page01.pmd", 1,
     {"-     record 0   file       A                              C:\\a.exe\n",
      "gone.txt) is not found: the emulator shows its default skin; the records fill the default skin's items"}},
    {"a page that names no skin", [](const PageTool &) { return std::string(); }, "page01.pmd", 1,
     {"(page 1, 0 bytes)", "warning: the page names no skin: the emulator shows its default skin"}},
    {"a skin on another drive", [](const PageTool &) { return PageHead("C:\\skins\\blue.bmp", "P"); }, "page01.pmd", 0,
     {"skin:        C:\\skins\\blue.bmp\n", "note: the page's skin C:\\skins\\blue.bmp lies on a drive"}},
    {"an unknown record kind",
     [](const PageTool &t) { return PageHead(t.Stored("skin.bmp"), "P") + PageRecord(7, "C:\\a.exe", "A"); },
     "page01.pmd", 1, {"1     record 0   kind 7", "record 0's kind is 7: kinds are 0 (none), 1 (file) and 2"}},
    {"a shared list", [](const PageTool &) { return std::string(40, '\0') + Field("C:\\a.exe", 260) + Field("A", 30); },
     "page00.pmd", 1,
     {"entry  kind       label                          path\n",
      "0      file       A                              C:\\a.exe\n",
      "9      none\n", "warning: the list ends after 330 of its 2940 bytes"}},
};

TEST_F(PageTool, ShowSaysWhatTheEmulatorWillNotRead)
{
    for (const ShownCase &c : kShownCases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(folder / c.file, c.bytes(*this));
        Files before = Snapshot();
        EXPECT_EQ(Run({"show", Linux(c.file)}), c.code) << report.err;
        // Show puts what it finds wrong with a page into its output, next to the table, so the
        // diagnostics stay empty even when the code is 1.
        EXPECT_EQ(report.err, "");
        // Each search begins where the last part was found, which is what checks the order. When a
        // part is missing the position stays put, so the parts after it are still looked for and
        // reported.
        size_t at = 0;
        for (const std::string &part : c.said) {
            size_t found = report.out.find(part, at);
            EXPECT_NE(found, std::string::npos) << "'" << part << "' in\n" << report.out;
            at = found == std::string::npos ? at : found;
        }
        // Worked out from the table before the next Run replaces it. The JSON form must then
        // agree: its list of problems is empty exactly when the table printed neither a warning
        // nor a note.
        bool problems = report.out.find(": warning: ") != std::string::npos ||
                        report.out.find(": note: ") != std::string::npos;
        EXPECT_EQ(Run({"show", "--json", Linux(c.file)}), c.code);
        EXPECT_EQ(report.out.find("\"problems\": []") == std::string::npos, problems) << report.out;
        EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{}) << "show writes nothing and makes no list";
    }
}

// Texts of a page file that hold control characters, as show prints them for
// people (\xHH), as --json gives them (JSON's escapes), and as a diagnostic
// quotes them; nothing else is changed.
struct ControlCase {
    const char *name;
    std::string stored;
    // As in the table and in diagnostics, where a control character becomes \x and two digits and
    // a backslash or a quote is printed unchanged.
    std::string shown;
    std::string json;
};

const ControlCase kControlCases[] = {
    {"an escape sequence that sets the terminal's title", "\x1B]0;owned\x07", "\\x1B]0;owned\\x07",
     "\\u001B]0;owned\\u0007"},
    {"line breaks and a tab", "two\r\nlines\tx", "two\\x0D\\x0Alines\\x09x", "two\\u000D\\u000Alines\\u0009x"},
    {"a delete and the last control character", "a\x7F\x1F", "a\\x7F\\x1F", "a\\u007F\\u001F"},
    {"backslashes and quotes as they stand", "C:\\new \"x\"", "C:\\new \"x\"", "C:\\\\new \\\"x\\\""},
};

bool HoldsControlCharacters(const std::string &text)
{
    // A newline is let through because it ends the lines of the output itself. The cast matters
    // where char is signed: the byte 0xC3 of a UTF-8 letter would be negative there, thus below
    // 0x20, and count as a control character.
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            return true;
    return false;
}

TEST_F(PageTool, ShowAndDiagnosticsEscapeControlCharacters)
{
    for (const ControlCase &c : kControlCases) {
        SCOPED_TRACE(c.name);
        // The text as the page's name, as slot 1's label and path, and as a
        // skin whose definition is not found, which a problem line names.
        WriteWholeFile(folder / "page01.pmd", PageHead(Stored("skin.bmp"), c.stored) +
                                                  PageRecord(1, "C:\\" + c.stored, c.stored) +
                                                  PageRecord(1, "C:\\b.exe", "b") + EmptyRecords(2));
        // A second page, whose skin has the text in its file name and does not exist, so that the
        // definition's path turns up in a warning. That is why showing page 2 gives 1 where page 1
        // gives 0.
        WriteWholeFile(folder / "page02.pmd", PageHead(Stored(c.stored + ".bmp"), c.stored));
        EXPECT_EQ(Run({"show", Linux("page01.pmd")}), 0) << report.err;
        EXPECT_NE(report.out.find("name:        " + c.shown + "\n"), std::string::npos) << report.out;
        // The label stands right behind the kind's column, so the match shows the escapes in the
        // label itself and not just in the name or the path.
        EXPECT_NE(report.out.find("1     record 0   file       " + c.shown), std::string::npos) << report.out;
        EXPECT_NE(report.out.find("  C:\\" + c.shown + "\n"), std::string::npos) << report.out;
        // Goes over the whole output, so a raw control character outside the places checked by
        // name is found as well.
        EXPECT_FALSE(HoldsControlCharacters(report.out)) << report.out;

        EXPECT_EQ(Run({"show", "--json", Linux("page01.pmd")}), 0) << report.err;
        EXPECT_NE(report.out.find("  \"name\": \"" + c.json + "\",\n"), std::string::npos) << report.out;
        EXPECT_NE(report.out.find("\"storedPath\": \"C:\\\\" + c.json + "\", \"label\": \"" + c.json + "\""),
                  std::string::npos)
            << report.out;
        EXPECT_FALSE(HoldsControlCharacters(report.out)) << report.out;

        EXPECT_EQ(Run({"show", Linux("page02.pmd")}), 1) << report.err;
        EXPECT_NE(report.out.find("warning: the definition of the page's skin (" + Linux("")), std::string::npos)
            << report.out;
        EXPECT_FALSE(HoldsControlCharacters(report.out)) << report.out;

        // Slot 2 is assigned, so the move has something to carry and is refused for the sake of
        // slot 1, whose label and path the message then quotes.
        EXPECT_EQ(Run({"move", Linux("page01.pmd"), "2", "1"}), 2);
        EXPECT_NE(report.err.find("error: slot 1 holds '" + c.shown + "' (C:\\" + c.shown + "): clear it first"),
                  std::string::npos)
            << report.err;
        EXPECT_FALSE(HoldsControlCharacters(report.err)) << report.err;
    }
}

// Page names and labels given in UTF-8 (whatever the locale) are stored in
// code page 1252, as the emulator under Wine reads them, and printed back in
// UTF-8, in the table and as JSON's escapes; one the code page cannot hold
// is refused with its character named and nothing written; one too long is
// cut to its field counted in the code page's characters.
std::string Repeated(const std::string &text, int times)
{
    // Repeats a string because std::string(n, c) repeats a single char, and a letter such as é is
    // two bytes in UTF-8.
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

struct NamedTextCase {
    const char *name;
    std::string given;                  // UTF-8, as typed
    // Also serves as the mark of a refusal: the test takes an empty text here to mean that all
    // three commands must fail.
    std::string stored;                 // the field's bytes; empty where refused
    // Left empty in the case that just tests the length; the checks of the table and the JSON are
    // then skipped.
    std::string shown;                  // in the table
    std::string json;
    // The part of a refusal that follows "the label", "the name" or "the name of page 2", so one
    // text serves three commands.
    const char *said;                   // the refusal or the warning
};

// In code page 1252 each stored character is one byte: € is 0x80, the dash 0x96, the dots 0x85.
// The literal is split after \x80 because the 5 would be read as a further hex digit. Łódź is
// refused at Ł, the first character without a place there. Twenty-nine é are 58 bytes as typed but
// 29 as stored, so they fit a label.
const NamedTextCase kNamedTextCases[] = {
    {"ASCII", "Games", "Games", "Games", "Games", ""},
    {"Latin-1 letters", "für Öl", "f\xFCr \xD6l", "für Öl", "f\\u00FCr \\u00D6l", ""},
    {"the code page's own row", "€5 – „Spiel“ …", "\x80" "5 \x96 \x84Spiel\x93 \x85", "€5 – „Spiel“ …",
     "\\u20AC5 \\u2013 \\u201ESpiel\\u201C \\u2026", ""},
    {"a letter of another code page", "Łódź", "", "", "", "'Łódź' has U+0141 (Ł), which page files cannot hold"},
    {"CJK", "日本", "", "", "", "'日本' has U+65E5 (日), which page files cannot hold"},
    {"two code pages", "für Łódź", "", "", "", "'für Łódź' has U+0141 (Ł)"},
    {"bytes that are no UTF-8", "caf\xE9", "", "", "", "has the byte 0xE9, which is no UTF-8"},
    {"29 characters of two bytes each fit a label", Repeated("é", 29), std::string(29, '\xE9'), "", "", ""},
};

TEST_F(PageTool, NamesAndLabelsAreStoredInTheCodePageAndShownInUtf8)
{
    MakeSet();
    for (const NamedTextCase &c : kNamedTextCases) {
        SCOPED_TRACE(c.name);
        bool refused = c.stored.empty();
        Files before = Snapshot();
        // The same text goes in by three ways, as a label, as a page's name and as one of create's
        // names, since each of them must convert it and refuse it alike.
        int label = Run({"assign", Linux("set/page01.pmd"), "1", "--file", Linux("skin.txt"), "--label", c.given});
        // Copied at once, because the next Run empties the report.
        std::string labelSaid = report.err;
        int name = Run({"name", Linux("set/page01.pmd"), c.given});
        std::string nameSaid = report.err;
        // With --force, since the folder named is still there from the accepted cases before;
        // without it, the later ones would be refused for that reason instead.
        int created = Run({"create", Linux("named"), Linux("skin.bmp"), "--names", "First," + c.given, "--force"});
        std::string createSaid = report.err;
        if (refused) {
            for (int code : {label, name, created})
                EXPECT_EQ(code, 2);
            EXPECT_NE(labelSaid.find("error: the label " + std::string(c.said)), std::string::npos) << labelSaid;
            EXPECT_NE(nameSaid.find("error: the name " + std::string(c.said)), std::string::npos) << nameSaid;
            EXPECT_NE(createSaid.find("error: the name of page 2 " + std::string(c.said)), std::string::npos)
                << createSaid;
            EXPECT_NE(labelSaid.find("nothing was written"), std::string::npos) << labelSaid;
            // One snapshot spans the three commands, so a single comparison covers the label, the
            // name and the new set.
            EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{}) << "nothing is written";
            continue;
        }
        EXPECT_EQ(label, 0) << labelSaid;
        EXPECT_EQ(name, 0) << nameSaid;
        EXPECT_EQ(created, 0) << createSaid;
        std::string page = ReadWholeFile(Page(1));
        EXPECT_EQ(page.substr(264, 32), Field(c.stored, 32));
        // Slot 1's label starts at 558: behind the head of 296, the kind of 2 and the path of 260.
        EXPECT_EQ(page.substr(296 + 2 + 260, 30), Field(c.stored, 30));
        EXPECT_EQ(ReadWholeFile(folder / "named\\page02.pmd").substr(264, 32), Field(c.stored, 32));
        if (c.shown.empty())
            continue;
        EXPECT_EQ(Run({"show", Linux("set/page01.pmd")}), 0) << report.err;
        EXPECT_NE(report.out.find("name:        " + c.shown + "\n"), std::string::npos) << report.out;
        // The label's column is as wide in characters whatever they are.
        std::string row = "1     record 0   file       " + c.shown + std::string(31 - (c.stored.size()), ' ') +
                          Linux("skin.txt") + "\n";
        // The padding is counted from the stored form, one byte per character. For "für Öl" that
        // is 6, so 25 blanks follow to fill a column of 31; counted from the 8 bytes of its UTF-8
        // form the row would come out two blanks short.
        EXPECT_NE(report.out.find(row), std::string::npos) << report.out;
        EXPECT_EQ(Run({"show", "--json", Linux("set/page01.pmd")}), 0) << report.err;
        EXPECT_NE(report.out.find("  \"name\": \"" + c.json + "\",\n"), std::string::npos) << report.out;
        EXPECT_NE(report.out.find("\"label\": \"" + c.json + "\""), std::string::npos) << report.out;
    }

    // Too long in the code page: cut to the field, said in UTF-8.
    std::string thirty = Repeated("é", 30);
    // Thirty é are one more than a label holds. The message quotes the 29 that are kept, which are
    // the first 58 bytes of the UTF-8 text; a cut counted in UTF-8 bytes would keep fewer.
    EXPECT_EQ(Run({"assign", Linux("set/page01.pmd"), "2", "--file", Linux("skin.txt"), "--label", thirty}), 1);
    EXPECT_NE(report.err.find("the label is 30 characters, and a label holds 29: it is cut to '" +
                              thirty.substr(0, 58) + "'"),
              std::string::npos)
        << report.err;
    // The label of slot 2, record 1: 296 + 292 + 2 + 260 = 850.
    EXPECT_EQ(ReadWholeFile(Page(1)).substr(296 + 292 + 2 + 260, 30), Field(std::string(29, '\xE9'), 30));
    // 32 characters but 34 bytes, as € takes three in UTF-8. The count in the message must be 32,
    // and what is left is € with 30 letters, 31 characters in all.
    std::string long32 = "€" + std::string(31, 'n');
    EXPECT_EQ(Run({"name", Linux("set/page01.pmd"), long32}), 1);
    EXPECT_NE(report.err.find("the name is 32 characters, and a page name holds 31: it is cut to '€" +
                              std::string(30, 'n') + "'"),
              std::string::npos)
        << report.err;

    // Stored bytes the code page leaves free are the control characters of
    // their number: escaped, never printed raw.
    WriteWholeFile(Page(2), PageHead(Stored("skin.bmp"), "a\x81\x9D" "b") + EmptyRecords(4));
    EXPECT_EQ(Run({"show", Linux("set/page02.pmd")}), 0) << report.err;
    EXPECT_NE(report.out.find("name:        a\\u0081\\u009Db\n"), std::string::npos) << report.out;
    EXPECT_EQ(Run({"show", "--json", Linux("set/page02.pmd")}), 0) << report.err;
    EXPECT_NE(report.out.find("\"name\": \"a\\u0081\\u009Db\""), std::string::npos) << report.out;

    // The program itself, with a locale and with none, reads and prints UTF-8.
    for (const char *locale : {"LANG=C.UTF-8 LC_ALL=C.UTF-8", "-u LANG -u LC_ALL -u LC_CTYPE"}) {
        SCOPED_TRACE(locale);
        // Run as a program of its own so that the locale in its environment is the one under test.
        // The second setting uses env's -u to take the variables away.
        ProgramRun run = RunProgram(Slashed(folder.Path()), "name set/page01.pmd 'Öl für €'", locale);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(ReadWholeFile(Page(1)).substr(264, 32), Field("\xD6l f\xFCr \x80", 32));
        run = RunProgram(Slashed(folder.Path()), "show set/page01.pmd", locale);
        EXPECT_NE(run.out.find("name:        Öl für €\n"), std::string::npos) << run.out;
        run = RunProgram(Slashed(folder.Path()), "name set/page01.pmd 'Łuk'", locale);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("U+0141 (Ł)"), std::string::npos) << run.err;
        // Still the name stored three commands earlier, so the refusal of Łuk changed nothing.
        EXPECT_EQ(ReadWholeFile(Page(1)).substr(264, 32), Field("\xD6l f\xFCr \x80", 32)) << "nothing written";
    }
}

// Commands that are refused: each says why with the file's name and exit
// code, and leaves every file as it was.
struct RefusedCase {
    const char *name;
    // May be null. What it sets up is not undone: the files stay for the cases that follow, so a
    // new case has to reckon with the broken page 2, the folder called page05.pmd and the assigned
    // slots 1 and 2.
    std::function<void(PageTool &)> arrange;    // files as they are before the run
    // May be null. The fault is kept apart from arrange so that it strikes the command under test
    // and not the runs that prepare for it.
    std::function<void(PageTool &)> fault;      // the fault layer's part, set right before it
    std::function<std::vector<std::string>(const PageTool &)> args;
    int code;
    const char *said;
};

// Codes tell two kinds of failure apart: 3 when a page is missing or cannot be opened for reading,
// 2 when the request is refused or a save fails. The message begins with the file concerned, which
// for slot 6 is page00.pmd although the command names page01.pmd, because a shared item is saved
// in the list.
const RefusedCase kRefusedCases[] = {
    {"a page button", nullptr, nullptr,
     [](const PageTool &t) { return Args{"assign", t.Linux("set/page01.pmd"), "5", "--file", "/x"}; }, 2,
     "set/page01.pmd: error: slot 5 is a page button, not an item; its items are slots 1 to 3, 7, and its shared "
     "items 4, 6\n"},
    {"past the hot spots", nullptr, nullptr,
     [](const PageTool &t) { return Args{"clear", t.Linux("set/page01.pmd"), "9"}; }, 2,
     "error: slot 9 is past the skin's last hot spot, 8"},
    {"not a number", nullptr, nullptr, [](const PageTool &t) { return Args{"clear", t.Linux("set/page01.pmd"), "1a"}; },
     2, "error: '1a' is not a slot"},
    {"an entry past the list", nullptr, nullptr,
     [](const PageTool &t) { return Args{"clear", t.Linux("set/page00.pmd"), "10"}; }, 2,
     "error: entry 10 is not in the list"},
    {"a missing page", nullptr, nullptr,
     [](const PageTool &t) { return Args{"assign", t.Linux("set/page07.pmd"), "1", "--file", "/x"}; }, 3,
     "set/page07.pmd: error: cannot be read: there is no such file\n"},
    {"a page that cannot be read", nullptr,
     [](PageTool &t) { FailOpeningPath(t.Stored("set\\page01.pmd").c_str()); },
     [](const PageTool &t) { return Args{"show", t.Linux("set/page01.pmd")}; }, 3,
     "set/page01.pmd: error: cannot be read: Device or resource busy\n"},
    {"a folder for a page", [](PageTool &t) { std::filesystem::create_directory(t.Linux("set/page05.pmd")); }, nullptr,
     [](const PageTool &t) { return Args{"name", t.Linux("set/page05.pmd"), "N"}; }, 2,
     "error: is a folder, not a page file"},
    {"a skin that is not found", [](PageTool &t) { WriteWholeFile(t.Page(2), PageHead(t.Stored("gone.bmp"), "G")); },
     nullptr, [](const PageTool &t) { return Args{"assign", t.Linux("set/page02.pmd"), "1", "--file", "/x"}; }, 2,
     "gone.txt) is not found, so its item hot spots are unknown"},
    {"not a page file name", nullptr, nullptr, [](const PageTool &t) { return Args{"show", t.Linux("skin.txt")}; }, 2,
     "skin.txt: error: is not a page file name"},
    {"an empty label", nullptr, nullptr,
     [](const PageTool &t) { return Args{"assign", t.Linux("set/page01.pmd"), "1", "--file", "/x", "--label", ""}; },
     2, "error: the label is empty"},
    {"a path too long to store", nullptr, nullptr,
     [](const PageTool &t) {
         // A slash and 258 letters are 259 characters, and Z: in front makes 261, more than the
         // path's field of 260 can take. A path is refused where a label would be cut, as a
         // shortened path would point elsewhere.
         return Args{"assign", t.Linux("set/page01.pmd"), "1", "--file", "/" + std::string(258, 'p')};
     },
     2, "error: the path is 261 characters long as the emulator stores it"},
    {"a move onto an assigned item",
     [](PageTool &t) {
         // The expected code is 1 and not 0 because /a does not exist: the assignment is made with
         // a warning. Both slots must be filled for the move to meet an occupied target.
         EXPECT_EQ(t.Run({"assign", t.Linux("set/page01.pmd"), "1", "--file", "/a"}), 1);
         EXPECT_EQ(t.Run({"assign", t.Linux("set/page01.pmd"), "2", "--file", "/b"}), 1);
     },
     nullptr, [](const PageTool &t) { return Args{"move", t.Linux("set/page01.pmd"), "1", "2"}; }, 2,
     "error: slot 2 holds 'b' (/b): clear it first, or give --force"},
    {"a move from an empty item", nullptr, nullptr,
     [](const PageTool &t) { return Args{"move", t.Linux("set/page01.pmd"), "3", "7"}; }, 2,
     "error: slot 3 is empty: there is nothing to move"},
    {"a move between page and list", nullptr, nullptr,
     [](const PageTool &t) { return Args{"move", t.Linux("set/page01.pmd"), "1", "4"}; }, 2,
     "is a shared item, kept in the folder's shared list, and the other is kept in the page"},
    {"a set over existing pages", nullptr, nullptr,
     [](const PageTool &t) { return Args{"create", t.Linux("set"), t.Linux("skin.bmp"), "--pages", "3"}; }, 2,
     "set/page01.pmd: error: exists: create makes new pages only; give --force"},
    {"more names than a set has pages", nullptr, nullptr,
     [](const PageTool &t) {
         return Args{"create", t.Linux("new"), t.Linux("skin.bmp"), "--names",
                     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"};
     },
     2, "new: error: --names gives 20 names: a set has 1 to 19 pages\n"},
    {"more pages than a set has", nullptr, nullptr,
     [](const PageTool &t) { return Args{"create", t.Linux("new"), t.Linux("skin.bmp"), "--pages", "20"}; }, 2,
     "new: error: --pages 20: a set has 1 to 19 pages\n"},
    {"too many names", nullptr, nullptr,
     [](const PageTool &t) {
         return Args{"create", t.Linux("new"), t.Linux("skin.bmp"), "--pages", "1", "--names", "A,B"};
     },
     2, "new: error: --names gives 2 names for 1 page\n"},
    {"a skin that is no bitmap", nullptr, nullptr,
     [](const PageTool &t) { return Args{"skin", t.Linux("set/page01.pmd"), t.Linux("skin.txt")}; }, 2,
     "skin.txt: error: is not a skin bitmap"},
    {"a name for a list", nullptr, nullptr,
     [](const PageTool &t) { return Args{"name", t.Linux("set/page00.pmd"), "N"}; }, 2,
     "error: is a shared list, which has no skin and no name"},
    {"a page that cannot be replaced", nullptr, [](PageTool &) { FailFileOperation(FileReplace, 1); },
     [](const PageTool &t) { return Args{"assign", t.Linux("set/page01.pmd"), "1", "--file", "/a"}; }, 2,
     "set/page01.pmd: error: cannot be saved: Permission denied; the file is left as it was\n"},
    {"a full disk", nullptr, [](PageTool &) { FailFileOperation(FileWrite, 1); },
     [](const PageTool &t) { return Args{"name", t.Linux("set/page01.pmd"), "N"}; }, 2,
     "set/page01.pmd: error: cannot be saved: No space left on device; the file is left as it was\n"},
    {"a shared list held by another program", nullptr,
     [](PageTool &t) { FailOpeningPath(t.Stored("set\\page00.pmd").c_str()); },
     [](const PageTool &t) { return Args{"assign", t.Linux("set/page01.pmd"), "6", "--file", "/a"}; }, 2,
     "set/page00.pmd: error: cannot be saved: Device or resource busy; the file is left as it was\n"},
};

// The usage errors, which name what is wrong and show the usage line.
const char *const kWrongLines[][4] = {
    {"paint", "", "", "unknown command paint"},
    {"assign", "p01.pmd", "1", "assign takes one of --file and --directory"},
    {"clear", "p01.pmd", "", "clear takes 2 operands, not 1"},
    {"show", "p01.pmd", "--force", "show takes no --force"},
    {"show", "p01.pmd", "--colour", "unknown option --colour"},
};

TEST_F(PageTool, RefusalsSayWhyAndLeaveEveryFileAsItWas)
{
    MakeSet();
    for (const RefusedCase &c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        if (c.arrange)
            c.arrange(*this);
        // Taken after arrange, so the files that the case itself prepares are not counted as
        // changes made by the refused command.
        Files before = Snapshot();
        if (c.fault)
            c.fault(*this);
        EXPECT_EQ(Run(c.args(*this)), c.code) << report.err;
        EXPECT_NE(report.err.find(c.said), std::string::npos) << report.err;
        // Cleared before the files are read again and before the next case, which may arrange its
        // files by running the tool. The checks above are EXPECTs, so this line is reached even
        // when they fail.
        ResetFileFaults();
        EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});
    }
    for (const auto &line : kWrongLines) {
        // The table's rows have a fixed width, so an empty string fills an unused place and is not
        // passed on: paint runs with one argument.
        std::vector<std::string> args;
        for (int i = 0; i < 3; ++i)
            if (line[i][0])
                args.push_back(line[i]);
        EXPECT_EQ(Run(args), 2) << line[3];
        // Position 0 means that the error opens the diagnostics, with the usage line directly
        // below it. No p01.pmd exists in the folder, yet the code is 2 and the words are about the
        // command line, so these errors come before the file is looked at.
        EXPECT_EQ(report.err.find(std::string("pagetool: error: ") + line[3] + "\nusage: pagetool create"), 0u)
            << report.err;
    }
}

} // namespace
