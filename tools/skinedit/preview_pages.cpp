// The preview set of a bare definition.
#include "tools/skinedit/preview_pages.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/new_skin.h"

namespace {

const char kPreviewsFolder[] = "skinedit-previews";
constexpr size_t kLongestSkinName = 40;

// FNV-1a over the path without regard to case, as Windows names files: two
// skins of one name in two folders get two folders.
uint32_t PathNumber(const std::string &path)
{
    uint32_t number = 2166136261u;
    for (char c : path) {
        char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        number = (number ^ static_cast<uint8_t>(lower)) * 16777619u;
    }
    return number;
}

std::string BaseNameWithoutExtension(const std::string &path)
{
    size_t slash = path.find_last_of('\\');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name.size() > kLongestSkinName ? name.substr(0, kLongestSkinName) : name;
}

// The bitmap path the set's pages store, as Load Skin stores it: a numbered
// skin by its "00" bitmap, so that each page finds its own files.
std::string StoredBitmapOf(const std::string &definition)
{
    std::string bitmap = BitmapBesideDefinition(definition);
    if (IsNumberedSkinPath(bitmap.c_str(), bitmap.size())) {
        bitmap[bitmap.size() - 6] = '0';
        bitmap[bitmap.size() - 5] = '0';
    }
    return bitmap;
}

// A folder of the editor's own: made here, or there already as a plain
// folder, never a link that another program put in its place.
bool HaveOwnFolder(const std::string &folder, std::string *why)
{
    if (CreateDirectoryA(folder.c_str(), nullptr))
        return true;
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    *why = attributes == INVALID_FILE_ATTRIBUTES ? "the preview folder " + folder + " could not be made"
                                                 : folder + " is no plain folder, so no preview pages go there";
    return false;
}

std::string PageFileBytes(const std::string &bitmap, int page)
{
    std::string bytes(kPageRecordsOffset, '\0');
    bytes.replace(kPageSkinOffset, bitmap.size(), bitmap);
    char name[kNameSize];
    snprintf(name, sizeof name, "Page %d", page);
    bytes.replace(kPageSkinOffset + kPathSize, BoundedLength(name, sizeof name), name);
    return bytes;
}

// Each page is saved whole through a temporary file beside it, and only
// when it does not hold its bytes already.
bool WritePreviewPage(const std::string &path, const std::string &bytes, std::string *why)
{
    std::string held;
    if (ReadFileBytes(path, held, bytes.size() + 1) && held == bytes)
        return true;
    SafeSave save;
    if (BeginSafeSave(save, path.c_str())) {
        SaveBytes(save, bytes.data(), bytes.size());
        if (FinishSafeSave(save, false))
            return true;
    }
    char reason[256];
    DescribeFileError(lastSaveFailure.error, reason, sizeof reason);
    *why = "the preview page " + path + " could not be written (" + reason + ")";
    return false;
}

std::string PageNameIn(const std::string &folder, int page)
{
    char name[16];
    snprintf(name, sizeof name, "page%02d.pmd", page);
    return folder + name;
}

bool LoadsDefinition(const std::string &bitmap, int page, const std::string &definition)
{
    return lstrcmpiA(DefinitionFoundFor(bitmap, page).c_str(), definition.c_str()) == 0;
}

} // namespace

std::string DefinitionFoundFor(const std::string &bitmap, int page)
{
    char skin[kPathSize];
    CopyText(skin, kPathSize, bitmap.c_str());
    size_t length = BoundedLength(skin, kPathSize);
    if (length < 4)
        return "";
    CopyText(skin + length - 3, 4, "txt");
    ResolveSkinFileForPage(skin, static_cast<int16_t>(page));
    return skin;
}

std::string PreviewFolderOf(const std::string &definition, std::string *why)
{
    char temporary[kPathSize];
    DWORD length = GetTempPathA(sizeof temporary, temporary);
    if (length == 0 || length >= sizeof temporary) {
        *why = "the user's temporary folder is not known";
        return "";
    }
    std::string stored = StoredBitmapOf(definition);
    char number[16];
    snprintf(number, sizeof number, "-%08x", static_cast<unsigned>(PathNumber(stored)));
    std::string previews = std::string(temporary) + kPreviewsFolder;
    std::string folder = previews + "\\" + BaseNameWithoutExtension(stored) + number;
    // The pages' own names must fit the emulator's path buffers.
    if (!TextFits(PageNameIn(folder + "\\", kPreviewPages).c_str(), kPathSize)) {
        *why = "the preview folder's path " + folder + " is too long for a page file";
        return "";
    }
    if (!HaveOwnFolder(previews, why) || !HaveOwnFolder(folder, why))
        return "";
    return folder + "\\";
}

std::string WritePreviewSet(const std::string &definition, int page, std::string *why)
{
    std::string bitmap = StoredBitmapOf(definition);
    if (!TextFits(bitmap.c_str(), kPathSize)) {
        *why = "the skin's name is too long for a page file";
        return "";
    }
    std::string folder = PreviewFolderOf(definition, why);
    if (folder.empty())
        return "";
    for (int each = 1; each <= kPreviewPages; ++each)
        if (!WritePreviewPage(PageNameIn(folder, each), PageFileBytes(bitmap, each), why))
            return "";
    if (page >= 1 && page <= kPreviewPages && LoadsDefinition(bitmap, page, definition))
        return PageNameIn(folder, page);
    for (int each = 1; each <= kPreviewPages; ++each)
        if (LoadsDefinition(bitmap, each, definition))
            return PageNameIn(folder, each);
    *why = "no page of its set loads it: every page has a definition of its own";
    return "";
}
