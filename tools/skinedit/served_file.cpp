// File operations over the platform's own, with a few names read from memory.
#include "tools/skinedit/served_file.h"

#include <cstring>

#include "pages/page_model.h"
#include "platform/files.h"

#ifdef _WIN32
#include "platform/files_win32.h"
// Puts a small table of files held in memory in front of the platform's file operations. Opening a
// served name for reading hands out the address of a reader slot as the handle, and the operations
// on handles recognise a served file by that address; everything else goes on to the platform
// through BASE_FILES. Served files are read-only through their handles, while opening for writing,
// replacing and deleting by path reach the platform even for a served name. The bytes are
// borrowed, not copied, so their owner must keep them alive while they are served.
#define BASE_FILES(operation) Win32##operation
#else
#include "platform/files_posix.h"
#define BASE_FILES(operation) Posix##operation
#endif

namespace {

// Readers may hold a few handles on served names at once.
constexpr int kServedHandles = 8;

struct ServedName {
    char path[kPathSize];
    const std::string *bytes;           // null: the place is free
};

struct ServedReader {
    bool open;
    // An index into names, looked up again at each read, so a reader sees bytes that were
    // exchanged after it was opened.
    int name;
    size_t position;
};

ServedName names[kServedNames];
ServedReader readers[kServedHandles];

// True when the path and its closing zero fit in a ServedName; a null path does not.
bool Fits(const char *path)
{
    return path && strnlen(path, kPathSize) < kPathSize;
}

// Paths are compared byte for byte, so another spelling of the same file is not found.
int NameIndex(const char *path)
{
    if (!Fits(path))
        return -1;
    for (int i = 0; i < kServedNames; ++i)
        if (names[i].bytes && strcmp(names[i].path, path) == 0)
            return i;
    return -1;
}

ServedReader *ReaderOf(FileHandle file)
{
    for (ServedReader &reader : readers)
        if (reinterpret_cast<FileHandle>(&reader) == file)
            return &reader;
    return nullptr;
}

FileHandle OpenServed(int name)
{
    for (ServedReader &reader : readers)
        if (!reader.open) {
            reader = ServedReader{true, name, 0};
            return reinterpret_cast<FileHandle>(&reader);
        }
    // With all eight readers open the next opening fails; it does not fall back to the file on
    // disk.
    return nullptr;
}

// A name no longer served reads as an empty file to the handles left open.
bool ReadServed(ServedReader &reader, void *buffer, size_t size, size_t *got)
{
    const std::string *bytes = names[reader.name].bytes;
    size_t length = bytes ? bytes->size() : 0;
    // A position past the end leaves 0, where a bare subtraction would wrap to a huge size.
    size_t left = reader.position < length ? length - reader.position : 0;
    *got = size < left ? size : left;
    if (*got > 0)
        memcpy(buffer, bytes->data() + reader.position, *got);
    reader.position += *got;
    // The end shows as a count of 0, not as a failure: with 10 bytes and the position at 8, a read
    // of 4 gets 2 and the next gets 0.
    return true;
}

} // namespace

// Returns the bytes served under this name before, so that the caller can put them back. Null
// means there were none, and also comes back when the path does not fit or the table is full.
const std::string *ServeFile(const char *path, const std::string *bytes)
{
    if (!Fits(path) || !bytes)
        return nullptr;
    int at = NameIndex(path);
    if (at >= 0) {
        const std::string *before = names[at].bytes;
        names[at].bytes = bytes;
        return before;
    }
    for (ServedName &name : names)
        if (!name.bytes) {
            memcpy(name.path, path, strlen(path) + 1);
            name.bytes = bytes;
            return nullptr;
        }
    return nullptr;
}

void StopServingFile(const char *path)
{
    int at = NameIndex(path);
    if (at < 0)
        return;
    names[at].bytes = nullptr;
    names[at].path[0] = 0;
}

// What is served under path now; the name is no longer served.
static const std::string *LiftServing(const char *path)
{
    int at = NameIndex(path);
    const std::string *before = at >= 0 ? names[at].bytes : nullptr;
    StopServingFile(path);
    return before;
}

ServedFileScope::ServedFileScope(const char *path, const std::string *bytes)
    : name(Fits(path) ? path : ""), before(bytes ? ServeFile(path, bytes) : LiftServing(path))
{
}

ServedFileScope::~ServedFileScope()
{
    // Nested scopes on one name each put back what they found, so they must end in reverse order.
    if (before)
        ServeFile(name.c_str(), before);
    else
        StopServingFile(name.c_str());
}

FileHandle OpenForReading(const char *path, bool createIfMissing)
{
    int name = NameIndex(path);
    // The file on disk is not touched, and createIfMissing has no effect for a served name.
    if (name >= 0)
        return OpenServed(name);
    return BASE_FILES(OpenForReading)(path, createIfMissing);
}

FileHandle OpenForWriting(const char *path)
{
    return BASE_FILES(OpenForWriting)(path);
}

FileHandle CreateNewFile(const char *path) { return BASE_FILES(CreateNewFile)(path); }
FileHandle HoldFileForSaving(const char *path) { return BASE_FILES(HoldFileForSaving)(path); }
bool HoldNewFile(FileHandle file) { return BASE_FILES(HoldNewFile)(file); }
bool HoldsFollowTheFile() { return BASE_FILES(HoldsFollowTheFile)(); }
bool CopyPermissions(FileHandle from, FileHandle to) { return BASE_FILES(CopyPermissions)(from, to); }
bool FileIsReadOnly(const char *path) { return BASE_FILES(FileIsReadOnly)(path); }
uint32_t ReadOnlyFileError() { return BASE_FILES(ReadOnlyFileError)(); }
uint64_t FreshNameNumber() { return BASE_FILES(FreshNameNumber)(); }

bool ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got)
{
    if (ServedReader *reader = ReaderOf(file))
        return ReadServed(*reader, buffer, size, got);
    return BASE_FILES(ReadBytes)(file, buffer, size, got);
}

bool WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put)
{
    if (ReaderOf(file)) {
        *put = 0;
        return false;
    }
    return BASE_FILES(WriteBytes)(file, buffer, size, put);
}

bool SeekTo(FileHandle file, uint32_t offset)
{
    if (ServedReader *reader = ReaderOf(file)) {
        // Any offset is accepted, even past the end, where reads then get 0 bytes.
        reader->position = offset;
        return true;
    }
    return BASE_FILES(SeekTo)(file, offset);
}

bool EndFileHere(FileHandle file)
{
    return ReaderOf(file) ? false : BASE_FILES(EndFileHere)(file);
}

void CloseFile(FileHandle file)
{
    if (ServedReader *reader = ReaderOf(file)) {
        // Only frees the slot; the name stays served.
        reader->open = false;
        return;
    }
    BASE_FILES(CloseFile)(file);
}

bool FileExists(const char *path)
{
    return NameIndex(path) >= 0 || BASE_FILES(FileExists)(path);
}

bool ReplaceFileAtomically(const char *source, const char *target)
{
    return BASE_FILES(ReplaceFileAtomically)(source, target);
}

bool MoveToFreeName(const char *source, const char *target) { return BASE_FILES(MoveToFreeName)(source, target); }
bool DeleteFileAt(const char *path) { return BASE_FILES(DeleteFileAt)(path); }
uint32_t LastFileError() { return BASE_FILES(LastFileError)(); }
void DescribeFileError(uint32_t code, char *text, size_t size) { BASE_FILES(DescribeFileError)(code, text, size); }
