// A page file or shared list read into the page model the way the emulator
// reads it when it shows the page: the folder's shared list, the page's head,
// the definition of its skin found by the emulator's skin file search, and
// the item records. The facts the emulator does not keep (whether the skin
// was found, how many records the file holds) are kept beside the model.
#pragma once

#include <cstdint>
#include <string>

#include "tools/pagetool/tool_report.h"

enum SkinState {
    SkinUnnamed,                        // the page names no skin
    SkinOnOtherDrive,                   // on a drive this system cannot look at
    SkinMissing,                        // its definition is not found: the emulator shows its default skin
    SkinFound,
};

struct LoadedFile {
    std::string given;                  // the name as given, for messages
    bool isList;
    int16_t page;                       // the page digits; 0 for a list
    std::string bytes;                  // the file as it was read
    SkinState skin;
    std::string skinField;              // the stored skin path
    std::string definition;             // the definition read, as stored paths are
    std::string bitmap;                 // the bitmap the page would show
    bool bitmapFound;
    bool bitmapByDigits;                // the definition names it; no search is made
    int recordsInFile;                  // records the file holds, the last one perhaps cut short
};

// True for a name that ends in two page digits and ".pmd".
bool IsPageFileNamed(const std::string &name);

// Reads the file named on the command line into the page model, with
// pagePath set to it. Says why and returns false when it is not a page file
// name, cannot be stored as a path, or cannot be read; nothing is made.
bool LoadFile(const std::string &given, LoadedFile &loaded, ToolReport &report);

// Reads the definition of skinField for page into the model, found as page
// loading finds it, with every item slot empty. Sets skin and definition.
// False when the definition is there but cannot be read.
bool ReadSkinOfPage(const std::string &skinField, int16_t page, LoadedFile &loaded);

// The record kind, path and label as record n of the file holds them.
struct StoredRecord {
    int16_t kind;
    std::string path;
    std::string label;
};
StoredRecord StoredRecordAt(const LoadedFile &loaded, int n);

// The number of item slots (records) of the model's skin.
int PageRecordSlots();
