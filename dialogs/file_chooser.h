// The common open-file dialog, with one of three filter lists.
#pragma once

#include <windows.h>

enum ChooserFilter {
    FilterNone,                         // every file, no type choice
    FilterSkins,                        // "Skin (*00.bmp)"
    FilterAssignable,                   // any, programs, web pages, page files; shortcuts as themselves
};

// Opens the chooser in the folder of the path in path (a 260-byte buffer)
// and, when the user confirms a file, leaves its full path there. True only
// when a file was chosen: a chooser that ends without a path (closed, or
// ended by a quit message) chose nothing, whatever the system reports.
bool ChooseFile(char *path, HWND owner, ChooserFilter filter, const char *title);
