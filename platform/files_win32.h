// The Win32 file operations, by their own names, so that both the program's
// plain backend and the tests' fault-injecting backend can stand on them.
#pragma once

#include "platform/files.h"

FileHandle Win32OpenForReading(const char *path, bool createIfMissing);
FileHandle Win32OpenForWriting(const char *path);
FileHandle Win32CreateNewFile(const char *path);
FileHandle Win32HoldFileForSaving(const char *path);
bool Win32HoldNewFile(FileHandle file);
bool Win32HoldsFollowTheFile();
bool Win32CopyPermissions(FileHandle from, FileHandle to);
bool Win32FileIsReadOnly(const char *path);
uint32_t Win32ReadOnlyFileError();
uint64_t Win32FreshNameNumber();
bool Win32ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got);
bool Win32WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put);
bool Win32SeekTo(FileHandle file, uint32_t offset);
bool Win32EndFileHere(FileHandle file);
void Win32CloseFile(FileHandle file);
bool Win32FileExists(const char *path);
bool Win32ReplaceFileAtomically(FileHandle file, const char *source, const char *target);
bool Win32MoveToFreeName(FileHandle file, const char *source, const char *target);
bool Win32DeleteFileAt(const char *path);
uint32_t Win32LastFileError();
void Win32DescribeFileError(uint32_t code, char *text, size_t size);
