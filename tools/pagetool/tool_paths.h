// The page tool's paths: a path given on the command line becomes the full
// path the emulator stores, and a stored path is shown the way the tool's
// user names files. The Linux build (tool_paths_posix.cpp) takes Linux paths
// and stores them as the emulator under Wine reads them, on drive Z:; the
// Windows build (tool_paths_win32.cpp) takes Windows paths as they are.
#pragma once

#include <cstdint>
#include <string>

#include "pages/page_model.h"

// The full path that the emulator stores for given, into stored (kPathSize
// bytes). False, with why set and stored untouched, when it cannot be
// stored: a path that would not fit its field is refused, never cut, since
// a cut path names another file.
bool StoredPathOf(const std::string &given, char *stored, std::string *why);

// A stored path as this system's user names it; at most kPathSize bytes of
// stored are read.
std::string ShownPath(const char *stored);

// A stored text as it stands (a path, a page name, a label), in this
// system's characters: the Linux build shows the code page's bytes in
// UTF-8. At most size bytes of stored are read.
std::string StoredText(const char *stored, size_t size = kPathSize);

// A text given on the command line (a page name, a label) as the page files
// hold it, into *stored: the Linux build takes UTF-8, whatever the locale,
// and stores it in the code page of the emulator under Wine. False, with why
// set and *stored untouched, when a character of it has no place there:
// why begins with what ("the label") and the text, and names the character.
bool StoredTextOfGiven(const std::string &what, const std::string &given, std::string *stored, std::string *why);

enum DiskEntry {
    DiskMissing,
    DiskFile,
    DiskFolder,
    DiskElsewhere,                      // on a drive this system cannot look at
};

// What a stored path names on this system.
DiskEntry DiskEntryAt(const char *stored);

// Makes the folder named by stored and its missing parents. False when one
// cannot be made; *error is then the system's code for why.
bool MakeFolders(const char *stored, uint32_t *error);
