// What the page renderer is asked to do, read from its command line, and the
// exit codes it answers with.
#pragma once

#include <cstdio>

#include "tools/pagerender/pim_profiles.h"

// With --problems, a run that drew and wrote everything answers with the
// skin checker's code instead: 0 clean, 1 warnings, 2 errors, 3 unreadable.
enum RenderExitCode {
    ExitDrawn = 0,
    ExitFailed = 1,                     // the emulator could not start or an output not be written
    ExitUsage = 2,
    ExitUnreadablePage = 3,
};

// Texts point into the command line's arguments.
struct RenderRequest {
    const char *pageFile;
    const char *output;                 // -o: a .png name or a folder; null when not given
    const char *sheet;                  // --sheet: a .png name; null when not given
    bool allPages;                      // --all
    bool outlines;                      // --outlines
    bool withStrip;                     // --strip
    bool problems;                      // --problems
    PimProfile pim;                     // --pim
    bool help;                          // --help
};

// Reads the arguments that follow the program's name. False, with the reason
// in *problem, when they do not make a request.
bool ParseRenderArguments(int count, char **arguments, RenderRequest *request, const char **problem);

// True when path names an existing folder or ends with a folder separator.
bool NamesFolder(const char *path);

bool EndsWithSeparator(const char *path);

void PrintUsage(FILE *to);
