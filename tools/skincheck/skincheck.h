// The skin checker's command line: which files to check and how to print
// what it finds. The program's main and the tests both come in here.
#pragma once

#include <string>
#include <vector>

#include "tools/skincheck/report.h"

// Runs the checker on the arguments (without the program's name), appending
// what it prints to out; returns the exit code: 0 clean, 1 warnings only,
// 2 errors, 3 when a file cannot be read or the command line is wrong.
// The page model's records must be allocated.
int RunSkinCheck(const std::vector<std::string> &args, std::string &out);

// Checks each file by its kind (a definition, a page file, a shared list)
// into a report of its own; page files among them are the pages that the
// definitions' page links are checked against. The reader runs through the
// page model, which is left holding whatever it read last.
std::vector<Report> CheckSkinFiles(const std::vector<std::string> &files);

// The highest exit code of the reports (see RunSkinCheck).
int ExitCodeOfRun(const std::vector<Report> &reports);

// What a run prints: every diagnostic, one per line; a run that found nothing
// above a note ends with CleanRunLine's line under the program's name.
std::string FormatRun(const std::vector<Report> &reports, OutputStyle style, const char *program);
