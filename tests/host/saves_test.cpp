// The one save that every program makes, as the designer meets it with the
// programs side by side: its temporary file is its own, it keeps the
// target's permissions and refuses a read-only target, the page tool stores
// a skin set whole or not at all, and two programs saving one page at once
// leave it whole, each saying only what is true.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "tests/host/support/bitmap_file_bytes.h"
#include "tests/host/support/page_bytes.h"
#include "tests/host/support/page_fixture.h"
#include "tests/host/support/temp_folder.h"
#include "tests/host/support/tool_skin.h"
#include "tools/pagetool/pagetool.h"

// Saves pages, shared lists and skin sets in a temporary folder, then compares the bytes,
// permissions and names left there. Most tests run in this process: they call the save functions
// directly or the page tool through Tool, and read results from globals such as lastSaveFailure
// and pageDirty. The SkinSet tests also make chosen file operations fail, by counting them from
// the last ResetFileFaults. The final two tests are built only when PAGETOOL_EXE names the tool's
// program, and start it as a separate process to get real competition for one page.
extern char **environ;

namespace {

// The mask drops the file type and keeps the permission bits. A file that cannot be looked up
// gives 0, which is none of the modes the tests set.
unsigned ModeOf(const std::string &path)
{
    struct stat status {};
    return stat(Slashed(path).c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A failed assertion leaves only this helper; the calling test goes on with a failure recorded.
void SetMode(const std::string &path, unsigned mode)
{
    ASSERT_EQ(chmod(Slashed(path).c_str(), mode), 0) << path;
}

// The names in a folder, to see that a save leaves no file behind.
std::vector<std::string> NamesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(Slashed(folder)))
        names.push_back(entry.path().filename().string());
    // The directory gives its entries in no fixed order, so they are sorted to compare with a
    // written-out list.
    std::sort(names.begin(), names.end());
    return names;
}

// Turns a save's error number into the words a user would read, for comparing and for failure
// messages.
std::string Reason(uint32_t error)
{
    char why[256];
    DescribeFileError(error, why, sizeof why);
    return why;
}

// A program started apart, to run beside this one.
struct Started {
    pid_t pid;
    std::string out, err;               // files its output goes to
};

// Returns as soon as the program is started, so that two can run at once. Each result must later
// go to ExitCodeOf, which waits for the process and collects it.
Started Start(const std::vector<std::string> &args, const std::string &out, const std::string &err)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These openings happen in the child: descriptors 1 and 2 become the two files, emptied first,
    // so a round never reads the output of the one before.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> argv;
    // The pointers lead into args, which must stay unchanged until the spawn returns. The list has
    // to end in a null pointer.
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    Started started{-1, out, err};
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    EXPECT_EQ(posix_spawn(&started.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

int ExitCodeOf(const Started &started)
{
    int status = 0;
    // Without the first test a pid of -1 would make waitpid take any child of this process.
    if (started.pid <= 0 || waitpid(started.pid, &status, 0) != started.pid)
        return -1;
    // A process ended by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fixture with a small skin and a filled model in memory, ready for WritePageFile, while
// page01.pmd itself is not yet on disk.
class Saves : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        WriteWholeFile(folder / "skin.txt", ToolSkinDefinition());
        WriteWholeFile(folder / "skin.bmp", BitmapFile(240, 400));
        // One item for each record of the skin, so a saved page comes to 296 + 292 *
        // kToolSkinRecords bytes.
        for (int i = 0; i < kToolSkinRecords; ++i)
            AddItem(KindFile, ("C:\\model" + std::to_string(i) + ".exe").c_str(), "Model");
        SetPagePath(folder / "page01.pmd");
        CopyText(skinBitmapPath, kPathSize, Stored("skin.bmp").c_str());
        // The model was filled by hand and no page was read, so the flag is set here.
        pageRecordsRead = 1;
    }

    // The form in which a path stands inside a page's bytes, as opposed to the path used to open
    // the file.
    std::string Stored(const std::string &name) const { return OnDriveZ(folder / name); }

    // Builds the expected bytes of a page without the code under test. A missing or empty entry
    // becomes an empty record, so Page("Old", {}) has its full length with nothing assigned;
    // entries beyond kToolSkinRecords are ignored.
    std::string Page(const std::string &name, const std::vector<std::string> &records) const
    {
        std::string bytes = PageHead(Stored("skin.bmp"), name);
        for (int i = 0; i < kToolSkinRecords; ++i)
            bytes += i < static_cast<int>(records.size()) && !records[i].empty() ? PageRecord(KindFile, records[i], "R")
                                                                               : PageRecord(0, "", "");
        return bytes;
    }

    // Runs the page tool inside this process and returns its exit code, 0 or 2 in these tests. The
    // report is renewed first, so its texts belong to the last run alone.
    int Tool(std::vector<std::string> args)
    {
        report = ToolReport{};
        return RunPageTool(args, report);
    }

    ToolReport report;
};

TEST_F(Saves, TemporaryFilesAreTheSavesOwnAndFitWhereTheTargetFits)
{
    const std::string shortName = folder / "page01.pmd";
    std::string longName = folder.Path();
    // Pads the name so that folder, filler and the 10 characters of "page01.pmd" come to kPathSize
    // - 1, the longest path that still leaves room for the zero byte. A temporary name made by
    // simply adding to the target's would not fit.
    longName += std::string(kPathSize - 1 - longName.size() - 10, 'f') + "page01.pmd";
    ASSERT_EQ(longName.size(), kPathSize - 1);
    for (const std::string &target : {shortName, longName}) {
        SCOPED_TRACE(target.size());
        SafeSave first, second;
        ASSERT_TRUE(BeginSafeSave(first, target.c_str()));
        std::string temporary = first.temporaryPath;
        EXPECT_LT(temporary.size(), kPathSize);
        EXPECT_EQ(temporary.compare(0, folder.Path().size(), folder.Path()), 0) << "beside the target";
        // No separator after the folder part, so the file lies directly in the folder and not in
        // one below it.
        EXPECT_EQ(temporary.find('\\', folder.Path().size()), std::string::npos) << temporary;
        EXPECT_EQ(temporary.back(), '~') << "taken for no page, list, definition or bitmap";
        EXPECT_TRUE(FileIsThere(temporary));
        SaveBytes(first, "one", 3);
        ASSERT_TRUE(FinishSafeSave(first, false));
        ASSERT_TRUE(BeginSafeSave(second, target.c_str()));
        // The first save is finished by now and its temporary name is free again, yet the second
        // must not take it.
        EXPECT_NE(std::string(second.temporaryPath), temporary) << "a name of its own for each save";
        SaveBytes(second, "two", 3);
        ASSERT_TRUE(FinishSafeSave(second, false));
        EXPECT_EQ(ReadWholeFile(target), "two");
        // Removed so that the listing at the end shows just the two files of the fixture, with
        // nothing left by any of the four saves.
        std::filesystem::remove(Slashed(target));
    }
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"skin.bmp", "skin.txt"}));
}

