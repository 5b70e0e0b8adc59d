// Live reload of the skin, driven through the real message loop: saves of the
// skin bitmap made from inside Wine and by Linux programs show without any
// input, once per burst, and never while a change mark, a press or a menu
// would make the reload cost the designer something.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "render/info_sheet.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "shell/start_up.h"
#include "tests/win/support/modal_driver.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win/support/temp_tree.h"

namespace {

// Replaces skin files while the emulator runs in the test's own process, then judges the result by
// two signs: the colour of one probe pixel and a count of definition reads kept by an observer.
// After a save a test turns the message loop by hand, either until the new colour shows or for
// twice kSkinLatestMs to see that nothing comes. The fixture holds the counter and a staging
// folder, while pageDirty, pressedIndex and the like are the emulator's own globals, set and read
// directly. A save must come later than the file's last write time, or it could keep that time.
const COLORREF kBase = RGB(10, 120, 200);
const int kProbeX = 30, kProbeY = 150;      // skin only: no hot spot, no menu over it

// Hot spots are known by their order here, so pressedIndex and infoIndex count records from 0. The
// tests press at fixed points inside them: x 30, 90 and 150 at y 30 fall in 010-060, 070-120 and
// 130-180. Moving a rectangle means moving those points too. The star ends the table.
std::string LiveDefinition()
{
    return DefinitionHead() +
           "00,0,1,010,010,060,060,000,000\r\n"        // 0 item
           "04,0,0,070,010,120,060,000,000,01\r\n"     // 1 page link to this same page
           "31,0,0,130,010,180,060,000,000*";          // 2 date panel: a press with no timer
}

// One colour fills the whole picture, so a single pixel tells which save is on the screen.
SkinPicture Plain(COLORREF colour)
{
    return SkinPicture(240, 294, colour);
}

// A read at offset 0 that is not a step back stands for one pass over the definition; reads
// further into it add nothing. The context is the fixture's counter, so it must outlive the
// registration.
void CountDefinitionReads(const SkinRead &read, void *context)
{
    if (read.offset == 0 && read.role != SkinReadStepBack)
        ++*static_cast<int *>(context);
}

// The Linux name of a Windows path, from Wine's own mapping.
std::string UnixNameOf(const std::string &path)
{
    // Wine's kernel32 exports this function and the one of Windows does not, so the lookup is done
    // at run time and a missing export gives an empty name. The calling convention must stay CDECL
    // to match the export.
    typedef char *(CDECL * UnixName)(const WCHAR *);
    auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return "";
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    char *name = unixName(wide);
    std::string result = name ? name : "";
    // The name was allocated on the process heap for the caller, so it is freed here, after its
    // text has been copied into result.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Polls for about 5 seconds, 500 sleeps of 10 ms, and asks once more at the end so that a change
// during the last sleep still counts. It does not turn the message loop, so the emulator handles
// nothing meanwhile.
bool WaitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 500 && !done(); ++i)
        Sleep(10);
    return done();
}

// Runs a Linux program (Wine starts ELF files itself); the caller waits for
// its effect, since the process handle of a Linux program is not Wine's to give.
bool RunLinuxProgram(const std::string &commandLine)
{
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes the command line as a writable buffer, so it gets a copy and not the
    // caller's constant string.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    // Either handle may be missing for a Linux program, so each is closed only if it was given.
    // True means that the program was started, not that it has finished.
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    return true;
}

// An in-place save rewrites the existing file, while a rename puts another file under its name.
// Both are made from Wine and from Linux, as the folder's change can reach the watch differently.
enum SaveWay { InPlaceFromWine, RenamedFromWine, InPlaceFromLinux, RenamedFromLinux };

class LiveReload : public PaintedEmulator {
protected:
    void SetUp() override
    {
        // The order matters: the emulator reads the skin while starting, so the observer is set
        // last and reads still stands at 0 when the test body begins. The time step before it lets
        // the body save at once.
        PaintedEmulator::SetUp();
        StartWithSkin(Plain(kBase), LiveDefinition(), {{1, "C:\\a.exe", "A"}});
        StepPastWriteTime(folder + "skin.bmp");
        ObserveSkinReads(CountDefinitionReads, &reads);
    }
    void TearDown() override
    {
        // The observer holds a pointer to a member of this fixture, so it is taken away before
        // anything else is torn down.
        ObserveSkinReads(nullptr, nullptr);
        PaintedEmulator::TearDown();
        if (!staging.empty()) {
            EXPECT_EQ(RemoveTempTree(staging), "");
        }
    }

