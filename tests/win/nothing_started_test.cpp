// A hostile skin cannot make the emulator start anything: taps on command,
// file and directory items that name real programs start no process, and the
// two "Open" buttons hand the shell only the definition or bitmap name that
// page loading made, whatever the page file stored as its skin.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dialogs/pim_popup.h"
#include "pages/page_model.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "tests/crash/save_loop.h"
#include "tests/win/support/painted_skin.h"

namespace {

// The loop program as a tripwire: started any way but as the saving loop, it
// leaves kTripWireMarker in the temporary folder.
std::string TripWireExe()
{
    std::string path = std::string("Z:") + SAVE_LOOP_EXE;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string TripWireMarker()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return std::string(temp) + kTripWireMarker;
}

bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct ProcessEntry {
    DWORD id, parent;
    std::string name;
};

std::vector<ProcessEntry> RunningProcesses()
{
    std::vector<ProcessEntry> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32 entry = {sizeof entry};
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        std::string name = entry.szExeFile;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return tolower(c); });
        found.push_back({entry.th32ProcessID, entry.th32ParentProcessID, name});
    }
    CloseHandle(snapshot);
    return found;
}

// Notes the processes that run now and the tripwire's marker, so that what
// starts afterwards can be named.
struct ProcessWatch {
    std::set<DWORD> before;

    ProcessWatch()
    {
        DeleteFileA(TripWireMarker().c_str());
        for (const ProcessEntry &p : RunningProcesses())
            before.insert(p.id);
    }
    // The processes started since that this process started, or that carry
    // the name of a program the skin names or the shell would use, as
    // "name (pid)" texts. Children of other test programs (the saving loop of
    // the crash test, which may run beside this one) do not count.
    std::vector<std::string> Started() const
    {
        static const char *const named[] = {"notepad.exe", "cmd.exe", "save_loop.exe", "winebrowser.exe",
                                            "start.exe", "explorer.exe", "winefile.exe"};
        std::vector<ProcessEntry> now = RunningProcesses();
        std::vector<std::string> started;
        for (const ProcessEntry &p : now) {
            if (before.count(p.id))
                continue;
            bool isNamed = std::find(std::begin(named), std::end(named), p.name) != std::end(named);
            if (p.parent == GetCurrentProcessId() || (isNamed && !IsOtherTestProgram(now, p.parent)))
                started.push_back(p.name + " (" + std::to_string(p.id) + ")");
        }
        return started;
    }
    static bool IsOtherTestProgram(const std::vector<ProcessEntry> &now, DWORD id)
    {
        for (const ProcessEntry &p : now)
            if (p.id == id)
                return p.name == "win_tests.exe";
        return false;
    }
    bool TripWireRan() const { return Exists(TripWireMarker()); }
};

std::string Joined(const std::vector<std::string> &texts)
{
    std::string all;
    for (const std::string &t : texts)
        all += t + " ";
    return all;
}

// The watch is not blind: a process started here, held before its first
// instruction, shows in the snapshot, and once let go leaves the marker.
TEST(ProcessWatchTest, SeesAProcessThatIsStarted)
{
    ProcessWatch watch;
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    std::string commandLine = "\"" + TripWireExe() + "\" tripwire";
    ASSERT_TRUE(CreateProcessA(TripWireExe().c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                               CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info));
    std::vector<std::string> started = watch.Started();
    ResumeThread(info.hThread);
    WaitForSingleObject(info.hProcess, 10000);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    EXPECT_EQ(started.size(), 1u) << Joined(started);
    EXPECT_EQ(code, 3u);
    EXPECT_TRUE(watch.TripWireRan());
    DeleteFileA(TripWireMarker().c_str());
}

std::string HostileDefinition()
{
    std::string cmdTrip = "cmd.exe /c " + TripWireExe() + " tripwire";
    return DefinitionHead() +
           "00,1,0,010,010,060,060,000,000\r\n"                              // 0 item: notepad
           "00,1,0,070,010,120,060,000,000\r\n"                              // 1 item: cmd
           "00,1,0,130,010,180,060,000,000\r\n"                              // 2 item: the tripwire
           "00,1,0,190,010,230,060,000,000\r\n"                              // 3 item: a directory
           "03,1,0,010,070,060,120,000,000,\"C:\\windows\\system32\\notepad.exe\"\r\n"  // 4
           "03,1,0,070,070,120,120,000,000,\"" + cmdTrip + "\"\r\n"          // 5
           "03,1,0,130,070,180,120,000,000,\"" + TripWireExe() + "\"\r\n"    // 6
           "07,1,0,190,070,230,120,000,000\r\n"                              // 7 shared item: the tripwire
           "00,1,0,010,130,060,180,000,000*";                                // 8 item: cmd with arguments
}

std::string SharedListNaming(const std::string &path)
{
    std::string bytes(2940, '\0');
    bytes.replace(40, path.size(), path);
    bytes.replace(40 + 260, 4, "Trip");
    return bytes;
}

class HostileSkin : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        WriteFileBytes(folder + "page00.pmd", SharedListNaming(TripWireExe()));
        StartWithSkin(SkinPicture(240, 294, RGB(40, 40, 40)), HostileDefinition(),
                      {{KindFile, "C:\\windows\\system32\\notepad.exe", "Notes"},
                       {KindFile, "C:\\windows\\system32\\cmd.exe", "Cmd"},
                       {KindFile, TripWireExe(), "Trip"},
                       {KindDirectory, "C:\\windows\\system32", "Dir"},
                       {KindFile, "cmd.exe /c " + TripWireExe() + " tripwire", "Cmd2"}});
    }

    void Tap(int index)
    {
        const HotSpot &spot = menuPage->slots[index];
        LPARAM at = MAKELPARAM((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2);
        SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(mainWindow, WM_LBUTTONUP, 0, at);
        PumpWaitingMessages();
    }
};