// A leftover of a killed save holds other bytes; the next save is not
// disturbed by it, and the page tool will not take it for a page.
TEST_F(Saves, LeftoversOfAKilledSaveAreNoPage)
{
    // Begun but never finished: closing the handles is what the system does for a killed process,
    // and the temporary file stays on disk.
    SafeSave killed;
    ASSERT_TRUE(BeginSafeSave(killed, pagePath));
    // Longer than a page and unlike one, so any of these bytes getting into the next save would
    // show in its size.
    SaveBytes(killed, std::string(5000, '\xEE').data(), 5000);
    std::string leftover = killed.temporaryPath;
    CloseFile(killed.file);
    CloseFile(killed.hold);
    ASSERT_TRUE(WritePageFile());
    EXPECT_EQ(ReadWholeFile(pagePath).size(), 296u + kToolSkinRecords * 292u);
    // The tool refuses it by its name, with exit code 2.
    EXPECT_EQ(Tool({"show", Slashed(leftover)}), 2);
    EXPECT_NE(report.err.find("is not a page file name"), std::string::npos) << report.err;
    std::filesystem::remove(Slashed(leftover));
}

TEST_F(Saves, KeepTheTargetsPermissions)
{
    // Each of these modes lets the owner write; a target without that right is the subject of the
    // next test.
    for (unsigned mode : {0600u, 0640u, 0664u, 0755u}) {
        SCOPED_TRACE(mode);
        WriteWholeFile(pagePath, Page("Old", {}));
        WriteWholeFile(folder / "page00.pmd", std::string(2940, '\0'));
        // Set after the files are written, so the modes do not depend on what a new file gets by
        // default.
        SetMode(pagePath, mode);
        SetMode(folder / "page00.pmd", mode);
        ASSERT_TRUE(WritePageFile());
        ASSERT_TRUE(WriteSharedList());
        EXPECT_EQ(ModeOf(pagePath), mode);
        EXPECT_EQ(ModeOf(folder / "page00.pmd"), mode);
    }
}

