// Starting skins in the editor: a new skin from its bitmap (File > New, a
// bitmap dropped on the window, `--new SKIN.bmp` on the command line), whose
// starter definition is made beside the bitmap and never over a file that is
// there; the next page of a numbered set, from the head of the page edited;
// and File > Save As, a copy that the editing goes on with.
#pragma once

#include <string>

// Makes the starter definition beside the bitmap and opens it; says why
// when it cannot, and keeps the document it had then. A definition that is
// there already is never written over: the user is asked whether to open
// it instead. True when a definition was opened.
bool StartSkinFromBitmap(const std::string &bitmap);

// File > New: asks before unsaved changes are lost, then for the bitmap.
void ChooseBitmapForNewSkin();

// File > New page: the next free page of the numbered set after the one
// edited, started from its head. Says why when there is none.
void StartNextPage();

// Whether the document is a page of a numbered set that New page can follow.
bool CanStartNextPage();

// File > Save As: the document saved under a chosen name, which the editing
// goes on with; the file it came from stays as it was last saved.
void ChooseAndSaveAs();

// Writes the document under path, through the editor's safe save, and goes
// on with it there. Says why when it cannot; true when saved.
bool SaveDocumentAs(const std::string &path);

// The bitmap a command line asks a new skin for: true for "--new PATH"
// (PATH quoted or not), with PATH in *bitmap, empty when none was given.
bool NewSkinAsked(const char *commandLine, std::string *bitmap);
