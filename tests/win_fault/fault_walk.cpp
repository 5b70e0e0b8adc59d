// The fault walk's helpers.
#include "tests/win_fault/fault_walk.h"

#include <windows.h>

#include "shell/page_change.h"
#include "shell/shell_state.h"
#include "tests/win/support/painted_skin.h"

// Arms one file fault, tells whether the flow got as far as it, and inspects what the flow left on
// disk. A walk calls InjectFault, runs the flow, then asks ReachedStep, which relies on the counts
// since that arming. Messages to the user collect in one list shared by the whole program.
static std::vector<std::string> told;

static void RecordTold(const char *text)
{
    told.push_back(text);
}

void RecordWhatTheUserIsTold()
{
    told.clear();
    tellUser = RecordTold;
}

void StopRecordingWhatTheUserIsTold()
{
    told.clear();
    tellUser = defaultTellUser;
}

std::vector<std::string> &ToldTheUser()
{
    return told;
}

// Order matters: the skin definition test takes the read kind by its index, 1.
const std::vector<FaultKind> kFaultKinds = {
    {"open", FileOpen, false},
    {"read", FileRead, false},
    {"write", FileWrite, false},
    {"short write", FileWrite, true},
    {"replace", FileReplace, false},
};

void InjectFault(const FaultKind &kind, int k)
{
    ResetFileFaults();
    // Both write kinds count FileWrite, so only this flag tells them apart.
    if (kind.shortWrite)
        ShortenFileWrite(k, 1);
    else
        FailFileOperation(kind.operation, k);
}

bool ReachedStep(const FaultKind &kind, int k)
{
    // With k = 3 and two operations made this is false, which ends the walk.
    return FileOperationCount(kind.operation) >= k;
}

std::string StepName(const FaultKind &kind, int k)
{
    return std::string(kind.name) + " " + std::to_string(k) + " fails";
}

std::vector<std::string> TemporaryFilesIn(const std::string &folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        // back() on an empty string is undefined, hence the check first.
        if (!name.empty() && (name.back() == '~' || name.back() == '!'))
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void TapAt(int x, int y)
{
    SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

std::string BytesOrNone(const std::string &path)
{
    // Asked first, so that a missing file differs from an empty one.
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return "(none)";
    return ReadFileBytes(path);
}

::testing::AssertionResult SameBytes(const std::string &actual, const std::string &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    // Stops at the shorter length too: "abc" against "abcd" gives offset 3.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected, differing from offset " << at;
}
