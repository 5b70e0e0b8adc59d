// Code page 1252 and UTF-8, both ways: the Latin-1 characters stand for
// themselves, and 0x80 to 0x9F hold the typographic characters of the code
// page. The five bytes the code page leaves free stand for the control
// characters of the same number, as Windows converts them.
#include "platform/code_page_1252.h"

#include <cstdio>

namespace {

const unsigned kHighRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

unsigned CodePointOfByte(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighRow[byte - 0x80] : byte;
}

// The byte for code point, or -1 when the code page has none.
int ByteOfCodePoint(unsigned codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kHighRow[i] == codePoint)
            return 0x80 + i;
    return -1;
}

size_t Utf8Length(unsigned codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
}

void PutUtf8(unsigned codePoint, char *out)
{
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string Named(unsigned codePoint, const std::string &character)
{
    char code[16];
    snprintf(code, sizeof code, "U+%04X", codePoint);
    return std::string(code) + " (" + character + ")";
}

} // namespace

// The code point that starts at utf8[at] and how many bytes it takes; 0
// bytes when none starts there.
unsigned ReadUtf8(const std::string &utf8, size_t at, size_t *count)
{
    unsigned char lead = static_cast<unsigned char>(utf8[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    *count = 0;
    if (length == 0 || at + length > utf8.size())
        return 0;
    unsigned codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(utf8[at + i]);
        if ((next >> 6) != 2)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const unsigned kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kShortest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000))
        return 0;
    *count = length;
    return codePoint;
}

bool Utf8OfCodePageText(const char *text, size_t length, char *out, size_t size)
{
    size_t put = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned codePoint = CodePointOfByte(static_cast<unsigned char>(text[i]));
        if (put + Utf8Length(codePoint) >= size) {
            if (size > 0)
                out[0] = 0;
            return false;
        }
        PutUtf8(codePoint, out + put);
        put += Utf8Length(codePoint);
    }
    if (put >= size)
        return false;
    out[put] = 0;
    return true;
}

bool CodePageTextOfUtf8(const std::string &utf8, std::string *text, std::string *lacking)
{
    std::string bytes;
    for (size_t at = 0; at < utf8.size();) {
        size_t count = 0;
        unsigned codePoint = ReadUtf8(utf8, at, &count);
        if (count == 0) {
            char byte[8];
            snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(utf8[at]));
            *lacking = std::string("the byte ") + byte + ", which is no UTF-8";
            return false;
        }
        int converted = ByteOfCodePoint(codePoint);
        if (converted < 0) {
            *lacking = Named(codePoint, utf8.substr(at, count));
            return false;
        }
        bytes += static_cast<char>(converted);
        at += count;
    }
    *text = bytes;
    return true;
}