    // A save in the same tick of the file system's clock as the file's last
    // write could keep its time; the tests save later than that.
    static void StepPastWriteTime(const std::string &path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
            return;
        // The two halves are joined into one 64-bit number of 100 ns units, so that times can be
        // compared directly. A file written at 1,000,000 lets the loop below return once the clock
        // has passed 1,200,000.
        ULARGE_INTEGER written = {{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}};
        for (;;) {
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            ULARGE_INTEGER clock = {{now.dwLowDateTime, now.dwHighDateTime}};
            if (clock.QuadPart > written.QuadPart + 200000)   // 20 ms
                return;
            Sleep(5);
        }
    }

    // Turns the message loop for about ms milliseconds.
    void TurnFor(DWORD ms)
    {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 0x20, so 32 ms. The assertion below leaves this method only; the calling test
        // carries on, marked as failed.
        DWORD start = GetTickCount();
        int exitCode = 0;
        while (GetTickCount() - start < ms)
            ASSERT_TRUE(RunMessageLoopTurn(20, &exitCode));
    }
    // Turns the loop until done holds, for at most a few seconds.
    bool TurnUntil(const std::function<bool()> &done)
    {
        // The condition is asked before the first turn, so one that already holds returns true
        // without turning the loop. A loop that ends early gives false, whatever the condition
        // says.
        DWORD start = GetTickCount();
        int exitCode = 0;
        while (!done() && GetTickCount() - start < 3000)
            if (!RunMessageLoopTurn(20, &exitCode))
                return false;
        return done();
    }
    COLORREF Shown() { return Capture().At(kProbeX, kProbeY); }
    bool Shows(COLORREF colour) { return Shown() == colour; }

    // Every new picture is written outside the watched folder first, in a
    // folder of its own, so that only the save itself lands in the watched
    // one: a write in place, or a rename over the old file.
    void Save(SaveWay way, COLORREF colour)
    {
        // A write in place from Wine needs no staging and returns early; its case in the switch is
        // there only to complete the enum.
        std::string skin = folder + "skin.bmp";
        if (way == InPlaceFromWine) {
            WriteSkinBitmap(skin, Plain(colour));
            return;
        }
        // The staging folder is made by the first save that needs it and used again by later ones;
        // TearDown removes it.
        if (staging.empty())
            staging = MakeTempTree("live");
        ASSERT_NE(staging, "");
        std::string elsewhere = staging + "skin.bmp";
        WriteSkinBitmap(elsewhere, Plain(colour));
        // The bytes are kept before the save, because a rename takes the staged file away and
        // leaves nothing to compare with.
        std::string picture = ReadFileBytes(elsewhere);
        switch (way) {
        case InPlaceFromWine:
            break;
        case RenamedFromWine:
            // Without the replace flag the move would fail, since the old skin still has that
            // name.
            ASSERT_TRUE(MoveFileExA(elsewhere.c_str(), skin.c_str(), MOVEFILE_REPLACE_EXISTING));
            break;
        case InPlaceFromLinux:
            ASSERT_TRUE(RunLinuxProgram("/bin/cp \"" + UnixNameOf(elsewhere) + "\" \"" + UnixNameOf(skin) + "\""));
            break;
        case RenamedFromLinux:
            ASSERT_TRUE(RunLinuxProgram("/bin/mv \"" + UnixNameOf(elsewhere) + "\" \"" + UnixNameOf(skin) + "\""));
            break;
        }
        // A Linux program was started but not waited for, so the save counts as done when the
        // target holds the new bytes. For a Wine rename this is true at once. The delete after it
        // clears what a copy leaves behind and finds nothing after a rename.
        ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(skin) == picture; }));
        DeleteFileA(elsewhere.c_str());
    }

    // SendMessage runs the window procedure before it returns, so a test can check pressedIndex
    // right after the press.
    void Press(int x, int y) { SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Release(int x, int y) { SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    // The link leads to the page already shown, so the tap performs a full page change without
    // needing a second page file.
    void TapPageLink()
    {
        Press(90, 30);
        Release(90, 30);
    }

    // Passes over the definition since the observer was set, or since a test last put it back to
    // 0.
    int reads = 0;
    std::string staging;
};

TEST_F(LiveReload, EverySaveShowsOnceWithoutInput)
{
    const struct {
        SaveWay way;
        COLORREF colour;
        const char *name;
    } saves[] = {
        {InPlaceFromWine, RGB(250, 10, 10), "written in place from Wine"},
        {RenamedFromWine, RGB(10, 250, 10), "renamed over from Wine"},
        {InPlaceFromLinux, RGB(250, 250, 10), "copied in place by a Linux program"},
        {RenamedFromLinux, RGB(250, 10, 250), "renamed over by a Linux program"},
    };
    ASSERT_TRUE(Shows(kBase));
    // A running total over the four saves, 1 to 4, so a reload too many after one save also shows
    // up in the checks of the next.
    int expectedReads = 0;
    for (const auto &save : saves) {
        Save(save.way, save.colour);
        EXPECT_TRUE(TurnUntil([&] { return Shows(save.colour); })) << save.name;
        // The loop turns on after the colour has shown, giving a second reload time to come;
        // without this the count would only prove that at least one happened.
        TurnFor(2 * kSkinLatestMs);
        EXPECT_EQ(reads, ++expectedReads) << save.name << ": one reload";
        // A rename must not cost the watch its folder, nor may reloads add further watches.
        EXPECT_EQ(WatchedSkinFolderCount(), 1) << save.name;
    }
}

TEST_F(LiveReload, PageFilesSavedBesideTheSkinCauseNoReload)
{
    CopyText(menuPage->slots[0].label, kLabelSize, "Saved");
    // The mark makes the tap save the page into the watched folder. The label still reading
    // "Saved" after the page was read again shows that the file was really written.
    pageDirty = 1;
    TapPageLink();
    // The page change may read the skin itself, so the count is taken after it and only later
    // reads would be live reloads.
    int afterPageChange = reads;
    WriteFileBytes(folder + "notes.txt", "unrelated");
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, afterPageChange);
    EXPECT_STREQ(menuPage->slots[0].label, "Saved");
    EXPECT_FALSE(SkinChangeSeen());
}

