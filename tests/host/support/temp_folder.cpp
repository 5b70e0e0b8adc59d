// Temporary folders and whole-file helpers for the host tests.
#include "tests/host/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stdlib.h>

// Lets tests use backslash paths on a host that separates folders with slashes: paths are kept in
// the backslash form and converted only when the file system is called.
static std::string Slashed(std::string path)
{
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}

TempFolder::TempFolder()
{
    // A writable array, because mkdtemp replaces the six X characters in place.
    char pattern[] = "/tmp/pelm-XXXXXX";
    const char *made = mkdtemp(pattern);
    path = std::string(made ? made : "/tmp") + "\\";
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Slashed(path), ignored);
}

void WriteWholeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(Slashed(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadWholeFile(const std::string &path)
{
    // A file that cannot be opened reads as an empty string, so check FileIsThere where the
    // difference matters.
    std::ifstream in(Slashed(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileIsThere(const std::string &path)
{
    return std::filesystem::exists(Slashed(path));
}

std::string JoinCrLf(std::initializer_list<std::string> lines)
{
    std::string joined;
    for (const std::string &line : lines) {
        if (!joined.empty())
            joined += "\r\n";
        joined += line;
    }
    return joined;
}
