// The two "Open" buttons' hand-over of a skin file to the program that opens
// it: on Windows the shell's default action; under Wine the Linux desktop's
// own program for the file (its image or text editor), reached through
// xdg-open. When nothing takes the file, a message box over the main window
// says so, naming the file as the desktop names it, and so does a line on the
// console.
#pragma once

#include <windows.h>

// At most this many hand-overs are followed at a time; a later one is not
// followed (it still opens).
constexpr int kMaxDesktopOpens = 4;

// How often the message loop looks whether a followed hand-over is done.
constexpr DWORD kDesktopOpenPollMs = 100;

void OpenOnDesktop(HWND owner, const char *path);

// The Windows way of it, through the shell's default action; Wine has it
// too, with its own file associations, so that a test can drive it there.
void OpenThroughShell(HWND owner, const char *path);

// How long the message loop may wait before it looks at the hand-overs
// again: kDesktopOpenPollMs while one is followed, INFINITE otherwise.
DWORD DesktopOpenWaitLimit();

// Ends the hand-overs that are done and tells the user of each that found no
// program. A message box runs a nested loop: this returns early once the
// main window is gone, and the caller asks whether it still exists.
void ServiceDesktopOpens();

// Stops following the hand-overs under way, at the main window's end: their
// result files are removed, and the openers then leave none behind.
void ForgetDesktopOpens();