TEST_F(LiveReload, BurstOfSavesGivesOneReload)
{
    struct Burst {
        std::string path;
        static DWORD WINAPI Write(void *context)
        {
            const Burst *burst = static_cast<const Burst *>(context);
            // The colours alternate, so the last round, i = 9, leaves RGB(0, 0, 250). Seeing that
            // colour with a single read means the reload came after the burst, not in the middle
            // of it.
            for (int i = 0; i < 10; ++i) {
                WriteSkinBitmap(burst->path, Plain(i % 2 ? RGB(0, 0, 250) : RGB(0, 250, 250)));
                Sleep(10);
            }
            return 0;
        }
    } burst = {folder + "skin.bmp"};
    HANDLE writer = CreateThread(nullptr, 0, Burst::Write, &burst, 0, nullptr);
    ASSERT_TRUE(writer);
    // The loop is turned while the writer is still saving, so the changes arrive spread over many
    // turns; waiting on the thread directly would let them pile up unseen.
    EXPECT_TRUE(TurnUntil([&] { return WaitForSingleObject(writer, 0) == WAIT_OBJECT_0; }));
    CloseHandle(writer);
    EXPECT_TRUE(TurnUntil([&] { return Shows(RGB(0, 0, 250)); })) << "the last save shows";
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, 1);
}

TEST_F(LiveReload, ChangeMarkHoldsTheReloadUntilThePageChange)
{
    // The page change keeps the assignment when saveChanges is 1 and clears the mark; with 0 the
    // label goes back to "A" and the mark stays at 1. The held skin shows in both cases.
    for (uint8_t save : {0, 1}) {
        saveChanges = save;
        CopyText(menuPage->slots[0].label, kLabelSize, "Unsaved");
        pageDirty = 1;
        COLORREF colour = save ? RGB(200, 40, 40) : RGB(40, 200, 40);
        Save(InPlaceFromWine, colour);
        TurnFor(2 * kSkinLatestMs);
        EXPECT_EQ(reads, 0) << int(save);
        EXPECT_FALSE(Shows(colour)) << int(save);
        EXPECT_STREQ(menuPage->slots[0].label, "Unsaved") << int(save) << ": the assignment stays";

        TapPageLink();
        EXPECT_TRUE(Shows(colour)) << int(save) << ": shown right after the page change";
        EXPECT_STREQ(menuPage->slots[0].label, save ? "Unsaved" : "A") << int(save);
        EXPECT_EQ(pageDirty, save ? 0 : 1) << int(save);
        EXPECT_FALSE(SkinChangeSeen()) << int(save);
        int afterPageChange = reads;
        TurnFor(2 * kSkinLatestMs);
        EXPECT_EQ(reads, afterPageChange) << int(save) << ": nothing more";
        // The next round again expects 0 reads while the mark is up, so the reads of this page
        // change are dropped.
        reads = 0;
        pageDirty = 0;
    }
}

