// The program's file operations with a few files served from memory: while a
// path is served, opening it for reading reads the bytes given instead of the
// disk, so that the emulator's own reader, page loading and checker read the
// document the editor holds exactly as they would read it once it is saved.
// Every other name, and every write, goes to the platform's own operations
// (Win32, or POSIX on the host). Names are compared byte for byte.
#pragma once

#include <string>

// At most this many names are served at once.
constexpr int kServedNames = 4;

// Serves bytes under path (bytes must outlive the serving); returns what was
// served under the name before, or null. A path that does not fit a path
// buffer, or a name past the kServedNames served already, is not served.
const std::string *ServeFile(const char *path, const std::string *bytes);

void StopServingFile(const char *path);

// Serves bytes under path for one scope, then serves again what was served
// before under the name, if anything. With null bytes the name is not served
// for the scope: its reads go to the disk, as for comparing a document with
// its file.
struct ServedFileScope {
    ServedFileScope(const char *path, const std::string *bytes);
    ~ServedFileScope();
    ServedFileScope(const ServedFileScope &) = delete;
    ServedFileScope &operator=(const ServedFileScope &) = delete;

    std::string name;
    const std::string *before;
};
