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
    for (size_t at = 0; at < text.size(); ++at) {
        unsigned char byte = static_cast<unsigned char>(text[at]);
        char escaped[8];
#ifndef _WIN32
        // The Linux build prints UTF-8, where the control characters
        // U+0080 to U+009F (which a stored code-page byte the code page
        // leaves free becomes) are 0xC2 and a byte of that range.
        unsigned char next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            snprintf(escaped, sizeof escaped, "\\u%04X", next);
            shown += escaped;
            ++at;
            continue;
        }
#endif
        if (!IsControl(byte)) {
            shown += text[at];
            continue;
        }
        snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += escaped;
    }
    return shown;
}
