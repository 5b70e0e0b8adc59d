// PNG files of the renderer's pictures.
#pragma once

#include <windows.h>

// Writes picture, a bitmap selected into no device context, to path (a
// system code page name) as a PNG file. True when it was written.
bool SavePicturePng(HBITMAP picture, const char *path);
