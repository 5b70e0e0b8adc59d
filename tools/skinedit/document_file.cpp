// Reading and saving the definition file.
#include "tools/skinedit/document_file.h"

#include <utility>

#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/skincheck/file_bytes.h"

// Definitions are a few kilobytes: one read of this size takes most whole.
constexpr size_t kFirstRead = 64 * 1024;

// Reads up to limit bytes of the file at path straight into the string: a
// read of kFirstRead bytes, and once one is filled, one read of all the rest
// the limit allows, so that a large file is neither read in many pieces nor
// copied as its buffer grows, and a small one takes no large buffer.
static bool ReadDefinitionBytes(const std::string &path, std::string &bytes, size_t limit)
{
    bytes.clear();
    FileHandle file = OpenForReading(path.c_str(), false);
    if (!file)
        return false;
    size_t have = 0, got = 0, want = kFirstRead;
    bool read = true;
    while (have < limit) {
        want = want < limit - have ? want : limit - have;
        bytes.resize(have + want);
        read = ReadBytes(file, &bytes[have], want, &got);
        if (!read || got == 0)
            break;
        have += got < want ? got : want;
        want = got < want ? kFirstRead : limit - have;
    }
    bytes.resize(have);
    CloseFile(file);
    return read;
}

OpenResult OpenDefinitionFile(SkinDocument &document, const std::string &path)
{
    if (!TextFits(path.c_str(), kPathSize))
        return OpenPathTooLong;
    std::string bytes;
    if (!ReadDefinitionBytes(path, bytes, kLargestDefinition + 1))
        return OpenMissing;
    if (bytes.size() > kLargestDefinition)
        return OpenTooLarge;
    OpenDocumentBytes(document, path, std::move(bytes));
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
    return onDisk == SavedBytes(document) ? DiskAsRead : DiskChanged;
}
