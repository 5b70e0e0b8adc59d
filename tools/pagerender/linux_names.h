// The names of files as a picture made under Wine shows them: the picture
// is looked at on Linux, where Wine's drive Z: is the root. And the names
// of files as a window's text shows them to its reader.
#pragma once

#include <windows.h>

#include <string>

// The text with each name on drive Z: turned into its Linux path, when the
// renderer runs under Wine; as it is on Windows. A name runs up to a
// character no Windows name holds, so names with spaces stay whole.
std::string WithLinuxNames(const std::string &text);

// The text (in the code page) as its reader knows the names in it, in
// UTF-8: each part of a name on a drive that is a short form (which the
// programs reach a name outside the code page by) given as the long name
// the system keeps for it, and under Wine each name on drive Z: as its
// Linux path. A name runs as for WithLinuxNames.
std::string ShownNames(const std::string &text);

// Sets the window's text from UTF-8, in wide characters, when it differs
// from what the window shows.
void SetWindowTextUtf8(HWND window, const std::string &text);

// The window's text in UTF-8.
std::string WindowTextUtf8(HWND window);

// A message box whose text (in the code page) names files as ShownNames
// gives them, so that a folder outside the code page reads as the user
// named it, not as its short form.
int MessageBoxShowingNames(HWND owner, const std::string &text, const char *title, UINT flags);