TEST_F(LiveReload, SharedListMarkHoldsTheReloadUntilItClears)
{
    listDirty = 1;
    Save(InPlaceFromWine, RGB(60, 60, 160));
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(SkinChangeSeen()) << "remembered";
    // No page change follows here: clearing the mark is enough for the next turns to pick up the
    // remembered save.
    listDirty = 0;
    EXPECT_TRUE(TurnUntil([&] { return Shows(RGB(60, 60, 160)); }));
    EXPECT_EQ(reads, 1);
}

TEST_F(LiveReload, LoadSkinMovesTheWatchToTheNewSkinsFolder)
{
    std::string other = folder + "other\\";
    CreateDirectoryA(other.c_str(), nullptr);
    WriteSkinBitmap(other + "next.bmp", Plain(RGB(0, 160, 160)));
    WriteFileBytes(other + "next.txt", LiveDefinition());
    ASSERT_TRUE(RunWithModalSteps([] { SendMessageA(mainWindow, WM_COMMAND, IDC_LOAD_SKIN, 0); },
                                  {[&] {
                                      HWND chooser = OpenDialog("Choose Skin");
                                      // Returning false while the chooser is not up yet makes the
                                      // driver try this step again.
                                      if (chooser)
                                          ConfirmChooserPath(chooser, other + "next.bmp");
                                      return chooser != nullptr;
                                  }}));
    ASSERT_TRUE(Shows(RGB(0, 160, 160)));
    EXPECT_EQ(WatchedSkinFolderCount(), 1);
    // Loading the skin read the new definition, and that must not count as a live reload.
    reads = 0;

    Save(InPlaceFromWine, RGB(160, 0, 0));
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, 0) << "the old skin is no longer the page's";

    // Save steps aside here because it writes to the old path; the new skin was written moments
    // ago, so its clock has to move on first.
    StepPastWriteTime(other + "next.bmp");
    WriteSkinBitmap(other + "next.bmp", Plain(RGB(0, 60, 160)));
    EXPECT_TRUE(TurnUntil([&] { return Shows(RGB(0, 60, 160)); }));
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, 1);
}

TEST_F(LiveReload, PressHoldsTheReloadUntilTheRelease)
{
    // The date panel starts no timer, so the press lasts until Release and no menu can open during
    // the wait.
    Press(150, 30);
    ASSERT_EQ(pressedIndex, 2);
    Save(InPlaceFromWine, RGB(120, 0, 120));
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(SkinChangeSeen());
    Release(150, 30);
    EXPECT_TRUE(TurnUntil([&] { return Shows(RGB(120, 0, 120)); }));
    EXPECT_EQ(reads, 1);
}

// A live reload reads the same page again: the hot spot pressed last stays
// on the sheet while the new table has it, and goes once the table ends
// before it.
TEST_F(LiveReload, InfoSheetKeepsItsHotSpotWhileTheNewTableHasIt)
{
    // Counts the pixels of the sheet's area that are not white, so 0 means an empty sheet.
    auto sheetInk = [this] {
        ClientPixels pixels = Capture();
        return pixels.CountNot(RGB(255, 255, 255), kInfoSheetX, 0, pixels.width, 180);
    };
    Press(150, 30);
    Release(150, 30);
    ASSERT_EQ(infoIndex, 2);
    Save(InPlaceFromWine, RGB(0, 90, 30));
    ASSERT_TRUE(TurnUntil([&] { return Shows(RGB(0, 90, 30)); }));
    EXPECT_EQ(infoIndex, 2);
    EXPECT_GT(sheetInk(), 0) << "the date panel's numbers are gone";

    StepPastWriteTime(folder + "skin.bmp");
    // The new table ends after record 0, so index 2 lies past it. The definition is written before
    // the bitmap, and the wait asks for both the colour and the count of 1, so the checks run on
    // the new pair.
    WriteFileBytes(folder + "skin.txt", DefinitionHead() + "00,0,1,010,010,060,060,000,000*");
    Save(InPlaceFromWine, RGB(90, 0, 30));
    ASSERT_TRUE(TurnUntil([&] { return Shows(RGB(90, 0, 30)) && hotSpotCount == 1; }));
    EXPECT_EQ(infoIndex, kInfoNoHotSpot);
    EXPECT_EQ(sheetInk(), 0) << "a hot spot past the new table is shown";
}

