// Start-up of the emulator: the single-instance check, the records, the
// paths, the window classes, the main window and the message loop.
#pragma once

#include <windows.h>

#include <string>

// The whole run: start-up, then the message loop. Returns the exit code: 0
// after the main window was closed or when another instance was running,
// 1 when start-up could not complete.
int RunEmulator(HINSTANCE instance, const char *commandLine);

// A second start: the running emulator's window comes to the front and, when
// the command line names a page file, is handed its full path. Returns the
// exit code: 0 once it is handed (or there was none to hand), 1 when the
// running one did not take it, which the user is told.
int HandOverToRunningInstance(HWND running, const char *commandLine);

void InitialiseCommonControls();

// programDirectory, skinDirectory and pagePath, from the module's own name
// and the command line. False, with why set when given, when the module's
// name has no code-page form: the program folder is then the working folder,
// which names no skin of the program.
bool DeriveStartUpPaths(HINSTANCE instance, const char *commandLine, std::string *why = nullptr);

void RegisterWindowClasses(HINSTANCE instance, const char *mainClassName);

// Creates the main window, whose creation makes the skin surface, and the
// hidden popup, and shows the first page. Returns 1 when both windows
// exist, else 0.
int CreateMainWindow(HINSTANCE instance, int showCommand);

// Start-up's first page on the skin surface: the shared list of pagePath,
// the page with currentPage as it stands (1 at start-up) and its items'
// icons. Needs no window.
void LoadFirstPage();

// The sample appointments and to-do items, then the popup's brush in the
// skin's colour.
void FillPimSamples();

// Dispatches messages until the quit message; returns its code.
int RunMessageLoop();

// One turn of that loop: waits at most limit milliseconds for a message or a
// change in the skin's folders, handles what came and applies a skin change
// that is due. False once the quit message came, its code in exitCode.
bool RunMessageLoopTurn(DWORD limit, int *exitCode);
