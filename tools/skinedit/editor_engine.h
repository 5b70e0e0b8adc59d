// The emulator's core inside the editor: its records, paths and skin surface
// (shell/skin_surface.h) made as the page renderer makes them, with no window
// and no hook, so that its skin fonts, icons and PIM pictures are there for
// its own frame code; and its page model filled from the document, which is
// held for the core's readers (pages/held_files.h) while they read it, as the
// emulator would fill it from the saved files. The document's picture is
// composed from that model (tools/skinedit/screen_surface.h).
#pragma once

#include <windows.h>

#include "tools/skinedit/held_bytes.h"

// Makes the records and the skin surface on an empty page held in memory, so
// that starting reads the program's default skin and makes no file. False
// when there is no memory or the surface could not be made; StopEngine
// cleans up either way.
bool StartEngine(HINSTANCE instance);

// Frees the skin surface and the records.
void StopEngine();

// The page model as the emulator reads it from the document's bytes: for a
// page file its whole page load (the page file's head and items as the editor
// read them, the shared list, the definition, the bitmap), for a bare
// definition the definition and the bitmap found beside it, with no items
// assigned. The document is held only while it is read: the disk is never
// touched.
void FillPageModel();

// Holds the document's bytes (and the page file's, as the editor read them)
// under their names for the core's readers while the scope lasts, for a
// caller that runs a reader of the core over the document itself.
struct HeldDocument {
    HeldDocument();
    HeldBytes definition;
    HeldBytes page;                     // holds nothing for a bare definition
};

// Reads the skin bitmap again from disk, for a bitmap saved by a paint
// program meanwhile; with the page file too, as F5 asks.
void ReloadSkinBitmap();
void ReloadBitmapAndPage();

// The path of the default skin's definition, in the program's folder.
void DefaultDefinitionPath(char *path);
