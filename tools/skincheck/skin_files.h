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

enum BitmapState {
    BitmapMissing,
    BitmapNotABitmap,
    BitmapRead,
};

// Width and height from a BMP file's header.
BitmapState ReadBitmapSize(const std::string &path, BitmapSize *size);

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

// True when the rectangle of the size at x, y lies inside the bitmap.
bool FitsBitmap(const BitmapSize &bitmap, int32_t x, int32_t y, int32_t width, int32_t height);
