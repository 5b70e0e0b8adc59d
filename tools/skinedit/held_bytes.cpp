// Holding bytes for the core's readers for one scope.
#include "tools/skinedit/held_bytes.h"

#include "pages/held_files.h"

// Notes what is held under the path before replacing it, then restores that or releases the name
// on destruction, so scopes on one path must nest.
HeldBytes::HeldBytes(const std::string &path, const std::string &bytes)
    : name(path), heldBefore(false), before(nullptr), beforeSize(0)
{
    heldBefore = HeldFileBytes(name.c_str(), &before, &beforeSize);
    HoldFile(name.c_str(), bytes.data(), bytes.size());
}

HeldBytes::~HeldBytes()
{
    if (heldBefore)
        HoldFile(name.c_str(), before, beforeSize);
    else
        ReleaseHeldFile(name.c_str());
}
