// The page files and shared lists of the sample set, written for the folder
// the set lies in: a page file names its skin, and an item its page file, by
// full path, so they can only be written once that folder is known. The
// build runs this on the build machine for the staging folder; on Windows,
// make_sample_pages.exe writes them for the folder it stands in.
//
// A page that is there already keeps what the designer assigned in it: only
// the missing ones are written, unless --force says to write every one anew.
// Each goes through the emulator's own save, so that a page is replaced only
// by a whole new one and never under a program saving it at the same time.
//
// Usage: make_sample_pages [--force] OUTDIR FOLDER   write into OUTDIR, naming
//                                          FOLDER (its Windows form) in the files
//        make_sample_pages.exe [--force]   on Windows: its own folder
//
//   page01.pmd to page03.pmd, page00.pmd              the first folder
//   more\page01.pmd to more\page03.pmd, more\page00.pmd   the second folder
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#ifdef _WIN32
#include "platform/code_page_names.h"
#endif

namespace sample_pages {

using Bytes = std::vector<std::uint8_t>;

struct OutputFile {
    std::string name;                   // inside the set, with backslashes
    Bytes bytes;
};

// The stored layouts, as the emulator reads and writes them.
constexpr std::size_t kPageHeadSize = 4;
constexpr std::size_t kPathSize = 260;
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kLabelSize = 30;
constexpr std::size_t kSharedListHeadSize = 40;
constexpr int kSharedEntries = 10;

enum Kind : std::uint16_t { KindNone = 0, KindFile = 1, KindDirectory = 2 };

struct Item {
    Kind kind;
    const char *path;                   // a full path, or one inside the set
    const char *label;
    bool inSet;
};

struct Page {
    const char *file;
    const char *name;
    int itemSlots;                      // item hot spots in the page's skin definition
    std::vector<Item> items;            // the first ones; the rest stay empty
};

struct SharedList {
    const char *file;
    std::vector<Item> items;
};

// Every page stores the numbered skin by its general name; the emulator
// picks each page's own files from it.
const char kSkin[] = "tide00.bmp";

// The item hot spots of the three layouts: the sea's tiles, the sand's cards
// and the dusk's dock.
constexpr int kSeaItems = 6;
constexpr int kSandItems = 6;
constexpr int kDuskItems = 4;

const Item kBack{KindFile, "page01.pmd", "Back", true};

const Page kPages[] = {
    {"page01.pmd", "Sea", kSeaItems,
     {{KindFile, "C:\\Windows\\notepad.exe", "Notepad", false},
      {KindFile, "C:\\Windows\\regedit.exe", "Registry", false},
      {KindDirectory, "C:\\Windows", "Windows", false},
      {KindDirectory, "C:\\Users", "Users", false},
      {KindFile, "more\\page01.pmd", "More", true}}},
    {"page02.pmd", "Sand", kSandItems,
     {{KindFile, "C:\\Windows\\System32\\calc.exe", "Calculator", false},
      {KindFile, "C:\\Windows\\System32\\cmd.exe", "Console", false},
      {KindDirectory, "C:\\Program Files", "Programs", false},
      {KindDirectory, "C:\\Windows\\Fonts", "Fonts", false},
      {KindFile, "C:\\Windows\\winhlp32.exe", "Help", false}}},
    {"page03.pmd", "Dusk", kDuskItems,
     {{KindFile, "C:\\Windows\\notepad.exe", "Notepad", false},
      {KindDirectory, "C:\\Windows", "Windows", false},
      {KindFile, "C:\\Windows\\System32\\taskmgr.exe", "Tasks", false}}},
    {"more\\page01.pmd", "More", kSeaItems,
     {kBack,
      {KindFile, "C:\\Windows\\System32\\winver.exe", "About", false},
      {KindDirectory, "C:\\Windows\\System32", "System", false}}},
    {"more\\page02.pmd", "More sand", kSandItems, {kBack}},
    {"more\\page03.pmd", "More dusk", kDuskItems, {kBack}},
};

// The list stores no kind: every shared item with a path counts as a file.
const SharedList kSharedLists[] = {
    {"page00.pmd",
     {{KindFile, "C:\\Windows\\notepad.exe", "Notes", false},
      {KindFile, "C:\\Windows\\System32\\cmd.exe", "Console", false},
      {KindFile, "C:\\Windows\\explorer.exe", "Files", false}}},
    {"more\\page00.pmd",
     {{KindFile, "C:\\Windows\\regedit.exe", "Registry", false},
      {KindFile, "C:\\Windows\\System32\\taskmgr.exe", "Tasks", false},
      {KindFile, "C:\\Windows\\winhlp32.exe", "Help", false}}},
};

void Put8(Bytes &out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v & 0xFFu)); }
void Put16(Bytes &out, std::uint32_t v) { Put8(out, v); Put8(out, v >> 8); }

