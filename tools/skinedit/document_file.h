// The definition file behind the document: read whole, and saved through a
// temporary file beside it that replaces it in one step, as the page files
// are saved, so that the file is always either its old or its new content.
#pragma once

#include <string>

#include "tools/skinedit/skin_document.h"

// Files larger than this are no skin definition the editor takes.
constexpr size_t kLargestDefinition = 1u << 20;

enum OpenResult {
    OpenedFile,
    OpenMissing,                        // no such file, or it cannot be read
    OpenTooLarge,
    OpenPathTooLong,                    // the reader's path buffers hold 259 characters
};

// Opens the definition at path into the document.
OpenResult OpenDefinitionFile(SkinDocument &document, const std::string &path);

// Writes the bytes to the document's file; false with lastSaveFailure saying
// which file and why.
bool SaveDefinitionFile(SkinDocument &document);
