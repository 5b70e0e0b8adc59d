// The tests' own folders under the temporary folder: made new, removed whole.
#include "tests/win/support/temp_tree.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// Makes uniquely named folders under the temporary folder and removes them with their contents.
// MakeTempTree returns a folder only if that call created it; RemoveTempTree checks the name,
// moves the working folder out of the tree and deletes depth first, collecting a line for each
// path that stays. The prefix ties the two together, as names are built with it and checked
// against it. Folder paths carry a closing backslash throughout, so an entry's name can be
// appended directly.
constexpr char kPrefix[] = "pelm-";

std::string TemporaryFolder()
{
    char temp[MAX_PATH] = "";
    DWORD length = GetTempPathA(sizeof temp, temp);
    // For a buffer that is too small the call returns the size it needs, so such a length means
    // that temp holds no path.
    if (length == 0 || length >= sizeof temp)
        return "";
    return std::string(temp, length);
}

bool StartsWithNoCase(const std::string &text, const std::string &start)
{
    // The lengths limit the comparison to the first start.size() characters; the size check before
    // it keeps that range inside text.
    return text.size() >= start.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.c_str(),
                                                         static_cast<int>(start.size()), start.c_str(),
                                                         static_cast<int>(start.size())) == CSTR_EQUAL;
}

void NoteLeft(std::string &left, const std::string &path, DWORD error)
{
    char reason[256] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  reason, sizeof reason, nullptr);
    // System messages end in a line break, which would split the one line that each path gets.
    while (length > 0 && (reason[length - 1] == '\n' || reason[length - 1] == '\r' || reason[length - 1] == ' '))
        reason[--length] = 0;
    char code[32];
    std::snprintf(code, sizeof code, "error %lu", static_cast<unsigned long>(error));
    left += path + " stays (" + code + (length ? std::string(": ") + reason : std::string()) + ")\n";
}

struct Entry {
    std::string name;
    DWORD attributes;
};

// The entries are listed before any is removed, so that the search never
// runs over a folder that changes under it.
std::vector<Entry> EntriesOf(const std::string &folder)
{
    std::vector<Entry> entries;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            entries.push_back({name, found.dwFileAttributes});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return entries;
}

void RemoveFolder(const std::string &folder, std::string &left)
{
    for (const Entry &entry : EntriesOf(folder)) {
        std::string path = folder + entry.name;
        // DeleteFileA refuses a read-only file, so that attribute is taken off first.
        if (entry.attributes & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesA(path.c_str(), entry.attributes & ~FILE_ATTRIBUTE_READONLY);
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveFolder(path + "\\", left);
        else if (!DeleteFileA(path.c_str()))
            NoteLeft(left, path, GetLastError());
    }
    // This fails while anything is left inside, so a file that stays brings a line for each folder
    // above it in the tree as well.
    if (!RemoveDirectoryA(folder.c_str()))
        NoteLeft(left, folder, GetLastError());
}

std::string WorkingFolder()
{
    char current[MAX_PATH] = "";
    DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (length == 0 || length >= sizeof current)
        return "";
    std::string folder(current, length);
    return folder.back() == '\\' ? folder : folder + "\\";
}

// Where the process started, to go back to.
const std::string startingFolder = WorkingFolder();

// Wine, like Windows, holds the working folder open without sharing its
// removal.
void LeaveTree(const std::string &folder, const std::string &temp)
{
    if (!StartsWithNoCase(WorkingFolder(), folder))
        return;
    // The starting folder serves only if it lies outside the tree and can still be entered;
    // otherwise the temporary folder does.
    bool away = !StartsWithNoCase(startingFolder, folder) && SetCurrentDirectoryA(startingFolder.c_str());
    if (!away)
        SetCurrentDirectoryA(temp.c_str());
}

}  // namespace

std::string MakeTempTree(const char *what)
{
    static unsigned serial;
    std::string temp = TemporaryFolder();
    if (temp.empty())
        return "";
    char name[128];
    int written = std::snprintf(name, sizeof name, "%s%s-%lu-%llu-%u\\", kPrefix, what,
                                static_cast<unsigned long>(GetCurrentProcessId()),
                                static_cast<unsigned long long>(GetTickCount64()), ++serial);
    if (written <= 0 || static_cast<size_t>(written) >= sizeof name)
        return "";
    std::string folder = temp + name;
    // CreateDirectoryA fails on a name that exists, and this is what guarantees a new folder.
    if (folder.size() >= MAX_PATH || !CreateDirectoryA(folder.c_str(), nullptr))
        return "";
    return folder;
}

std::string RemoveTempTree(const std::string &folder)
{
    std::string temp = TemporaryFolder();
    // Checked before anything is changed. An empty string fails the prefix test, so back() is not
    // reached for it. A path with ".." could begin with the prefix and still lead out of the tree.
    if (temp.empty() || !StartsWithNoCase(folder, temp + kPrefix) || folder.back() != '\\' ||
        folder.find("..") != std::string::npos)
        return "\"" + folder + "\" is not a test folder; nothing removed\n";
    LeaveTree(folder, temp);
    std::string left;
    RemoveFolder(folder, left);
    return left;
}
