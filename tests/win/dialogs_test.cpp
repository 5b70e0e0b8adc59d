// The Assign Item and Settings Info dialogs and the file chooser, driven as a
// user drives them: a thread timer acts on each modal window in turn, and a
// watchdog ends every modal loop so that a dialog that never closes fails
// the test instead of hanging it.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/assign_item.h"
#include "dialogs/file_chooser.h"
#include "dialogs/settings_info.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/win/support/emulator_fixture.h"
#include "tests/win/support/temp_tree.h"

namespace {

// Scripts a user's actions against modal dialogs and checks what those dialogs leave in the slot,
// the page name and the path buffers. RunScripted publishes a Script through a global pointer,
// starts two thread timers and makes the blocking call; the dialog's own message loop then
// dispatches the timers, so the steps run on the test's thread while the call is still waiting.
// Steps run strictly in order, each once its window is visible. Expectations sit both in the
// steps, for what the open dialog shows, and after the call, for what it stored and returned.
const char kChooserTitle[] = "Choose file";

// One action of the scripted user: it waits until the dialog with this
// caption is up (and no chooser covers it), then acts on it once.
struct Step {
    // Compared whole and case-sensitively with the window title, so a dialog with another caption
    // never gets its step.
    const char *caption;
    // Runs inside the timer callback, before the product call returns; whatever it captures by
    // reference must outlive RunScripted.
    std::function<void(HWND)> act;
};

struct Script {
    std::vector<Step> steps;
    // Index of the step still to run. It equals steps.size() once the whole script has run, which
    // RunScripted checks at the end.
    size_t next = 0;
    bool watchdogFired = false;
};

// Set only while RunScripted is in its call, and pointing at a local of that function. The timer
// callbacks have no user argument, so they reach the script through here.
Script *script;

// Carries the question into the window enumeration and the answer back out; found stays null when
// nothing matches.
struct DialogSearch {
    const char *caption;
    bool chooser;                       // only the chooser itself, not its message boxes
    HWND found;
};

// The name field is a combo box in some layouts of the common dialog and a plain edit box in
// others, so both ids are tried. Null means that the window has neither, which MatchDialog uses to
// tell a chooser from a message box.
HWND ChooserNameField(HWND dialog)
{
    HWND field = GetDlgItem(dialog, cmb13);
    return field ? field : GetDlgItem(dialog, edt1);
}

// Returning TRUE moves on to the next window of the thread; FALSE ends the enumeration at the
// first match.
BOOL CALLBACK MatchDialog(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<DialogSearch *>(data);
    // A longer class name is cut to 15 characters, which still cannot equal the 6 characters of
    // "#32770", the system's class for dialog boxes.
    char name[16] = "", caption[64] = "";
    GetClassNameA(window, name, sizeof name);
    GetWindowTextA(window, caption, sizeof caption);
    if (strcmp(name, "#32770") || !IsWindowVisible(window) || strcmp(caption, search->caption))
        return TRUE;
    if (search->chooser && !ChooserNameField(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// Looks only at windows of the calling thread, so dialogs of other programs with the same caption
// cannot match. The enumeration ends before the call returns, which lets the search live on the
// stack.
HWND FindDialog(const char *caption, bool chooser = false)
{
    DialogSearch search = {caption, chooser, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Called about every 30 ms while messages are dispatched, and runs at most one step per call. When
// the awaited window is not up yet it simply returns, and a later tick tries again.
void CALLBACK Drive(HWND, UINT, UINT_PTR, DWORD)
{
    // KillTimer leaves timer messages that are already queued, so a tick can still arrive after
    // RunScripted has cleared the pointer.
    if (!script || script->next >= script->steps.size())
        return;
    const Step &step = script->steps[script->next];
    bool forChooser = !strcmp(step.caption, kChooserTitle);
    // The dialog under an open chooser stays visible and would match its caption too early. In a
    // script of dialog, chooser, dialog, this holds the third step back until the chooser is gone.
    // The search here also accepts message boxes with the chooser's caption, so those hold the
    // step back as well.
    if (!forChooser && FindDialog(kChooserTitle))
        return;
    HWND dialog = FindDialog(step.caption, forChooser);
    if (!dialog)
        return;
    // Counted before acting: the action may open a nested modal loop in
    // which this timer keeps driving.
    ++script->next;
    step.act(dialog);
}

// Returns TRUE whatever it finds, so that a chooser and the dialog beneath it are both ended. The
// result -2 differs from the 0 and 1 that the tests expect.
BOOL CALLBACK EndEveryDialog(HWND window, LPARAM)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (!strcmp(name, "#32770"))
        EndDialog(window, -2);
    return TRUE;
}

// The timer repeats until it is killed, so a dialog that opens after the first firing is ended by
// a later one.
void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
{
    script->watchdogFired = true;
    EnumThreadWindows(GetCurrentThreadId(), EndEveryDialog, 0);
}

// Runs the product call, which blocks in its modal loop, under the script.
template <typename Call>
auto RunScripted(std::vector<Step> steps, Call call)
{
    // Lives on this stack frame, which is enough because the call below does not return before its
    // modal loop ends.
    Script run;
    run.steps = std::move(steps);
    // Must be set before the timers start, since both callbacks work on it.
    script = &run;
    // Without a window the callback runs only when this thread dispatches messages, which the
    // modal loop inside the call does. The system picks the timer id, so the returned value is
    // needed to kill it.
    UINT_PTR driver = SetTimer(nullptr, 0, 30, Drive);
    UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, Watchdog);
    auto result = call();
    KillTimer(nullptr, driver);
    KillTimer(nullptr, watchdog);
    script = nullptr;
    EXPECT_FALSE(run.watchdogFired) << "a dialog had to be ended by the watchdog";
    // Catches a dialog that closed before the script was through. An empty script passes with 0 ==
    // 0.
    EXPECT_EQ(run.next, run.steps.size()) << "steps that never ran";
    return result;
}

std::string ItemText(HWND dialog, int id)
{
    char text[300] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The folder the chooser shows at the moment.
// The chooser is a wide one, whose messages carry wide text.
std::string ChooserFolder(HWND chooser)
{
    wchar_t wide[MAX_PATH] = L"";
    SendMessageW(chooser, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(wide));
    char folder[MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, folder, sizeof folder, nullptr, nullptr);
    return folder;
}

// Posted, not sent: the step returns first, and the button's handler, which may open a nested
// modal loop, runs from the dialog's own message loop.
void Click(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Puts a full path into the name field and presses OK. The click is sent, so the button has
// handled it when the step ends.
void PickInChooser(HWND chooser, const std::string &path)
{
    SetWindowTextA(ChooserNameField(chooser), path.c_str());
    SendMessageA(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
}

// Sends characters as typing does, because an edit control applies its length limit to typed text
// but not to text set by a program. The letters wrap after z: a count of 30 sends a to z and then
// a, b, c, d.
void Type(HWND dialog, int id, int count)
{
    for (int i = 0; i < count; ++i)
        SendMessageA(GetDlgItem(dialog, id), WM_CHAR, 'a' + i % 26, 1);
}

// How the user leaves a dialog that has no buttons.
enum CloseBy { ByEnter, ByEscape, ByCloseBox };

// The close box is a posted system command. Enter and Escape go through the real input queue
// instead, so that the modal loop's keyboard handling turns them into the dialog's commands.
void CloseDialog(HWND dialog, int focusId, CloseBy how)
{
    if (how == ByCloseBox) {
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // Injected keys go to whichever window has the focus, so the dialog must be in front and the
    // control focused before SendInput.
    SetForegroundWindow(dialog);
    SetFocus(GetDlgItem(dialog, focusId));
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = how == ByEnter ? VK_RETURN : VK_ESCAPE;
    // The second entry releases the key, so that it does not stay down for later tests.
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof keys[0]);
}

const char *CloseName(CloseBy how)
{
    return how == ByEnter ? "Enter" : how == ByEscape ? "Escape" : "close box";
}

// A folder of its own under the temp folder (root, without its closing
// backslash), with the files a test picks; removed whole at the end.
struct TempFiles {
    // Must stay declared before root, which is computed from it; members are initialised in the
    // order of their declaration.
    std::string tree = MakeTempTree("dialogs");
    std::string root = tree.substr(0, tree.size() ? tree.size() - 1 : 0);

    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    TempFiles() { EXPECT_NE(tree, "") << "no new folder could be made under the temporary folder"; }
    ~TempFiles()
    {
        // An empty tree means that no folder was made, so there is nothing to remove.
        if (!tree.empty()) {
            EXPECT_EQ(RemoveTempTree(tree), "");
        }
    }
    // Takes a name relative to root and returns the full path, whereas File takes a full path.
    std::string Folder(const std::string &name)
    {
        std::string path = root + "\\" + name;
        EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
        return path;
    }
    // Creates an empty file, or empties an existing one; its folder must exist already. The handle
    // is closed at once because it was opened without sharing and would keep others from opening
    // the file.
    std::string File(const std::string &path)
    {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
        CloseHandle(file);
        return path;
    }
};

// The started emulator with slot 0 of the page an item slot of its own.
class Dialogs : public StartedEmulator {
protected:
    void SetUp() override
    {
        StartedEmulator::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // tested here before menuPage and textBlock are used.
        if (HasFatalFailure())
            return;
        hotSpotCount = 1;
        HotSpot &spot = menuPage->slots[0];
        // Clears the whole slot, its buffer pointers included, so path and label are attached
        // again below, before Assign copies text through them.
        spot = HotSpot{};
        spot.right = spot.bottom = 40;
        spot.type = TypeItem;
        spot.path = textBlock->paths[0];
        spot.label = textBlock->labels[0];
        Assign(KindNone, "", "");
    }

    HotSpot &Slot() { return menuPage->slots[0]; }

    // Sets kind and texts independently, so a test can build a slot whose kind says empty while
    // its buffers still hold text.
    void Assign(int16_t kind, const std::string &path, const char *label)
    {
        Slot().kind = kind;
        CopyText(Slot().path, kPathSize, path.c_str());
        CopyText(Slot().label, kLabelSize, label);
    }

    // Opens the dialog on slot 0 and returns its result once the script has closed it.
    INT_PTR OpenAssign(AssignMode mode, std::vector<Step> steps)
    {
        return RunScripted(std::move(steps), [&] { return AssignItemDialog(mainWindow, mode, 0); });
    }
};

const char kAssignItem[] = "Assign Item";
const char kAssignDirectory[] = "Assign Directory";
const char kSettingsInfo[] = "Settings Info";

TEST_F(Dialogs, EmptySlotOpensEmptyWhateverItsBuffersHold)
{
    // Stale texts under KindNone: the dialog has to go by the kind and not by the buffers.
    Assign(KindNone, "C:\\Old\\old.txt", "Old");
    INT_PTR result = OpenAssign(AssignFile, {{kAssignItem, [](HWND dialog) {
                                                  EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), "");
                                                  EXPECT_EQ(ItemText(dialog, IDC_LABEL), "");
                                                  CloseDialog(dialog, IDC_LABEL, ByCloseBox);
                                              }}});
    EXPECT_EQ(result, 0) << "closed with an empty label";
    EXPECT_STREQ(Slot().label, "") << "the close box stores the label as OK does";
    EXPECT_STREQ(Slot().path, "C:\\Old\\old.txt");
    EXPECT_EQ(Slot().kind, KindNone) << "the kind is the command's to set";
}

// Only the last part of the path is shown, yet the slot keeps the full path after the dialog
// closes.
TEST_F(Dialogs, AssignedSlotShowsItsFileNameAndLabel)
{
    Assign(KindFile, "C:\\Programs\\Tools\\Tool.exe", "My Tool");
    INT_PTR result = OpenAssign(AssignFile, {{kAssignItem, [](HWND dialog) {
                                                  EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), "Tool.exe");
                                                  EXPECT_EQ(ItemText(dialog, IDC_LABEL), "My Tool");
                                                  CloseDialog(dialog, IDC_LABEL, ByEnter);
                                              }}});
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(Slot().label, "My Tool");
    EXPECT_STREQ(Slot().path, "C:\\Programs\\Tools\\Tool.exe");
}

// The caption is tested by the step itself: under a wrong caption the step never runs, the
// watchdog ends the dialog and RunScripted reports both. The slot is a directory in both cases, so
// the caption has to come from the mode.
TEST_F(Dialogs, CaptionFollowsTheMode)
{
    const struct {
        AssignMode mode;
        const char *caption;
    } cases[] = {{AssignDirectory, kAssignDirectory}, {AssignFile, kAssignItem}};
    for (const auto &c : cases) {
        Assign(KindDirectory, "C:\\Data", "Data");
        OpenAssign(c.mode, {{c.caption, [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }}});
        EXPECT_EQ(assignMode, c.mode) << c.caption;
    }
}

// Of the 30 characters typed, a to z and a, b, c make 29; the last one, d, is dropped.
TEST_F(Dialogs, LabelTakesTwentyNineCharactersAndNoMore)
{
    INT_PTR result = OpenAssign(AssignFile, {{kAssignItem, [](HWND dialog) {
                                                  HWND edit = GetDlgItem(dialog, IDC_LABEL);
                                                  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 29);
                                                  Type(dialog, IDC_LABEL, 30);
                                                  EXPECT_EQ(GetWindowTextLengthA(edit), 29);
                                                  CloseDialog(dialog, IDC_LABEL, ByEnter);
                                              }}});
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(Slot().label, "abcdefghijklmnopqrstuvwxyzabc");
}

// Escape is no cancel here: the new label replaces "Old" and the result is 1, just as with Enter.
TEST_F(Dialogs, EveryWayOutStoresTheLabel)
{
    for (CloseBy how : {ByEnter, ByEscape, ByCloseBox}) {
        Assign(KindFile, "C:\\Data\\mail.exe", "Old");
        INT_PTR result = OpenAssign(AssignFile, {{kAssignItem, [how](HWND dialog) {
                                                      SetDlgItemTextA(dialog, IDC_LABEL, "Mail");
                                                      CloseDialog(dialog, IDC_LABEL, how);
                                                  }}});
        EXPECT_EQ(result, 1) << CloseName(how);
        EXPECT_STREQ(Slot().label, "Mail") << CloseName(how);
    }
}

TEST_F(Dialogs, RefusesASlotOutsideThePageOrWithoutBuffers)
{
    Assign(KindFile, "C:\\Data\\mail.exe", "Mail");
    // The empty script expects no dialog at all. If one opened, no step would close it and the
    // watchdog would report it after ten seconds.
    EXPECT_EQ(RunScripted({}, [] { return AssignItemDialog(mainWindow, AssignFile, -1); }), 0);
    // Slot 1 gets a full copy with buffers of its own, so that hotSpotCount, which is 1, is the
    // only reason left to refuse it.
    menuPage->slots[1] = Slot();
    menuPage->slots[1].path = textBlock->paths[1];
    menuPage->slots[1].label = textBlock->labels[1];
    EXPECT_EQ(RunScripted({}, [] { return AssignItemDialog(mainWindow, AssignFile, 1); }), 0)
        << "slot 1 lies past hotSpotCount";
    char *path = Slot().path;
    Slot().path = nullptr;
    EXPECT_EQ(RunScripted({}, [] { return AssignItemDialog(mainWindow, AssignFile, 0); }), 0);
    // The path is put back before the label is taken away, so each missing buffer is tested alone.
    Slot().path = path;
    Slot().label = nullptr;
    EXPECT_EQ(RunScripted({}, [] { return AssignItemDialog(mainWindow, AssignFile, 0); }), 0);
    Slot().label = textBlock->labels[0];
}

// The first step opens the chooser, the second picks the file, and the third sees the result in
// the still open dialog: Tool.exe as the name and Tool, without its extension, as the proposed
// label.
TEST_F(Dialogs, BrowseInFileModeStoresThePathAtOnce)
{
    TempFiles files;
    std::string tool = files.File(files.root + "\\Tool.exe");
    Assign(KindNone, "", "");
    INT_PTR result = OpenAssign(
        AssignFile,
        {
            {kAssignItem, [](HWND dialog) { Click(dialog, IDC_BROWSE); }},
            {kChooserTitle, [&](HWND chooser) { PickInChooser(chooser, tool); }},
            {kAssignItem,
             [&](HWND dialog) {
                 EXPECT_STRCASEEQ(Slot().path, tool.c_str()) << "written before the dialog closes";
                 EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), "Tool.exe");
                 EXPECT_EQ(ItemText(dialog, IDC_LABEL), "Tool");
                 CloseDialog(dialog, IDC_LABEL, ByEscape);
             }},
        });
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(Slot().label, "Tool");
}

