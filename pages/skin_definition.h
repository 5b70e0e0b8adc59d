// The skin definition reader: the text file beside a skin bitmap that gives
// the page's colours, fonts, positions, hot spot table and page overlays. The
// file is read as a stream of fixed-width fields taken by count.
#pragma once

#include <cstdint>

struct SkinDefinitionResult {
    bool succeeded;                     // the file opened and no read failed
    bool hasBitmapDigits;
    char bitmapDigits[3];               // two characters and a zero byte
};

// Reads the file named by skinDefinitionPath into the page model.
SkinDefinitionResult ReadSkinDefinition();

// Ends the width characters at the start of buffer (which holds at least
// width + 1 bytes) with a zero byte and reads them the way the C library's
// atoi does: white space, a sign, digits; nothing readable gives 0.
int32_t ReadDecimalField(char *buffer, int width);
