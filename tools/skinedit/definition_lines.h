// The lines of a skin definition as values, and each line written the way the
// reader expects it: every number at its field's width and zero-padded, one
// comma between fields, a command's text in quotes. What a line's values may
// hold is checked here too, so that no edit writes a field the reader would
// take differently.
#pragma once

#include <cstdint>
#include <string>

#include "pages/page_model.h"

enum HeadLine {
    HeadTextColour,
    HeadPopupColour,
    HeadStripColour,
    HeadFonts,
    HeadIconOffset,
    HeadPageName,
    HeadPopupRect,
    HeadPopupImages,
    kHeadLineCount,
};

// The head as written: numbers as the fields hold them (a colour part of 300
// is kept as 300, though only its low eight bits count).
struct HeadValues {
    int32_t colours[3][3];              // text, popup background, strip: red, green, blue
    FontCode firstFont;
    FontCode secondFont;
    bool shortFontLine;                 // written as xxd rather than hhh,hhh
    int32_t iconOffset[2];
    int32_t pageName[2];
    int32_t popupRect[4];               // left, top, right, bottom
    int32_t popupImages[6];             // title x, y; close up x, y; close down x, y
};

constexpr int kExtendedPartCount = 3;
constexpr size_t kPartLength = 3;
constexpr size_t kCommandTextMax = kPathSize - 1;

struct HotSpotLine {
    int32_t type;
    int32_t animate;
    int32_t icon;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t xLoc;
    int32_t yLoc;
    std::string pageDigits;             // a page link's two characters
    std::string command;                // a command's text, without its quotes
    int partCount;                      // an extended line's optional parts, 0 to 3
    std::string parts[kExtendedPartCount];
};

// An overlay row holds what the reader stores of it.
using OverlayRow = PageOverlay;

bool operator==(const HotSpotLine &a, const HotSpotLine &b);
bool operator==(const OverlayRow &a, const OverlayRow &b);

// A fresh item line for the rectangle: no pressed look, a large icon.
HotSpotLine NewItemLine(int32_t left, int32_t top, int32_t right, int32_t bottom);

// True when the type's line carries a tail of that kind.
bool HasPageDigits(int32_t type);
bool HasCommandText(int32_t type);
bool HasParts(int32_t type);

// The number as a field of width characters reads it back: zero-padded, a
// minus sign first for a negative one. False when it does not fit.
bool FieldFits(int32_t value, int width);
std::string NumberField(int32_t value, int width);

// Why the line cannot be written as it stands, or empty when it can.
std::string HotSpotLineProblem(const HotSpotLine &line);
std::string HeadLineProblem(HeadLine line, const HeadValues &head);
std::string OverlayRowProblem(const OverlayRow &row);
std::string BitmapDigitsProblem(const std::string &digits);

// The line's text without its line end or end mark. Only valid values: ask
// for the problem first.
std::string HotSpotLineText(const HotSpotLine &line);
std::string HeadLineText(HeadLine line, const HeadValues &head);
std::string OverlayRowText(const OverlayRow &row);

// The short font line can say the two codes only when they are 0x6C0 + d and
// 0x280 + d for one digit d.
bool FitsShortFontLine(FontCode first, FontCode second);

// How a menu names the hot spot types, the press styles and the icon styles.
std::string TypeName(int32_t type);
const char *AnimateName(int32_t animate);
const char *IconStyleName(int32_t icon);
const char *HeadLineName(HeadLine line);
