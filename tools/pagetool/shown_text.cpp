// Escaping the control characters of texts the page tool prints.
#include "tools/pagetool/shown_text.h"

#include <cstdio>

namespace {

bool IsControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

// The short forms \n and \t are not used: stored paths are full of
// backslashes, and C:\new would read as a line break.
std::string ShownText(const std::string &text)
{
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (!IsControl(byte)) {
            shown += c;
            continue;
        }
        char escaped[5];
        snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += escaped;
    }
    return shown;
}
