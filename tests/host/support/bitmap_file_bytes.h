// A whole skin bitmap file as the host tests write one: the tools read
// bitmaps with the emulator's own reader, which refuses a header alone.
#pragma once

#include <string>

// A bitmap file of the size, as small as one can be: one bit a pixel, two
// colours, every pixel of the first.
std::string BitmapFile(int width, int height);
