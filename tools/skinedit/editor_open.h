// Opening a file in the editor: a skin definition (with the bitmap beside it)
// or a page file (with the definition its page loads, found as page loading
// finds it), named on the command line (quoted or not, spaces kept), chosen
// with File > Open, or dropped on the window; a skin bitmap named so starts
// a new skin (tools/skinedit/editor_new.h). And the question before unsaved
// changes would be lost.
#pragma once

#include <windows.h>
#include <shellapi.h>
#include <commdlg.h>

#include <string>

// The path a command line names: its text without the spaces around it and
// without its quotes (and a backslash put before one to escape it).
std::string PathFromCommandLine(const char *commandLine);

// Opens the file at path in place of the document; says why when it cannot,
// and keeps the document it had then. True when opened. A bitmap starts its
// skin, or opens the definition beside it when the user asks.
bool OpenEditorFile(const std::string &path);

// With unsaved changes, asks first (Save, Don't Save, Cancel): true when the
// caller may go on, the changes saved or let go.
bool AskToSaveBefore(const char *question);

// File > Open.
void ChooseAndOpen();

// The first file dropped on the window: a bitmap starts a new skin, any
// other file opens.
void OpenDroppedFile(HDROP drop);

// The page a bare definition is shown as: its own page digits for a
// numbered skin of pages 1 to 19, otherwise page 1.
int ServedPage(const std::string &definition);

// The full path of a path given relative to the working folder; as given
// when it has none that fits a path buffer.
std::string FullPath(const std::string &path);

// The name of a chosen or dropped file as the A functions and the page
// files hold it (kPathSize); a name with none is said, and false returned.
bool CodePageNameOfChosen(const wchar_t *chosen, char *path);

// The file chosen in the chooser that choice describes (filter, title,
// flags, default extension; the rest is set here), which starts on
// startName, as CodePageNameOfChosen names it: the save chooser when
// saving, else the open one. Empty when none was chosen or it has no name.
std::string ChosenFile(OPENFILENAMEW choice, const std::string &startName, bool saving);

// True for a page file's name (".pmd").
bool IsPageFileName(const std::string &path);
