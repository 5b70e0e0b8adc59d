// The editor's way of handing bytes it holds to the core's readers: for one
// scope, the page model's readers (pages/held_files.h: page loading, the
// skin definition reader, the checker's run of it) read the bytes under the
// name, and afterwards read again what was held there before, or the disk.
// Nothing else sees them: the editor's own reads of its files, its saves and
// the file on disk stay as they are.
#pragma once

#include <cstddef>
#include <string>

// bytes must stay as they are while the scope lasts. A path that does not
// fit a path buffer is not held, and the readers read the disk.
struct HeldBytes {
    HeldBytes(const std::string &path, const std::string &bytes);
    ~HeldBytes();
    HeldBytes(const HeldBytes &) = delete;
    HeldBytes &operator=(const HeldBytes &) = delete;

    std::string name;
    bool heldBefore;
    const char *before;
    size_t beforeSize;
};
