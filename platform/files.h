// The file operations that the page, list and skin readers and writers rely
// on, in the shape they use them. Windows, POSIX (for the host build, where a
// backslash in a path is a folder separator) and a fault-injecting variant
// for the tests implement them.
#pragma once

#include <cstddef>
#include <cstdint>

struct StoredFile;                      // opaque; null stands for no file
typedef StoredFile *FileHandle;

// Opens for reading, letting others read too; with createIfMissing an empty
// file is made when there is none. Null when it cannot be opened.
FileHandle OpenForReading(const char *path, bool createIfMissing);

// Opens for writing, letting others read; creates the file when it is missing
// and keeps its contents when it is there. The position starts at 0.
FileHandle OpenForWriting(const char *path);

// Makes a file at path that was not there and opens it for writing, letting
// others read: it fails when the name is taken, whoever took it, so that no
// two saves ever write into one file.
FileHandle CreateNewFile(const char *path);

// Waits until no other save holds the file at path (a few seconds at most)
// and holds it until the handle is closed: a save that holds its target
// reads, writes and replaces it with no other save of it in between. Reads
// by others go on as before. Null when there is no file at path, when the
// wait ran out, or when it cannot be opened.
FileHandle HoldFileForSaving(const char *path);

// Takes the save hold of a file this program has just made and no other
// knows yet, so that whoever waits for the name after the file was put in
// its place waits for this handle to close.
bool HoldNewFile(FileHandle file);

// True where a hold belongs to the file itself (POSIX: a lock on it), so
// that a new file put in the target's place must be held anew; false where
// it belongs to the name (Windows: a mutex named after the path, since Wine
// refuses to replace a file that any handle holds open).
bool HoldsFollowTheFile();

// Gives the file `to` the permissions of the file `from` (its mode on
// POSIX, its access list on Windows where the system lets it be copied), so
// that a replace keeps them. False when the mode could not be given.
bool CopyPermissions(FileHandle from, FileHandle to);

// True when the file at path is read-only: no write permission in its mode
// on POSIX, the read-only attribute on Windows (which Wine shows for a Linux
// file without write permission).
bool FileIsReadOnly(const char *path);

// The code that a save of a read-only file fails with.
uint32_t ReadOnlyFileError();

// A number for the name of a temporary file that no other process is likely
// to draw at the same moment: not the process id alone, which Wine reuses.
uint64_t FreshNameNumber();

// Reads up to size bytes at the current position; *got says how many came
// (0 at the end of the file). False when the read failed.
bool ReadBytes(FileHandle file, void *buffer, size_t size, size_t *got);

// Writes size bytes at the current position; *put says how many went out.
// False when the write failed.
bool WriteBytes(FileHandle file, const void *buffer, size_t size, size_t *put);

// Moves the position to offset bytes from the start.
bool SeekTo(FileHandle file, uint32_t offset);

// Ends the file at the current position.
bool EndFileHere(FileHandle file);

void CloseFile(FileHandle file);

// The existence test: true when the name's attributes can be read.
bool FileExists(const char *path);

// Replaces target by the new file source in one step, so that target is
// always either its old or its new content; source is gone afterwards. The
// new file is still open as file (made by CreateNewFile), and stays open on
// its new name: a system that renames through the handle need not find the
// file by its name once more.
bool ReplaceFileAtomically(FileHandle file, const char *source, const char *target);

// Puts the new file source, open as file, at target in one step where there
// is no target: it fails, and leaves both as they were, when another program
// made target meanwhile.
bool MoveToFreeName(FileHandle file, const char *source, const char *target);

bool DeleteFileAt(const char *path);

// The system's code for why the file operation just made failed. It is only
// meaningful right after the failing call, before any other is made.
uint32_t LastFileError();

// The system's own words for such a code, cut to fit text (size bytes); a
// code of 0 says that the system gave no reason.
void DescribeFileError(uint32_t code, char *text, size_t size);
