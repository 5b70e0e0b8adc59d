// Kills the saving loop (tests/crash/save_loop.cpp) at random moments of its
// saves and checks, after every kill, that the page file and the shared list
// on disk each hold one whole version: what was there before the run, or a
// complete version the killed run wrote, never a mix or a cut.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/crash/save_loop.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win/support/temp_tree.h"

namespace {

constexpr int kKills = 250;
constexpr int kMaxDelayMs = 20;         // the kill lands this long after the first save begins, at most

std::string LoopExe()
{
    return std::string("Z:") + SAVE_LOOP_EXE;
}

std::string ExpectedPageFile(int run, int version)
{
    std::vector<PageRecord> records;
    for (int i = 0; i < VersionItemCount(version); ++i)
        records.push_back({static_cast<int16_t>(VersionItemKind(version, i)), VersionItemPath(run, version, i),
                           VersionItemLabel(run, version, i)});
    return PageFileBytes(VersionSkin(run, version), VersionPageName(run, version), records);
}

std::string ExpectedSharedList(int run, int version)
{
    std::string bytes(40, '\0');
    for (int k = 0; k < kVersionSharedEntries; ++k) {
        std::string entry(290, '\0');
        std::string path = VersionSharedPath(run, version, k), label = VersionSharedLabel(run, version, k);
        entry.replace(0, path.size(), path);
        entry.replace(260, label.size(), label);
        bytes += entry;
    }
    return bytes;
}

// The run and version that a file names in the text at `at`, written in
// `format`; false when the bytes there name none.
bool ClaimedVersion(const std::string &bytes, size_t at, const char *format, int &run, int &version)
{
    if (bytes.size() < at + 16)
        return false;
    std::string text = bytes.substr(at, 16);
    return sscanf(text.c_str(), format, &run, &version) == 2;
}

// How the bytes on disk stand after a kill.
enum class Seen { Old, New, Torn };

struct Watched {
    const char *what;
    std::string path;
    size_t claimAt;                     // where the version's numbers stand
    const char *claimFormat;
    std::string (*expected)(int run, int version);
    std::string last;                   // the bytes after the previous kill
    int newVersions = 0;                // kills after which a new version stood
    int highestVersion = 0;
};

// Old: byte for byte what stood after the previous kill. New: one whole
// version of `run`, as the loop writes it.
Seen Look(Watched &file, int run, std::string &why)
{
    std::string bytes = ReadFileBytes(file.path);
    if (bytes == file.last)
        return Seen::Old;
    int claimedRun = -1, version = -1;
    Seen seen = Seen::Torn;
    if (!ClaimedVersion(bytes, file.claimAt, file.claimFormat, claimedRun, version))
        why = "names no version";
    else if (claimedRun != run || version < 1)
        why = "names run " + std::to_string(claimedRun) + " version " + std::to_string(version);
    else if (bytes != file.expected(run, version))
        why = "differs from version " + std::to_string(version);
    else
        seen = Seen::New;
    if (seen == Seen::New && version > file.highestVersion)
        file.highestVersion = version;
    if (seen == Seen::Torn)
        why += " (" + std::to_string(bytes.size()) + " bytes)";
    file.last = bytes;
    return seen;
}

struct LoopProcess {
    PROCESS_INFORMATION info = {};
    bool started = false;
    DWORD startError = 0;           // GetLastError of a failed start

