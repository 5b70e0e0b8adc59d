// The problems found in one checked file, with their places in it, and the
// two ways of printing them (compiler style and the Visual Studio style).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum Severity {
    SeverityNote,                       // said for information; the exit code does not change
    SeverityWarning,
    SeverityError,
};

constexpr int kNoSlot = -1;

struct Diagnostic {
    uint32_t offset;                    // byte offset in the file as it is on disk
    Severity severity;
    std::string message;
    int slot;                           // the hot spot it belongs to, or kNoSlot
};

struct Report {
    std::string file;                   // the name as given on the command line
    bool unreadable;
    bool byLines;                       // a text file: places are line and column
    std::vector<uint32_t> lineStarts;   // offsets where lines begin, for text files
    std::vector<Diagnostic> diagnostics;
};

enum OutputStyle {
    StyleCompiler,                      // FILE:LINE:COLUMN: error: message
    StyleMsvc,                          // FILE(LINE,COLUMN): error: message
};

// Starts a report of a text file whose bytes are given: lines end at CR LF,
// at an LF alone or at a CR alone.
Report TextReport(const std::string &file, const std::string &bytes);

// Starts a report of a file of fixed-size records: its places are line 1 and
// the byte offset plus one as the column.
Report BinaryReport(const std::string &file);

void AddDiagnostic(Report &report, uint32_t offset, Severity severity, const std::string &message,
                   int slot = kNoSlot);

// Line and column (both from 1) of a byte offset.
void PlaceOf(const Report &report, uint32_t offset, int *line, int *column);

// The diagnostics in file order, each once.
std::vector<Diagnostic> SortedDiagnostics(const Report &report);

// One diagnostic as a line of text, without its line end.
std::string FormatDiagnostic(const Report &report, const Diagnostic &diagnostic, OutputStyle style);

// The diagnostics in file order, each once, one per line of text.
std::string FormatReport(const Report &report, OutputStyle style);

// What a run over count files that found nothing to warn of prints last:
// "skincheck: 3 files checked, no problems".
std::string CleanRunLine(const char *program, size_t count);

// 0 clean, 1 warnings only, 2 errors, 3 the file could not be read.
int ExitCodeOf(const Report &report);
