// The two "Open" buttons' hand-over of a skin file to the program that opens
// it: on Windows the shell's default action; under Wine the Linux desktop's
// own program for the file (its image or text editor), reached through
// Wine's bridge to the desktop. When nothing takes the file, a message on the
// console says so.
#pragma once

#include <windows.h>

// At most this many hand-overs are followed at a time; a later one is not
// followed (it still opens).
constexpr int kMaxDesktopOpens = 4;

void OpenOnDesktop(HWND owner, const char *path);

// The hand-overs under way, for the message loop to wait on; how many were
// put into handles (at most capacity).
int DesktopOpenHandles(HANDLE *handles, int capacity);

// Ends the hand-overs that are done, saying on the console which found no
// program.
void ServiceDesktopOpens();