    // Wine's process creation now and then fails with an internal error
    // while many programs start and end at once; the start, not the save
    // under test, is tried again.
    LoopProcess(const std::string &arguments)
    {
        for (int attempt = 0; attempt < 3 && !started; ++attempt) {
            if (attempt > 0)
                Sleep(100);
            STARTUPINFOA startup = {sizeof startup};
            std::string commandLine = "\"" + LoopExe() + "\" " + arguments;
            started = CreateProcessA(LoopExe().c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                     nullptr, nullptr, &startup, &info);
            if (!started)
                startError = GetLastError();
        }
    }
    ~LoopProcess()
    {
        if (!started)
            return;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info.hProcess, 98);
        WaitForSingleObject(info.hProcess, 10000);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    // The exit code, or -1 when it has not ended after timeoutMs.
    long WaitForExit(DWORD timeoutMs)
    {
        DWORD code = 0;
        if (WaitForSingleObject(info.hProcess, timeoutMs) != WAIT_OBJECT_0 || !GetExitCodeProcess(info.hProcess, &code))
            return -1;
        return static_cast<long>(code);
    }
};

class CrashConsistency : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTempTree("crash");
        ASSERT_NE(folder, "") << "no new folder could be made under the temporary folder";
        page = {"page file", folder + "page01.pmd", 264, "r%d v%d", ExpectedPageFile};
        list = {"shared list", folder + "page00.pmd", 40 + 260, "s r%d v%d", ExpectedSharedList};
        ready = CreateEventA(nullptr, TRUE, FALSE, ReadyName().c_str());
    }
    void TearDown() override
    {
        if (ready)
            CloseHandle(ready);
        if (!folder.empty()) {
            EXPECT_EQ(RemoveTempTree(folder), "");
        }
    }
    std::string ReadyName() const { return "pelm-crash-ready-" + std::to_string(GetCurrentProcessId()); }
    std::string SaveArguments(int run, int first, int last) const
    {
        return "save \"" + page.path + "\" " + std::to_string(run) + " " + std::to_string(first) + " " +
               std::to_string(last) + " " + ReadyName();
    }
    bool TemporaryLeft(const char *name) const
    {
        return GetFileAttributesA((folder + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Runs the loop for versions first to last of run to its end; its exit code.
    long SaveToEnd(int run, int first, int last)
    {
        LoopProcess loop(SaveArguments(run, first, last));
        return loop.started ? loop.WaitForExit(30000) : -2;
    }

    std::string folder;
    Watched page, list;
    HANDLE ready = nullptr;
};

unsigned ChosenSeed()
{
    if (const char *given = getenv("CRASH_SEED"))
        return static_cast<unsigned>(strtoul(given, nullptr, 10));
    return static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Before any kill: version 0 stands whole on disk, exactly as the checker
// makes it, so that every later kill has a whole old version to fall back to.
void ExpectVersionZero(const Watched &file)
{
    EXPECT_EQ(ReadFileBytes(file.path), file.expected(0, 0)) << file.what << " of the first save";
}

TEST_F(CrashConsistency, DISABLED_EveryKillLeavesWholeFiles)
{
    ASSERT_EQ(SaveToEnd(0, 0, 0), 0);
    ExpectVersionZero(page);
    ExpectVersionZero(list);
    page.last = ReadFileBytes(page.path);
    list.last = ReadFileBytes(list.path);
    ASSERT_FALSE(HasFailure());

    unsigned seed = ChosenSeed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayOf(0, kMaxDelayMs);
    printf("crash consistency: seed %u (CRASH_SEED=%u repeats the delays), %d kills, delays 0-%d ms\n", seed,
           seed, kKills, kMaxDelayMs);
    int leftTemporaries = 0, shortestDelay = kMaxDelayMs, longestDelay = 0;
    long delaySum = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        int delay = delayOf(random);
        ResetEvent(ready);
        LoopProcess loop(SaveArguments(kill, 1, -1));
        ASSERT_TRUE(loop.started) << "kill " << kill << ": error " << loop.startError;
        ASSERT_EQ(WaitForSingleObject(ready, 10000), WAIT_OBJECT_0) << "kill " << kill << ": the loop never began";
        Sleep(delay);
        TerminateProcess(loop.info.hProcess, 99);
        // 99 is the kill; the loop ends by itself only when a save failed, for
        // instance over a temporary file that an earlier kill left behind.
        ASSERT_EQ(loop.WaitForExit(10000), 99) << "kill " << kill << " after " << delay << " ms";
        for (Watched *file : {&page, &list}) {
            std::string why;
            Seen seen = Look(*file, kill, why);
            ASSERT_TRUE(seen != Seen::Torn) << "kill " << kill << " after " << delay << " ms (seed " << seed
                                          << "): the " << file->what << " " << why;
            file->newVersions += seen == Seen::New;
        }
        leftTemporaries += TemporaryLeft("page01.pm~") || TemporaryLeft("page00.pm~");
        shortestDelay = delay < shortestDelay ? delay : shortestDelay;
        longestDelay = delay > longestDelay ? delay : longestDelay;
        delaySum += delay;
    }
    printf("crash consistency: %d kills survived; delays %d-%d ms, mean %.1f ms; a new page file after %d kills "
           "(up to version %d), a new shared list after %d (up to version %d); temporary files left by %d kills\n",
           kKills, shortestDelay, longestDelay, static_cast<double>(delaySum) / kKills, page.newVersions,
           page.highestVersion, list.newVersions, list.highestVersion, leftTemporaries);
    // Not a speed goal: only a sign that the kills landed among saves, not
    // all before the first one.
    EXPECT_GT(page.newVersions, kKills / 10);
    EXPECT_GT(list.newVersions, kKills / 10);
}

// A temporary file left by a killed save (named as saves name them now, or
// as they once did), longer than any version and full of other bytes,
// neither stops the next save nor leaks into it; and no save removes it,
// since it cannot tell it from the file of a save still running.
TEST_F(CrashConsistency, LeftoverTemporaryFilesDoNotStopTheNextSave)
{
    ASSERT_EQ(SaveToEnd(0, 0, 0), 0);
    const char *const leftovers[] = {"page01.pm~", "page00.pm~", "page01.pmd.0123456789abcdef~"};
    for (const char *name : leftovers)
        WriteFileBytes(folder + name, std::string(10000, '\xEE'));
    ASSERT_EQ(SaveToEnd(7, 1, 3), 0);
    EXPECT_EQ(ReadFileBytes(page.path), ExpectedPageFile(7, 3));
    EXPECT_EQ(ReadFileBytes(list.path), ExpectedSharedList(7, 3));
    for (const char *name : leftovers) {
        EXPECT_EQ(ReadFileBytes(folder + name), std::string(10000, '\xEE')) << name;
        DeleteFileA((folder + name).c_str());
    }
}

}  // namespace