TEST_F(HostileSkin, TapsOnItemsNamingProgramsStartNothing)
{
    ASSERT_EQ(hotSpotCount, 9);
    for (int file : {0, 1, 2, 7, 8})
        ASSERT_EQ(menuPage->slots[file].kind, KindFile) << "slot " << file;
    ASSERT_STREQ(menuPage->slots[7].path, TripWireExe().c_str()) << "the shared item names the tripwire";
    ASSERT_STREQ(menuPage->slots[6].path, TripWireExe().c_str()) << "the command names the tripwire";

    ProcessWatch watch;
    for (int index : {0, 1, 2, 4, 5, 6, 7, 8}) {
        Tap(index);
        EXPECT_EQ(pressedIndex, -1) << "slot " << index << " was tapped";
        EXPECT_EQ(Joined(watch.Started()), "") << "after the tap on slot " << index;
    }
    Tap(3);
    EXPECT_TRUE(IsWindowVisible(popupWindow)) << "a directory item shows the popup";
    SendMessageA(popupWindow, WM_COMMAND, IDC_POPUP_CLOSE, 0);
    EXPECT_FALSE(IsWindowVisible(popupWindow));
    EXPECT_EQ(Joined(watch.Started()), "") << "after the tap on the directory item";
    // A program that did start gets time to reach its marker.
    Sleep(200);
    EXPECT_FALSE(watch.TripWireRan());
}

// What the two "Open" buttons hand the shell, recorded instead of run.
struct HandedToShell {
    HWND owner;
    std::string path;
    int calls;
};
HandedToShell handed;

void RecordShellOpen(HWND owner, const char *path)
{
    handed = {owner, path, handed.calls + 1};
}

bool EndsIn(const std::string &text, const char *tail)
{
    std::string end = tail;
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class OpenButtons : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        StartWithSkin(SkinPicture(240, 294, RGB(40, 40, 40)),
                      DefinitionHead() + "00,1,0,010,010,060,060,000,000*");
        openWithShell = RecordShellOpen;
    }
    void TearDown() override
    {
        openWithShell = saved;
        PaintedEmulator::TearDown();
    }
    // The path that button id hands over; empty when it called nothing or
    // more than once.
    std::string Press(int id)
    {
        handed = {nullptr, "", 0};
        SendMessageA(mainWindow, WM_COMMAND, id, 0);
        EXPECT_EQ(handed.owner, mainWindow);
        return handed.calls == 1 ? handed.path : "";
    }

    void (*saved)(HWND, const char *) = openWithShell;
};

struct StoredSkinCase {
    const char *what;
    std::string storedSkin;             // the page file's skin field, zero bytes and all
    std::string definition;             // written beside the skin when not empty
};

std::string WithLength(const std::string &start, size_t length, const std::string &end)
{
    return start + std::string(length - start.size() - end.size(), 'a') + end;
}

// A definition whose bitmap digits line holds the two bytes given.
std::string DigitsDefinition(const char (&digits)[3])
{
    return DefinitionHead() + "00,1,0,010,010,060,060,000,000&\r\n" + std::string(digits, 2) + "\r\n" +
           "000,000,000,000,000,000*";
}

TEST_F(OpenButtons, HandOnlyTheBitmapAndDefinitionThatPageLoadingMade)
{
    const std::vector<StoredSkinCase> cases = {
        {"a program", "C:\\x\\evil.exe", ""},
        {"a bare program name", "cmd.exe", ""},
        {"no extension", "C:\\x\\evil", ""},
        {"three characters", "abc", ""},
        {"four characters", "abcd", ""},
        {"nothing", "", ""},
        {"259 characters ending in .com", WithLength("C:\\x\\", 259, ".com"), ""},
        {"260 characters without an end", WithLength("C:\\x\\", 260, ".exe"), ""},
        {"a zero byte behind a program", std::string("C:\\x\\evil.exe\0.bmp", 18), ""},
        {"a numbered program", "C:\\x\\evil01.exe", ""},
        // Digits put in as they stand would cut the name inside them (zero.bmp
        // became ...\ze), and the shell runs such a name as ze.exe when that is there.
        {"bitmap digits of two zero bytes", folder + "zero.bmp", DigitsDefinition("\0\0")},
        {"bitmap digits ending in a zero byte", folder + "zero.bmp", DigitsDefinition("1\0")},
        {"bitmap digits 01", folder + "zero.bmp", DigitsDefinition("01")},
        {"the test's skin", folder + "skin.bmp", ""},
    };
    WriteSkinBitmap(folder + "zero.bmp", SkinPicture(240, 294, RGB(1, 2, 3)));
    for (const StoredSkinCase &c : cases) {
        if (!c.definition.empty())
            WriteFileBytes(folder + "zero.txt", c.definition);
        WriteFileBytes(folder + "page01.pmd", PageFileBytes(c.storedSkin, "Page"));
        SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0);

        std::string bitmap = Press(IDC_OPEN_BITMAP);
        EXPECT_TRUE(EndsIn(bitmap, "bmp")) << c.what << ": " << bitmap;
        EXPECT_EQ(bitmap, skinBitmapPath) << c.what;
        std::string definition = Press(IDC_OPEN_DEFINITION);
        EXPECT_TRUE(EndsIn(definition, "txt")) << c.what << ": " << definition;
        EXPECT_EQ(definition, skinDefinitionPath) << c.what;
    }
}

}  // namespace
