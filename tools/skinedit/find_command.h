// The editor's one run without a window: "skinedit --find SKIN.bmp" prints
// the rectangles that the shape finder proposes on the bitmap's base screen,
// one a line as left,top,right,bottom (the order of a hot spot line's
// fields), and nothing when the picture shows no shape, so that scripts and
// tests can take the proposals without a display.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum FindExit {
    FindDone = 0,                       // proposals printed, or none
    FindUnreadable = 1,                 // the file is missing, unreadable or no bitmap the emulator shows
    FindUsage = 2,
};

// True when the arguments after the program's name ask for this run.
bool IsFindCommand(const std::vector<std::string> &arguments);

// Runs it: the proposals on out, a refused file or a wrong command line said
// on err with the program's name in front.
FindExit RunFindCommand(const std::vector<std::string> &arguments, FILE *out, FILE *err);
