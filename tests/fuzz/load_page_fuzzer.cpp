// Fuzz target: the whole of page loading over an in-memory folder whose page
// file, skin definition and shared list all come from the one input, then a
// second load of the same page under a second definition (or none), as a
// designer's Update Skin makes it. Each input starts from a fresh model.
//
// The input: three control bytes, then the parts separated by "#|#|":
//   byte 0   the page shown: page NN of the folder, NN = (byte & 127) % 21;
//            bit 7 the program's folder is too long for the default skin's name
//   byte 1   bit 0 the skin bitmap is a bitmap (else text); bit 1 the default
//            skin is there; bit 2 the definition is the page's own numbered
//            one (else the "00" one); bit 3 a missing shared list is not
//            made; bit 4 an empty page part means no page file; bit 5 the
//            second load reads the bitmap again; bit 6 the skin is a single
//            one, logo.bmp and logo.txt; bit 7 the page path is too short for
//            page digits
//   byte 2   when not 0, the read that fails (counted over both loads)
//   parts    page file, definition, shared list, second definition (an empty
//            one removes the definition before the second load)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pages/page_digits.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "platform/files_memory.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char kSeparator[] = "#|#|";
constexpr size_t kSeparatorSize = sizeof kSeparator - 1;
constexpr int kMaxParts = 4;
constexpr int kPages = 21;

const char kListPath[] = "Z:\\fuzz\\page00.pmd";
const char kBitmapPath[] = "Z:\\fuzz\\skin00.bmp";
const char kSingleBitmapPath[] = "Z:\\fuzz\\logo.bmp";
const char kSingleDefinitionPath[] = "Z:\\fuzz\\logo.txt";
const char kShortPagePath[] = "p.pmd";
const char kShortListPath[] = "00.pmd";
const char kDefaultDefinitionPath[] = "Z:\\prog\\default00.txt";
const char kDefaultBitmapPath[] = "Z:\\prog\\default00.bmp";
const char kBitmapBytes[] = "BM fuzz";
const char kTextBytes[] = "not a bitmap";

enum ControlBits {
    BitmapIsBitmap = 1,
    DefaultSkinThere = 2,
    OwnDefinition = 4,
    NoListMade = 8,
    NoPageFile = 16,
    UpdateSkin = 32,
    SingleSkin = 64,
    ShortPagePath = 128,
};

constexpr uint8_t kLongFolderBit = 128;

struct Part {
    const uint8_t *bytes;
    size_t size;
};

std::vector<Part> SplitParts(const uint8_t *data, size_t size)
{
    std::vector<Part> parts;
    size_t start = 0;
    while (static_cast<int>(parts.size()) + 1 < kMaxParts) {
        const void *found = size - start >= kSeparatorSize
            ? memmem(data + start, size - start, kSeparator, kSeparatorSize) : nullptr;
        if (!found)
            break;
        size_t end = static_cast<const uint8_t *>(found) - data;
        parts.push_back(Part{data + start, end - start});
        start = end + kSeparatorSize;
    }
    parts.push_back(Part{data + start, size - start});
    return parts;
}

void PutPart(const char *path, const Part &part)
{
    PutFile(path, part.bytes, part.size);
}

void NumberedName(const char *stem, int page, const char *extension, char *out)
{
    snprintf(out, kPathSize, "%s%s%02d.%s", kFuzzFolder, stem, page, extension);
}

bool EndsWith(const char *text, const char *end)
{
    size_t length = BoundedLength(text, kPathSize);
    size_t endLength = strlen(end);
    return length >= endLength && memcmp(text + length - endLength, end, endLength) == 0;
}

