// The short display form of a path, shared by the Assign Item and Settings Info dialogs.
#include "dialogs/base_name.h"

#include <cstring>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

void ExtractBaseName(const char *source, char *output, int stripExtension)
{
    size_t length = BoundedLength(source, kPathSize);
    if (length == 0) {
        output[0] = 0;
        return;
    }
    size_t start = length;
    while (start > 0 && source[start - 1] != '\\')
        --start;

    // Copied like a bounded string copy, the rest zero-filled, but never
    // reading past the source's own field, which need not be terminated.
    size_t copied = length - start;
    if (copied > static_cast<size_t>(kBaseNameSize))
        copied = kBaseNameSize;
    memcpy(output, source + start, copied);
    memset(output + copied, 0, kBaseNameSize - copied);
    output[kBaseNameSize - 1] = 0;

    // The name is cut before the dot is looked for, so an extension beyond
    // the 29th character stays in the name.
    if (!stripExtension)
        return;
    for (size_t i = BoundedLength(output, kBaseNameSize); i > 0; --i) {
        if (output[i - 1] == '.') {
            output[i - 1] = 0;
            return;
        }
    }
}
