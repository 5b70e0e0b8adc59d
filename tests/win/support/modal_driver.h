// Acting on the menus, dialogs and choosers that the code under test opens:
// steps run by a thread timer inside the modal loop, in order, each until it
// reports itself done, with a watchdog that ends any loop left open so that
// a broken modal never hangs a test.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

typedef std::function<bool()> ModalStep;   // true when the step is done

// Runs call (which enters a modal loop) while the steps are acted out every
// 20 ms. True when every step was done before the call returned and the
// watchdog did not have to step in.
bool RunWithModalSteps(const std::function<void()> &call, const std::vector<ModalStep> &steps,
                       UINT timeoutMs = 10000);

// The popup menu window that is open, or null.
HWND OpenMenuWindow();

struct OpenedMenu {
    bool opened;
    RECT rect;                          // the menu window, in screen coordinates
    HMENU menu;
};

// Runs call and, when it opens a popup menu, notes where and which, then
// closes it without a choice.
OpenedMenu CloseMenuOpenedBy(const std::function<void()> &call, UINT timeoutMs = 10000);

// The enabled top-level dialog of this thread that is frontmost, with the
// caption when one is given, or null.
HWND OpenDialog(const char *caption = nullptr);

std::string WindowTextOf(HWND window);

// Ends the modal loops this thread has open: the menu closed, every dialog
// cancelled.
void EndOpenModals();

// The file chooser's file name control, in the forms the system's versions use.
HWND ChooserFileNameControl(HWND chooser);

// Types a full path into the chooser and confirms it.
void ConfirmChooserPath(HWND chooser, const std::string &path);