// A file in a folder whose name the code page cannot hold is stored by a
// name the A functions open (its short form), not by a look-alike.
TEST_F(Dialogs, BrowseStoresANameOutsideTheCodePageByItsShortForm)
{
    TempFiles files;
    std::wstring folder = std::wstring(files.root.begin(), files.root.end()) + L"\\\x0141\x00F3" L"d\x017A";
    std::wstring tool = folder + L"\\Tool.exe";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    CloseHandle(CreateFileW(tool.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    Assign(KindNone, "", "");
    OpenAssign(AssignFile,
               {
                   {kAssignItem, [](HWND dialog) { Click(dialog, IDC_BROWSE); }},
                   {kChooserTitle,
                    [&](HWND chooser) {
                        SetWindowTextW(ChooserNameField(chooser), tool.c_str());
                        SendMessageA(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
                    }},
                   {kAssignItem, [](HWND dialog) { CloseDialog(dialog, IDC_LABEL, ByEscape); }},
               });
    HANDLE opened = CreateFileA(Slot().path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(opened, INVALID_HANDLE_VALUE) << Slot().path;
    CloseHandle(opened);
    EXPECT_EQ(std::string(Slot().path).find('?'), std::string::npos) << Slot().path;
    DeleteFileW(tool.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST_F(Dialogs, BrowseInDirectoryModeKeepsTheFolderOfThePickedFile)
{
    TempFiles files;
    // The dot in the folder's name shows that a folder loses its extension in the label too:
    // Letters.old is displayed whole, but proposes Letters.
    std::string folder = files.Folder("Letters.old");
    std::string note = files.File(folder + "\\note.txt");
    INT_PTR result = OpenAssign(
        AssignDirectory,
        {
            {kAssignDirectory, [](HWND dialog) { Click(dialog, IDC_BROWSE); }},
            {kChooserTitle, [&](HWND chooser) { PickInChooser(chooser, note); }},
            {kAssignDirectory,
             [&](HWND dialog) {
                 EXPECT_STRCASEEQ(Slot().path, folder.c_str());
                 EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), "Letters.old");
                 EXPECT_EQ(ItemText(dialog, IDC_LABEL), "Letters");
                 CloseDialog(dialog, IDC_LABEL, ByEnter);
             }},
        });
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(Slot().label, "Letters");
}

// A name that is all extension proposes no label; the path stays chosen.
TEST_F(Dialogs, DotFileLeavesAnEmptyLabelAndReturnsZero)
{
    // In ".profile" the extension starts at the first character, so nothing is left for the label.
    // The 0 returned goes with the empty label and does not mean that the choice was undone: the
    // path is the new one.
    TempFiles files;
    std::string profile = files.File(files.root + "\\.profile");
    Assign(KindFile, "C:\\Data\\old.exe", "Old");
    INT_PTR result = OpenAssign(
        AssignFile,
        {
            {kAssignItem, [](HWND dialog) { Click(dialog, IDC_BROWSE); }},
            {kChooserTitle, [&](HWND chooser) { PickInChooser(chooser, profile); }},
            {kAssignItem,
             [](HWND dialog) {
                 EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), ".profile");
                 EXPECT_EQ(ItemText(dialog, IDC_LABEL), "");
                 CloseDialog(dialog, IDC_LABEL, ByEnter);
             }},
        });
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(Slot().label, "");
    EXPECT_STRCASEEQ(Slot().path, profile.c_str());
    EXPECT_EQ(Slot().kind, KindFile);
}

// The chooser empties the shared buffer; the next "..." starts again from
// the slot's own path.
TEST_F(Dialogs, CancelledChooserChangesNothing)
{
    TempFiles files;
    std::string tool = files.File(files.root + "\\Tool.exe");
    Assign(KindFile, tool, "Tool");
    // Serves both openings. The second is the telling one: scratchPath is empty by then, so the
    // right folder can only come from the slot.
    auto cancelInFolder = [&](HWND chooser) {
        EXPECT_STRCASEEQ(ChooserFolder(chooser).c_str(), files.root.c_str());
        SendMessageA(GetDlgItem(chooser, IDCANCEL), BM_CLICK, 0, 0);
    };
    INT_PTR result = OpenAssign(
        AssignFile,
        {
            {kAssignItem, [](HWND dialog) { Click(dialog, IDC_BROWSE); }},
            {kChooserTitle, cancelInFolder},
            {kAssignItem,
             [&](HWND dialog) {
                 EXPECT_STREQ(scratchPath, "");
                 EXPECT_STREQ(Slot().path, tool.c_str());
                 EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), "Tool.exe");
                 EXPECT_EQ(ItemText(dialog, IDC_LABEL), "Tool");
                 Click(dialog, IDC_BROWSE);
             }},
            {kChooserTitle, cancelInFolder},
            {kAssignItem, [](HWND dialog) { CloseDialog(dialog, IDC_LABEL, ByEscape); }},
        });
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(Slot().label, "Tool");
}

