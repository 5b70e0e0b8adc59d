// Page file bytes for the host tests.
#include "tests/host/support/page_bytes.h"

// Builds page file parts as fixed-size fields joined without separators, so each part keeps its
// length whatever the text.
std::string Field(const std::string &text, size_t size)
{
    std::string field = text;
    // Longer text is cut to size, with no zero left after it.
    field.resize(size, '\0');
    return field;
}

std::string PageHead(const std::string &skin, const std::string &name)
{
    return std::string(4, '\0') + Field(skin, 260) + Field(name, 32);
}

std::string PageRecord(int16_t kind, const std::string &path, const std::string &label)
{
    // Low byte first: kind 0x0102 is stored as 02 01.
    return std::string{static_cast<char>(kind & 0xFF), static_cast<char>(kind >> 8 & 0xFF)} + Field(path, 260)
        + Field(label, 30);
}
