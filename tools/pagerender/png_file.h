// PNG files through the platform's imaging component (GDI+), the one place
// of the page renderer that speaks to it.
#pragma once

#include <windows.h>

// Starts the imaging component for the run; false when it is missing.
bool StartImaging();
void StopImaging();

// Writes picture, a bitmap selected into no device context, to path (a
// system code page name) as a PNG file. True when it was written.
bool SavePicturePng(HBITMAP picture, const char *path);