// The emulator's page and list, the editor's definition (which it saves
// as these bytes) and the page tool's page.
TEST_F(Saves, AReadOnlyTargetIsNotReplaced)
{
    const std::string page = Page("Kept", {"C:\\kept.exe"});
    const std::string list(2940, 'L');
    const std::string definition = ToolSkinDefinition();
    WriteWholeFile(pagePath, page);
    WriteWholeFile(folder / "page00.pmd", list);
    for (const char *name : {"page01.pmd", "page00.pmd", "skin.txt"})
        SetMode(folder / name, 0444);
    // Taken before the attempts, to show at the end that no refused save left a temporary file.
    std::vector<std::string> before = NamesIn(folder.Path());

    // Marked as changed by hand; a refused save must not clear the mark, or the change would be
    // lost without another attempt.
    pageDirty = listDirty = 1;
    EXPECT_FALSE(WritePageFile());
    EXPECT_EQ(pageDirty, 1) << "tried again at the next save";
    // Every save attempt shares this one record, so it is read before the next save is tried.
    EXPECT_EQ(lastSaveFailure.error, ReadOnlyFileError());
    EXPECT_EQ(Reason(lastSaveFailure.error), "the file is read-only");
    EXPECT_TRUE(lastSaveFailure.targetWasThere);
    EXPECT_FALSE(WriteSharedList());
    EXPECT_EQ(lastSaveFailure.error, ReadOnlyFileError());

    SafeSave save;
    std::string skin = folder / "skin.txt";
    EXPECT_FALSE(BeginSafeSave(save, skin.c_str()));
    EXPECT_EQ(lastSaveFailure.error, ReadOnlyFileError());

    // The bitmap serves merely as an existing file to assign; the refusal must come from the page
    // being read-only.
    EXPECT_EQ(Tool({"assign", Slashed(pagePath), "2", "--file", Slashed(folder / "skin.bmp")}), 2);
    EXPECT_NE(report.err.find("page01.pmd: error: cannot be saved: the file is read-only; the file is left as it was"),
              std::string::npos)
        << report.err;

    EXPECT_EQ(ReadWholeFile(folder / "page01.pmd"), page);
    EXPECT_EQ(ReadWholeFile(folder / "page00.pmd"), list);
    EXPECT_EQ(ReadWholeFile(skin), definition);
    // The mode is checked as well, since a save that lifted the protection and put the old bytes
    // back would pass the comparisons above.
    EXPECT_EQ(ModeOf(folder / "page01.pmd"), 0444u);
    EXPECT_EQ(NamesIn(folder.Path()), before);
}

// Fixture for storing one skin on a whole set of pages, of which three exist beforehand. The
// "tail" after their records makes any rewriting of those pages visible in the comparison.
class SkinSet : public Saves {
protected:
    void SetUp() override
    {
        Saves::SetUp();
        WriteWholeFile(folder / "ocean00.txt", ToolSkinDefinition());
        WriteWholeFile(folder / "ocean00.bmp", BitmapFile(240, 400));
        for (int page = 1; page <= 3; ++page)
            WriteWholeFile(folder / ("page0" + std::to_string(page) + ".pmd"),
                           Page("P" + std::to_string(page), {"C:\\a.exe"}) + "tail");
    }

    // Maps each name to its bytes, so one comparison finds a file that was changed, added or
    // removed.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const std::string &name : NamesIn(folder.Path()))
            files[name] = ReadWholeFile(folder / name);
        return files;
    }

    // Stores the skin through page 1 for the set; pages that are not there yet are made as well.
    int StoreOcean() { return Tool({"skin", Slashed(folder / "page01.pmd"), Slashed(folder / "ocean07.bmp")}); }
};

