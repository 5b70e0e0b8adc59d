// A page handed from a second start of the program to the one running: the
// second start sends its page file's full path in a WM_COPYDATA message and
// ends; the running one takes it as a page change, once no nested loop of
// its own is open.
#pragma once

#include <windows.h>

// The COPYDATA id of a handed page; its data are the path and its zero byte.
constexpr ULONG_PTR kHandedPageId = 0x504D4850;   // "PHMP"
// Posted to the main window to take the page it holds.
constexpr UINT kTakeHandedPageMessage = WM_APP + 0x50;

// The second start's side: sends path (a full path) to the running window
// and waits for its answer. True when the window took it.
bool HandPageTo(HWND running, const char *path);

// The running side, for WM_COPYDATA: a page that is well formed is held and
// its page change posted, and TRUE answered; anything else is refused with
// FALSE and changes nothing. The page held last wins.
LRESULT OnPageHandedOver(const COPYDATASTRUCT *data);

// For kTakeHandedPageMessage: follows the page held, unless a nested loop is
// open, in which case it waits for the loop's end.
LRESULT TakeHandedPage();

// Drops a page held when the main window goes.
void ForgetHandedPage();
