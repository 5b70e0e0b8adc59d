// A program that saves a folder's page file and shared list over and over,
// each time with new content, through the program's own writers and the real
// Win32 file backend, so that a test can kill it at any moment of a save.
//
//   save_loop save <page file> <run> <first> <last> [<ready event>]
//       writes versions first to last of run (last -1: until killed or a
//       save fails) into the page file and its folder's shared list; signals the
//       named event once the records are set up, just before the first save.
//       Exit code 0 when every save succeeded, 1 after a failed one.
//   save_loop <anything else>
//       a tripwire: leaves a marker file in the temporary folder, so that a
//       test can tell that something started it.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "shell/program_records.h"
#include "tests/crash/save_loop.h"

static void PutText(char *buffer, size_t size, const std::string &text)
{
    memset(buffer, 0, size);
    CopyText(buffer, size, text.c_str());
}

static void SetUpVersion(int run, int version)
{
    PutText(skinBitmapPath, kPathSize, VersionSkin(run, version));
    PutText(pageName, kNameSize, VersionPageName(run, version));
    hotSpotCount = static_cast<int16_t>(VersionItemCount(version));
    for (int i = 0; i < hotSpotCount; ++i) {
        HotSpot &spot = menuPage->slots[i];
        spot.type = TypeItem;
        spot.kind = static_cast<int16_t>(VersionItemKind(version, i));
        spot.path = textBlock->paths[i];
        spot.label = textBlock->labels[i];
        PutText(spot.path, kPathSize, VersionItemPath(run, version, i));
        PutText(spot.label, kLabelSize, VersionItemLabel(run, version, i));
    }
    for (int k = 0; k < kVersionSharedEntries; ++k) {
        PutText(textBlock->paths[kFirstSharedEntry + k], kPathSize, VersionSharedPath(run, version, k));
        PutText(textBlock->labels[kFirstSharedEntry + k], kLabelSize, VersionSharedLabel(run, version, k));
    }
}

static bool SaveVersion(int run, int version)
{
    SetUpVersion(run, version);
    bool pageSaved = WritePageFile();
    bool listSaved = WriteSharedList();
    return pageSaved && listSaved;
}

static void SignalReady(const char *eventName)
{
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
    if (!ready)
        return;
    SetEvent(ready);
    CloseHandle(ready);
}

static int SaveLoop(int argc, char **argv)
{
    if (!AllocateProgramRecords())
        return 2;
    CopyText(pagePath, kPathSize, argv[2]);
    int run = atoi(argv[3]);
    int first = atoi(argv[4]);
    int last = atoi(argv[5]);
    if (argc > 6)
        SignalReady(argv[6]);
    // A failed save ends the loop at once, so that the test sees it.
    bool saved = true;
    for (int version = first; saved && (last < 0 || version <= last); ++version)
        saved = SaveVersion(run, version);
    FreeProgramRecords();
    return saved ? 0 : 1;
}

static int TripWire()
{
    char marker[MAX_PATH];
    DWORD length = GetTempPathA(sizeof marker, marker);
    if (length == 0 || length >= sizeof marker)
        return 4;
    AppendText(marker, sizeof marker, kTripWireMarker);
    HANDLE file = CreateFileA(marker, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 4;
    const char *commandLine = GetCommandLineA();
    DWORD written = 0;
    WriteFile(file, commandLine, static_cast<DWORD>(strlen(commandLine)), &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
    CloseHandle(file);
    return 3;
}

int main(int argc, char **argv)
{
    if (argc >= 6 && strcmp(argv[1], "save") == 0)
        return SaveLoop(argc, argv);
    return TripWire();
}
