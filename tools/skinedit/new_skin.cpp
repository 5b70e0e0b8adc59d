// The starter definition of a new skin and the next page of a numbered set.
#include "tools/skinedit/new_skin.h"

#include <cstdio>
#include <cstring>

#include "pages/page_digits.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "platform/files.h"

namespace {

// The head of the skin guide's example, "tide01.txt", line for line: white
// text on a dark blue popup over a navy strip, the long font line with both
// fonts shadowed, the page name at the top right and the popup's pieces in
// the spare area below the screen.
const char *const kStarterHead[kHeadLineCount] = {
    "255,255,255",
    "014,044,084",
    "006,026,062",
    "6c1,281",
    "012,006",
    "196,029",
    "010,040,230,250",
    "000,300,000,324,024,324",
};

constexpr int kLastSetPage = 19;

bool EndsWithNoCase(const std::string &text, const char *end)
{
    size_t length = strlen(end);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        char a = text[text.size() - length + i], b = end[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// A name with something before its extension.
bool HasExtension(const std::string &path, const char *extension)
{
    size_t slash = path.find_last_of("\\/");
    size_t nameLength = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    return nameLength > strlen(extension) && EndsWithNoCase(path, extension);
}

} // namespace

// The guide's exit button, whose line ends its table.
const char kStarterExitLine[] = "02,2,0,190,260,234,290,000,000*";

std::string StarterDefinitionBytes()
{
    std::string bytes;
    for (const char *line : kStarterHead)
        bytes += std::string(line) + "\r\n";
    return bytes + kStarterExitLine;
}

bool IsBitmapFileName(const std::string &path)
{
    return HasExtension(path, ".bmp");
}

bool IsDefinitionFileName(const std::string &path)
{
    return HasExtension(path, ".txt");
}

std::string DefinitionBesideBitmap(const std::string &bitmap)
{
    return bitmap.substr(0, bitmap.size() - 3) + "txt";
}

std::string BitmapBesideDefinition(const std::string &definition)
{
    return definition.size() < 3 ? definition : definition.substr(0, definition.size() - 3) + "bmp";
}

NewDefinitionResult MakeNewDefinition(const std::string &path, const std::string &bytes)
{
    if (!TextFits(path.c_str(), kPathSize))
        return NewDefinitionPathTooLong;
    if (FileExists(path.c_str()))
        return NewDefinitionExists;
    SafeSave save;
    if (!BeginSafeSave(save, path.c_str()))
        return NewDefinitionNotSaved;
    // A definition that came meanwhile is the other program's: the save
    // then only puts its file at a name that is still free.
    if (save.targetWasThere) {
        AbandonSafeSave(save);
        return NewDefinitionExists;
    }
    SaveBytes(save, bytes.data(), bytes.size());
    if (FinishSafeSave(save, false))
        return NewDefinitionMade;
    // The name was free when the save began: a file there now is another
    // program's, made meanwhile.
    return FileExists(path.c_str()) ? NewDefinitionExists : NewDefinitionNotSaved;
}

std::string NextPageDefinitionPath(const std::string &definition)
{
    if (!IsNumberedSkinPath(definition.c_str(), definition.size()))
        return "";
    // A name such as sky1x.txt counts as numbered, but names no page whose
    // number the next one could follow.
    size_t digits = definition.size() - 6;
    char second = definition[digits + 1];
    if (second < '0' || second > '9')
        return "";
    int page = PageNumberFromPath(definition.c_str(), definition.size() + 1);
    for (int next = page + 1; next <= kLastSetPage; ++next) {
        char number[8];
        snprintf(number, sizeof number, "%02d", next);
        std::string path = definition;
        path[digits] = number[0];
        path[digits + 1] = number[1];
        if (!FileExists(path.c_str()))
            return path;
    }
    return "";
}

std::string NextPageDefinitionBytes(const std::string &bytes, const DefinitionLayout &layout)
{
    if (!layout.read || layout.wholeHeadLines < kHeadLineCount)
        return "";
    uint32_t start = layout.head[0].start, end = layout.head[kHeadLineCount - 1].end;
    if (start > end || end > bytes.size())
        return "";
    return bytes.substr(start, end - start) + kStarterExitLine;
}
