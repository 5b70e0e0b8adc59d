// The page tool's command line: which command, its operands and options,
// and the usage and help texts.
#pragma once

#include <string>
#include <vector>

struct ToolOption {
    bool given;
    std::string value;
};

struct ToolCommand {
    bool help;
    std::string verb;                   // create, show, assign, clear, move, skin or name
    std::vector<std::string> operands;
    bool json;
    bool force;
    ToolOption file;
    ToolOption directory;
    ToolOption label;
    ToolOption pages;
    ToolOption names;
    std::string wrong;                  // why the line cannot be run; empty when it can
};

// Reads the arguments (without the program's name). An option's value is
// the next argument or follows an "="; "--" ends the options.
ToolCommand ParseToolCommand(const std::vector<std::string> &args);

// The one-line forms of every command, for usage errors.
extern const char kToolUsage[];

// The whole help text.
extern const char kToolHelp[];