// The k-th write of the whole set failing, or coming out short, as on a disk
// that fills: no page changes, none is made, and no temporary file stays.
TEST_F(SkinSet, ADiskThatFillsWritesNoPage)
{
    const auto before = Snapshot();
    ResetFileFaults();
    // A run without faults, made to learn how many writes a whole set takes; that number bounds
    // the loop below.
    ASSERT_EQ(StoreOcean(), 0) << report.err;
    const int writes = FileOperationCount(FileWrite);
    ASSERT_GE(writes, kSkinSetPages);
    // Puts the folder back as it was: old pages get their old bytes, and then the files the run
    // made are removed. The failing runs need this same start.
    for (const auto &[name, bytes] : before)
        if (name.compare(0, 4, "page") == 0)
            WriteWholeFile(folder / name, bytes);
    for (const std::string &name : NamesIn(folder.Path()))
        if (!before.count(name))
            std::filesystem::remove(Slashed(folder / name));

    for (int k = 1; k <= writes; ++k) {
        for (bool shortened : {false, true}) {
            SCOPED_TRACE((shortened ? "short write " : "write ") + std::to_string(k));
            // Starts the count again at zero and drops the last fault, so k means the k-th write
            // of this run.
            ResetFileFaults();
            if (shortened)
                ShortenFileWrite(k, 1);
            else
                FailFileOperation(FileWrite, k);
            EXPECT_EQ(StoreOcean(), 2);
            EXPECT_NE(report.err.find("error: cannot be saved: No space left on device"), std::string::npos)
                << report.err;
            EXPECT_NE(report.err.find("note: no page of the set was changed"), std::string::npos) << report.err;
            // No page may be reported as written, since none was.
            EXPECT_EQ(report.out, "");
            // Faults are lifted before the folder is read back, so they cannot disturb the check
            // itself.
            ResetFileFaults();
            // Fatal, because each further run relies on finding the folder unchanged; nothing
            // restores it in between. Comparing inside ASSERT_TRUE also keeps the files' raw bytes
            // out of the message.
            ASSERT_TRUE(Snapshot() == before) << "a page was changed, made or left behind";
        }
    }
}

// Only a replace failing after every page was made whole divides the set;
// the tool then names the pages that carry the new skin.
TEST_F(SkinSet, AReplaceThatFailsPartWaySaysWhichPagesChanged)
{
    ResetFileFaults();
    // Pages are replaced in order, so failing the third replace leaves pages 1 and 2 done and page
    // 3 as it was.
    FailFileOperation(FileReplace, 3);
    EXPECT_EQ(StoreOcean(), 2);
    EXPECT_EQ(report.out, "wrote " + Slashed(folder / "page01.pmd") + "\nwrote " + Slashed(folder / "page02.pmd") + "\n");
    EXPECT_NE(report.err.find("page03.pmd: error: cannot be saved: Permission denied; the file is left as it was"),
              std::string::npos)
        << report.err;
    EXPECT_NE(report.err.find("note: the pages before it carry the new skin"), std::string::npos) << report.err;
    EXPECT_EQ(ReadWholeFile(folder / "page03.pmd"), Page("P3", {"C:\\a.exe"}) + "tail");
    // The tool stops at the failure, so the page that would have come next is not made.
    EXPECT_FALSE(FileIsThere(folder / "page04.pmd"));
    // The temporary files already written for page 3 and the later pages must be gone too.
    for (const std::string &name : NamesIn(folder.Path()))
        EXPECT_NE(name.back(), '~') << name;
}

#ifdef PAGETOOL_EXE
constexpr int kRounds = 150;