void PutZeros(Bytes &out, std::size_t count)
{
    out.insert(out.end(), count, 0);
}

// A text in its whole field, zero-filled behind it; a text that would fill
// the field leaves no room for its ending zero and is refused.
bool PutText(Bytes &out, const std::string &text, std::size_t size, std::string *error)
{
    if (text.size() >= size) {
        *error = "\"" + text + "\" is longer than its field of " + std::to_string(size) + " bytes holds";
        return false;
    }
    out.insert(out.end(), text.begin(), text.end());
    PutZeros(out, size - text.size());
    return true;
}

std::string ItemPath(const std::string &folder, const Item &item)
{
    return item.inSet ? folder + "\\" + item.path : std::string(item.path);
}

bool PutEntry(Bytes &out, const std::string &folder, const Item &item, std::string *error)
{
    return PutText(out, ItemPath(folder, item), kPathSize, error) && PutText(out, item.label, kLabelSize, error);
}

// 4 zero bytes, the skin path, the name, then one record per item hot spot.
bool PageBytes(const std::string &folder, const Page &page, Bytes *out, std::string *error)
{
    PutZeros(*out, kPageHeadSize);
    if (!PutText(*out, folder + "\\" + kSkin, kPathSize, error) || !PutText(*out, page.name, kNameSize, error))
        return false;
    const Item empty{KindNone, "", "", false};
    for (int slot = 0; slot < page.itemSlots; ++slot) {
        const Item &item = slot < static_cast<int>(page.items.size()) ? page.items[static_cast<std::size_t>(slot)] : empty;
        Put16(*out, item.kind);
        if (!PutEntry(*out, folder, item, error))
            return false;
    }
    return true;
}

// 40 zero bytes, then all ten entries, the empty ones as zeros.
bool SharedListBytes(const std::string &folder, const SharedList &list, Bytes *out, std::string *error)
{
    PutZeros(*out, kSharedListHeadSize);
    const Item empty{KindNone, "", "", false};
    for (int entry = 0; entry < kSharedEntries; ++entry) {
        const Item &item = entry < static_cast<int>(list.items.size()) ? list.items[static_cast<std::size_t>(entry)] : empty;
        if (!PutEntry(*out, folder, item, error))
            return false;
    }
    return true;
}

