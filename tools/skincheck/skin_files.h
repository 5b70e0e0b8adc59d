// The files around a skin definition as the emulator finds them: the bitmap
// beside it, the variants of a numbered skin, and a bitmap's size from its
// header.
#pragma once

#include <cstdint>
#include <string>

struct BitmapSize {
    int32_t width;
    int32_t height;
};

// What a look at a skin bitmap's file found, by the emulator's own reading
// of bitmap files: the size it loads it at, or why it refuses it.
enum BitmapState {
    BitmapMissing,
    BitmapUnreadable,                   // a folder of that name, or a file that cannot be read
    BitmapNotABitmap,                   // a file in another format (a PNG named .bmp)
    BitmapUnshowable,                   // a bitmap in a form the emulator cannot show
    BitmapCutShort,                     // its headers promise more than the file holds
    BitmapBroken,                       // its pixels are not what its headers say
    BitmapTooLarge,                     // no memory can be had for its decoded pixels
    BitmapRead,
};

// Width and height of a bitmap file the emulator shows; any other state
// tells why it is refused. detail says more for the refused ones.
BitmapState ReadBitmapSize(const std::string &path, BitmapSize *size, std::string *detail = nullptr);

// True when the skin of this bitmap or definition name has other files of
// its name with page digits 00 to 19 beside it: a numbered skin's general
// files or other pages.
bool HasNumberedSiblings(const std::string &path);

// The name with its last three characters replaced, the way a skin's bitmap
// and definition name each other.
std::string WithExtension(const std::string &path, const char *three);

// The two characters before the four-character extension replaced by digits;
// a name too short to hold them stays as it is.
std::string WithPageDigits(const std::string &path, const char *digits);

// The emulator's skin file search for page `page`; false when it ends at the
// default skin instead of a file of this skin.
bool FindSkinFileForPage(const std::string &path, int page, std::string *found);

// True when the name has page digits, the first of them 0 or 1.
bool IsNumberedSkinName(const std::string &path);

// True for a skin that stands alone but whose name ends in "0x" or "1x"
// (not "00"): page loading takes those two characters for page digits, so
// the name is found only by the page they would number, if any.
bool IsLoneNumberedName(const std::string &path);

// True when the rectangle of the size at x, y lies inside the bitmap.
bool FitsBitmap(const BitmapSize &bitmap, int32_t x, int32_t y, int32_t width, int32_t height);
