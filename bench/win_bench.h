// What the Windows benchmarks share: the performance counter as a clock, a
// whole file read into memory, the folder of the running program, and a
// white 32-bit surface whose bits can be compared pixel by pixel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// Seconds on the performance counter.
double PerformanceSeconds();

// The whole of the file at path, in one read; empty when it cannot be read.
std::vector<char> FileBytes(const char *path);

// The running program's folder with its final backslash, into a kPathSize
// buffer; false when the name does not fit or has no folder.
bool ProgramFolder(char *folder);

struct Capture {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;
    uint32_t *bits;                     // top row first; null when the surface could not be made
};

Capture OpenCapture(int width, int height);
void CloseCapture(Capture &capture);
