// The document's bytes and their history.
#include "tools/skinedit/skin_document.h"

#include <utility>

// Keeps a definition's bytes, their layout and the undo and redo stacks in step. Edits and history
// steps both call KeepSavedBytesApart before the bytes move, so what the file holds stays at hand
// for comparison. An edit brings its own layout, while opening and stepping read it again here.
void RelayOutDocument(SkinDocument &document)
{
    ReadLayout(document.path, document.bytes, document.layout);
}

// The bytes are about to change: what the file holds is kept apart.
static void KeepSavedBytesApart(SkinDocument &document)
{
    // A copy kept by an earlier edit stands; copying again would put unsaved bytes in its place.
    if (!document.savedAreBytes)
        return;
    document.savedBytes = document.bytes;
    document.savedAreBytes = false;
}

void OpenDocumentBytes(SkinDocument &document, const std::string &path, std::string bytes)
{
    document.path = path;
    document.bytes = std::move(bytes);
    document.savedBytes.clear();
    document.savedAreBytes = true;
    document.undoSteps.clear();
    document.redoSteps.clear();
    RelayOutDocument(document);
}

bool DocumentChanged(const SkinDocument &document)
{
    // Compared by content, so undoing back to the saved bytes counts as unchanged.
    return !document.savedAreBytes && document.bytes != document.savedBytes;
}

const std::string &SavedBytes(const SkinDocument &document)
{
    return document.savedAreBytes ? document.bytes : document.savedBytes;
}

void NoteDocumentSaved(SkinDocument &document)
{
    document.savedBytes.clear();
    document.savedAreBytes = true;
}

void ReplaceDocumentBytes(SkinDocument &document, const std::string &bytes, const DefinitionLayout &layout)
{
    // Copied first: bytes may be the document's own.
    std::string next = bytes;
    // Must come before the move below, which takes the content out of bytes.
    KeepSavedBytesApart(document);
    document.undoSteps.push_back(std::move(document.bytes));
    document.redoSteps.clear();
    document.bytes = std::move(next);
    document.layout = layout;
}

void TakeFileBytes(SkinDocument &document, const std::string &bytes)
{
    // Equal bytes add no history step, and the redo steps stay.
    if (bytes == document.bytes) {
        NoteDocumentSaved(document);
        return;
    }
    DefinitionLayout layout;
    ReadLayout(document.path, bytes, layout);
    ReplaceDocumentBytes(document, bytes, layout);
    // Replacing left the file's former content in savedBytes; this drops it.
    NoteDocumentSaved(document);
}

// Moves the current bytes onto one stack and takes the latest of the other.
static bool StepHistory(SkinDocument &document, std::vector<std::string> &from, std::vector<std::string> &to)
{
    if (from.empty())
        return false;
    KeepSavedBytesApart(document);
    // With A, B to undo and C current, an undo leaves A to undo, B current and C to redo.
    to.push_back(std::move(document.bytes));
    document.bytes = std::move(from.back());
    from.pop_back();
    RelayOutDocument(document);
    return true;
}

bool UndoEdit(SkinDocument &document)
{
    return StepHistory(document, document.undoSteps, document.redoSteps);
}

bool RedoEdit(SkinDocument &document)
{
    return StepHistory(document, document.redoSteps, document.undoSteps);
}
