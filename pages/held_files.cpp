// The held files and the readers' file operations over them.
#include "pages/held_files.h"

#include <cstring>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

namespace {

// Readers keep a few handles open at once (a page file and its definition).
constexpr int kHeldReaderCount = 8;

struct HeldFile {
    char path[kPathSize];               // empty: the place is free
    const char *bytes;
    size_t size;
    unsigned generation;                // changes with each release, so that old handles see it gone
};

// The address of one of these records, cast to FileHandle, is the handle that callers hold, so the
// table must stay in place while handles are in use.
struct HeldReader {
    bool open;
    int file;
    unsigned generation;
    size_t position;
};

HeldFile heldFiles[kHeldFileCount];
HeldReader heldReaders[kHeldReaderCount];

bool Fits(const char *path)
{
    return path && path[0] && TextFits(path, kPathSize);
}

// Paths are compared byte for byte, so another spelling or letter case of the same path is not
// found. A null, empty or overlong path gives -1, like one that is not held.
int HeldIndex(const char *path)
{
    if (!Fits(path))
        return -1;
    for (int i = 0; i < kHeldFileCount; ++i)
        if (heldFiles[i].path[0] && strcmp(heldFiles[i].path, path) == 0)
            return i;
    return -1;
}

// Compares addresses only, so a platform handle matches no record and the callers pass it on to
// the platform's file functions.
HeldReader *HeldReaderOf(FileHandle file)
{
    for (HeldReader &reader : heldReaders)
        if (reinterpret_cast<FileHandle>(&reader) == file)
            return &reader;
    return nullptr;
}

// A released name reads as an empty file to the handles left open on it.
const HeldFile *FileOf(const HeldReader &reader)
{
    const HeldFile &file = heldFiles[reader.file];
    return file.path[0] && file.generation == reader.generation ? &file : nullptr;
}

} // namespace

bool HoldFile(const char *path, const char *bytes, size_t size)
{
    if (!Fits(path) || (!bytes && size > 0))
        return false;
    // A path already held keeps its place and generation, so handles open on it go on at their old
    // position in the new bytes. Otherwise the first free place is taken.
    int at = HeldIndex(path);
    for (int i = 0; at < 0 && i < kHeldFileCount; ++i)
        if (!heldFiles[i].path[0])
            at = i;
    if (at < 0)
        return false;
    HeldFile &file = heldFiles[at];
    CopyText(file.path, kPathSize, path);
    // Only the pointer is kept, so the caller's bytes must stay valid until the path is released
    // or held again.
    file.bytes = bytes;
    file.size = size;
    return true;
}

void ReleaseHeldFile(const char *path)
{
    int at = HeldIndex(path);
    if (at < 0)
        return;
    HeldFile &file = heldFiles[at];
    ClearText(file.path, kPathSize);
    file.bytes = nullptr;
    file.size = 0;
    // A reader opened at generation 0 no longer matches once this makes it 1, even if another file
    // later takes the same place.
    ++file.generation;
}

bool HeldFileBytes(const char *path, const char **bytes, size_t *size)
{
    int at = HeldIndex(path);
    if (at < 0)
        return false;
    *bytes = heldFiles[at].bytes;
    *size = heldFiles[at].size;
    return true;
}

FileHandle OpenModelFile(const char *path, bool createIfMissing)
{
    int at = HeldIndex(path);
    if (at < 0)
        return OpenForReading(path, createIfMissing);
    for (HeldReader &reader : heldReaders)
        if (!reader.open) {
            reader = HeldReader{true, at, heldFiles[at].generation, 0};
            return reinterpret_cast<FileHandle>(&reader);
        }
    // With every reader in use the open fails; it does not fall back to a file on disk.
    return nullptr;
}

bool ReadModelFile(FileHandle handle, void *buffer, size_t size, size_t *got)
{
    HeldReader *reader = HeldReaderOf(handle);
    if (!reader)
        return ReadBytes(handle, buffer, size, got);
    const HeldFile *file = FileOf(*reader);
    size_t length = file ? file->size : 0;
    // At position 8 of 10 bytes, a request for 4 gets 2. At or past the end it gets 0, and the
    // read still succeeds.
    size_t left = reader->position < length ? length - reader->position : 0;
    *got = size < left ? size : left;
    if (*got > 0)
        memcpy(buffer, file->bytes + reader->position, *got);
    reader->position += *got;
    return true;
}

bool SeekModelFile(FileHandle handle, uint32_t offset)
{
    HeldReader *reader = HeldReaderOf(handle);
    if (!reader)
        return SeekTo(handle, offset);
    // The offset is not checked against the size, since the read itself copes with a position past
    // the end.
    reader->position = offset;
    return true;
}

void CloseModelFile(FileHandle handle)
{
    if (HeldReader *reader = HeldReaderOf(handle))
        reader->open = false;
    else
        CloseFile(handle);
}

bool ModelFileExists(const char *path)
{
    return HeldIndex(path) >= 0 || FileExists(path);
}
