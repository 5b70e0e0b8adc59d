// Folders that the Windows tests and benchmarks make under the temporary
// folder, and their removal with everything they came to hold. Wine hands
// out process ids again within one run, so a name carries the tick count and
// a serial beside the process id, and a folder is only ever used when this
// process made it new: one left by an earlier program is never reused.
#pragma once

#include <string>

// Makes "<temporary folder>pelm-<what>-<pid>-<tick>-<serial>\" and returns
// it with its closing backslash; empty when it could not be made new.
std::string MakeTempTree(const char *what);

// Removes the folder and every file and folder under it. Empty when all is
// gone; otherwise one line for each path that stays, with the reason. Only a
// folder named as MakeTempTree names them is touched. The working folder is
// moved out of the tree first: a process's working folder cannot be removed,
// and a file chooser leaves it in the folder it was closed in.
std::string RemoveTempTree(const std::string &folder);
