// The Windows page tool run as its own program, as a designer runs it from a
// command prompt: a set made, assigned, moved and cleared with Windows
// paths (a relative one stored as its full path), shown back, refused where
// it must be, and then shown by the emulator itself, its items in the page
// model and on the screen.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "tests/win/support/painted_skin.h"

namespace {

// The whole skin is painted in this one colour, so any other pixel inside a slot's rectangle must
// have been drawn over it. The icon checks at the end of the test rest on this.
const COLORREF kGround = RGB(30, 70, 120);

// Slots 0 to 2 items with large icons (records 0 to 2), 3 a shared item
// (entry 0), 4 a page button, 5 the exit.
std::string ToolSkinDefinition()
{
    // Each record ends in CRLF except the last, which ends in an asterisk. The rectangles must
    // stay inside the 240 by 294 picture that SetUp writes; the lowest edge here is 290.
    return DefinitionHead() +
           "00,0,1,010,010,060,060,000,000\r\n"
           "00,0,1,070,010,120,060,000,000\r\n"
           "00,0,1,130,010,180,060,000,000\r\n"
           "07,0,1,010,100,060,150,000,000\r\n"
           "04,0,0,070,250,110,290,000,000,02\r\n"
           "02,0,0,190,250,230,290,000,000*";
}

std::string ToolPath()
{
    // PAGETOOL_EXE has to be an absolute path without a drive: /b/tool.exe becomes Z:\b\tool.exe.
    std::string path = std::string("Z:") + PAGETOOL_EXE;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// code is the tool's own exit code, -1 after a timeout, or -2 when the process could not be
// started, in which case out and err stay empty.
struct ToolRun {
    long code;
    std::string out;
    std::string err;
};

HANDLE InheritedFile(const std::string &path)
{
    // The TRUE makes the handle inheritable, without which the child could not write to it.
    // CREATE_ALWAYS empties the file, so a run never shows the output of the one before. The
    // caller closes the handle.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

class PageToolProgram : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        SkinPicture skin(240, 294, kGround);
        WriteSkinBitmap(folder + "skin.bmp", skin);
        WriteFileBytes(folder + "skin.txt", ToolSkinDefinition());
        WriteFileBytes(folder + "notes.txt", "notes");
    }

    // A run of the tool under way: its process, and the two files of the
    // folder that take its output.
    struct Started {
        HANDLE process;
        std::string outName, errName;
    };

    // Starts the tool in cwd (the test's own folder when empty) with its
    // output in the files named after tag; a null process when it did not
    // start.
    Started Begin(const std::string &arguments, const std::string &tag, const std::string &cwd = "")
    {
        std::string path = ToolPath(), commandLine = "\"" + path + "\" " + arguments;
        Started run = {nullptr, tag + ".out", tag + ".err"};
        HANDLE out = InheritedFile(folder + run.outName), err = InheritedFile(folder + run.errName);
        STARTUPINFOA startup = {sizeof startup};
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process = {};
        // Wine's process creation fails now and then with an internal error
        // when the machine is loaded; the tool never ran, so it is started
        // again, a few times at most.
        for (int tries = 0; tries < 3; ++tries) {
            if (CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                               cwd.empty() ? nullptr : cwd.c_str(), &startup, &process)) {
                CloseHandle(process.hThread);
                run.process = process.hProcess;
                break;
            }
            if (GetLastError() != ERROR_INTERNAL_ERROR)
                break;
            Sleep(200);
        }
        CloseHandle(out);
        CloseHandle(err);
        return run;
    }

    // Waits for a started run and returns its exit code, or -1 when it did
    // not end within a minute (-2 when it never started).
    ToolRun Finish(const Started &started)
    {
        ToolRun run = {-2, "", ""};
        if (started.process) {
            run.code = -1;
            if (WaitForSingleObject(started.process, 60000) == WAIT_OBJECT_0) {
                DWORD exitCode = 0;
                GetExitCodeProcess(started.process, &exitCode);
                run.code = static_cast<long>(exitCode);
            } else {
                TerminateProcess(started.process, 99);
            }
            CloseHandle(started.process);
        }
        run.out = ReadFileBytes(folder + started.outName);
        run.err = ReadFileBytes(folder + started.errName);
        return run;
    }

    ToolRun Tool(const std::string &arguments, const std::string &cwd = "")
    {
        return Finish(Begin(arguments, "tool", cwd));
    }

