// The document the editor holds: a skin definition as its bytes, which are
// what will be saved, with the reader's layout of them and the history of
// earlier bytes for undo and redo. Definitions are a few kilobytes, so every
// step keeps the whole bytes it replaced.
#pragma once

#include <string>
#include <vector>

#include "tools/skinedit/definition_layout.h"

// What the file holds (as opened, or as last saved) is bytes themselves
// until the first edit or step of the history after that, which keeps a copy
// of them in savedBytes: a definition of a megabyte is then neither copied
// at its opening nor at its saving. So bytes change only through the
// functions below.
struct SkinDocument {
    std::string path;                   // the definition, as opened
    std::string bytes;
    bool savedAreBytes = false;         // the file holds bytes as they stand
    std::string savedBytes;             // what the file holds, unless savedAreBytes
    std::vector<std::string> undoSteps; // the bytes before each edit, the latest last
    std::vector<std::string> redoSteps;
    DefinitionLayout layout;            // of bytes
};

// Takes bytes as the document's content as they stand on disk at path; a
// caller done with its bytes moves them in.
void OpenDocumentBytes(SkinDocument &document, const std::string &path, std::string bytes);

// The bytes differ from what the file holds.
bool DocumentChanged(const SkinDocument &document);

// What the file holds, as opened or last saved.
const std::string &SavedBytes(const SkinDocument &document);

// The bytes are now what the file holds.
void NoteDocumentSaved(SkinDocument &document);

// The file was changed by another program and read again: its bytes become
// the content, as one step of the history (so that undo brings back what the
// editor held), and are what the file holds.
void TakeFileBytes(SkinDocument &document, const std::string &bytes);

// Replaces the bytes as one step of the history; the layout follows them.
void ReplaceDocumentBytes(SkinDocument &document, const std::string &bytes, const DefinitionLayout &layout);

// False when there is no step to take.
bool UndoEdit(SkinDocument &document);
bool RedoEdit(SkinDocument &document);

// The layout of the bytes as they stand, read again.
void RelayOutDocument(SkinDocument &document);
