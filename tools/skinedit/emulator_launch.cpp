// Starting the emulator on the edited page.
#include "tools/skinedit/emulator_launch.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "resources/resource_ids.h"
#include "shell/page_handover.h"
#include "shell/shell_state.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/preview_pages.h"
#include "tools/skinedit/status_line.h"

namespace {

// Together with the count below this gives the started emulator about ten seconds, 100 polls of
// 100 ms, to bring up its window.
constexpr unsigned kLaunchPollMs = 100;
constexpr int kLaunchPolls = 100;

int launchPolls;                        // polls left for the started emulator's window

// Keeps the trailing backslash, so a file name can be appended directly: "C:\skins\a.txt" gives
// "C:\skins\". A path without a backslash gives an empty folder, and names built on it stay
// relative.
std::string FolderOf(const std::string &path)
{
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The definition that page loading takes for the page file, as LoadPage finds
// it: the stored skin's "txt" name through the skin file search.
std::string DefinitionLoadedBy(const std::string &page)
{
    char definition[kPathSize];
    if (!SkinDefinitionOfPage(page.c_str(), PageNumberFromPath(page.c_str(), kPathSize), definition))
        return "";
    return definition;
}

// The page of the folder that loads the definition: the page the editor
// shows when it is one, else the lowest.
std::string PageLoadingDefinition(const std::string &folder)
{
    std::string best;
    int bestPage = 1000;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.pmd").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return "";
    do {
        std::string page = folder + found.cFileName;
        int number = PageNumberFromPath(page.c_str(), kPathSize);
        int rank = number == editor.page ? 0 : number;
        if (number == 0 || rank >= bestPage)
            continue;
        if (lstrcmpiA(DefinitionLoadedBy(page).c_str(), editor.document.path.c_str()) == 0)
            best = page, bestPage = rank;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return best;
}

// programDirectory is joined without a separator, so it has to end in a backslash.
std::string EmulatorPath()
{
    return std::string(programDirectory) + "pelmemu.exe";
}

// True means the process was created; its window may come later, which is why the launch timer
// exists.
bool StartEmulatorOn(const std::string &page)
{
    std::string exe = EmulatorPath();
    std::string line = "\"" + exe + "\" \"" + page + "\"";
    // CreateProcessA takes a writable command line, so the text is copied into a buffer with its
    // own terminating zero.
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back(0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    // Closing the handles does not end the emulator; it runs on independently of the editor.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

HWND RunningEmulator()
{
    return FindWindowA(kMainClassName, kMainWindowTitle);
}

// The running emulator takes the page as from a second start of its own: it
// saves what it has pending and shows the page, with the page's own number.
bool HandOverTo(HWND running, const std::string &page)
{
    if (IsIconic(running))
        ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
    if (!HandPageTo(running, page.c_str())) {
        ShowNote("The emulator is running but did not take " + page + "; it is brought forward on its own page.");
        return false;
    }
    ShowNote("The running emulator shows " + page + " now; each save shows there.");
    return true;
}

} // namespace

std::string PageFileOfDocument()
{
    if (editor.source == SourcePage)
        return editor.pagePath;
    if (editor.source == SourceNothing)
        return "";
    return PageLoadingDefinition(FolderOf(editor.document.path));
}

std::string PageFileForShowing(std::string *why)
{
    std::string page = PageFileOfDocument();
    if (!page.empty())
        return page;
    return WritePreviewSet(editor.document.path, editor.page, why);
}

bool ShowInEmulator()
{
    if (editor.source == SourceNothing)
        return false;
    if (!AskToSaveBefore("The emulator shows the saved definition. Save the changes first?"))
        return false;
    std::string why;
    std::string page = PageFileForShowing(&why);
    FillPageModel();
    if (page.empty()) {
        ShowNote("Not shown: " + why + ".");
        return false;
    }
    if (HWND running = RunningEmulator())
        return HandOverTo(running, page);
    if (!StartEmulatorOn(page)) {
        ShowNote("Not shown: " + EmulatorPath() + " could not be started.");
        return false;
    }
    // The emulator starts on page 1's skin files whatever page it is given;
    // its "Update Skin" takes the page's own number.
    launchPolls = PageNumberFromPath(page.c_str(), kPathSize) == 1 ? 0 : kLaunchPolls;
    if (launchPolls > 0 && editorWindow)
        SetTimer(editorWindow, kLaunchTimer, kLaunchPollMs, nullptr);
    ShowNote("The emulator shows " + page + "; each save shows there.");
    return true;
}

// Posts the "Update Skin" click instead of sending it, so the editor does not wait for the
// emulator to handle it. The timer ends once the window is found or the polls are used up.
void OnLaunchTimer()
{
    HWND running = RunningEmulator();
    if (running)
        PostMessageA(running, WM_COMMAND, MAKEWPARAM(IDC_UPDATE_SKIN, BN_CLICKED), 0);
    if (running || --launchPolls <= 0)
        KillTimer(editorWindow, kLaunchTimer);
}
