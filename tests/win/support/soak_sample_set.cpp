// The long run's copy of the sample set.
#include "tests/win/support/soak_sample_set.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "tests/win/support/temp_tree.h"

#define SAMPLE_PAGES_WITHOUT_MAIN
#include "tools/make_sample_pages.cpp"

namespace {

// Builds the long run's private sample folder and digests the staged page files. CopySampleSet
// makes the temporary folder, copies these skin files from the samples folder beside the program,
// then has the page writer add the rest. A failed copy leaves made false but keeps the folder
// name, so RemoveSampleSet can still remove what was written.
const char *const kSkinFiles[] = {"tide00.bmp", "tide00.txt", "tide01.bmp", "tide01.txt",
                                  "tide02.bmp", "tide02.txt", "tide03.txt"};

// FNV-1a over the file's bytes.
std::string FileDigest(const std::string &path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "unreadable";
    uint64_t hash = 1469598103934665603ull;
    unsigned long long size = 0;
    unsigned char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        size += got;
        for (DWORD i = 0; i < got; ++i)
            hash = (hash ^ chunk[i]) * 1099511628211ull;
    }
    CloseHandle(file);
    char text[64];
    snprintf(text, sizeof text, "%llu:%016llx", size, static_cast<unsigned long long>(hash));
    return text;
}

// Gives one line for each matching file, path=size:hash, so an added or missing page changes the
// text too. A folder without pages adds nothing.
std::string FolderPagesDigest(const std::string &folder)
{
    std::string digest;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.pmd").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return digest;
    do
        digest += folder + found.cFileName + "=" + FileDigest(folder + found.cFileName) + "\n";
    while (FindNextFileA(search, &found));
    FindClose(search);
    return digest;
}

}  // namespace

std::string StagedPagesDigest()
{
    std::string program = ProgramFolder();
    return FolderPagesDigest(program) + FolderPagesDigest(program + "samples\\") +
           FolderPagesDigest(program + "samples\\more\\");
}

std::string ProgramFolder()
{
    char program[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    // A length equal to the buffer size means the path was cut short, so it is treated as no path.
    std::string folder(program, length < sizeof program ? length : 0);
    // For C:\t\a.exe the last backslash is at index 4, so five characters stay: C:\t\. Without a
    // backslash, npos plus one wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

SampleSetCopy CopySampleSet()
{
    SampleSetCopy copy = {MakeTempTree("soak"), false};
    if (copy.folder.empty())
        return copy;
    std::string staged = ProgramFolder() + "samples\\";
    for (const char *name : kSkinFiles)
        if (!CopyFileA((staged + name).c_str(), (copy.folder + name).c_str(), FALSE))
            return copy;
    copy.made = sample_pages::WriteSampleSet(copy.folder, '\\', copy.folder, false) == 0;
    return copy;
}

std::string RemoveSampleSet(const SampleSetCopy &copy)
{
    return copy.folder.empty() ? "" : RemoveTempTree(copy.folder);
}
