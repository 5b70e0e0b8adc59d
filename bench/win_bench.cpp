// The clock, the program folder and the capture surface of the Windows
// benchmarks.
#include "bench/win_bench.h"

#include <cstring>

#include "pages/page_model.h"

double PerformanceSeconds()
{
    static LARGE_INTEGER frequency;
    // The counter's frequency is fixed while the system runs, so it is asked for once; zero marks
    // it as not yet read.
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool ProgramFolder(char *folder)
{
    DWORD length = GetModuleFileNameA(nullptr, folder, kPathSize);
    // A name too long for the buffer is cut and reported as kPathSize, so that length counts as
    // failure too.
    if (length == 0 || length >= kPathSize)
        return false;
    char *slash = std::strrchr(folder, '\\');
    if (!slash)
        return false;
    // Ending after the backslash lets a file name be appended directly.
    slash[1] = 0;
    return true;
}

Capture OpenCapture(int width, int height)
{
    BITMAPINFO info = {};
    // The negative height puts the top row first, and 32-bit rows need no padding, so pixel (x, y)
    // is bits[y * width + x].
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    Capture capture = {CreateCompatibleDC(nullptr)};
    void *bits = nullptr;
    capture.bitmap = CreateDIBSection(capture.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    capture.bits = static_cast<uint32_t *>(bits);
    capture.oldBitmap = SelectObject(capture.dc, capture.bitmap);
    PatBlt(capture.dc, 0, 0, width, height, WHITENESS);
    return capture;
}

void CloseCapture(Capture &capture)
{
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(capture.dc, capture.oldBitmap);
    DeleteObject(capture.bitmap);
    DeleteDC(capture.dc);
}

std::vector<char> FileBytes(const char *path)
{
    std::vector<char> bytes;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr), got = 0;
    bytes.resize(size == INVALID_FILE_SIZE ? 0 : size);
    // A short read empties the result: callers get the whole file or nothing.
    if (!bytes.empty() && (!ReadFile(file, bytes.data(), size, &got, nullptr) || got != size))
        bytes.clear();
    CloseHandle(file);
    return bytes;
}
