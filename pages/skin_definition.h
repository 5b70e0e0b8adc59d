// The skin definition reader: the text file beside a skin bitmap that gives
// the page's colours, fonts, positions, hot spot table and page overlays. The
// file is read as a stream of fixed-width fields taken by count.
#pragma once

#include <cstddef>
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

// What one read of ReadSkinDefinition was for. A tool that checks definitions
// watches the reads, so that it sees the file laid out exactly as this reader
// takes it rather than as a second parser would guess.
enum SkinReadRole {
    SkinReadHeadField,                  // a number of head lines 1 to 3 and 5 to 8
    SkinReadHotSpotField,               // one of the fixed fields of a hot spot line
    SkinReadOverlayField,
    SkinReadSeparator,                  // one byte between two fields, or before page digits
    SkinReadLineEnd,                    // two bytes, or the LF after a CR read with something else
    SkinReadFontHead,                   // the first four bytes of the font line
    SkinReadFontTail,                   // the second code of a long font line
    SkinReadTextOpener,                 // the two bytes before a command text
    SkinReadTextByte,                   // one byte of a command text or its closing quote
    SkinReadPageDigits,
    SkinReadPartOpener,                 // the byte that opens an optional part when it is a comma
    SkinReadPart,
    SkinReadTableMark,
    SkinReadBitmapDigits,
    SkinReadBitmapDigitsEnd,
    SkinReadOverlayMark,
    SkinReadStepBack,                   // the position went back by `asked` bytes
};

struct SkinRead {
    SkinReadRole role;
    uint32_t offset;                    // file position of the first byte asked for
    size_t asked;
    size_t got;                         // bytes that came; 0 at the end of the file
    const char *bytes;                  // the bytes that came, valid during the call only
    bool failed;                        // the read itself failed
};

typedef void (*SkinReadObserver)(const SkinRead &read, void *context);

// Shows every read of the following ReadSkinDefinition calls to observer, in
// file order; null stops it. The reader takes the same bytes either way.
void ObserveSkinReads(SkinReadObserver observer, void *context);
