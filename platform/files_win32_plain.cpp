// The program's file operations: Win32, as they stand. Kept apart from the
// Win32 operations themselves so that a test program can put the
// fault-injecting layer over those instead.
#include "platform/files_win32.h"

// Binds the general file operations to their Win32 counterparts: each call passes its arguments
// and result through unchanged, and no state is kept here. Handles from the open, create and hold
// calls all end in CloseFile, which leaves the last error as it found it, so the reason of a
// failure can still be read after cleanup.
FileHandle OpenForReading(const char *path, bool createIfMissing) { return Win32OpenForReading(path, createIfMissing); }
// Existing contents stay when the file is opened, so writing something shorter needs EndFileHere
// after the last byte.
FileHandle OpenForWriting(const char *path) { return Win32OpenForWriting(path); }
FileHandle CreateNewFile(const char *path) { return Win32CreateNewFile(path); }
FileHandle HoldFileForSaving(const char *path) { return Win32HoldFileForSaving(path); }
bool HoldNewFile(FileHandle file) { return Win32HoldNewFile(file); }
bool HoldsFollowTheFile() { return Win32HoldsFollowTheFile(); }
bool CopyPermissions(FileHandle from, FileHandle to) { return Win32CopyPermissions(from, to); }
bool FileIsReadOnly(const char *path) { return Win32FileIsReadOnly(path); }
uint32_t ReadOnlyFileError() { return Win32ReadOnlyFileError(); }
uint64_t FreshNameNumber() { return Win32FreshNameNumber(); }
bool ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got) { return Win32ReadBytes(file, buffer, size, got); }
// A true result can still come with *put below size, so the caller must compare the two.
bool WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put) { return Win32WriteBytes(file, buffer, size, put); }
bool SeekTo(FileHandle file, uint32_t offset) { return Win32SeekTo(file, offset); }
bool EndFileHere(FileHandle file) { return Win32EndFileHere(file); }
void CloseFile(FileHandle file) { Win32CloseFile(file); }
bool FileExists(const char *path) { return Win32FileExists(path); }
bool ReplaceFileAtomically(FileHandle file, const char *source, const char *target) { return Win32ReplaceFileAtomically(file, source, target); }
// Unlike ReplaceFileAtomically, this fails when target already exists.
bool MoveToFreeName(FileHandle file, const char *source, const char *target) { return Win32MoveToFreeName(file, source, target); }
bool DeleteFileAt(const char *path) { return Win32DeleteFileAt(path); }
uint32_t LastFileError() { return Win32LastFileError(); }
void DescribeFileError(uint32_t code, char *text, size_t size) { Win32DescribeFileError(code, text, size); }
