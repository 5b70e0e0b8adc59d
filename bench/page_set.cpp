// The benchmarks' page set, written with the page file's own layout.
#include "bench/page_set.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/win_bench.h"
#include "pages/page_file.h"
#include "pages/text_buffer.h"
#include "tests/win/support/temp_tree.h"

namespace {

// Both a formatting error (negative) and a text cut short (kPathSize or more, as snprintf returns
// the length it wanted) give false. out needs room for kPathSize bytes, and its text is of use
// only on true.
bool Joined(char *out, const char *folder, const char *name)
{
    int written = std::snprintf(out, kPathSize, "%s%s", folder, name);
    return written > 0 && static_cast<size_t>(written) < kPathSize;
}

// An existing file is replaced, and a short write counts as a failure. A file that fails partway
// stays on disk, so MakePageSet removes the whole folder in that case.
bool WriteWhole(const char *path, const void *bytes, DWORD size)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool whole = WriteFile(file, bytes, size, &written, nullptr) && written == size;
    CloseHandle(file);
    return whole;
}

// size is the width of the field, not the length of text; offset + size must lie within bytes.
void PutText(std::vector<char> &bytes, size_t offset, const char *text, size_t size)
{
    CopyText(bytes.data() + offset, size, text);
}

// The head naming the skin's "00" bitmap, the page name, and one record for
// the first item slot: a file item with a label.
std::vector<char> PageFileBytes(const char *folder, int page)
{
    // Room for the head and a single record. The zero fill matters, since bytes that no call below
    // sets, such as the record's second one, go to the file as they are.
    std::vector<char> bytes(kPageRecordsOffset + kPageRecordSize, 0);
    char skin[kPathSize], name[kNameSize], item[kPathSize];
    // An empty result is the failure signal that both callers test. The two paths are only stored
    // as text here; neither file is opened.
    if (!Joined(skin, folder, "default00.bmp") || !Joined(item, folder, "notes.txt"))
        return {};
    std::snprintf(name, sizeof name, "Bench page %d", page + 1);
    PutText(bytes, kPageSkinOffset, skin, kPathSize);
    PutText(bytes, kPageSkinOffset + kPathSize, name, kNameSize);
    bytes[kPageRecordsOffset] = KindFile;
    PutText(bytes, kPageRecordsOffset + 2, item, kPathSize);
    PutText(bytes, kPageRecordsOffset + 2 + kPathSize, "Notes", kLabelSize);
    return bytes;
}

// The default definition with plain items added before its last hot spot
// line (the one that ends the table with '&'), in rows over the screen.
bool WriteDefinitionWithHotSpots(const char *from, const char *to, int hotSpots)
{
    std::vector<char> bytes = FileBytes(from);
    std::string text(bytes.begin(), bytes.end());
    size_t end = text.find('&');
    // npos is passed on by hand because rfind from npos would search the whole text, and so find a
    // line break even where there is no '&'.
    size_t lineStart = end == std::string::npos ? end : text.rfind('\n', end);
    if (lineStart == std::string::npos)
        return false;
    // The default definition's head takes eight lines; the hot spots follow.
    constexpr int kHeadLines = 8;
    // Counts the lines before the last hot spot, takes off the head and adds that last one: with
    // 12 hot spots there are 19 line breaks up to here, and 19 - 8 + 1 = 12.
    int have = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(lineStart) + 1, '\n'))
        - kHeadLines + 1;
    std::string added;
    // hotSpots is the total wanted, not the number to add; when the definition already has that
    // many, the text is written unchanged.
    for (int k = 0; k < hotSpots - have; ++k) {
        char line[64];
        // Eight to a row with gaps of two pixels: k = 7 spans 209 to 236, and k = 8 starts the
        // next row at left 6, top 180. The eighth row ends at 318.
        int left = 6 + (k % 8) * 29, top = 160 + (k / 8) * 20;
        std::snprintf(line, sizeof line, "00,2,2,%03d,%03d,%03d,%03d,000,000\r\n", left, top, left + 27, top + 18);
        added += line;
    }
    text.insert(lineStart + 1, added);
    return WriteWhole(to, text.data(), static_cast<DWORD>(text.size()));
}