// The initial folder is the path up to its last backslash, unless that is
// the first character. "\Windows" names a folder of the current drive, so it
// runs from a folder on C:; "C:" means the current folder of drive C:, which is
// its root only while the current folder lies on another drive.
TEST_F(Dialogs, ChooserOpensInTheFolderOfTheStartingPath)
{
    char programFolder[MAX_PATH], systemFolder[MAX_PATH], previous[MAX_PATH];
    GetModuleFileNameA(nullptr, programFolder, sizeof programFolder);
    *strrchr(programFolder, '\\') = 0;
    ASSERT_NE(toupper(programFolder[0]), 'C') << "the tests must run from a drive other than C:";
    GetSystemDirectoryA(systemFolder, sizeof systemFolder);
    // The current folder belongs to the whole process, so it is saved here and put back after the
    // loop for the tests that follow.
    GetCurrentDirectoryA(sizeof previous, previous);
    // In "\Windows" the last backslash is the first character, so the whole text serves as the
    // folder. "C:\file.txt" is cut to "C:", and the third path to its system32 folder, whether or
    // not the file exists.
    const struct {
        const char *start;
        const char *current;
        const char *shown;
    } cases[] = {
        {"\\Windows", systemFolder, "C:\\windows"},
        {"C:\\file.txt", programFolder, "C:\\"},
        {"C:\\windows\\system32\\missing.dll", programFolder, "C:\\windows\\system32"},
    };
    for (const auto &c : cases) {
        // Has to come before ChooseFile, since the first two starting paths are resolved against
        // the current folder.
        SetCurrentDirectoryA(c.current);
        char path[kPathSize];
        CopyText(path, sizeof path, c.start);
        // Filled while the chooser is open, because its window is gone by the time the call
        // returns.
        std::string shown;
        bool chosen = RunScripted({{kChooserTitle,
                                    [&](HWND chooser) {
                                        shown = ChooserFolder(chooser);
                                        SendMessageA(GetDlgItem(chooser, IDCANCEL), BM_CLICK, 0, 0);
                                    }}},
                                  [&] { return ChooseFile(path, mainWindow, FilterNone, kChooserTitle); });
        EXPECT_FALSE(chosen) << c.start;
        EXPECT_STRCASEEQ(shown.c_str(), c.shown) << c.start;
        EXPECT_STREQ(path, "") << c.start << ": a cancelled chooser leaves the buffer empty";
    }
    SetCurrentDirectoryA(previous);
}

