// Names in the Windows code page for the Win32 programs. Page files and the
// A functions hold paths in that code page; the system hands out its names
// (module name, command line, choosers) in full, and a name with a character
// outside the code page is reached through its short form instead. Where a
// volume keeps no short names, or a name yet to be made has such a
// character, the name is refused with why, in UTF-8, and nothing goes on
// with a look-alike. Win32 only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Writes into path (size bytes) the code-page name that reaches the file or
// folder wide names: wide itself when every character is in the code page,
// otherwise its short form. A file that does not exist yet takes the short
// form of its nearest existing folder with the rest of its name after it.
// False, with why set and path untouched, when no such name can be made or
// it would not fit.
bool CodePagePathOf(const wchar_t *wide, char *path, size_t size, std::string *why);

// Both readings of the command line below first take the working folder by
// its short form where the code page cannot name it, so that the relative
// names on the line reach their files through the A functions.

// The program's command line after its own name, as WinMain is given it,
// with a name outside the code page made a code-page path: the rest of the
// line, its quotes taken out, is one path then. False, with why set, when
// that path has no code-page name. A line that begins with option (a word
// such as "--new", or null for none) keeps it, and the path is the rest.
bool CodePageCommandTail(std::string *tail, std::string *why, const wchar_t *option = nullptr);

// The program's arguments after its own name, split as the C runtime splits
// them, each one outside the code page made a code-page path. False, with
// why set, when one of them has no code-page name.
bool CodePageArguments(std::vector<std::string> *arguments, std::string *why);

// The full name of module (null: the program's own) in the code page, into
// name (size bytes). False, with why set, when it has none.
bool CodePageModuleName(void *module, char *name, size_t size, std::string *why);

// Says why (UTF-8) to the user: a message box titled title for a windowed
// program, after a line on stderr with the program's name that every
// program writes.
void TellNameProblem(const char *program, const char *title, const std::string &why, bool windowed);
