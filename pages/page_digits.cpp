// Page digits arithmetic.
#include "pages/page_digits.h"

#include <cstdlib>

#include "pages/text_buffer.h"

// Reads page digits at fixed places counted back from a path's end, which presumes a
// four-character extension.
int16_t PageNumberFromPath(const char *path, size_t size)
{
    size_t length = BoundedLength(path, size);
    if (length < 6)
        return 0;
    // For "menu07.pmd", length 10, indexes 4 and 5 give 7.
    char digits[3] = {path[length - 6], path[length - 5], 0};
    return static_cast<int16_t>(strtol(digits, nullptr, 10));
}

bool IsNumberedSkinPath(const char *path, size_t length)
{
    return length >= 6 && (path[length - 6] == '0' || path[length - 6] == '1');
}
