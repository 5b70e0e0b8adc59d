// Live reload of the skin: the folder watches and the decision when to apply.
#include "shell/skin_watch.h"

#include <cstring>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files_native.h"
#include "shell/shell_state.h"

// What tells one state of a file from another: an editor that saves in place
// changes the size or the write time; one that saves through a temporary
// file and a rename puts a file with its own creation and change times in
// its place. (The volume and file index would tell that too, but asking for
// them costs milliseconds a call under Wine, and every page load looks.)
struct FileStamp {
    bool exists;
    LARGE_INTEGER size;
    LARGE_INTEGER written, changed, created;
};

struct FolderWatch {
    char folder[kPathSize];
    HANDLE handle;                      // null when the folder could not be watched
    DWORD restUntil;
    bool resting;
};

struct SkinWatch {
    FolderWatch watches[kMaxSkinWatches];
    int watchCount;
    FileStamp definitionRead, bitmapRead;   // the files as the emulator last read them
    FileStamp definitionSeen, bitmapSeen;   // as the last look at them found them
    bool changeSeen;
    DWORD firstSeen, lastSeen;
};

static SkinWatch skinWatch;

static const DWORD kWatchFilter =
    FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE;

// The facts are read by the file's name, without opening it: every page
// load looks at two files, and under Wine an open and a close cost three
// trips to its server where this costs none. A folder under the name is no
// skin file, as no open of a file would have taken it.
static FileStamp StampOf(const char *path)
{
    FileStamp stamp = {};
    FILE_NETWORK_OPEN_INFORMATION facts;
    if (!path || path[0] == 0 || !NativeFileFacts(path, &facts) || (facts.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return stamp;
    stamp.exists = true;
    stamp.size = facts.EndOfFile;
    stamp.written = facts.LastWriteTime;
    stamp.changed = facts.ChangeTime;
    stamp.created = facts.CreationTime;
    return stamp;
}

static bool SameStamp(const FileStamp &a, const FileStamp &b)
{
    return a.exists == b.exists && a.size.QuadPart == b.size.QuadPart &&
           a.written.QuadPart == b.written.QuadPart && a.changed.QuadPart == b.changed.QuadPart &&
           a.created.QuadPart == b.created.QuadPart;
}

// The folder of a path, up to and with its last backslash; "." for a bare
// name, which the file calls resolve in the working folder.
static void FolderOf(const char *path, char *folder)
{
    size_t length = BoundedLength(path, kPathSize - 1);
    while (length > 0 && path[length - 1] != '\\')
        --length;
    if (length == 0) {
        CopyText(folder, kPathSize, ".");
        return;
    }
    memcpy(folder, path, length);
    folder[length] = 0;
}

static bool IsFolder(const char *folder)
{
    DWORD attributes = GetFileAttributesA(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder left with nothing in it holds no skin. It may also be a folder
// removed inside Wine, which stays, attributes and all, until the last
// handle to it is closed: ours must not keep it.
static bool IsEmptyFolder(const char *folder)
{
    char pattern[kPathSize];
    size_t length = CopyText(pattern, kPathSize, folder);
    if (length + 2 >= kPathSize)
        return false;
    if (length == 0 || pattern[length - 1] != '\\')
        AppendText(pattern, kPathSize, "\\");
    AppendText(pattern, kPathSize, "*");
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool empty = true;
    do
        empty = strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0;
    while (empty && FindNextFileA(search, &found));
    FindClose(search);
    return empty;
}

static void CloseWatch(FolderWatch &watch)
{
    if (watch.handle)
        FindCloseChangeNotification(watch.handle);
    watch.handle = nullptr;
}

static FolderWatch *WatchOf(const char *folder)
{
    for (int i = 0; i < skinWatch.watchCount; ++i)
        if (lstrcmpiA(skinWatch.watches[i].folder, folder) == 0)
            return &skinWatch.watches[i];
    return nullptr;
}

// A folder that cannot be watched gets no handle: the emulator then works as
// it does without live reload.
static FolderWatch OpenWatch(const char *folder)
{
    FolderWatch watch = {};
    CopyText(watch.folder, kPathSize, folder);
    HANDLE handle = FindFirstChangeNotificationA(folder, FALSE, kWatchFilter);
    watch.handle = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    return watch;
}

// Keeps the handles of folders still wanted, opens the new ones, closes the rest.
static void WatchFolders(const char folders[][kPathSize], int count)
{
    FolderWatch next[kMaxSkinWatches] = {};
    for (int i = 0; i < count && i < kMaxSkinWatches; ++i) {
        FolderWatch *kept = WatchOf(folders[i]);
        if (kept && kept->handle) {
            next[i] = *kept;
            kept->handle = nullptr;
        } else {
            next[i] = OpenWatch(folders[i]);
        }
    }
    for (int i = 0; i < skinWatch.watchCount; ++i)
        CloseWatch(skinWatch.watches[i]);
    memcpy(skinWatch.watches, next, sizeof next);
    skinWatch.watchCount = count < kMaxSkinWatches ? count : kMaxSkinWatches;
}

static int WantedFolders(char folders[][kPathSize])
{
    int count = 0;
    char folder[kPathSize];
    const char *paths[] = {skinDefinitionPath, skinBitmapPath};
    for (const char *path : paths) {
        if (!path || path[0] == 0)
            continue;
        FolderOf(path, folder);
        if (count == 1 && lstrcmpiA(folders[0], folder) == 0)
            continue;
        CopyText(folders[count++], kPathSize, folder);
    }
    return count;
}

// The files as last seen differ from what the screen shows. A file that is
// gone is a save half done or a skin taken away; neither is a skin to show,
// and the old one stays until the file is back.
static bool ChangeToShow()
{
    const SkinWatch &w = skinWatch;
    bool shown = SameStamp(w.definitionSeen, w.definitionRead) && SameStamp(w.bitmapSeen, w.bitmapRead);
    return !shown && w.definitionSeen.exists && w.bitmapSeen.exists;
}

void WatchSkinFiles(bool bitmapRead)
{
    char folders[kMaxSkinWatches][kPathSize];
    WatchFolders(folders, WantedFolders(folders));
    skinWatch.definitionSeen = skinWatch.definitionRead = StampOf(skinDefinitionPath);
    skinWatch.bitmapSeen = StampOf(skinBitmapPath);
    if (bitmapRead)
        skinWatch.bitmapRead = skinWatch.bitmapSeen;
    // A bitmap kept under its old name may still be older than its file.
    skinWatch.changeSeen = ChangeToShow();
}

void StopWatchingSkin()
{
    for (int i = 0; i < skinWatch.watchCount; ++i)
        CloseWatch(skinWatch.watches[i]);
    skinWatch = {};
}

int SkinWatchHandles(HANDLE *handles, int capacity, DWORD now)
{
    int count = 0;
    for (int i = 0; i < skinWatch.watchCount && count < capacity; ++i) {
        FolderWatch &watch = skinWatch.watches[i];
        if (watch.resting && static_cast<LONG>(now - watch.restUntil) >= 0)
            watch.resting = false;
        if (watch.handle && !watch.resting)
            handles[count++] = watch.handle;
    }
    return count;
}

// Looks at the two files; a state not seen before starts or prolongs the
// settling of a change.
static void LookAtSkinFiles(DWORD now)
{
    FileStamp definition = StampOf(skinDefinitionPath);
    FileStamp bitmap = StampOf(skinBitmapPath);
    if (SameStamp(definition, skinWatch.definitionSeen) && SameStamp(bitmap, skinWatch.bitmapSeen))
        return;
    skinWatch.definitionSeen = definition;
    skinWatch.bitmapSeen = bitmap;
    bool wasSeen = skinWatch.changeSeen;
    skinWatch.changeSeen = ChangeToShow();
    if (!wasSeen)
        skinWatch.firstSeen = now;
    skinWatch.lastSeen = now;
}

// Re-arms a handle that fired; false when it has to be dropped.
static bool RearmWatch(FolderWatch &watch)
{
    return FindNextChangeNotification(watch.handle) && IsFolder(watch.folder) &&
           !IsEmptyFolder(watch.folder);
}

void ServiceSkinWatches(DWORD now)
{
    bool fired = false;
    for (int i = 0; i < skinWatch.watchCount; ++i) {
        FolderWatch &watch = skinWatch.watches[i];
        if (!watch.handle || watch.resting || WaitForSingleObject(watch.handle, 0) != WAIT_OBJECT_0)
            continue;
        fired = true;
        if (!RearmWatch(watch)) {
            CloseWatch(watch);
            continue;
        }
        watch.resting = true;
        watch.restUntil = now + kSkinRestMs;
    }
    if (fired)
        LookAtSkinFiles(now);
}

void DropBadSkinWatches()
{
    bool dropped = false;
    for (int i = 0; i < skinWatch.watchCount; ++i) {
        FolderWatch &watch = skinWatch.watches[i];
        if (watch.handle && WaitForSingleObject(watch.handle, 0) == WAIT_FAILED) {
            CloseWatch(watch);
            dropped = true;
        }
    }
    // The wait failed without naming a handle: none of them can be trusted.
    if (!dropped)
        for (int i = 0; i < skinWatch.watchCount; ++i)
            CloseWatch(skinWatch.watches[i]);
}

static DWORD SettleTime()
{
    DWORD quiet = skinWatch.lastSeen + kSkinQuietMs;
    DWORD latest = skinWatch.firstSeen + kSkinLatestMs;
    return static_cast<LONG>(quiet - latest) < 0 ? quiet : latest;
}

bool SkinChangeSettled(DWORD now)
{
    return skinWatch.changeSeen && static_cast<LONG>(now - SettleTime()) >= 0;
}

static DWORD TimeUntil(DWORD due, DWORD now)
{
    LONG left = static_cast<LONG>(due - now);
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

DWORD SkinWatchWaitLimit(DWORD now)
{
    DWORD limit = INFINITE;
    // Once settled, a change held back waits for a message that clears what
    // holds it, not for the clock.
    if (skinWatch.changeSeen && !SkinChangeSettled(now))
        limit = TimeUntil(SettleTime(), now);
    for (int i = 0; i < skinWatch.watchCount; ++i) {
        const FolderWatch &watch = skinWatch.watches[i];
        if (watch.handle && watch.resting) {
            DWORD back = TimeUntil(watch.restUntil, now);
            if (back < limit)
                limit = back;
        }
    }
    return limit;
}

bool SkinChangeSeen()
{
    return skinWatch.changeSeen;
}

int WatchedSkinFolderCount()
{
    int count = 0;
    for (int i = 0; i < skinWatch.watchCount; ++i)
        count += skinWatch.watches[i].handle != nullptr;
    return count;
}
