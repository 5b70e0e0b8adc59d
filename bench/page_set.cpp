// The benchmarks' page set, written with the page file's own layout.
#include "bench/page_set.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "pages/page_file.h"
#include "pages/text_buffer.h"
#include "tests/win/support/temp_tree.h"

namespace {

// Nothing is put between the two, so folder must already end in a backslash. snprintf answers the
// length the whole path needs, so a result of kPathSize or more means the path was cut and counts
// as a failure.
bool Joined(char *out, const char *folder, const char *name)
{
    int written = std::snprintf(out, kPathSize, "%s%s", folder, name);
    return written > 0 && static_cast<size_t>(written) < kPathSize;
}

bool WriteWhole(const char *path, const void *bytes, DWORD size)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A write that succeeds but stops short is a failure too, so a cut page file is not taken for
    // a whole one.
    bool whole = WriteFile(file, bytes, size, &written, nullptr) && written == size;
    CloseHandle(file);
    return whole;
}

// The caller keeps offset + size within bytes, which is not resized here.
void PutText(std::vector<char> &bytes, size_t offset, const char *text, size_t size)
{
    CopyText(bytes.data() + offset, size, text);
}

// The head naming the skin's "00" bitmap, the page name, and one record for
// the first item slot: a file item with a label.
std::vector<char> PageFileBytes(const PageSet &set, int page)
{
    // Zeros are the default for whatever is not put below, such as the byte between a record's
    // kind and its path.
    std::vector<char> bytes(kPageRecordsOffset + kPageRecordSize, 0);
    char skin[kPathSize], name[kNameSize], item[kPathSize];
    // Both are only names inside the page file: neither is created in the folder, whose copies are
    // numbered 01 and 02. An empty result tells MakePageSet that a path did not fit.
    if (!Joined(skin, set.folder, "default00.bmp") || !Joined(item, set.folder, "notes.txt"))
        return {};
    std::snprintf(name, sizeof name, "Bench page %d", page + 1);
    PutText(bytes, kPageSkinOffset, skin, kPathSize);
    PutText(bytes, kPageSkinOffset + kPathSize, name, kNameSize);
    bytes[kPageRecordsOffset] = KindFile;
    PutText(bytes, kPageRecordsOffset + 2, item, kPathSize);
    PutText(bytes, kPageRecordsOffset + 2 + kPathSize, "Notes", kLabelSize);
    return bytes;
}

bool CopyDefaultSkin(const PageSet &set, const char *skinFolder, int page)
{
    char bitmap[kPathSize], definition[kPathSize];
    return Joined(bitmap, skinFolder, "default00.bmp") && Joined(definition, skinFolder, "default00.txt")
        && CopyFileA(bitmap, set.bitmaps[page], FALSE) && CopyFileA(definition, set.definitions[page], FALSE);
}

// The folder is made here, new, so that a later failure can remove it.
bool MakeFolderAndNameFiles(PageSet &set)
{
    std::string folder = MakeTempTree("bench");
    if (folder.empty())
        return false;
    // A length equal to the array's size is refused as well, since the ending zero needs a place.
    // set.folder is still empty here, so RemovePageSet would find nothing and the folder is
    // removed directly.
    if (folder.size() >= sizeof set.folder) {
        RemoveTempTree(folder);
        return false;
    }
    CopyText(set.folder, sizeof set.folder, folder.c_str());
    static const char *const numbers[2] = {"01", "02"};
    for (int page = 0; page < 2; ++page) {
        char name[32];
        // Page 0 gets page01.pmd, default01.txt and default01.bmp.
        std::snprintf(name, sizeof name, "page%s.pmd", numbers[page]);
        bool fits = Joined(set.pages[page], set.folder, name);
        std::snprintf(name, sizeof name, "default%s.txt", numbers[page]);
        fits = fits && Joined(set.definitions[page], set.folder, name);
        std::snprintf(name, sizeof name, "default%s.bmp", numbers[page]);
        if (!fits || !Joined(set.bitmaps[page], set.folder, name))
            return false;
    }
    return true;
}

}  // namespace

bool MakePageSet(PageSet &set, const char *skinFolder)
{
    // Emptied first, so that after a failure before the folder is named RemovePageSet sees
    // folder[0] as zero and removes nothing.
    set = PageSet{};
    if (!MakeFolderAndNameFiles(set)) {
        RemovePageSet(set);
        return false;
    }
    for (int page = 0; page < 2; ++page) {
        std::vector<char> bytes = PageFileBytes(set, page);
        if (bytes.empty() || !CopyDefaultSkin(set, skinFolder, page)
            || !WriteWhole(set.pages[page], bytes.data(), static_cast<DWORD>(bytes.size()))) {
            RemovePageSet(set);
            return false;
        }
    }
    return true;
}

std::string RemovePageSet(const PageSet &set)
{
    return set.folder[0] ? RemoveTempTree(set.folder) : "";
}
