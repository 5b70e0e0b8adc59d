// The host build's file operations: POSIX, as they stand.
#include "platform/files_posix.h"

// Binds the names that the readers and writers call to the POSIX implementation at link time. Each
// function passes its arguments on unchanged and returns the result as it came, with no state or
// checks of its own. The fault-injecting and in-memory variants define these same names, so a
// program links exactly one of the three.
FileHandle OpenForReading(const char *path, bool createIfMissing) { return PosixOpenForReading(path, createIfMissing); }
FileHandle OpenForWriting(const char *path) { return PosixOpenForWriting(path); }
FileHandle CreateNewFile(const char *path) { return PosixCreateNewFile(path); }
FileHandle HoldFileForSaving(const char *path) { return PosixHoldFileForSaving(path); }
bool HoldNewFile(FileHandle file) { return PosixHoldNewFile(file); }
bool HoldsFollowTheFile() { return PosixHoldsFollowTheFile(); }
bool CopyPermissions(FileHandle from, FileHandle to) { return PosixCopyPermissions(from, to); }
bool FileIsReadOnly(const char *path) { return PosixFileIsReadOnly(path); }
uint32_t ReadOnlyFileError() { return PosixReadOnlyFileError(); }
uint64_t FreshNameNumber() { return PosixFreshNameNumber(); }
bool ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got) { return PosixReadBytes(file, buffer, size, got); }
bool WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put) { return PosixWriteBytes(file, buffer, size, put); }
bool SeekTo(FileHandle file, uint32_t offset) { return PosixSeekTo(file, offset); }
bool EndFileHere(FileHandle file) { return PosixEndFileHere(file); }
void CloseFile(FileHandle file) { PosixCloseFile(file); }
bool FileExists(const char *path) { return PosixFileExists(path); }
bool ReplaceFileAtomically(FileHandle file, const char *source, const char *target) { return PosixReplaceFileAtomically(file, source, target); }
bool MoveToFreeName(FileHandle file, const char *source, const char *target) { return PosixMoveToFreeName(file, source, target); }
bool DeleteFileAt(const char *path) { return PosixDeleteFileAt(path); }
// Reads errno, which the wrappers above leave as the POSIX call set it. Anything added to them
// after that call, such as logging, could replace the reason before the caller asks for it.
uint32_t LastFileError() { return PosixLastFileError(); }
void DescribeFileError(uint32_t code, char *text, size_t size) { PosixDescribeFileError(code, text, size); }
