// File operations over an in-memory folder, for the fuzz targets.
#include "platform/files_memory.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/files.h"

namespace {

// Keeps a fixed table of named byte buffers and serves the file operations from it. Names are
// looked up by a linear search; a handle holds a slot number, the slot's generation and its own
// position, and reads, writes and seeks first check that the slot still holds the file that was
// opened. Removing a file raises the generation, which cuts off its old handles even when the slot
// is used again. The table, the handle count and the pending read fault are shared and unlocked.
constexpr size_t kMemoryNameSize = 260;
// A file grows no further than this, so that a runaway writer fails as on a
// full disk instead of taking the fuzzer's memory.
constexpr size_t kMemoryFileLimit = 16u << 20;

struct MemoryFile {
    bool used;
    unsigned generation;                // changes when the file goes, so old handles see it gone
    char name[kMemoryNameSize];
    std::vector<unsigned char> bytes;
};

MemoryFile files[kMemoryFileCount];
int openHandles;
int readsUntilFailure;                  // 0: no read fails

}  // namespace

// Stands outside the unnamed namespace because files.h declares this type globally. Several
// handles may refer to one file, each with its own position.
struct StoredFile {
    int index;
    unsigned generation;
    size_t position;
};

namespace {

bool UsableName(const char *path)
{
    // The limit includes the terminator, so the longest usable name has 259 characters; this is
    // what lets the copies into name go without a further check.
    return path && path[0] && strnlen(path, kMemoryNameSize) < kMemoryNameSize;
}

int FindFile(const char *path)
{
    if (!UsableName(path))
        return -1;
    for (int i = 0; i < kMemoryFileCount; ++i)
        if (files[i].used && strcmp(files[i].name, path) == 0)
            return i;
    return -1;
}

void RemoveFile(int index)
{
    files[index].used = false;
    // A handle opened on slot 2 at generation 0 stops matching once this makes it 1, even if a new
    // file moves into slot 2.
    ++files[index].generation;
    files[index].name[0] = 0;
    files[index].bytes.clear();
}

// Does not look for an existing file of that name; callers try FindFile first, or two slots would
// share a name.
int MakeFile(const char *path)
{
    if (!UsableName(path))
        return -1;
    for (int i = 0; i < kMemoryFileCount; ++i) {
        if (files[i].used)
            continue;
        files[i].used = true;
        memcpy(files[i].name, path, strnlen(path, kMemoryNameSize) + 1);
        files[i].bytes.clear();
        return i;
    }
    return -1;
}

FileHandle OpenFile(int index)
{
    // Lets callers pass the result of FindFile or MakeFile straight in: a missing file or a full
    // folder becomes a null handle.
    if (index < 0)
        return nullptr;
    FileHandle file = new (std::nothrow) StoredFile{index, files[index].generation, 0};
    openHandles += file != nullptr;
    return file;
}

// The file behind the handle, or null once it has gone.
MemoryFile *Behind(FileHandle file)
{
    if (!file || !files[file->index].used || files[file->index].generation != file->generation)
        return nullptr;
    return &files[file->index];
}

bool ReadFails()
{
    // Armed with 2, the first read lowers it to 1 and passes, the second reaches 0 and fails; at 0
    // it is disarmed, so later reads pass.
    return readsUntilFailure > 0 && --readsUntilFailure == 0;
}

}  // namespace

// Open handles are neither freed nor uncounted: their owners must still close them.
void ClearMemoryFolder()
{
    for (int i = 0; i < kMemoryFileCount; ++i)
        if (files[i].used)
            RemoveFile(i);
    readsUntilFailure = 0;
}

bool PutMemoryFile(const char *path, const void *bytes, size_t size)
{
    int index = FindFile(path);
    if (index < 0)
        index = MakeFile(path);
    if (index < 0 || size > kMemoryFileLimit)
        return false;
    const unsigned char *first = static_cast<const unsigned char *>(bytes);
    // An existing file keeps its slot and generation, so handles already open on it go on and see
    // the new bytes.
    files[index].bytes.assign(first, first + size);
    return true;
}

bool MemoryFileBytes(const char *path, const unsigned char **bytes, size_t *size)
{
    int index = FindFile(path);
    if (index < 0)
        return false;
    *bytes = files[index].bytes.data();
    *size = files[index].bytes.size();
    return true;
}

void FailMemoryRead(int k)
{
    readsUntilFailure = k > 0 ? k : 0;
}

int OpenMemoryFileCount()
{
    return openHandles;
}

