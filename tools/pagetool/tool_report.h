// What a run of the page tool says about the files it works on: errors,
// warnings and notes in the compiler's form (FILE: error: message), what it
// wrote, and the exit code all that makes.
#pragma once

#include <string>

enum ToolSeverity {
    ToolNote,                           // for information; the exit code does not change
    ToolWarning,                        // done, but look: exit code 1
    ToolError,                          // nothing was written: exit code 2
    ToolUnreadable,                     // a file cannot be read: exit code 3
};

struct ToolReport {
    std::string out;                    // what the command shows: tables, JSON, files written
    std::string err;                    // the diagnostics, one a line
    int code;                           // 0, 1, 2 or 3, as the worst diagnostic says
};

// Appends "file: severity: message" to the diagnostics, their control
// characters escaped as ShownText does, and raises the code.
void Say(ToolReport &report, const std::string &file, ToolSeverity severity, const std::string &message);

// Raises the code as a diagnostic of that severity would, for what the
// command shows in its own output instead.
void RaiseCode(ToolReport &report, ToolSeverity severity);

// The word a diagnostic of that severity is printed with.
const char *SeverityWord(ToolSeverity severity);

// Notes in the output that file was written.
void SayWritten(ToolReport &report, const std::string &file);

// True once an error or an unreadable file was reported: the command stops
// before it writes anything.
bool Failed(const ToolReport &report);
