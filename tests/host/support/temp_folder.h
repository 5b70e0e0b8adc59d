// A fresh folder for one test, removed afterwards, and small helpers to put
// bytes into files there and read them back.
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // The folder in the system's own form, ending in a backslash
    // ("/tmp/pelm-XXXXXX\"), so that names can simply be appended.
    const std::string &Path() const { return path; }
    std::string operator/(const std::string &name) const { return path + name; }

private:
    std::string path;
};

// Whole-file helpers; the path may use backslashes.
void WriteWholeFile(const std::string &path, const std::string &bytes);
std::string ReadWholeFile(const std::string &path);
bool FileIsThere(const std::string &path);

// "a\r\nb" from lines {"a", "b"}: the line ends that skin definitions use.
std::string JoinCrLf(std::initializer_list<std::string> lines);
