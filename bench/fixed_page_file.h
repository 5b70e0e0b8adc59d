// A fixed page stored as one block of bytes, so that a program of its own can
// paint it without the page model: the page, the two font codes its fonts are
// made from and the skin bitmap's path, written once and read with one read.
#pragma once

#include <windows.h>

#include <cstdint>

#include "bench/fixed_page.h"
#include "pages/page_model.h"

struct FixedPageFile {
    char mark[8];                       // kFixedPageFileMark, so a stale or foreign file is refused
    uint32_t size;                      // sizeof(FixedPageFile) of the writer
    FontCode fontCodes[kFixedFontCount];
    char bitmapPath[kPathSize];
    FixedPage page;
};

bool WriteFixedPageFile(const char *path, const FixedPageFile &file);

// One read of the whole file; false unless it holds exactly one record of
// this layout.
bool ReadFixedPageFile(const char *path, FixedPageFile &file);

// Makes again, in this process, the drawing objects that the page names:
// the skin bitmap (one LoadImageA) on a memory surface, the two fonts, the
// four item icons and the row pictures from the instance's resources, the
// strip's brush and the pens. Fills fixedObjects; false when the bitmap
// could not be loaded.
bool MakeFixedObjects(HINSTANCE instance, const FixedPageFile &file);

// Deletes what MakeFixedObjects made.
void FreeFixedObjects();

// Opens a window of the emulator's style, size and place whose paints draw
// the fixed page and whose end posts the quit message; its first frame is
// painted when this returns. With children it also holds the windows the
// emulator's main window holds besides its frame: the six buttons and a
// hidden child where the popup lies.
HWND OpenFixedPageWindow(HINSTANCE instance, bool children);
