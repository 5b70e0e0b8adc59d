// A new skin started beside its bitmap: the starter definition (the head of
// the skin guide's example and one exit hot spot, as the guide writes them),
// named after the bitmap, made only where no definition lies yet; and the
// definition of a numbered set's next page, started from the head of the
// page being edited.
#pragma once

#include <string>

#include "tools/skinedit/definition_layout.h"

// The starter definition's bytes: the guide example's eight head lines, each
// ended by CR LF, and its exit hot spot, ended by the table's "*".
std::string StarterDefinitionBytes();

// The exit hot spot line that ends the starter, with its "*".
extern const char kStarterExitLine[];

// True for a name that ends in ".bmp" (any case): the reader finds a skin's
// bitmap by putting "bmp" in the place of its definition's "txt".
bool IsBitmapFileName(const std::string &path);

// True for a name that ends in ".txt" (any case), as the reader names a
// skin's definition.
bool IsDefinitionFileName(const std::string &path);

// The definition beside a bitmap: the same name with the extension "txt"
// (harbour01.bmp gives harbour01.txt). Only for a bitmap file name.
std::string DefinitionBesideBitmap(const std::string &bitmap);

// The bitmap beside a definition, the other way round.
std::string BitmapBesideDefinition(const std::string &definition);

enum NewDefinitionResult {
    NewDefinitionMade,
    NewDefinitionExists,                // a file of that name is there already, and stays
    NewDefinitionPathTooLong,           // the reader's path buffers hold 259 characters
    NewDefinitionNotSaved,              // the save failed; lastSaveFailure says why
};

// Makes the file at path with bytes, through a temporary file beside it that
// is put in its place only while the name is still free: a file that is
// there, or that another program makes meanwhile, is never written over.
NewDefinitionResult MakeNewDefinition(const std::string &path, const std::string &bytes);

// The next page's definition of a numbered set: the first of the pages after
// the definition's own (from 01 for the general "00" file) up to 19 whose
// definition is not there yet. Empty when the definition is no numbered one,
// or when every later page has its own.
std::string NextPageDefinitionPath(const std::string &definition);

// The next page's bytes: the head lines of the layout as bytes hold them,
// then the starter's exit hot spot. Empty when the head is not whole.
std::string NextPageDefinitionBytes(const std::string &bytes, const DefinitionLayout &layout);