// The items menu closed with Escape leaves its hot spot selected, but the
// stylus is up: nothing holds the reload.
TEST_F(LiveReload, SelectionLeftByAnEscapedMenuHoldsNothing)
{
    Press(30, 30);
    // The timer message is sent by hand instead of waiting out the hold; it opens the items menu,
    // and the call returns once that menu has closed. Escape is posted, so that the menu's own
    // loop takes it from the queue.
    bool closed = RunWithModalSteps([] { SendMessageA(mainWindow, WM_TIMER, 1, 0); },
                                    {[] {
                                        HWND menu = OpenMenuWindow();
                                        if (!menu)
                                            return false;
                                        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
                                        return true;
                                    }});
    ASSERT_TRUE(closed);
    ASSERT_EQ(pressedIndex, 0) << "the menu's item stays selected";
    Save(InPlaceFromWine, RGB(0, 120, 120));
    EXPECT_TRUE(TurnUntil([&] { return Shows(RGB(0, 120, 120)); }));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(pressedIndex, -1) << "the reload let the selection go";
}

TEST_F(LiveReload, SaveDuringAMenuDialogOrChooserShowsOnceItCloses)
{
    auto menuOpen = [] { return OpenMenuWindow() != nullptr; };
    auto dialogOpen = [] { return OpenDialog() != nullptr; };
    auto closeMenu = [] { EndMenu(); };
    auto closeDialog = [] { PostMessageA(OpenDialog(), WM_COMMAND, IDCANCEL, 0); };
    const struct {
        int command;
        std::function<bool()> open;
        std::function<void()> close;
        COLORREF colour;
        const char *name;
    } modals[] = {
        {IDC_OPTIONS_MENU, menuOpen, closeMenu, RGB(0, 90, 0), "options menu"},
        {IDM_SETTINGS_INFO, dialogOpen, closeDialog, RGB(0, 0, 90), "Settings Info dialog"},
        {IDC_LOAD_SKIN, dialogOpen, closeDialog, RGB(90, 0, 0), "skin chooser, cancelled"},
    };
    int expectedReads = 0;
    for (const auto &modal : modals) {
        // No count can be -1, so the check below fails if the step that records the values never
        // ran.
        int readsInside = -1;
        COLORREF shownInside = 0;
        DWORD waits = 0;
        // The command does not return until the modal closes, so the steps run inside its nested
        // loop: wait for it to open, save, let time pass by repeating a step that answers false,
        // then record what is shown and close it.
        bool done = RunWithModalSteps(
            [&] { SendMessageA(mainWindow, WM_COMMAND, modal.command, 0); },
            {modal.open,
             [&] { Save(InPlaceFromWine, modal.colour); return true; },
             [&] { return ++waits >= 2 * kSkinLatestMs / 20; },
             [&] {
                 readsInside = reads;
                 shownInside = Shown();
                 modal.close();
                 return true;
             }});
        EXPECT_TRUE(done) << modal.name;
        // The total is compared before it is raised: 0, 1 and 2 while the modals are open, then 1,
        // 2 and 3 once they have closed.
        EXPECT_EQ(readsInside, expectedReads) << modal.name << ": nothing while open";
        EXPECT_NE(shownInside, modal.colour) << modal.name;
        EXPECT_TRUE(TurnUntil([&] { return Shows(modal.colour); })) << modal.name;
        EXPECT_EQ(reads, ++expectedReads) << modal.name;
    }
}

