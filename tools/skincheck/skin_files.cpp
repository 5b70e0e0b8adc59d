// Finding a skin's files through the emulator's own search, and bitmap sizes.
#include "tools/skincheck/skin_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "pages/bitmap_file.h"
#include "pages/page_digits.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "tools/skincheck/file_bytes.h"

namespace {

// Tells a skin bitmap's size, or why it is refused, and works out the names of the files around a
// skin. ReadBitmapSize asks in turn whether the file exists, can be read, begins with "BM", has
// headers its length bears out and has pixels that decode; the first refusal gives the state and
// the words. The name functions count from the end of the path, for a three-letter extension with
// two page digits before its dot. FindSkinFileForPage sets the page model's currentPage for the
// length of one search.
constexpr size_t kInfoSizeOffset = 14;
constexpr size_t kWidthOffset = 18;
constexpr uint32_t kCoreHeaderSize = 12;    // the old header: 16-bit width and height

bool SameExceptPageDigits(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    // The places i + 6 and i + 5 from the end are the page digits: in "skin03.bmp", 10 characters
    // long, they are 4 and 5. Anything may stand there, while every other byte must match, case
    // included.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && i + 6 != a.size() && i + 5 != a.size())
            return false;
    return true;
}

// The headers alone, as if the file held all it promises: told apart from
// a file that is cut short.
bool HeadersUnderstood(const std::string &bytes)
{
    BitmapLayout layout;
    const uint8_t *head = reinterpret_cast<const uint8_t *>(bytes.data());
    return ReadBitmapLayout(head, bytes.size(), UINT64_MAX, &layout);
}

std::string HeaderDetail(const std::string &bytes)
{
    // 30 bytes take in the 16-bit field at 28, the last one read below without a length test of
    // its own. The compression at 30 needs 34 bytes and is told as 0 when they are not there.
    if (bytes.size() < 30)
        return "its header is cut short";
    uint32_t headerSize = Le32(bytes, kInfoSizeOffset);
    if (headerSize == kCoreHeaderSize)
        return "an OS/2 header with " + std::to_string(Le16(bytes, 24)) + " bits a pixel";
    // Width and height are signed, and a negative height marks a bitmap stored top row first:
    // without the cast a height of -240 would print as 4294967056.
    return "a " + std::to_string(headerSize) + "-byte header, " + std::to_string(Le16(bytes, 28))
        + " bits a pixel, compression " + std::to_string(bytes.size() >= 34 ? Le32(bytes, 30) : 0)
        + ", " + std::to_string(static_cast<int32_t>(Le32(bytes, kWidthOffset))) + " x "
        + std::to_string(static_cast<int32_t>(Le32(bytes, kWidthOffset + 4)));
}

// What a file that does not begin with "BM" holds instead, by the
// signatures of the pictures a paint program saves.
std::string OtherFormat(const std::string &bytes)
{
    // strlen measures these signatures, so each stops before its format's first zero byte: a
    // big-endian TIFF begins MM, 0, 42, and only its MM is compared.
    static const struct {
        const char *signature;
        const char *what;
    } kFormats[] = {
        {"\x89PNG\r\n\x1A\n", "it holds a PNG picture"},
        {"\xFF\xD8\xFF", "it holds a JPEG picture"},
        {"GIF8", "it holds a GIF picture"},
        {"II*", "it holds a TIFF picture"},
        {"MM", "it holds a TIFF picture"},
    };
    if (bytes.empty())
        return "the file is empty";
    for (const auto &format : kFormats)
        if (bytes.compare(0, strlen(format.signature), format.signature) == 0)
            return format.what;
    return "it does not begin with \"BM\" as a bitmap file does";
}

// Only for the words of a message: the host build's file operations take a
// backslash for a folder separator, and so does this.
bool IsFolder(std::string path)
{
#ifndef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    // With an error code the call does not throw: a path that cannot be looked at counts as no
    // folder.
    std::error_code failed;
    return std::filesystem::is_directory(std::filesystem::path(path), failed);
}

std::string UnreadableDetail(const std::string &path)
{
    return IsFolder(path) ? "it is a folder, not a file" : "the file cannot be read";
}

std::string Megabytes(size_t bytes)
{
    // Rounds up, so that a need just over a limit does not look smaller than it is: 1048577 bytes
    // are told as 2 MB.
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Decodes the pixels into memory of the program's own allocation, as the
// emulator does: memory that cannot be had refuses the file.
BitmapState DecodePixels(const std::string &bytes, const BitmapLayout &layout, std::string &said)
{
    const uint8_t *file = reinterpret_cast<const uint8_t *>(bytes.data());
    size_t pixelBytes = 0;
    // A size that cannot be worked out and an allocation that fails both leave pixels null, and
    // both end as BitmapTooLarge.
    void *pixels = DecodedPixelBytes(layout, &pixelBytes) ? ZeroAlloc(pixelBytes) : nullptr;
    if (!pixels) {
        said = "its " + std::to_string(layout.width) + " x " + std::to_string(layout.height) + " pixels take "
            + Megabytes(pixelBytes) + " once decoded, more memory than can be had";
        return BitmapTooLarge;
    }
    bool decoded = DecodeBitmapPixels(file, bytes.size(), layout, static_cast<uint32_t *>(pixels));
    FreeBlock(pixels);
    if (decoded)
        return BitmapRead;
    // The decoder answers only yes or no, so the reason is chosen by the compression.
    said = layout.compression == BitmapRle8 || layout.compression == BitmapRle4
        ? "its run-length stream runs off the picture or ends before its end mark"
        : "a pixel names a colour past its palette";
    return BitmapBroken;
}

} // namespace

// The size is written only when the result is BitmapRead; after any other state the caller's
// values are as they were.
BitmapState ReadBitmapSize(const std::string &path, BitmapSize *size, std::string *detail)
{
    std::string bytes, ignored;
    std::string &said = detail ? *detail : ignored;
    if (!FileExists(path.c_str())) {
        said = "it does not exist";
        return BitmapMissing;
    }
    if (!ReadFileBytes(path, bytes)) {
        said = UnreadableDetail(path);
        return BitmapUnreadable;
    }
    if (bytes.size() < 2 || bytes.compare(0, 2, "BM") != 0) {
        said = OtherFormat(bytes);
        return BitmapNotABitmap;
    }
    const uint8_t *file = reinterpret_cast<const uint8_t *>(bytes.data());
    BitmapLayout layout;
    if (!ReadBitmapLayout(file, bytes.size(), bytes.size(), &layout)) {
        // The headers are read again without the limit of the file's length: if they pass now,
        // only the length was at fault.
        bool understood = HeadersUnderstood(bytes);
        said = understood ? "the file is " + std::to_string(bytes.size()) + " bytes, too few for what its headers describe"
                          : HeaderDetail(bytes);
        return understood ? BitmapCutShort : BitmapUnshowable;
    }
    BitmapState state = DecodePixels(bytes, layout, said);
    if (state == BitmapRead) {
        size->width = layout.width;
        size->height = layout.height;
    }
    return state;
}

bool HasNumberedSiblings(const std::string &path)
{
    for (const char *extension : {"bmp", "txt"}) {
        std::string own = WithExtension(path, extension);
        for (int page = 0; page <= 19; ++page) {
            char digits[3];
            snprintf(digits, sizeof digits, "%02d", page);
            std::string sibling = WithPageDigits(own, digits);
            // The extension is set before the digits, so a file's own partner does not count: for
            // "skin03.bmp", "skin03.txt" is no sibling but "skin04.txt" is. A name under six
            // characters never changes and so has none.
            if (sibling != own && FileExists(sibling.c_str()))
                return true;
        }
    }
    return false;
}

std::string WithExtension(const std::string &path, const char *three)
{
    return path.size() < 3 ? path : path.substr(0, path.size() - 3) + three;
}

std::string WithPageDigits(const std::string &path, const char *digits)
{
    std::string named = path;
    if (named.size() >= 6) {
        named[named.size() - 6] = digits[0];
        named[named.size() - 5] = digits[1];
    }
    return named;
}

bool IsNumberedSkinName(const std::string &path)
{
    return IsNumberedSkinPath(path.c_str(), path.size());
}

bool IsLoneNumberedName(const std::string &path)
{
    // The numbered test has to come first: compare throws when its start lies past the end, as
    // size() - 6 would for a shorter name.
    if (!IsNumberedSkinName(path) || path.compare(path.size() - 6, 2, "00") == 0)
        return false;
    return !HasNumberedSiblings(path);
}

// The search itself is ResolveSkinFile's; it names the default skin when it
// finds nothing, which is told apart by its name.
bool FindSkinFileForPage(const std::string &path, int page, std::string *found)
{
    char work[kPathSize];
    if (!TextFits(path.c_str(), kPathSize))
        return false;
    CopyText(work, kPathSize, path.c_str());
    // The search takes the page from currentPage, so it is lent the wanted page and put back at
    // once, before any return.
    int16_t pageBefore = currentPage;
    currentPage = static_cast<int16_t>(page);
    ResolveSkinFile(work);
    currentPage = pageBefore;
    *found = work;
    // The found name is handed back even when the result is false.
    return SameExceptPageDigits(*found, path) && FileExists(work);
}

bool FitsBitmap(const BitmapSize &bitmap, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The sums are made in 64 bits, as x + width could overflow 32. Touching the edge is inside: x
    // 220 and width 20 fit a bitmap 240 wide.
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && int64_t{x} + width <= bitmap.width
        && int64_t{y} + height <= bitmap.height;
}
