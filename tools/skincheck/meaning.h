// What the meaning checks of a definition share: the values and places they
// look at, and the phrases of their messages.
#pragma once

#include <cstdint>
#include <string>

#include "tools/skincheck/definition_meaning.h"
#include "tools/skincheck/skin_files.h"

struct Meaning {
    const DefinitionReading &reading;
    const WorkText &work;
    const WalkState &state;
    const SkinContext &context;
    Report &report;
    bool bitmapKnown;
    BitmapSize bitmap;
};

struct Rectangle {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A problem at the piece's place on disk, belonging to the hot spot of the
// piece's line; with no piece, at the file's start and of no hot spot.
void Say(Meaning &m, const ReadPiece *piece, Severity severity, const std::string &message);

bool Trusted(const Meaning &m, const ReaderLine &line);

// The field-th number field of the line, when it arrived whole.
const ReadPiece *NumberPiece(const ReaderLine &line, int field);

// The named piece of the first line of the kind and index.
const ReadPiece *PieceOfKind(const Meaning &m, LineKind kind, int index, const char *name);

std::string Size(const BitmapSize &bitmap);                                    // "240 x 294"
std::string Area(int32_t width, int32_t height, int32_t x, int32_t y);         // "50 x 60 at 0,300"

// A rectangle of the line on the screen: inside it and not empty. Reports
// every edge outside the screen in one message, or else an empty rectangle;
// true when there is nothing to report.
bool CheckRectangle(Meaning &m, const ReaderLine &line, const Rectangle &r, const char *what);

void CheckHotSpots(Meaning &m);
