// File operations over the platform's own, with one name read from memory.
#include "tools/skinedit/served_file.h"

#include <cstring>

#include "pages/page_model.h"
#include "platform/files.h"

#ifdef _WIN32
#include "platform/files_win32.h"
#define BASE_FILES(operation) Win32##operation
#else
#include "platform/files_posix.h"
#define BASE_FILES(operation) Posix##operation
#endif

namespace {

// A reader may hold a few handles on the served name at once.
constexpr int kServedHandles = 4;

struct ServedReader {
    bool open;
    size_t position;
};

char servedPath[kPathSize];
const std::string *servedBytes;
ServedReader readers[kServedHandles];

bool IsServed(const char *path)
{
    return servedBytes && path && strncmp(path, servedPath, kPathSize) == 0;
}

ServedReader *ReaderOf(FileHandle file)
{
    for (ServedReader &reader : readers)
        if (reinterpret_cast<FileHandle>(&reader) == file)
            return &reader;
    return nullptr;
}

FileHandle OpenServed()
{
    for (ServedReader &reader : readers)
        if (!reader.open) {
            reader = ServedReader{true, 0};
            return reinterpret_cast<FileHandle>(&reader);
        }
    return nullptr;
}

bool ReadServed(ServedReader &reader, void *buffer, size_t size, size_t *got)
{
    size_t length = servedBytes ? servedBytes->size() : 0;
    size_t left = reader.position < length ? length - reader.position : 0;
    *got = size < left ? size : left;
    if (*got > 0)
        memcpy(buffer, servedBytes->data() + reader.position, *got);
    reader.position += *got;
    return true;
}

} // namespace

void ServeFile(const char *path, const std::string *bytes)
{
    size_t length = path ? strnlen(path, kPathSize) : kPathSize;
    if (length >= kPathSize || !bytes) {
        StopServingFile();
        return;
    }
    memcpy(servedPath, path, length + 1);
    servedBytes = bytes;
}

void StopServingFile()
{
    servedBytes = nullptr;
    servedPath[0] = 0;
    for (ServedReader &reader : readers)
        reader.open = false;
}

FileHandle OpenForReading(const char *path, bool createIfMissing)
{
    if (IsServed(path))
        return OpenServed();
    return BASE_FILES(OpenForReading)(path, createIfMissing);
}

FileHandle OpenForWriting(const char *path)
{
    return BASE_FILES(OpenForWriting)(path);
}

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
        reader->open = false;
        return;
    }
    BASE_FILES(CloseFile)(file);
}

bool FileExists(const char *path)
{
    return IsServed(path) || BASE_FILES(FileExists)(path);
}

bool ReplaceFileAtomically(const char *source, const char *target)
{
    return BASE_FILES(ReplaceFileAtomically)(source, target);
}

bool DeleteFileAt(const char *path) { return BASE_FILES(DeleteFileAt)(path); }
uint32_t LastFileError() { return BASE_FILES(LastFileError)(); }
void DescribeFileError(uint32_t code, char *text, size_t size) { BASE_FILES(DescribeFileError)(code, text, size); }
