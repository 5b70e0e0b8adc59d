// Reading and saving the definition file.
#include "tools/skinedit/document_file.h"

#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/skincheck/file_bytes.h"

OpenResult OpenDefinitionFile(SkinDocument &document, const std::string &path)
{
    if (!TextFits(path.c_str(), kPathSize))
        return OpenPathTooLong;
    std::string bytes;
    if (!ReadFileBytes(path, bytes, kLargestDefinition + 1))
        return OpenMissing;
    if (bytes.size() > kLargestDefinition)
        return OpenTooLarge;
    OpenDocumentBytes(document, path, bytes);
    return OpenedFile;
}

bool SaveDefinitionFile(SkinDocument &document)
{
    SafeSave save;
    if (!BeginSafeSave(save, document.path.c_str()))
        return false;
    SaveBytes(save, document.bytes.data(), document.bytes.size());
    if (!FinishSafeSave(save, false))
        return false;
    NoteDocumentSaved(document);
    return true;
}

DiskState DefinitionOnDisk(const SkinDocument &document, std::string &onDisk)
{
    if (!ReadFileBytes(document.path, onDisk, kLargestDefinition + 1))
        return FileExists(document.path.c_str()) ? DiskUnreadable : DiskMissing;
    return onDisk == document.savedBytes ? DiskAsRead : DiskChanged;
}
