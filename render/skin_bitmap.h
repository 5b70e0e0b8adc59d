// Skin bitmap files made into bitmaps for the off-screen surface: through
// the system's own loader for the flavours it shows right, through the
// core's decoder for the rest, and every truncated or malformed file refused.
#pragma once

#include <windows.h>

// The bitmap of the file at path (a full name) at its own size, its pixels
// those that ImageMagick decodes from the file; null when the file cannot be
// read or is no whole bitmap shown here. The caller owns the bitmap.
HBITMAP ReadSkinBitmapFile(const char *path);

// The header of a top-down picture of 32-bit pixels (blue, green, red and
// a byte left over), with no colour table: the layout every surface whose
// bits are read or written directly is made in.
BITMAPINFO TopDownPixelsInfo(int width, int height);
