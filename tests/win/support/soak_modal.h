// How a long run answers whatever modal loop one of its events opens: the
// answer is drawn before the event, so that a run is the same from its seed,
// and acted out by a thread timer inside the loop, with a watchdog that ends
// a loop left open.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct ModalAnswer {
    int menuEntry;              // 0: close the menu without a choice; n: its n-th entry
    bool browse;                // the Assign Item dialog's "..." first
    std::string chooserPath;    // empty: the chooser is cancelled
    std::string label;          // typed into the Assign Item dialog before Enter
    // The emulator's hold timer fires while the chooser is open, before it is
    // answered, as it does when the stylus went up outside the window; the
    // menu entry then answers the items menu that opens over the chooser.
    bool holdInChooser;
};

struct ModalOutcome {
    int menus;                  // popup menus answered
    int choosers;               // file choosers answered
    int dialogs;                // Assign Item dialogs answered
    bool watchdogFired;
    std::string unexpected;     // the caption of a window no answer was drawn for
};

// Runs call, answering every menu, chooser and Assign Item dialog it opens.
// The hold timer of holdInChooser goes to the window that GateHoldTimer gates.
ModalOutcome RunAnswering(const std::function<void()> &call, const ModalAnswer &answer, UINT timeoutMs = 15000);

// While it is installed, the emulator's hold timer fires only when the run
// sends its message: the real timer's messages are dropped as the loops take
// them, so that the time an event takes never changes what follows.
void GateHoldTimer(HWND mainWindow);
void UngateHoldTimer();