FileHandle OpenForReading(const char *path, bool createIfMissing)
{
    int index = FindFile(path);
    if (index < 0 && createIfMissing)
        index = MakeFile(path);
    return OpenFile(index);
}

FileHandle OpenForWriting(const char *path)
{
    int index = FindFile(path);
    return OpenFile(index >= 0 ? index : MakeFile(path));
}

FileHandle CreateNewFile(const char *path)
{
    return FindFile(path) >= 0 ? nullptr : OpenFile(MakeFile(path));
}

// One run reads and saves alone: a hold is an open handle.
FileHandle HoldFileForSaving(const char *path)
{
    return OpenFile(FindFile(path));
}

bool HoldNewFile(FileHandle file) { return Behind(file) != nullptr; }
bool HoldsFollowTheFile() { return false; }
bool CopyPermissions(FileHandle, FileHandle) { return true; }
bool FileIsReadOnly(const char *) { return false; }
uint32_t ReadOnlyFileError() { return 5; }

uint64_t FreshNameNumber()
{
    // Counts 1, 2, 3 and so on, and is not set back by ClearMemoryFolder, so names made from it
    // differ between runs in one process.
    static uint64_t calls;
    return ++calls;
}

bool ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got)
{
    *got = 0;
    MemoryFile *stored = Behind(file);
    // The handle is checked first, so a read through a stale one does not use up the countdown to
    // the fault.
    if (!stored || ReadFails())
        return false;
    size_t length = stored->bytes.size();
    // A position past the end gives 0 bytes and success. In a 10-byte file at position 8, a
    // request for 5 yields 2, and the next yields 0.
    size_t available = file->position < length ? length - file->position : 0;
    *got = size < available ? size : available;
    if (*got > 0)
        memcpy(buffer, stored->bytes.data() + file->position, *got);
    file->position += *got;
    return true;
}

bool WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put)
{
    *put = 0;
    MemoryFile *stored = Behind(file);
    // The position is tested first because the subtraction would wrap if it were above the limit.
    // A write that does not fit whole is refused whole: 10 bytes with 6 left store nothing.
    if (!stored || file->position > kMemoryFileLimit || size > kMemoryFileLimit - file->position)
        return false;
    // Grows the file only when needed, so overwriting the middle keeps the tail; a gap left by
    // seeking past the end is filled with zeros.
    if (stored->bytes.size() < file->position + size)
        stored->bytes.resize(file->position + size);
    if (size > 0)
        memcpy(stored->bytes.data() + file->position, buffer, size);
    file->position += size;
    *put = size;
    return true;
}

bool SeekTo(FileHandle file, uint32_t offset)
{
    if (!Behind(file))
        return false;
    file->position = offset;
    return true;
}

bool EndFileHere(FileHandle file)
{
    MemoryFile *stored = Behind(file);
    if (!stored || file->position > kMemoryFileLimit)
        return false;
    // Cuts off what follows the position, or extends the file with zeros when the position lies
    // past its end.
    stored->bytes.resize(file->position);
    return true;
}

void CloseFile(FileHandle file)
{
    if (!file)
        return;
    // Does not ask whether the file still exists, so a handle whose file was removed is freed and
    // counted like any other.
    --openHandles;
    delete file;
}

bool FileExists(const char *path)
{
    return FindFile(path) >= 0;
}

bool ReplaceFileAtomically(FileHandle, const char *source, const char *target)
{
    int from = FindFile(source);
    if (from < 0 || !UsableName(target))
        return false;
    int to = FindFile(target);
    // Must come before the removal, which would otherwise delete the source itself.
    if (to == from)
        return true;
    if (to >= 0)
        RemoveFile(to);
    // Only the name changes: the source keeps its slot and generation, so its open handle stays
    // good under the new name, while handles on the old target go stale.
    memcpy(files[from].name, target, strnlen(target, kMemoryNameSize) + 1);
    return true;
}

bool MoveToFreeName(FileHandle file, const char *source, const char *target)
{
    // An unusable target also counts as not found here, and is then refused by
    // ReplaceFileAtomically.
    return FindFile(target) < 0 && ReplaceFileAtomically(file, source, target);
}

// The in-memory folder has one reason for every failure.
uint32_t LastFileError()
{
    return 5;
}

void DescribeFileError(uint32_t, char *text, size_t size)
{
    if (size > 0)
        snprintf(text, size, "%s", "the file could not be used");
}

bool DeleteFileAt(const char *path)
{
    int index = FindFile(path);
    if (index < 0)
        return false;
    RemoveFile(index);
    return true;
}
