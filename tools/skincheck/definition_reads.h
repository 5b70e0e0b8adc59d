// One run of the emulator's own skin definition reader with every read it
// makes recorded, grouped into the lines the reader takes, each read named
// after the field it fills. Everything the checker says about a definition's
// layout comes from here, so it can never disagree with the reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "tools/skincheck/report.h"

struct ReadPiece {
    SkinReadRole role;
    uint32_t offset;                    // position in the file that was read
    uint32_t asked;                     // for a command text: the bytes it took
    std::string bytes;                  // what came; a command text's bytes joined
    bool failed;
    const char *name;                   // the field, as messages name it
};

enum LineKind {
    LineHead,
    LineHotSpot,
    LineBitmapDigits,
    LineOverlay,
};

struct ReaderLine {
    LineKind kind;
    int index;                          // head line 0 to 7, hot spot slot, overlay entry
    std::vector<ReadPiece> pieces;
};

// What the page model held after the read, kept apart from the live model.
struct ReadModel {
    SkinDefinitionResult result;
    int hotSpotCount;
    HotSpot slots[kMaxHotSpots];        // text pointers cleared: see the flags below
    bool hasPath[kMaxHotSpots];
    bool hasLabel[kMaxHotSpots];
    std::string paths[kMaxHotSpots];
    PageOverlay overlays[kOverlayCount];
    FontCode firstFontCode;
    FontCode secondFontCode;
    int16_t pageNameX;
    int16_t pageNameY;
};

struct DefinitionReading {
    std::vector<ReaderLine> lines;
    ReadModel model;
    uint32_t endOffset;                 // one past the furthest byte read
};

// True when the reader got as far as the page name line and read it whole:
// the fonts and the name's place are then the definition's own, not what the
// page model held before it.
bool ReadsPageNamePlace(const DefinitionReading &reading);

// Runs ReadSkinDefinition on the file at path; false when the path does not
// fit the reader's path buffer.
bool ReadDefinitionAt(const std::string &path, DefinitionReading &reading);

// A number field's value, converted by the reader's own ReadDecimalField.
int32_t FieldValue(const ReadPiece &piece);

// A description of the line for messages: "hot spot 3", "the text colour line".
std::string LineTitle(const ReaderLine &line);

// The hot spot slot a line fills, or kNoSlot for a line of the head or the
// overlay section.
int SlotOf(const ReaderLine &line);

// The piece of the line named name, or null.
const ReadPiece *PieceNamed(const ReaderLine &line, const char *name);

// True for the roles that hold a number field.
bool IsNumberField(SkinReadRole role);