// Two designers' page tools assigning two items of one page at the same
// moment, many times: each run that says it assigned its item finds it in
// the page, and a run that failed says so and left the page as it was.
TEST_F(Saves, TwoPageToolsSavingOnePageAtOnce)
{
    WriteWholeFile(folder / "a.exe", "MZ");
    WriteWholeFile(folder / "b.exe", "MZ");
    std::string page = Slashed(pagePath);
    int bothSaved = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Each round starts with empty records, so an empty label afterwards means that this
        // round's run changed nothing.
        WriteWholeFile(pagePath, Page("Round", {}));
        // Neither start waits, so the two processes overlap. Items 1 and 3 lie in records 0 and 2;
        // the number given to the tool is not the record number, as item 7 in the next test lies
        // in record 3.
        Started a = Start({PAGETOOL_EXE, "assign", page, "1", "--file", Slashed(folder / "a.exe"), "--label",
                           "A" + std::to_string(round)},
                          Slashed(folder / "a.out"), Slashed(folder / "a.err"));
        Started b = Start({PAGETOOL_EXE, "assign", page, "3", "--file", Slashed(folder / "b.exe"), "--label",
                           "B" + std::to_string(round)},
                          Slashed(folder / "b.out"), Slashed(folder / "b.err"));
        // Both must have ended before the page is read, or the bytes could be those of a save
        // still to be replaced.
        int codeA = ExitCodeOf(a), codeB = ExitCodeOf(b);
        std::string bytes = ReadWholeFile(pagePath);
        ASSERT_EQ(bytes.size(), 296u + kToolSkinRecords * 292u) << "the page is whole";
        const struct {
            int code;
            const Started &run;
            size_t record;
            std::string label;
        } runs[] = {{codeA, a, 0, "A" + std::to_string(round)}, {codeB, b, 2, "B" + std::to_string(round)}};
        for (const auto &run : runs) {
            std::string err = ReadWholeFile(run.run.err);
            // For record 2 this is 296 + 584 + 262 = 1142. Labels such as B149 are far shorter
            // than 30, so the zero byte sought next is there.
            std::string label = bytes.substr(296 + run.record * 292 + 262, 30);
            label.resize(label.find('\0'));
            if (run.code == 0) {
                EXPECT_EQ(label, run.label) << "a run that said it saved lost its change";
            } else {
                // A failed run is accepted here if it told the truth; the count after the loop is
                // what demands that both runs save in each round.
                EXPECT_EQ(run.code, 2) << err;
                EXPECT_NE(err.find("the file is left as it was"), std::string::npos) << err;
                EXPECT_EQ(label, "") << err;
            }
        }
        bothSaved += codeA == 0 && codeB == 0;
    }
    EXPECT_EQ(bothSaved, kRounds) << "a run that waits its turn saves";
    for (const char *name : {"a.out", "a.err", "b.out", "b.err"})
        std::filesystem::remove(Slashed(folder / name));
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{"a.exe", "b.exe", "page01.pmd", "skin.bmp", "skin.txt"}));
}

// The emulator's page writer saving its model again and again while the
// page tool assigns the last record: the page is always one of the two whole
// versions, and both say they saved because both did.
TEST_F(Saves, TheEmulatorSavingWhileThePageToolSaves)
{
    WriteWholeFile(folder / "t.exe", "MZ");
    std::string page = Slashed(pagePath);
    for (int round = 0; round < kRounds / 3; ++round) {
        SCOPED_TRACE(round);
        // A new label each round makes the pages of two rounds differ, so a version left from an
        // earlier round is recognised.
        CopyText(menuPage->slots[0].label, kLabelSize, ("E" + std::to_string(round)).c_str());
        ASSERT_TRUE(WritePageFile());
        const std::string emulators = ReadWholeFile(pagePath);
        std::string withTools = emulators;
        // Works out the tool's version from the emulator's: record 3 starts at 296 + 876 = 1172
        // and is the sole difference.
        withTools.replace(296 + 3 * 292, 292, PageRecord(KindFile, Stored("t.exe"), "T" + std::to_string(round)));
        Started tool = Start({PAGETOOL_EXE, "assign", page, "7", "--file", Slashed(folder / "t.exe"), "--label",
                              "T" + std::to_string(round)},
                             Slashed(folder / "t.out"), Slashed(folder / "t.err"));
        // The model does not change during these saves, so each writes the same bytes. Whichever
        // program replaces the page last decides which of the two versions remains.
        for (int save = 0; save < 20; ++save)
            EXPECT_TRUE(WritePageFile()) << Reason(lastSaveFailure.error);
        // Waits for the tool, so the page read next is final.
        EXPECT_EQ(ExitCodeOf(tool), 0) << ReadWholeFile(folder / "t.err");
        std::string bytes = ReadWholeFile(pagePath);
        EXPECT_TRUE(bytes == emulators || bytes == withTools) << "a page made of both programs' saves";
    }
    for (const char *name : {"t.out", "t.err"})
        std::filesystem::remove(Slashed(folder / name));
    // With the output files gone, an exact listing shows that neither program left a temporary
    // file.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"page01.pmd", "skin.bmp", "skin.txt", "t.exe"}));
}
#endif

} // namespace
