// What show tells of a page file or a shared list: its head, each item hot
// spot of the page's skin with the assignment it holds, the records that no
// hot spot reads, and what the emulator will make of it all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pagetool/command_line.h"
#include "tools/pagetool/loaded_file.h"
#include "tools/pagetool/tool_report.h"

struct ListingRow {
    int slot;                           // the hot spot, or -1 where no hot spot of the skin reads it
    int record;                         // the page record, or -1
    int entry;                          // the shared entry, or -1
    int16_t kind;                       // a shared entry is a file when it has a path
    std::string path;                   // as stored
    std::string label;                  // in this system's characters
    std::string note;                   // what is amiss with the row; empty when nothing is
};

struct ListingProblem {
    ToolSeverity severity;
    std::string message;
};

struct Listing {
    bool isList;
    std::string file;                   // as this system names it
    int page;
    size_t bytes;
    std::string name;                   // in this system's characters
    std::string skin;                   // as this system names it; the stored form beside it
    std::string skinStored;
    bool skinRead;
    std::string definition;             // empty unless it was read
    std::string bitmap;
    bool bitmapFound;
    int hotSpots;
    std::string sharedList;
    std::vector<ListingRow> rows;
    std::vector<ListingProblem> problems;
};

Listing ListingOf(const LoadedFile &loaded);

// show: the listing as a table or as JSON; its problems raise the exit code.
void RunShow(const ToolCommand &command, ToolReport &report);