// The skin lies in a folder of its own, apart from the page file.
class LiveReloadApart : public LiveReload {
protected:
    void SetUp() override
    {
        // The base of LiveReload is called directly, because LiveReload's own SetUp would start
        // the emulator with the skin beside the page file. Its TearDown still applies and takes
        // the observer away.
        PaintedEmulator::SetUp();
        skinFolder = folder + "skin\\";
        CreateDirectoryA(skinFolder.c_str(), nullptr);
        WriteSkinBitmap(skinFolder + "skin.bmp", Plain(kBase));
        WriteFileBytes(skinFolder + "skin.txt", LiveDefinition());
        WriteFileBytes(folder + "page01.pmd", PageFileBytes(skinFolder + "skin.bmp", "Page"));
        Start((folder + "page01.pmd").c_str());
        started = true;
        ObserveSkinReads(CountDefinitionReads, &reads);
    }
    // Removed from the Linux side, as the designer's tools would.
    void RemoveSkinFolder()
    {
        if (GetFileAttributesA(skinFolder.c_str()) == INVALID_FILE_ATTRIBUTES)
            return;
        ASSERT_TRUE(RunLinuxProgram("/bin/rm -r \"" + UnixNameOf(skinFolder) + "\""));
        ASSERT_TRUE(WaitFor([&] { return GetFileAttributesA(skinFolder.c_str()) == INVALID_FILE_ATTRIBUTES; }));
    }
    // Nothing the loop waits on is ready and no settling is due: an idle
    // emulator sleeps until the next message.
    bool LoopSleeps()
    {
        // The handles are polled with a zero timeout. A handle that has gone bad gives
        // WAIT_FAILED, which also counts as not sleeping, since a loop waiting on it would wake
        // again and again. With no watches only the wait limit decides.
        HANDLE handles[kMaxSkinWatches];
        DWORD now = GetTickCount();
        int count = SkinWatchHandles(handles, kMaxSkinWatches, now);
        for (int i = 0; i < count; ++i)
            if (WaitForSingleObject(handles[i], 0) != WAIT_TIMEOUT)
                return false;
        return SkinWatchWaitLimit(now) == INFINITE;
    }
    void RemovedFolderLeavesTheEmulatorWorking(bool fromLinux);

    std::string skinFolder;
};

void LiveReloadApart::RemovedFolderLeavesTheEmulatorWorking(bool fromLinux)
{
    ASSERT_EQ(WatchedSkinFolderCount(), 1);
    ASSERT_TRUE(Shows(kBase));
    if (fromLinux) {
        RemoveSkinFolder();
    } else {
        // RemoveDirectoryA takes only an empty folder, so both files go first.
        DeleteFileA((skinFolder + "skin.bmp").c_str());
        DeleteFileA((skinFolder + "skin.txt").c_str());
        ASSERT_TRUE(RemoveDirectoryA(skinFolder.c_str()));
    }
    TurnFor(2 * kSkinLatestMs);
    // A removed folder can keep its name while a handle to it is open, so its absence shows that
    // the watch closed its handle.
    EXPECT_EQ(GetFileAttributesA(skinFolder.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the watch let the folder go";
    EXPECT_EQ(WatchedSkinFolderCount(), 0);
    EXPECT_TRUE(LoopSleeps());
    EXPECT_EQ(reads, 0) << "a vanished skin is not a change to show";
    EXPECT_TRUE(Shows(kBase));

    // With the skin's folder gone, the button's reload falls back to the default skin in the
    // program directory, and the watch moves there. This is the one read counted below.
    SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0);
    EXPECT_EQ(std::string(skinBitmapPath), std::string(programDirectory) + "default00.bmp");
    EXPECT_EQ(WatchedSkinFolderCount(), 1) << "the default skin's folder is watched instead";
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, 1) << "only the button's reload";
    EXPECT_TRUE(LoopSleeps());
}

TEST_F(LiveReloadApart, SkinFolderRemovedInsideWine)
{
    RemovedFolderLeavesTheEmulatorWorking(false);
}

TEST_F(LiveReloadApart, SkinFolderRemovedByALinuxProgram)
{
    RemovedFolderLeavesTheEmulatorWorking(true);
}

TEST_F(LiveReloadApart, HandleThatGoesBadIsDropped)
{
    HANDLE handles[kMaxSkinWatches];
    ASSERT_EQ(SkinWatchHandles(handles, kMaxSkinWatches, GetTickCount()), 1);
    // Closes the watch's handle behind its back, so the loop's next wait meets an invalid handle.
    // It must drop the handle and go back to sleep, not fail on it at every turn.
    FindCloseChangeNotification(handles[0]);
    TurnFor(100);
    EXPECT_EQ(WatchedSkinFolderCount(), 0);
    EXPECT_TRUE(LoopSleeps());
    // The folder is no longer watched, so this save goes unnoticed until the button is used.
    WriteSkinBitmap(skinFolder + "skin.bmp", Plain(RGB(90, 90, 0)));
    TurnFor(2 * kSkinLatestMs);
    EXPECT_EQ(reads, 0);

    SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0);
    EXPECT_TRUE(Shows(RGB(90, 90, 0))) << "the button still reloads";
    EXPECT_EQ(WatchedSkinFolderCount(), 1) << "and the reload watches the folder again";
}

} // namespace
