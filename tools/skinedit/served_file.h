// The program's file operations with one file served from memory: while a
// path is served, opening it for reading reads the bytes given instead of the
// disk, so that the emulator's own reader and checker read the document the
// editor holds, exactly as they would read it once it is saved. Every other
// name, and every write, goes to the platform's own operations (Win32, or
// POSIX on the host).
#pragma once

#include <string>

// Serves bytes under path until StopServingFile; bytes must outlive that.
// A path that does not fit a path buffer is not served.
void ServeFile(const char *path, const std::string *bytes);
void StopServingFile();

// Serves bytes under path for the life of one scope.
struct ServedFileScope {
    ServedFileScope(const char *path, const std::string *bytes) { ServeFile(path, bytes); }
    ~ServedFileScope() { StopServingFile(); }
    ServedFileScope(const ServedFileScope &) = delete;
    ServedFileScope &operator=(const ServedFileScope &) = delete;
};
