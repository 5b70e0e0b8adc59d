// The emulator inside the editor: its records, paths and main window made as
// start-up makes them, kept hidden, so that its skin surface, fonts, icons and
// PIM pictures are there for its own frame code; and its page model filled
// from the document, as the emulator would fill it from the saved files.
#pragma once

#include <windows.h>

// The emulator's main window bears this title in the editor, so that an
// emulator started beside the editor never takes it for a running emulator.
extern const char kEngineTitle[];

// Starts the emulator hidden, on an empty page served from memory, so that
// starting it reads the program's default skin and makes no file. False when
// there is no memory or its window could not be made.
bool StartEngine(HINSTANCE instance);

// Destroys the emulator's window, whose teardown frees the records and the
// drawing objects, and takes the quit message it leaves behind.
void StopEngine();

// The page model as the emulator reads it from the document's bytes: for a
// page file its whole page load (the page file's head and items, the shared
// list, the definition, the bitmap), for a bare definition the definition and
// the bitmap found beside it, with no items assigned.
void FillPageModel();

// The document's and the page file's names read from disk again, as before
// another file is opened or the editor ends.
void StopServingDocument();

// Reads the skin bitmap again from disk, for a bitmap saved by a paint
// program meanwhile; with the page file too, as F5 asks.
void ReloadSkinBitmap();
void ReloadBitmapAndPage();

// The path of the default skin's definition, in the program's folder.
void DefaultDefinitionPath(char *path);
