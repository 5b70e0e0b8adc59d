// Wine's short names, made as Wine makes them from a long name: the rule is
// Wine's own, so that a short form stored under Wine names the same file
// here.
#include "platform/short_names_posix.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kNameUnits = 512;

// The UTF-16 units of a UTF-8 name; a byte that is no UTF-8 counts as the
// character of its value, as no name Wine shortens holds one.
size_t Utf16Of(const char *name, uint16_t *units)
{
    size_t count = 0;
    const unsigned char *at = reinterpret_cast<const unsigned char *>(name);
    while (*at && count + 2 <= kNameUnits) {
        unsigned lead = *at, codePoint = lead;
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        if (length > 1) {
            codePoint = lead & (0x7F >> length);
            for (size_t i = 1; i < length; ++i) {
                if ((at[i] >> 6) != 2) {
                    length = 1;
                    codePoint = lead;
                    break;
                }
                codePoint = (codePoint << 6) | (at[i] & 0x3F);
            }
        }
        at += length;
        if (codePoint > 0xFFFF) {
            codePoint -= 0x10000;
            units[count++] = static_cast<uint16_t>(0xD800 + (codePoint >> 10));
            units[count++] = static_cast<uint16_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            units[count++] = static_cast<uint16_t>(codePoint);
        }
    }
    return count;
}

// The lower case of the alphabets file names mostly use; the hash is of
// the lower case name, so that the short form does not depend on case.
uint16_t LowerOf(uint16_t c)
{
    bool evenUpper = (c >= 0x100 && c < 0x138) || (c >= 0x14A && c < 0x178);
    bool oddUpper = (c >= 0x139 && c < 0x149) || (c >= 0x179 && c < 0x17F);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<uint16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<uint16_t>(c + 0x50);
    if (c == 0x130)
        return 'i';
    if (c == 0x178)
        return 0xFF;
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1))
        return static_cast<uint16_t>(c + 1);
    return c;
}

char DosCharacter(uint16_t c)
{
    if (c > 0x7F || strchr("*?<>|\"+=,;[] ~.", c))
        return '_';
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : static_cast<char>(c);
}

uint16_t NameHash(const uint16_t *units, size_t count)
{
    uint16_t hash = 0xBEEF;
    for (size_t i = 0; i + 1 < count; ++i)
        hash = static_cast<uint16_t>((hash << 3) ^ (hash >> 5) ^ LowerOf(units[i]) ^ (LowerOf(units[i + 1]) << 8));
    return static_cast<uint16_t>((hash << 3) ^ (hash >> 5) ^ LowerOf(units[count - 1]));
}

bool SameIgnoringCase(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b) {
        char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 0x20) : *a;
        char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 0x20) : *b;
        if (x != y)
            return false;
    }
    return *a == *b;
}

// The entry of folder whose short form is part, into entry; false when none is.
bool EntryOfShortName(const char *folder, const char *part, char *entry, size_t size)
{
    DIR *dir = opendir(folder[0] ? folder : "/");
    if (!dir)
        return false;
    bool found = false;
    while (dirent *next = readdir(dir)) {
        char shortName[16];
        WineShortNameOf(next->d_name, shortName);
        if (SameIgnoringCase(shortName, part) && strlen(next->d_name) < size) {
            memcpy(entry, next->d_name, strlen(next->d_name) + 1);
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

bool Exists(const char *path)
{
    struct stat status;
    return stat(path, &status) == 0;
}

} // namespace

void WineShortNameOf(const char *name, char *shortName)
{
    uint16_t units[kNameUnits];
    size_t count = Utf16Of(name, units);
    if (count == 0) {
        shortName[0] = 0;
        return;
    }
    uint16_t hash = NameHash(units, count);
    size_t extension = 0;
    for (size_t i = 1; i + 1 < count; ++i)
        if (units[i] == '.')
            extension = i;
    size_t put = 0;
    for (size_t i = 0; i < 4 && i < count && (extension == 0 || i != extension); ++i)
        shortName[put++] = DosCharacter(units[i]);
    while (put < 5)
        shortName[put++] = '~';
    const char kHashCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    shortName[put++] = kHashCharacters[(hash >> 10) & 0x1F];
    shortName[put++] = kHashCharacters[(hash >> 5) & 0x1F];
    shortName[put++] = kHashCharacters[hash & 0x1F];
    if (extension) {
        shortName[put++] = '.';
        for (size_t i = extension + 1; i < count && i <= extension + 3; ++i)
            shortName[put++] = DosCharacter(units[i]);
    }
    shortName[put] = 0;
}

// The name of entry part of folder: part itself when it is there or is no
// short form, else the entry whose short form it is.
void LongEntry(const char *folder, const char *part, char *entry, size_t size)
{
    char candidate[4096];
    snprintf(candidate, sizeof candidate, "%s/%s", folder, part);
    bool shortForm = strchr(part, '~') && strlen(part) <= 12;
    if (!shortForm || Exists(candidate) || !EntryOfShortName(folder, part, entry, size))
        snprintf(entry, size, "%s", part);
}

bool IsWineShortName(const char *name)
{
    size_t length = strlen(name);
    if (length > 12)
        return false;
    if (length > 0 && name[0] == '.')
        return length == 1 || (length == 2 && name[1] == '.');
    size_t dot = length;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c > 0x7F || strchr("*?<>|\"+=,;[] ", c))
            return false;
        if (c == '.') {
            if (dot != length)
                return false;
            dot = i;
        }
    }
    if (dot == length)
        return length <= 8;
    return dot <= 8 && length - dot > 1 && length - dot < 5;
}

bool WithLongNames(char *path, size_t size)
{
    if (!strchr(path, '~') || Exists(path))
        return true;
    char longPath[4096] = "";
    size_t length = 0;
    const char *part = path;
    for (bool first = true;; first = false) {
        const char *end = strchr(part, '/');
        size_t partLength = end ? static_cast<size_t>(end - part) : strlen(part);
        char name[256], entry[256];
        if (partLength >= sizeof name)
            return false;
        memcpy(name, part, partLength);
        name[partLength] = 0;
        LongEntry(longPath, name, entry, sizeof entry);
        int put = snprintf(longPath + length, sizeof longPath - length, "%s%s", first ? "" : "/", entry);
        if (put < 0 || length + static_cast<size_t>(put) >= sizeof longPath)
            return false;
        length += static_cast<size_t>(put);
        if (!end)
            break;
        part = end + 1;
    }
    if (length >= size)
        return false;
    memcpy(path, longPath, length + 1);
    return true;
}
