// The skin checker's command line: which files to check and how to print
// what it finds. The program's main and the tests both come in here.
#pragma once

#include <string>
#include <vector>

// Runs the checker on the arguments (without the program's name), appending
// what it prints to out; returns the exit code: 0 clean, 1 warnings only,
// 2 errors, 3 when a file cannot be read or the command line is wrong.
// The page model's records must be allocated.
int RunSkinCheck(const std::vector<std::string> &args, std::string &out);
