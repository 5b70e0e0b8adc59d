// Walking a whole flow of the emulator through every file operation it makes:
// the flow runs once per step k with the k-th operation of one kind failing,
// until the flow no longer reaches a k-th operation of that kind.
#pragma once

#include <string>
#include <gtest/gtest.h>
#include <vector>

#include "platform/files_fault.h"

struct FaultKind {
    const char *name;
    FileOperation operation;
    bool shortWrite;                    // the k-th write reports success with one byte written
};

// Open, read, write, short write and replace.
extern const std::vector<FaultKind> kFaultKinds;

// Counting starts afresh and the k-th operation of the kind will fail.
void InjectFault(const FaultKind &kind, int k);

// True when the flow since InjectFault reached its k-th operation of the kind.
bool ReachedStep(const FaultKind &kind, int k);

// The walks stop here at the latest, so that a flow that loops is a failure.
constexpr int kMostSteps = 400;

std::string StepName(const FaultKind &kind, int k);

// Names in folder that a save left behind as its temporary file.
std::vector<std::string> TemporaryFilesIn(const std::string &folder);

// A press and a release at (x, y), as the stylus sends them.
void TapAt(int x, int y);

// While a walk runs, what the emulator tells the user is recorded here
// instead of shown in a message box, which would wait for a click.
void RecordWhatTheUserIsTold();
void StopRecordingWhatTheUserIsTold();
std::vector<std::string> &ToldTheUser();

// The file's bytes, or "(none)" when it does not exist.
std::string BytesOrNone(const std::string &path);

// Success when the two file contents are the same; otherwise their sizes and
// the first offset where they differ, rather than kilobytes of bytes.
::testing::AssertionResult SameBytes(const std::string &actual, const std::string &expected);