// Reads the chooser's list of file types and compares it as a whole, so a missing, extra or
// reordered filter fails as well as a misspelt one.
TEST_F(Dialogs, ChooserFiltersOfferTheirPatterns)
{
    const struct {
        ChooserFilter filter;
        std::vector<std::string> types;
    } cases[] = {
        {FilterSkins, {"Skin (*00.bmp)"}},
        {FilterAssignable, {"Any (*.*)", "Program (*.exe)", "Web (*.html)", "Pelm Menu (*.pmd)"}},
    };
    for (const auto &c : cases) {
        char path[kPathSize] = "C:\\windows\\a.bmp";
        std::vector<std::string> types;
        RunScripted({{kChooserTitle,
                      [&](HWND chooser) {
                          HWND box = GetDlgItem(chooser, cmb1);
                          int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
                          for (int i = 0; i < count; ++i) {
                              char text[64] = "";
                              SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                              types.push_back(text);
                          }
                          EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0) << "the first pair is chosen";
                          SendMessageA(GetDlgItem(chooser, IDCANCEL), BM_CLICK, 0, 0);
                      }}},
                    [&] { return ChooseFile(path, mainWindow, c.filter, kChooserTitle); });
        EXPECT_EQ(types, c.types) << c.types[0];
    }
}

// The second case covers a long name and an empty path. "A page file with a long name" has 28
// characters, and the field shows one more, the 0, which makes 29; an empty skin path shows as an
// empty field.
TEST_F(Dialogs, SettingsInfoShowsTheNamesOfTheFilesInUse)
{
    const struct {
        const char *page, *skin;
        const char *pageShown, *skinShown;
    } cases[] = {
        {"C:\\Pages\\page01.pmd", "C:\\Skins\\blue00.bmp", "page01.pmd", "blue00.bmp"},
        {"C:\\Pages\\A page file with a long name01.pmd", "", "A page file with a long name0", ""},
    };
    for (const auto &c : cases) {
        CopyText(pagePath, kPathSize, c.page);
        CopyText(skinBitmapPath, kPathSize, c.skin);
        CopyText(pageName, kNameSize, "Start");
        INT_PTR result = RunScripted({{kSettingsInfo,
                                       [&](HWND dialog) {
                                           HWND edit = GetDlgItem(dialog, IDC_PAGE_NAME);
                                           EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 31);
                                           EXPECT_EQ(ItemText(dialog, IDC_PAGE_NAME), "Start");
                                           EXPECT_EQ(ItemText(dialog, IDC_PAGE_FILE), c.pageShown);
                                           EXPECT_EQ(ItemText(dialog, IDC_SKIN_FILE), c.skinShown);
                                           CloseDialog(dialog, IDC_PAGE_NAME, ByEscape);
                                       }}},
                                     [] { return SettingsInfoDialog(mainWindow); });
        EXPECT_EQ(result, 1) << c.page;
    }
}