    // The name is appended directly, so folder must end in a separator.
    std::string In(const std::string &name) const { return "\"" + folder + name + "\""; }
};

TEST_F(PageToolProgram, MakesASetTheEmulatorShows)
{
    // Order matters. Notes goes to slot 0 and moves to slot 2, which frees slot 0 for Again; slot
    // 1 gets a directory and is then cleared. The create step cuts the folder's last separator,
    // since a backslash before the closing quote would escape that quote.
    const struct {
        std::string arguments;
        std::string cwd;
    } steps[] = {
        {"create \"" + folder.substr(0, folder.size() - 1) + "\" " + In("skin.bmp") + " --pages 2 --names Main,Second",
         ""},
        {"assign " + In("page01.pmd") + " 0 --file " + In("notes.txt") + " --label Notes", ""},
        {"assign " + In("page01.pmd") + " 1 --directory C:\\windows\\", ""},
        {"assign " + In("page01.pmd") + " 3 --file " + In("notes.txt") + " --label Shared", ""},
        {"move " + In("page01.pmd") + " 0 2", ""},
        {"assign page01.pmd 0 --file notes.txt --label Again", folder},
        {"clear " + In("page01.pmd") + " 1", ""},
    };
    for (const auto &step : steps) {
        ToolRun run = Tool(step.arguments, step.cwd);
        EXPECT_EQ(run.code, 0) << step.arguments << "\n" << run.err;
        EXPECT_EQ(run.err, "") << step.arguments;
    }
    ToolRun shown = Tool("show --json " + In("page01.pmd"));
    EXPECT_EQ(shown.code, 0) << shown.err;
    // JSON doubles each backslash, so the expected text must too: Z:\a becomes Z:\\a.
    std::string escaped;
    for (char c : folder + "notes.txt")
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // Slot 0 was assigned as plain notes.txt from within the folder, so finding the full path in
    // both fields proves that the tool resolved it before storing.
    std::string item = "{\"slot\": 0, \"record\": 0, \"entry\": null, \"kind\": \"file\", \"path\": \"" + escaped +
                       "\", \"storedPath\": \"" + escaped + "\", \"label\": \"Again\", \"note\": null}";
    EXPECT_NE(shown.out.find(item),
              std::string::npos)
        << shown.out;

    // The two failures have distinct codes: 2 for a refused slot, 3 for a page that cannot be
    // read.
    ToolRun refused = Tool("assign " + In("page01.pmd") + " 4 --file " + In("notes.txt"));
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("page01.pmd: error: slot 4 is a page button, not an item"), std::string::npos)
        << refused.err;
    ToolRun missing = Tool("show " + In("page09.pmd"));
    EXPECT_EQ(missing.code, 3);
    EXPECT_NE(missing.err.find("page09.pmd: error: cannot be read"), std::string::npos) << missing.err;
    EXPECT_EQ(GetFileAttributesA((folder + "page09.pmd").c_str()), INVALID_FILE_ATTRIBUTES) << "no page is made";

    Start((folder + "page01.pmd").c_str());
    started = true;
    // The state the steps above should leave. Path and label are compared only for assigned slots,
    // so the empty strings of slot 1 are not checked.
    const struct {
        int slot;
        int16_t kind;
        std::string path, label;
    } shownItems[] = {
        {0, KindFile, folder + "notes.txt", "Again"},
        {1, KindNone, "", ""},
        {2, KindFile, folder + "notes.txt", "Notes"},
        {3, KindFile, folder + "notes.txt", "Shared"},
    };
    ClientPixels pixels = Repaint();
    for (const auto &item : shownItems) {
        SCOPED_TRACE(item.slot);
        const HotSpot &spot = menuPage->slots[item.slot];
        EXPECT_EQ(spot.kind, item.kind);
        if (item.kind != KindNone) {
            EXPECT_EQ(std::string(spot.path), item.path);
            EXPECT_EQ(std::string(spot.label), item.label);
        }
        // Counts the pixels in the slot's rectangle that differ from the ground.
        int drawn = pixels.CountNot(kGround, spot.left, spot.top, spot.right, spot.bottom);
        if (item.kind == KindNone)
            EXPECT_EQ(drawn, 0) << "an empty item shows the skin";
        else
            EXPECT_GT(drawn, 100) << "an assigned item shows its icon";
    }
    // The first of the two names given to create belongs to page01.
    EXPECT_EQ(std::string(pageName), "Main");
}

