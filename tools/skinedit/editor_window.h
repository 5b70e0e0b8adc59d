// The skin editor's main window and its run: the screen view, the bitmap
// view, the property panel, the problems list and the status line laid out
// in it; the message loop with the editor's keys and the watch of its
// files; start and end.
#pragma once

#include <windows.h>

// The whole run: start, the message loop, the end. Returns the exit code:
// 0 after the window was closed, 1 when the editor could not start.
int RunSkinEditor(HINSTANCE instance, const char *commandLine);

// Makes everything and shows the window, opening the file the command line
// names; false when the editor could not start. StopEditor cleans up either way.
bool StartEditor(HINSTANCE instance, const char *commandLine);
void StopEditor();

// Takes the message through the editor's keys and the panel's keyboard
// handling; true when it was handled so.
bool PretranslateEditorMessage(MSG &message);

// Handles every message waiting, through the editor's keys as the loop
// does, and returns: the tests and the benchmarks drive the window so.
void PumpEditorMessages();

// One turn of the loop: waits up to limit for a message or a change of the
// files it shows, handles what came and takes in a change that has settled.
// False once the quit message came.
bool RunEditorLoopTurn(DWORD limit);

// Lays out the main window's children for its client size.
void LayOutEditor();

// Shows the screen view while a file is open, and otherwise what the window
// offers instead: what to do, with New and Open.
void ShowWhatTheEditorHolds();
