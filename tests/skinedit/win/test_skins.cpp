// Test skins and pixels of the editor's window tests.
#include "tests/skinedit/win/test_skins.h"

// Writes and reads whole files through Win32 handles, joins hot spot lines into a definition, and
// reads a window's pixels after a forced paint.
void WriteBitmapFile(const std::string &path, const SkinPicture &picture)
{
    PutFile(path, SkinBitmapBytes(picture));
}

void PutFile(const std::string &path, const std::string &bytes)
{
    // CREATE_ALWAYS empties a file that is already there, so no tail of older, longer bytes
    // survives.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string FileBytesAt(const std::string &path)
{
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so got ends the loop.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

std::string TestDefinition(const std::vector<std::string> &lines, const std::string &mark)
{
    std::string text = DefinitionHead();
    for (size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() ? "\r\n" : mark);
    return text;
}

ClientPixels WindowPixels(HWND window)
{
    UpdateWindow(window);
    return ReadClientPixels(window);
}