// The Windows program on a numbered skin given by its page-1 bitmap (its
// files found through Windows paths), on sets larger than a numbered skin
// has pages for, and on texts that would drive the console.
TEST_F(PageToolProgram, TakesNumberedSkinsRefusesLargeSetsAndEscapesTexts)
{
    SkinPicture skin(240, 294, kGround);
    for (const char *page : {"01", "02"}) {
        WriteSkinBitmap(folder + "tide" + page + ".bmp", skin);
        WriteFileBytes(folder + "tide" + page + ".txt", ToolSkinDefinition());
    }
    WriteFileBytes(folder + "page05.pmd", PageFileBytes(folder + "skin.bmp", "\x1B]0;t\x07",
                                                        {{KindFile, "C:\\a\tb.exe", "a\x1B[2Jb"}, {}, {}}));
    std::string twenty = "1";
    for (int page = 2; page <= 20; ++page)
        twenty += "," + std::to_string(page);
    const struct {
        const char *name;
        std::string arguments;
        long code;
        std::vector<std::string> out;   // parts of the output
        std::string err;                // a part of the diagnostics, or empty for none
    } runs[] = {
        {"a numbered skin by its page-1 bitmap", "create " + In("set") + " " + In("tide01.bmp") + " --pages 2", 0,
         {"wrote " + folder + "set\\page02.pmd"}, ""},
        {"more names than a set has pages", "create " + In("big") + " " + In("skin.bmp") + " --names " + twenty, 2,
         {}, "big: error: --names gives 20 names: a set has 1 to 19 pages"},
        {"more pages than a set has", "create " + In("big") + " " + In("skin.bmp") + " --pages 20", 2, {},
         "big: error: --pages 20: a set has 1 to 19 pages"},
        {"a table", "show " + In("page05.pmd"), 0,
         {"name:        \\x1B]0;t\\x07", "0     record 0   file       a\\x1B[2Jb", "C:\\a\\x09b.exe"}, ""},
        {"JSON", "show --json " + In("page05.pmd"), 0,
         {"\"name\": \"\\u001B]0;t\\u0007\"", "\"storedPath\": \"C:\\\\a\\u0009b.exe\", \"label\": \"a\\u001B[2Jb\""},
         ""},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        ToolRun ran = Tool(run.arguments);
        EXPECT_EQ(ran.code, run.code) << ran.err;
        for (const std::string &part : run.out)
            EXPECT_NE(ran.out.find(part), std::string::npos) << part << "\nin\n" << ran.out;
        if (run.err.empty())
            EXPECT_EQ(ran.err, "");
        else
            EXPECT_NE(ran.err.find(run.err), std::string::npos) << ran.err;
        EXPECT_EQ((ran.out + ran.err).find_first_of("\x1B\x07\t"), std::string::npos) << "nothing printed raw";
    }
    for (const char *page : {"page01.pmd", "page02.pmd"})
        EXPECT_EQ(ReadFileBytes(folder + "set\\" + page).substr(4, folder.size() + 10), folder + "tide00.bmp")
            << page;
    EXPECT_EQ(GetFileAttributesA((folder + "big").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing is made";
}

// Two designers' shells assigning to one page at the same moment: the saves
// take turns, so each run that says it wrote its change finds it kept, and
// no page is ever a mix of both runs' records.
TEST_F(PageToolProgram, TwoRunsOnOnePageAtOnceKeepBothChanges)
{
    ToolRun made = Tool("create \"" + folder.substr(0, folder.size() - 1) + "\" " + In("skin.bmp"));
    ASSERT_EQ(made.code, 0) << made.err;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::string label = std::to_string(round);
        Started first = Begin("assign " + In("page01.pmd") + " 0 --file " + In("notes.txt") + " --label A" + label,
                              "first");
        Started second = Begin("assign " + In("page01.pmd") + " 1 --file " + In("notes.txt") + " --label B" + label,
                               "second");
        ToolRun ranFirst = Finish(first), ranSecond = Finish(second);
        EXPECT_EQ(ranFirst.code, 0) << ranFirst.err;
        EXPECT_EQ(ranSecond.code, 0) << ranSecond.err;
        ToolRun shown = Tool("show --json " + In("page01.pmd"));
        ASSERT_EQ(shown.code, 0) << shown.err;
        EXPECT_NE(shown.out.find("\"label\": \"A" + label + "\""), std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find("\"label\": \"B" + label + "\""), std::string::npos) << shown.out;
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*~").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a save left its temporary file " << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

} // namespace
