// Test control of the fault-injecting file operations: make the k-th open,
// read, write or replace fail, or the k-th write come out short, and count
// what happened, so that tests can walk a writer through every failing step.
#pragma once

#include <cstddef>

enum FileOperation {
    FileOpen,                           // OpenForReading, OpenForWriting, CreateNewFile, HoldFileForSaving
    FileRead,
    FileWrite,
    FileReplace,                        // ReplaceFileAtomically and MoveToFreeName
    FileOperationKinds,
};

// Starts counting afresh; no faults.
void ResetFileFaults();

// The k-th operation of that kind from now on fails (k counts from 1).
void FailFileOperation(FileOperation operation, int k);

// The k-th write from now on writes only `bytes` bytes and reports success.
void ShortenFileWrite(int k, size_t bytes);

// Every open of exactly this path fails until the next reset, as for a file
// that another program holds locked; other names open as before.
void FailOpeningPath(const char *path);

// Operations of that kind since the last reset.
int FileOperationCount(FileOperation operation);

// Files opened and not yet closed.
int OpenFileCount();
