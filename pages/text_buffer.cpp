// Bounded text operations over fixed buffers.
#include "pages/text_buffer.h"

#include <cstring>

// Returns size itself when no zero byte lies within it; AppendText and TextFits use that to tell
// unterminated text.
size_t BoundedLength(const char *text, size_t size)
{
    const void *end = memchr(text, 0, size);
    return end ? static_cast<const char *>(end) - text : size;
}

size_t CopyText(char *dst, size_t size, const char *src)
{
    if (size == 0)
        return 0;
    size_t length = BoundedLength(src, size - 1);
    memmove(dst, src, length);
    // Zeroes the whole rest, so nothing of a longer earlier text remains: "ab" into 5 bytes leaves
    // three zeros.
    memset(dst + length, 0, size - length);
    return length;
}

void ClearText(char *field, size_t size)
{
    memset(field, 0, size);
}

size_t AppendText(char *dst, size_t size, const char *src)
{
    size_t used = BoundedLength(dst, size);
    if (size == 0)
        return 0;
    // A full field without a terminator loses its last character to one.
    if (used == size) {
        dst[size - 1] = 0;
        return size - 1;
    }
    return used + CopyText(dst + used, size - used, src);
}

bool TextFits(const char *src, size_t size)
{
    return size > 0 && BoundedLength(src, size) < size;
}