// A 24-bit bitmap side x side, grey, with the default picture at its top
// left, so that every page draws as on the default skin.
bool WriteLargeBitmap(const char *from, const char *to, int side)
{
    HBITMAP source = static_cast<HBITMAP>(LoadImageA(nullptr, from, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    BITMAP shape = {};
    // A picture larger than side is refused, because the copy below would run outside the rows of
    // the new bitmap.
    if (!source || !GetObjectA(source, sizeof shape, &shape) || shape.bmWidth > side || shape.bmHeight > side) {
        if (source)
            DeleteObject(source);
        return false;
    }
    // Bitmap rows are padded to a multiple of four bytes: a side of 241 needs 723 bytes and takes
    // 724, while 240 takes exactly 720.
    size_t stride = (static_cast<size_t>(side) * 3 + 3) & ~size_t{3};
    std::vector<char> file(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * side, '\x80');
    BITMAPFILEHEADER head = {0x4D42, static_cast<DWORD>(file.size()), 0, 0,
                             sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, side, 1, 24, BI_RGB};
    std::memcpy(file.data(), &head, sizeof head);
    std::memcpy(file.data() + sizeof head, &info.bmiHeader, sizeof info.bmiHeader);
    char *pixels = file.data() + head.bfOffBits;
    // Rows bottom up: the source's top row is the file's row side - 1.
    BITMAPINFO rows = {};
    // The negative height asks for rows top down, the reverse of the file's order, so the copy
    // loop has to turn them over.
    rows.bmiHeader = {sizeof(BITMAPINFOHEADER), shape.bmWidth, -shape.bmHeight, 1, 24, BI_RGB};
    size_t sourceStride = (static_cast<size_t>(shape.bmWidth) * 3 + 3) & ~size_t{3};
    std::vector<char> sourceRows(sourceStride * shape.bmHeight);
    HDC screen = GetDC(nullptr);
    // GetDIBits converts to 24 bits whatever the source's depth and returns the number of rows
    // copied. The result is checked only after both handles are released, so failure leaks
    // neither.
    int got = GetDIBits(screen, source, 0, shape.bmHeight, sourceRows.data(), &rows, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(source);
    if (got != shape.bmHeight)
        return false;
    // With side 1000, source row 0 lands in file row 999. Only the picture's own pixels are
    // copied, without row padding, so the grey to its right stays.
    for (int y = 0; y < shape.bmHeight; ++y)
        std::memcpy(pixels + (side - 1 - y) * stride, sourceRows.data() + y * sourceStride,
                    static_cast<size_t>(shape.bmWidth) * 3);
    return WriteWhole(to, file.data(), static_cast<DWORD>(file.size()));
}

// A zero in shape selects a plain copy for that file. The target paths must already be filled in
// by MakeFolderAndNameFiles.
bool CopyDefaultSkin(const PageSet &set, const char *skinFolder, int page, const PageSetShape &shape)
{
    char bitmap[kPathSize], definition[kPathSize];
    if (!Joined(bitmap, skinFolder, "default00.bmp") || !Joined(definition, skinFolder, "default00.txt"))
        return false;
    bool bitmapMade = shape.bitmapSide ? WriteLargeBitmap(bitmap, set.bitmaps[page], shape.bitmapSide)
                                       : CopyFileA(bitmap, set.bitmaps[page], FALSE) != 0;
    bool definitionMade = shape.hotSpots
        ? WriteDefinitionWithHotSpots(definition, set.definitions[page], shape.hotSpots)
        : CopyFileA(definition, set.definitions[page], FALSE) != 0;
    return bitmapMade && definitionMade;
}

// The folder is made here, new, so that a later failure can remove it.
bool MakeFolderAndNameFiles(PageSet &set)
{
    std::string folder = MakeTempTree("bench");
    if (folder.empty())
        return false;
    // The folder has to be removed here, as set.folder is still empty and RemovePageSet would find
    // nothing to remove. Equal sizes fail too, for want of room for the terminator.
    if (folder.size() >= sizeof set.folder) {
        RemoveTempTree(folder);
        return false;
    }
    // From here on RemovePageSet can find the folder, so a path that does not fit below just
    // returns false.
    CopyText(set.folder, sizeof set.folder, folder.c_str());
    static const char *const numbers[2] = {"01", "02"};
    for (int page = 0; page < 2; ++page) {
        char name[32];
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

bool MakePageSet(PageSet &set, const char *skinFolder, const PageSetShape &shape)
{
    // Clearing first keeps an early failure from removing a folder named by an earlier use of set.
    // Such a folder must be removed before the call, since its name is lost here.
    set = PageSet{};
    if (!MakeFolderAndNameFiles(set)) {
        RemovePageSet(set);
        return false;
    }
    for (int page = 0; page < 2; ++page) {
        std::vector<char> bytes = PageFileBytes(set.folder, page);
        if (bytes.empty() || !CopyDefaultSkin(set, skinFolder, page, shape)
            || !WriteWhole(set.pages[page], bytes.data(), static_cast<DWORD>(bytes.size()))) {
            RemovePageSet(set);
            return false;
        }
    }
    return true;
}

std::string RemovePageSet(const PageSet &set)
{
    // An empty name means no folder was made, which counts as all gone.
    return set.folder[0] ? RemoveTempTree(set.folder) : "";
}

bool WriteBenchPage(const char *folder, int page, const char *path)
{
    std::vector<char> bytes = PageFileBytes(folder, page);
    // The test for empty bytes comes first, so a path that does not fit leaves no empty file
    // behind.
    return !bytes.empty() && WriteWhole(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}
