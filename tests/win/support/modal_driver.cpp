// The modal driver of the window tests.
#include "tests/win/support/modal_driver.h"

#include <dlgs.h>

namespace {

// Drives modal loops from inside the thread that is blocked in them. RunWithModalSteps puts the
// script into these globals, sets two thread timers and makes the call; the modal loop's own
// dispatching then runs ActOnStep, which works through the script, and Watchdog, which closes what
// is still open. There is one set of globals, so runs cannot be nested.
const std::vector<ModalStep> *steps;
size_t nextStep;
bool watchdogFired;

void CALLBACK ActOnStep(HWND, UINT, UINT_PTR, DWORD)
{
    // At most one step moves on per tick; a step that returns false is tried again on the next.
    if (steps && nextStep < steps->size() && (*steps)[nextStep]())
        ++nextStep;
}

BOOL CALLBACK CancelDialog(HWND window, LPARAM)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    // Posting lets the enumeration finish before any dialog acts on the cancel.
    if (strcmp(name, "#32770") == 0)
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
{
    watchdogFired = true;
    EndOpenModals();
}

struct DialogSearch {
    const char *caption;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM lParam)
{
    auto *search = reinterpret_cast<DialogSearch *>(lParam);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    // A dialog that has opened a modal child is normally disabled, so the enabled test passes over
    // it and finds the child.
    if (strcmp(name, "#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    if (search->caption && WindowTextOf(window) != search->caption)
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

void EndOpenModals()
{
    EndMenu();
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
}

bool RunWithModalSteps(const std::function<void()> &call, const std::vector<ModalStep> &script,
                       UINT timeoutMs)
{
    steps = &script;
    nextStep = 0;
    watchdogFired = false;
    // Timers without a window get their id from the system, so the returned values are the ones
    // KillTimer needs.
    UINT_PTR actor = SetTimer(nullptr, 0, 20, ActOnStep);
    UINT_PTR watchdog = SetTimer(nullptr, 0, timeoutMs, Watchdog);
    call();
    KillTimer(nullptr, actor);
    KillTimer(nullptr, watchdog);
    bool done = nextStep == script.size() && !watchdogFired;
    // A timer message already queued can still arrive after KillTimer; ActOnStep then finds null
    // instead of a script that has gone.
    steps = nullptr;
    return done;
}

HWND OpenMenuWindow()
{
    HWND menu = FindWindowA("#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

OpenedMenu CloseMenuOpenedBy(const std::function<void()> &call, UINT timeoutMs)
{
    OpenedMenu opened = {};
    RunWithModalSteps(call,
                      {[&opened] {
                          HWND window = OpenMenuWindow();
                          if (!window)
                              return false;
                          // Everything is noted before EndMenu, because the menu window is gone
                          // afterwards.
                          opened.opened = true;
                          GetWindowRect(window, &opened.rect);
                          opened.menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
                          EndMenu();
                          return true;
                      }},
                      timeoutMs);
    return opened;
}

HWND OpenDialog(const char *caption)
{
    DialogSearch search = {caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowTextOf(HWND window)
{
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

HWND ChooserFileNameControl(HWND chooser)
{
    HWND control = GetDlgItem(chooser, cmb13);
    return control ? control : GetDlgItem(chooser, edt1);
}

void ConfirmChooserPath(HWND chooser, const std::string &path)
{
    SetWindowTextA(ChooserFileNameControl(chooser), path.c_str());
    SendMessageA(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
}
