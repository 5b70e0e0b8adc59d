// The long run's answers to modal loops.
#include "tests/win/support/soak_modal.h"

#include <cstring>

#include "resources/resource_ids.h"
#include "shell/pointer_input.h"
#include "tests/win/support/modal_driver.h"

namespace {

// Answers the modal loops that one call opens, from inside those loops. RunAnswering keeps the
// drawn answer in file-wide state, starts two thread timers and makes the call; a tick of Act
// looks for the innermost menu, chooser or dialog open on the thread and answers it, and the
// outcome counts what was answered. The handles of windows already answered keep later ticks from
// answering them twice. The watchdog clears the answer and ends what is still open. Apart from
// this, a message hook drops the queued hold timer messages of the gated window, so that only a
// sent one reaches it.
const ModalAnswer *answer;
ModalOutcome outcome;
HWND gatedWindow;               // the emulator's main window
HWND answeredMenu;
HWND answeredChooser;
HWND browsedDialog;

void PostKey(HWND window, WPARAM key)
{
    // Posted, not sent: the loop that owns the window takes the keys from its queue once the timer
    // callback has returned. Bits 30 and 31 of the key-up say that the key was down and is now
    // released.
    PostMessageA(window, WM_KEYDOWN, key, 0);
    PostMessageA(window, WM_KEYUP, key, 0xC0000000);
}

void AnswerMenu(HWND menu)
{
    if (menu == answeredMenu)
        return;                         // the keys are on their way
    answeredMenu = menu;
    ++outcome.menus;
    if (answer->menuEntry <= 0) {
        EndMenu();
        return;
    }
    // The first Down goes from no selection to the first entry, so entry 3 takes three Downs and
    // then Return.
    for (int i = 0; i < answer->menuEntry; ++i)
        PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
}

bool heldInChooser;

void AnswerChooser(HWND chooser)
{
    if (chooser == answeredChooser)
        return;
    // The flag is set before the message goes out, since ticks run nested inside that call and one
    // that met the chooser again would send a second message. answeredChooser stays unset here, so
    // a later tick still gives the chooser its answer.
    if (answer->holdInChooser && !heldInChooser) {
        heldInChooser = true;
        // The items menu's own loop runs inside this call and this timer answers it there.
        SendMessageA(gatedWindow, WM_TIMER, kHoldTimerId, 0);
        return;
    }
    answeredChooser = chooser;
    ++outcome.choosers;
    if (answer->chooserPath.empty())
        PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    else
        ConfirmChooserPath(chooser, answer->chooserPath);
}

bool IsChooser(HWND dialog)
{
    return ChooserFileNameControl(dialog) != nullptr;
}

bool IsAssignDialog(HWND dialog)
{
    std::string caption = WindowTextOf(dialog);
    return caption == "Assign Item" || caption == "Assign Directory";
}

struct DialogSearch {
    bool (*wanted)(HWND);
    HWND found;
};

BOOL CALLBACK FindWanted(HWND window, LPARAM lParam)
{
    auto *search = reinterpret_cast<DialogSearch *>(lParam);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") != 0 || !IsWindowVisible(window) || !search->wanted(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

bool AnyDialog(HWND)
{
    return true;
}

HWND FindOpenDialog(bool (*wanted)(HWND))
{
    DialogSearch search = {wanted, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindWanted, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND answeredDialog;
int choosersBeforeBrowse;

// The chooser opened by "..." is owned by the main window, so the dialog
// stays enabled under it: the label waits until that chooser was answered.
void AnswerAssignDialog(HWND dialog)
{
    if (answer->browse && dialog != browsedDialog) {
        browsedDialog = dialog;
        // With one chooser answered so far, 1 is kept here, and the label waits until the count
        // reads 2.
        choosersBeforeBrowse = outcome.choosers;
        PostMessageA(GetDlgItem(dialog, IDC_BROWSE), BM_CLICK, 0, 0);
        return;
    }
    if ((answer->browse && outcome.choosers == choosersBeforeBrowse) || dialog == answeredDialog)
        return;
    answeredDialog = dialog;
    ++outcome.dialogs;
    HWND edit = GetDlgItem(dialog, IDC_LABEL);
    SetWindowTextA(edit, answer->label.c_str());
    PostKey(edit, VK_RETURN);
}

// Acts on what is open, the innermost loop first: a menu, then a chooser,
// then the Assign Item dialog.
void CALLBACK Act(HWND, UINT, UINT_PTR, DWORD)
{
    if (!answer)
        return;
    if (HWND menu = OpenMenuWindow()) {
        AnswerMenu(menu);
        return;
    }
    if (HWND chooser = FindOpenDialog(IsChooser)) {
        AnswerChooser(chooser);
        return;
    }
    if (HWND dialog = FindOpenDialog(IsAssignDialog)) {
        AnswerAssignDialog(dialog);
        return;
    }
    if (HWND other = FindOpenDialog(AnyDialog)) {
        if (outcome.unexpected.empty()) {
            std::string caption = WindowTextOf(other);
            outcome.unexpected = caption.empty() ? "(a dialog without a caption)" : caption;
        }
        PostMessageA(other, WM_COMMAND, IDCANCEL, 0);
    }
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
{
    outcome.watchdogFired = true;
    // Cleared before the loops are ended, so that a tick of Act during their unwinding returns at
    // once.
    answer = nullptr;
    EndOpenModals();
}

HHOOK timerGate;

LRESULT CALLBACK DropHoldTimer(int code, WPARAM wParam, LPARAM lParam)
{
    MSG *message = reinterpret_cast<MSG *>(lParam);
    // The hook may change a message before the loop gets it, and WM_NULL does nothing when
    // dispatched. The message that AnswerChooser sends goes straight to the window procedure, past
    // the queue and this hook.
    if (code == HC_ACTION && message->message == WM_TIMER && message->hwnd == gatedWindow &&
        message->wParam == kHoldTimerId)
        message->message = WM_NULL;
    return CallNextHookEx(timerGate, code, wParam, lParam);
}

}  // namespace

ModalOutcome RunAnswering(const std::function<void()> &call, const ModalAnswer &given, UINT timeoutMs)
{
    answer = &given;
    outcome = {};
    // The system can give a new window an old handle, so those of the last call are forgotten.
    answeredMenu = answeredChooser = browsedDialog = answeredDialog = nullptr;
    choosersBeforeBrowse = 0;
    heldInChooser = false;
    UINT_PTR actor = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Act);
    UINT_PTR watchdog = SetTimer(nullptr, 0, timeoutMs, Watchdog);
    call();
    KillTimer(nullptr, actor);
    KillTimer(nullptr, watchdog);
    answer = nullptr;
    return outcome;
}

void GateHoldTimer(HWND mainWindow)
{
    gatedWindow = mainWindow;
    timerGate = SetWindowsHookExA(WH_GETMESSAGE, DropHoldTimer, nullptr, GetCurrentThreadId());
}

void UngateHoldTimer()
{
    if (timerGate)
        UnhookWindowsHookEx(timerGate);
    timerGate = nullptr;
    gatedWindow = nullptr;
}
