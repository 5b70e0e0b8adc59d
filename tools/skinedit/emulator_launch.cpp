// Starting the emulator on the edited page.
#include "tools/skinedit/emulator_launch.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/status_line.h"

namespace {

constexpr unsigned kLaunchPollMs = 100;
constexpr int kLaunchPolls = 100;

int launchPolls;                        // polls left for the started emulator's window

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
        if (number == 0 || number >= bestPage)
            continue;
        if (lstrcmpiA(DefinitionLoadedBy(page).c_str(), editor.document.path.c_str()) == 0)
            best = page, bestPage = number;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return best;
}

// A page file of four zero bytes, the skin's bitmap name and the name
// "Preview": what "Load Skin" would store for a page without items.
bool MakePreviewPage(const std::string &page, std::string *why)
{
    std::string bitmap = editor.document.path.substr(0, editor.document.path.size() - 3) + "bmp";
    if (bitmap.size() >= kPathSize) {
        *why = "the skin's name is too long for a page file";
        return false;
    }
    std::string bytes(kPageRecordsOffset, '\0');
    bytes.replace(kPageSkinOffset, bitmap.size(), bitmap);
    bytes.replace(kPageSkinOffset + kPathSize, 7, "Preview");
    if (!WriteFileBytes(page, bytes)) {
        *why = "no page file could be made beside it (" + page + ")";
        return false;
    }
    return true;
}

std::string EmulatorPath()
{
    return std::string(programDirectory) + "pelmemu.exe";
}

bool StartEmulatorOn(const std::string &page)
{
    std::string exe = EmulatorPath();
    std::string line = "\"" + exe + "\" \"" + page + "\"";
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back(0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

HWND RunningEmulator()
{
    return FindWindowA(kMainClassName, kMainWindowTitle);
}

} // namespace

std::string PageFileForShowing(std::string *why)
{
    if (editor.source == SourcePage)
        return editor.pagePath;
    std::string folder = FolderOf(editor.document.path);
    std::string page = PageLoadingDefinition(folder);
    if (!page.empty())
        return page;
    char digits[8];
    snprintf(digits, sizeof digits, "%02d", ServedPage(editor.document.path));
    page = folder + "preview" + digits + ".pmd";
    if ((FileExists(page.c_str()) && lstrcmpiA(DefinitionLoadedBy(page).c_str(), editor.document.path.c_str()) == 0)
        || MakePreviewPage(page, why))
        return page;
    return "";
}

bool ShowInEmulator()
{
    if (editor.source == SourceNothing)
        return false;
    if (!AskToSaveBefore("The emulator shows the saved definition. Save the changes first?"))
        return false;
    if (HWND running = RunningEmulator()) {
        if (IsIconic(running))
            ShowWindow(running, SW_RESTORE);
        SetForegroundWindow(running);
        ShowNote("The emulator was running and is brought forward; it shows its own page, and each save of the "
                 "skin it shows.");
        return true;
    }
    std::string why;
    std::string page = PageFileForShowing(&why);
    FillPageModel();
    if (page.empty()) {
        ShowNote("Not shown: " + why + ".");
        return false;
    }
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

void OnLaunchTimer()
{
    HWND running = RunningEmulator();
    if (running)
        PostMessageA(running, WM_COMMAND, MAKEWPARAM(IDC_UPDATE_SKIN, BN_CLICKED), 0);
    if (running || --launchPolls <= 0)
        KillTimer(editorWindow, kLaunchTimer);
}
