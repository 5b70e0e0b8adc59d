// The fields of the property panel as one table: on which tab each stands,
// what kind of control it is, where, and what of the definition it shows and
// edits; with the text each field shows for the document as it stands and
// the edit that a changed field makes. Every field of every line has one,
// named as designers speak of it rather than by its code.
#pragma once

#include <string>
#include <vector>

enum PanelTab {
    TabHotSpot,
    TabHead,
    TabOverlays,
    kPanelTabCount,
};

enum FieldKind {
    FieldNumber,                        // a decimal number
    FieldHexCode,                       // a font code, three hexadecimal digits
    FieldText,
    FieldChoice,                        // a drop-down list of named values
    FieldCheck,
    FieldButton,
    FieldNote,                          // text the panel writes, for reading
    FieldSwatch,                        // a colour shown
    FieldPreview,                       // a skin font shown
};

// What each field shows and edits, in table order.
enum FieldTarget {
    HotNote, HotType, HotAnimate, HotIcon, HotLeft, HotTop, HotRight, HotBottom, HotXLoc, HotYLoc, HotLocNote,
    HotPageDigits, HotCommand, HotPartCount, HotPart1, HotPart2, HotPart3,
    HotAdd, HotDuplicate, HotDelete, HotMoveUp, HotMoveDown,
    HeadTextRed, HeadTextGreen, HeadTextBlue, HeadTextChoose, HeadTextSwatch,
    HeadPopupRed, HeadPopupGreen, HeadPopupBlue, HeadPopupChoose, HeadPopupSwatch,
    HeadStripRed, HeadStripGreen, HeadStripBlue, HeadStripChoose, HeadStripSwatch,
    HeadFirstFont, HeadFirstPreview, HeadSecondFont, HeadSecondPreview, HeadShortFont,
    HeadIconX, HeadIconY, HeadNameX, HeadNameY, HeadRectLeft, HeadRectTop, HeadRectRight, HeadRectBottom,
    HeadTitleX, HeadTitleY, HeadUpX, HeadUpY, HeadDownX, HeadDownY,
    OverPage, OverLeft, OverTop, OverRight, OverBottom, OverSourceX, OverSourceY, OverClear, OverRemoveLast,
    OverDigits, OverDigitsRemove, OverNote,
    kFieldCount,
};

struct PanelField {
    FieldTarget target;
    PanelTab tab;
    FieldKind kind;
    const char *label;                  // the label left of the field, or a button's caption
    int row;                            // from the top of the tab
    int rows;                           // how many rows it takes
    int x;                              // left edge in the panel
    int width;
    int labelWidth;                     // room for the label left of x
};

extern const PanelField kPanelFields[kFieldCount];
extern const char *const kTabNames[kPanelTabCount];

// The names a choice field offers, in the order of their values.
std::vector<std::string> ChoiceNames(FieldTarget target);

// What the field shows for the document as it stands: its text, the choice
// selected, the box checked, whether it can be used.
struct FieldState {
    std::string text;
    int choice;
    bool enabled;
};
FieldState FieldStateOf(FieldTarget target);

// Makes the edit that a field changed to text (a choice's index, "1" or "0"
// for a check box) stands for; true when the document changed. A field whose
// text means what the line holds already changes nothing.
bool ApplyField(FieldTarget target, const std::string &text);

// Runs a button's command.
void PressFieldButton(FieldTarget target);

// The colour line that a colour field belongs to, or -1.
int ColourLineOf(FieldTarget target);

// The font code a preview shows, or -1 for none.
int PreviewedFontCode(FieldTarget target);
