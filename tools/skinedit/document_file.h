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

// Whether the file on disk still holds what the document last read or saved
// there: another program may have saved it meanwhile. Bytes are compared, not
// times, which a save in the same instant or a coarse file system leaves
// alone.
enum DiskState {
    DiskAsRead,
    DiskChanged,                        // it holds other bytes (perhaps more than the editor takes)
    DiskMissing,
    DiskUnreadable,                     // it is there, but cannot be read now
};

// Reads the document's file from disk (whatever the editor holds for the
// core's readers); onDisk holds what was read (up to one byte more than the editor takes).
DiskState DefinitionOnDisk(const SkinDocument &document, std::string &onDisk);
