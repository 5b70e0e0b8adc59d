// The contact sheet: the pictures of a set of pages side by side on white,
// each with its page's name centred below it and, when the pages were
// checked, the list of its problems below the name, in one bitmap.
#pragma once

#include <windows.h>

#include "pages/page_model.h"

constexpr int kSheetMargin = 8;         // around and between the pictures
constexpr int kSheetNameHeight = 20;    // the band under each picture for its name

struct SheetPage {
    HBITMAP picture;                    // kPictureWidth wide, selected into no context
    char name[kPathSize];
    HBITMAP problems;                   // the list of its problems, kPictureWidth wide, or null
    int problemsHeight;
};

// The sheet for count pages whose pictures are height high, in a new bitmap
// compatible with the display, as tall as the longest list of problems
// needs; null when there is no memory for it.
HBITMAP ComposeSheet(const SheetPage *pages, int count, int height);