TEST_F(Dialogs, SettingsInfoStoresTheNameOnEveryWayOut)
{
    // The last case types 32 characters into a field that takes 31: a to z and a to e stay, and
    // the final f is dropped. The middle case stores an empty name and still expects 1, unlike the
    // Assign dialog, where an empty label gives 0.
    const struct {
        CloseBy how;
        int typed;                      // characters typed into the emptied field
        const char *stored;
    } cases[] = {
        {ByEnter, 5, "abcde"},
        {ByEscape, 0, ""},
        {ByCloseBox, 32, "abcdefghijklmnopqrstuvwxyzabcde"},
    };
    for (const auto &c : cases) {
        CopyText(pageName, kNameSize, "Start");
        // Cleared before each run, so that a mark set by the dialog itself would show in the check
        // below.
        pageDirty = 0;
        INT_PTR result = RunScripted({{kSettingsInfo,
                                       [&](HWND dialog) {
                                           // The field opens with "Start" in it and has to be
                                           // emptied first, or the old text could count towards
                                           // the limit and the stored name.
                                           SetDlgItemTextA(dialog, IDC_PAGE_NAME, "");
                                           Type(dialog, IDC_PAGE_NAME, c.typed);
                                           CloseDialog(dialog, IDC_PAGE_NAME, c.how);
                                       }}},
                                     [] { return SettingsInfoDialog(mainWindow); });
        EXPECT_EQ(result, 1) << CloseName(c.how);
        EXPECT_STREQ(pageName, c.stored) << CloseName(c.how);
        EXPECT_EQ(pageDirty, 0) << CloseName(c.how) << ": the name alone does not mark the page";
    }
}

} // namespace