// Loading reads and creates, never writes: the page file holds what it held
// (nothing when it was missing), and the skin files that the Open buttons
// hand the shell end as the search made them.
void CheckLoad(const char *step, const std::string &pageBefore, bool pageExisted)
{
    CheckModel(step);
    const unsigned char *bytes = nullptr;
    size_t size = 0;
    Require(MemoryFileBytes(pagePath, &bytes, &size), "loading left no page file");
    Require(pageExisted ? std::string(reinterpret_cast<const char *>(bytes), size) == pageBefore : size == 0,
            "loading changed the page file");
    Require(EndsWith(skinDefinitionPath, "txt"), "the definition path does not end in txt");
    Require(EndsWith(skinBitmapPath, "bmp"), "the bitmap path does not end in bmp");
}

// A folder of 250 characters: the default skin's name would not fit after it.
void UseLongProgramFolder()
{
    char folder[kPathSize];
    memset(folder, 'f', 250);
    memcpy(folder, kFuzzProgramFolder, strlen(kFuzzProgramFolder));
    folder[249] = '\\';
    folder[250] = 0;
    CopyText(programDirectory, kPathSize, folder);
}

void LayOutFolder(uint8_t control, const std::vector<Part> &parts, const char *definitionPath)
{
    const char *bitmap = control & BitmapIsBitmap ? kBitmapBytes : kTextBytes;
    PutFile(control & SingleSkin ? kSingleBitmapPath : kBitmapPath, bitmap, strlen(bitmap));
    if (parts.size() > 1) {
        PutPart(definitionPath, parts[1]);
        if (control & DefaultSkinThere) {
            PutPart(kDefaultDefinitionPath, parts[1]);
            PutFile(kDefaultBitmapPath, kBitmapBytes, strlen(kBitmapBytes));
            // Where a program folder too long for the name leaves it.
            PutPart(kDefaultDefinitionPath + strlen(kFuzzProgramFolder), parts[1]);
            PutFile(kDefaultBitmapPath + strlen(kFuzzProgramFolder), kBitmapBytes, strlen(kBitmapBytes));
        }
    }
    if (parts.size() > 2)
        PutPart(control & ShortPagePath ? kShortListPath : kListPath, parts[2]);
    // Last, since page 00 is the shared list's own file.
    if (parts[0].size > 0 || !(control & NoPageFile))
        PutPart(pagePath, parts[0]);
}

void SecondLoad(uint8_t control, const Part &definition, const char *definitionPath,
                const std::string &pageBefore, bool pageExisted)
{
    if (definition.size == 0)
        DeleteFileAt(definitionPath);
    else
        PutPart(definitionPath, definition);
    if (control & UpdateSkin)
        CopyText(skinBitmapPath, kPathSize, "*");
    LoadPage();
    CheckLoad("the second load", pageBefore, pageExisted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    StartFreshModel();
    int page = (data[0] & 127) % kPages;
    uint8_t control = data[1];
    std::vector<Part> parts = SplitParts(data + 3, size - 3);
    if (data[0] & kLongFolderBit)
        UseLongProgramFolder();

    char definitionPath[kPathSize];
    NumberedName("skin", control & OwnDefinition ? page : 0, "txt", definitionPath);
    if (control & SingleSkin)
        CopyText(definitionPath, kPathSize, kSingleDefinitionPath);
    NumberedName("page", page, "pmd", pagePath);
    if (control & ShortPagePath)
        CopyText(pagePath, kPathSize, kShortPagePath);
    LayOutFolder(control, parts, definitionPath);
    createMissingSharedList = control & NoListMade ? 0 : 1;
    bool pageExisted = FileExists(pagePath);
    const unsigned char *bytes = nullptr;
    size_t pageSize = 0;
    std::string pageBefore;
    if (MemoryFileBytes(pagePath, &bytes, &pageSize))
        pageBefore.assign(reinterpret_cast<const char *>(bytes), pageSize);
    FailMemoryRead(data[2]);

    // As start-up and a page link do: the folder's list, the page number, the page.
    ReadSharedList();
    currentPage = PageNumberFromPath(pagePath, kPathSize);
    LoadPage();
    CheckLoad("the first load", pageBefore, pageExisted);
    if (parts.size() == kMaxParts)
        SecondLoad(control, parts[3], definitionPath, pageBefore, true);
    return 0;
}
