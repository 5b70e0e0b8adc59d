// The pages the Windows benchmarks run on: a fresh temporary folder holding
// copies of the default skin, one definition and bitmap for each of pages 01
// and 02, and their two page files, each with an item assigned in the first
// item slot of the skin, so that every page change reads a page file, a
// definition and a bitmap of its own.
#pragma once

#include <windows.h>

#include <string>

#include "pages/page_model.h"

struct PageSet {
    char folder[kPathSize];             // ends in a backslash
    char pages[2][kPathSize];           // page01.pmd and page02.pmd
    char definitions[2][kPathSize];
    char bitmaps[2][kPathSize];
};

// How the set's skin differs from the default one: more hot spots, up to
// the page's limit, after the default's own, and a larger bitmap that holds
// the default picture in its top-left corner.
struct PageSetShape {
    int hotSpots;                       // 0: the default skin's
    int bitmapSide;                     // 0: the default skin's bitmap
};

// Makes the folder, new (MakeTempTree), from the default skin in skinFolder
// (which ends in a backslash), shaped as asked. False, with whatever was
// made removed, when a file could not be written or a path would not fit.
bool MakePageSet(PageSet &set, const char *skinFolder, const PageSetShape &shape = {});

// Removes the folder whole: empty when all is gone, otherwise what stays
// (RemoveTempTree).
std::string RemovePageSet(const PageSet &set);

// The item slot that the page files assign: the first TypeItem slot of the
// default skin, the one with a pressed picture.
constexpr int kAssignedSlot = 2;

// Writes a page file of the set's kind at path: the skin's "00" bitmap in
// folder (which ends in a backslash), the name "Bench page N" for page
// number page + 1, and the first item slot assigned.
bool WriteBenchPage(const char *folder, int page, const char *path);