// The folder as the files name it, without a separator at its end.
std::string StoredFolder(std::string folder)
{
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

// Every file of the set for the folder named (its Windows form); false with
// *error said when a path would not fit its field.
bool SamplePageFiles(const std::string &folderName, std::vector<OutputFile> *files, std::string *error)
{
    const std::string folder = StoredFolder(folderName);
    for (const Page &page : kPages) {
        OutputFile file{page.file, {}};
        if (!PageBytes(folder, page, &file.bytes, error))
            return false;
        files->push_back(file);
    }
    for (const SharedList &list : kSharedLists) {
        OutputFile file{list.file, {}};
        if (!SharedListBytes(folder, list, &file.bytes, error))
            return false;
        files->push_back(file);
    }
    return true;
}

// The set's name for a file, in outFolder, with the separator of the system
// that writes it.
std::string PathIn(const std::string &outFolder, const std::string &name, char separator)
{
    std::string path = StoredFolder(outFolder) + separator + name;
    for (char &c : path)
        if (c == '\\' || c == '/')
            c = separator;
    return path;
}

bool MakeFolder(const std::string &path)
{
#ifdef _WIN32
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
#else
    std::error_code failure;
    std::filesystem::create_directories(path, failure);
    return !failure;
#endif
}

std::string Reason(uint32_t error)
{
    char why[256];
    DescribeFileError(error, why, sizeof why);
    return why;
}

bool SaveFile(const std::string &path, const Bytes &bytes, std::string *error)
{
    if (!TextFits(path.c_str(), ::kPathSize)) {
        *error = "cannot write " + path + ": the path is longer than the emulator can store";
        return false;
    }
    SafeSave save;
    if (BeginSafeSave(save, path.c_str())) {
        SaveBytes(save, bytes.data(), bytes.size());
        if (FinishSafeSave(save, false))
            return true;
    }
    *error = "cannot write " + path + ": " + Reason(lastSaveFailure.error);
    return false;
}

// Writes the files that are missing, or every one with force; says in *done
// what became of each. False with *error said at the first that failed.
bool WriteFiles(const std::string &outFolder, char separator, const std::vector<OutputFile> &files, bool force,
                std::vector<std::string> *done, std::string *error)
{
    for (const OutputFile &file : files) {
        std::string path = PathIn(outFolder, file.name, separator);
        if (!force && FileExists(path.c_str())) {
            done->push_back("kept " + path);
            continue;
        }
        std::size_t folderEnd = path.find_last_of(separator);
        if (folderEnd != std::string::npos && !MakeFolder(path.substr(0, folderEnd))) {
            *error = "cannot make the folder of " + path;
            return false;
        }
        if (!SaveFile(path, file.bytes, error))
            return false;
        done->push_back("wrote " + path);
    }
    return true;
}

int CountStarting(const std::vector<std::string> &done, const char *word)
{
    int count = 0;
    for (const std::string &line : done)
        count += line.compare(0, strlen(word), word) == 0;
    return count;
}

void SayWhatWasDone(const std::vector<std::string> &done, const std::string &folder)
{
    for (const std::string &line : done)
        std::printf("%s\n", line.c_str());
    int kept = CountStarting(done, "kept ");
    std::printf("make_sample_pages: wrote %d sample page files for %s\n", CountStarting(done, "wrote "),
                folder.c_str());
    if (kept > 0)
        std::printf("make_sample_pages: kept %d that are there already, with what was assigned in them; "
                    "--force writes them anew for this folder, dropping that\n",
                    kept);
}

int WriteSampleSet(const std::string &outFolder, char separator, const std::string &folderName, bool force)
{
    std::vector<OutputFile> files;
    std::vector<std::string> done;
    std::string error;
    bool written = SamplePageFiles(folderName, &files, &error) &&
                   WriteFiles(outFolder, separator, files, force, &done, &error);
    SayWhatWasDone(done, StoredFolder(folderName));
    if (!written) {
        std::fprintf(stderr, "make_sample_pages: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace sample_pages

#ifndef SAMPLE_PAGES_WITHOUT_MAIN
#ifdef _WIN32
// Started by a double click, the program has a console of its own, which
// closes with it: what it did stays on screen until Enter is pressed.
// Run with its input or output elsewhere (a script, a test, Wine from a
// shell), it never waits.
void WaitWhenAloneInConsole()
{
    DWORD processes[2], mode = 0;
    if (GetConsoleProcessList(processes, 2) != 1 || !GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) ||
        !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
        return;
    std::printf("\nPress Enter to close this window.\n");
    std::fflush(stdout);
    std::getchar();
}

int WriteForOwnFolder(int argc, char **argv)
{
    bool force = argc == 2 && std::strcmp(argv[1], "--force") == 0;
    if (argc > 2 || (argc == 2 && !force)) {
        std::fprintf(stderr, "usage: make_sample_pages.exe [--force]\n");
        return 2;
    }
    char program[MAX_PATH];
    std::string why;
    if (!CodePageModuleName(nullptr, program, sizeof program, &why)) {
        TellNameProblem("make_sample_pages", "make_sample_pages", why, false);
        return 1;
    }
    std::string folder(program);
    std::size_t nameStart = folder.find_last_of('\\');
    if (folder.empty() || nameStart == std::string::npos) {
        std::fprintf(stderr, "make_sample_pages: cannot tell which folder it lies in\n");
        return 1;
    }
    folder.erase(nameStart);
    return sample_pages::WriteSampleSet(folder, '\\', folder, force);
}

int main(int argc, char **argv)
{
    int code = WriteForOwnFolder(argc, argv);
    std::fflush(stdout);
    std::fflush(stderr);
    WaitWhenAloneInConsole();
    return code;
}
#else
int main(int argc, char **argv)
{
    bool force = argc == 4 && std::strcmp(argv[1], "--force") == 0;
    if (argc != 3 && !force) {
        std::fprintf(stderr, "usage: make_sample_pages [--force] OUTDIR FOLDER\n");
        return 2;
    }
    return sample_pages::WriteSampleSet(argv[argc - 2], '/', argv[argc - 1], force);
}
#endif
#endif
