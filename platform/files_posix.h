// The POSIX file operations, by their own names, so that both the host build's
// plain backend and the tests' fault-injecting backend can stand on them.
#pragma once

#include "platform/files.h"

FileHandle PosixOpenForReading(const char *path, bool createIfMissing);
FileHandle PosixOpenForWriting(const char *path);
FileHandle PosixCreateNewFile(const char *path);
FileHandle PosixHoldFileForSaving(const char *path);
bool PosixHoldNewFile(FileHandle file);
bool PosixHoldsFollowTheFile();
bool PosixCopyPermissions(FileHandle from, FileHandle to);
bool PosixFileIsReadOnly(const char *path);
uint32_t PosixReadOnlyFileError();
uint64_t PosixFreshNameNumber();
bool PosixReadBytes(FileHandle file, void *buffer, size_t size, size_t *got);
bool PosixWriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put);
bool PosixSeekTo(FileHandle file, uint32_t offset);
bool PosixEndFileHere(FileHandle file);
void PosixCloseFile(FileHandle file);
bool PosixFileExists(const char *path);
bool PosixReplaceFileAtomically(FileHandle file, const char *source, const char *target);
bool PosixMoveToFreeName(FileHandle file, const char *source, const char *target);
bool PosixDeleteFileAt(const char *path);
uint32_t PosixLastFileError();
void PosixDescribeFileError(uint32_t code, char *text, size_t size);
