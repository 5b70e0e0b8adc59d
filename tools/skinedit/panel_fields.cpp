// The property panel's field table and what each field shows and edits.
#include "tools/skinedit/panel_fields.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <cstdlib>

#include "pages/font_code.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/status_line.h"

namespace {

// Columns: a field at A with its label left of it, a second one at B.
constexpr int kA = 84, kLabelA = 74, kB = 214, kLabelB = 56, kWide = 200, kNumber = 52;

} // namespace

// Indexed by PanelTab, so the captions stand in the order of that enum.
const char *const kTabNames[kPanelTabCount] = {"Hot spot", "Head", "Overlays"};

// Indexed by FieldTarget: Said, FieldStateOf and ApplyField read kPanelFields[target] directly, so
// the rows must keep the exact order of the enum, and a new field goes in at the same place in
// both. Rows are counted from the top of the tab, and a field of several rows pushes the next one
// down: HotLocNote at row 8 takes two, so the page digits stand at row 10. A label starts at x
// less its width, for column A at 84 - 74 = 10.
const PanelField kPanelFields[kFieldCount] = {
    {HotNote, TabHotSpot, FieldNote, "", 0, 2, 8, 284, 0},
    {HotType, TabHotSpot, FieldChoice, "Type", 2, 1, kA, kWide, kLabelA},
    {HotAnimate, TabHotSpot, FieldChoice, "Press style", 3, 1, kA, kWide, kLabelA},
    {HotIcon, TabHotSpot, FieldChoice, "Icon style", 4, 1, kA, kWide, kLabelA},
    {HotLeft, TabHotSpot, FieldNumber, "Left", 5, 1, kA, kNumber, kLabelA},
    {HotTop, TabHotSpot, FieldNumber, "Top", 5, 1, kB, kNumber, kLabelB},
    {HotRight, TabHotSpot, FieldNumber, "Right", 6, 1, kA, kNumber, kLabelA},
    {HotBottom, TabHotSpot, FieldNumber, "Bottom", 6, 1, kB, kNumber, kLabelB},
    {HotXLoc, TabHotSpot, FieldNumber, "X loc", 7, 1, kA, kNumber, kLabelA},
    {HotYLoc, TabHotSpot, FieldNumber, "Y loc", 7, 1, kB, kNumber, kLabelB},
    {HotLocNote, TabHotSpot, FieldNote, "", 8, 2, 8, 284, 0},
    {HotPageDigits, TabHotSpot, FieldText, "Page digits", 10, 1, kA, 40, kLabelA},
    {HotCommand, TabHotSpot, FieldText, "Command", 11, 1, kA, kWide, kLabelA},
    {HotPartCount, TabHotSpot, FieldChoice, "Parts", 12, 1, kA, 60, kLabelA},
    {HotPart1, TabHotSpot, FieldText, "Skipped part", 13, 1, kA, 48, kLabelA},
    {HotPart2, TabHotSpot, FieldText, "Label part", 14, 1, kA, 48, kLabelA},
    {HotPart3, TabHotSpot, FieldText, "Path part", 15, 1, kA, 48, kLabelA},
    {HotAdd, TabHotSpot, FieldButton, "Add", 16, 1, 8, 86, 0},
    {HotDuplicate, TabHotSpot, FieldButton, "Duplicate", 16, 1, 100, 86, 0},
    {HotDelete, TabHotSpot, FieldButton, "Delete", 16, 1, 192, 86, 0},
    {HotMoveUp, TabHotSpot, FieldButton, "Move up in table", 17, 1, 8, 132, 0},
    {HotMoveDown, TabHotSpot, FieldButton, "Move down in table", 17, 1, 146, 132, 0},
    {HeadTextRed, TabHead, FieldNumber, "Text colour", 0, 1, kA, 36, kLabelA},
    {HeadTextGreen, TabHead, FieldNumber, "", 0, 1, 124, 36, 0},
    {HeadTextBlue, TabHead, FieldNumber, "", 0, 1, 164, 36, 0},
    {HeadTextChoose, TabHead, FieldButton, "...", 0, 1, 204, 30, 0},
    {HeadTextSwatch, TabHead, FieldSwatch, "", 0, 1, 240, 40, 0},
    {HeadPopupRed, TabHead, FieldNumber, "Popup colour", 1, 1, kA, 36, kLabelA},
    {HeadPopupGreen, TabHead, FieldNumber, "", 1, 1, 124, 36, 0},
    {HeadPopupBlue, TabHead, FieldNumber, "", 1, 1, 164, 36, 0},
    {HeadPopupChoose, TabHead, FieldButton, "...", 1, 1, 204, 30, 0},
    {HeadPopupSwatch, TabHead, FieldSwatch, "", 1, 1, 240, 40, 0},
    {HeadStripRed, TabHead, FieldNumber, "Strip colour", 2, 1, kA, 36, kLabelA},
    {HeadStripGreen, TabHead, FieldNumber, "", 2, 1, 124, 36, 0},
    {HeadStripBlue, TabHead, FieldNumber, "", 2, 1, 164, 36, 0},
    {HeadStripChoose, TabHead, FieldButton, "...", 2, 1, 204, 30, 0},
    {HeadStripSwatch, TabHead, FieldSwatch, "", 2, 1, 240, 40, 0},
    {HeadFirstFont, TabHead, FieldHexCode, "First font", 3, 1, kA, 40, kLabelA},
    {HeadFirstPreview, TabHead, FieldPreview, "", 3, 2, 130, 150, 0},
    {HeadSecondFont, TabHead, FieldHexCode, "Second font", 5, 1, kA, 40, kLabelA},
    {HeadSecondPreview, TabHead, FieldPreview, "", 5, 2, 130, 150, 0},
    {HeadShortFont, TabHead, FieldCheck, "Short font line (00d)", 7, 1, kA, kWide, 0},
    {HeadIconX, TabHead, FieldNumber, "Icon offset x", 8, 1, kA, kNumber, kLabelA},
    {HeadIconY, TabHead, FieldNumber, "y", 8, 1, kB, kNumber, kLabelB},
    {HeadNameX, TabHead, FieldNumber, "Page name x", 9, 1, kA, kNumber, kLabelA},
    {HeadNameY, TabHead, FieldNumber, "y", 9, 1, kB, kNumber, kLabelB},
    {HeadRectLeft, TabHead, FieldNumber, "Popup left", 10, 1, kA, kNumber, kLabelA},
    {HeadRectTop, TabHead, FieldNumber, "top", 10, 1, kB, kNumber, kLabelB},
    {HeadRectRight, TabHead, FieldNumber, "Popup right", 11, 1, kA, kNumber, kLabelA},
    {HeadRectBottom, TabHead, FieldNumber, "bottom", 11, 1, kB, kNumber, kLabelB},
    {HeadTitleX, TabHead, FieldNumber, "Title strip x", 12, 1, kA, kNumber, kLabelA},
    {HeadTitleY, TabHead, FieldNumber, "y", 12, 1, kB, kNumber, kLabelB},
    {HeadUpX, TabHead, FieldNumber, "Close up x", 13, 1, kA, kNumber, kLabelA},
    {HeadUpY, TabHead, FieldNumber, "y", 13, 1, kB, kNumber, kLabelB},
    {HeadDownX, TabHead, FieldNumber, "Close down x", 14, 1, kA, kNumber, kLabelA},
    {HeadDownY, TabHead, FieldNumber, "y", 14, 1, kB, kNumber, kLabelB},
    {OverPage, TabOverlays, FieldChoice, "Page", 0, 1, kA, 80, kLabelA},
    {OverLeft, TabOverlays, FieldNumber, "Left", 1, 1, kA, kNumber, kLabelA},
    {OverTop, TabOverlays, FieldNumber, "Top", 1, 1, kB, kNumber, kLabelB},
    {OverRight, TabOverlays, FieldNumber, "Right", 2, 1, kA, kNumber, kLabelA},
    {OverBottom, TabOverlays, FieldNumber, "Bottom", 2, 1, kB, kNumber, kLabelB},
    {OverSourceX, TabOverlays, FieldNumber, "Source x", 3, 1, kA, kNumber, kLabelA},
    {OverSourceY, TabOverlays, FieldNumber, "Source y", 3, 1, kB, kNumber, kLabelB},
    {OverClear, TabOverlays, FieldButton, "Clear this overlay", 4, 1, 8, 132, 0},
    {OverRemoveLast, TabOverlays, FieldButton, "Remove the last row", 4, 1, 146, 132, 0},
    {OverDigits, TabOverlays, FieldText, "Bitmap digits", 5, 1, kA, 40, kLabelA},
    {OverDigitsRemove, TabOverlays, FieldButton, "No bitmap digits", 5, 1, 130, 150, 0},
    {OverNote, TabOverlays, FieldNote, "", 6, 3, 8, 284, 0},
};

namespace {

// The type list offers 0 to 99 and the two style lists 0 to 9, values without a name of their own
// included, so that a line holding such a value still has an entry to select.
constexpr int kTypeCount = 100;
constexpr int kStyleCount = 10;

// A reference into the open document, not a copy. Code that wants to change values copies them
// first and hands the copy to an edit function.
const DefinitionLayout &Layout()
{
    return editor.document.layout;
}

std::string Number(int32_t value)
{
    return std::to_string(value);
}

// Reads a whole decimal number from -100000 to 100000, both ends included. value is written only
// on success. A number too long for a long comes back from strtol as its largest or smallest
// value, which the range test then turns away.
bool ParseNumber(const std::string &text, int32_t *value)
{
    const char *start = text.c_str();
    char *end = nullptr;
    long parsed = strtol(start, &end, 10);
    // strtol skips blanks before the number but not after it, so "12 " needs this step to pass;
    // "12a" still stops at the letter and fails.
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == start || !end || *end || parsed < -100000 || parsed > 100000)
        return false;
    *value = static_cast<int32_t>(parsed);
    return true;
}

// Reads a font code in base 16: "6c1" gives 0x6c1. The length is tested on the text and not on the
// value, so "0281" fails although 281 would pass, and a trailing blank fails as well.
bool ParseHexCode(const std::string &text, FontCode *code)
{
    const char *start = text.c_str();
    char *end = nullptr;
    unsigned long parsed = strtoul(start, &end, 16);
    if (end == start || !end || *end || text.size() > 3)
        return false;
    *code = static_cast<FontCode>(parsed);
    return true;
}

// Pads to three lower-case digits, so code 13 shows as "00d". ApplyField compares typed text with
// this form: "6C1" differs from a shown "6c1" and goes on to the edit.
std::string HexCode(FontCode code)
{
    char text[8];
    snprintf(text, sizeof text, "%03x", static_cast<unsigned>(code));
    return text;
}

// Which line of the head a head field edits.
HeadLine HeadLineOf(FieldTarget target)
{
    // Each test names the last target of its group, so the chain rests on the order of FieldTarget
    // and takes the groups from first to last. HeadIconY, for example, fails the first four tests
    // and stops at the icon offset. Only head targets may be passed: a hot spot target would count
    // as the text colour, an overlay target as the popup images.
    if (target <= HeadTextSwatch)
        return HeadTextColour;
    if (target <= HeadPopupSwatch)
        return HeadPopupColour;
    if (target <= HeadStripSwatch)
        return HeadStripColour;
    if (target <= HeadShortFont)
        return HeadFonts;
    if (target <= HeadIconY)
        return HeadIconOffset;
    if (target <= HeadNameY)
        return HeadPageName;
    if (target <= HeadRectBottom)
        return HeadPopupRect;
    return HeadPopupImages;
}

// Points into the caller's head, so one lookup serves both showing a number and storing one. A
// null result means the field is no plain number (a font code, check box, button, swatch or
// preview), and the callers branch on that.
int32_t *HeadNumber(HeadValues &head, FieldTarget target)
{
    switch (target) {
    // The position within a line is the distance between enum values, so each group's targets must
    // stay consecutive and in the order of the array.
    case HeadTextRed: case HeadTextGreen: case HeadTextBlue: return &head.colours[0][target - HeadTextRed];
    case HeadPopupRed: case HeadPopupGreen: case HeadPopupBlue: return &head.colours[1][target - HeadPopupRed];
    case HeadStripRed: case HeadStripGreen: case HeadStripBlue: return &head.colours[2][target - HeadStripRed];
    case HeadIconX: case HeadIconY: return &head.iconOffset[target - HeadIconX];
    case HeadNameX: case HeadNameY: return &head.pageName[target - HeadNameX];
    case HeadRectLeft: case HeadRectTop: case HeadRectRight: case HeadRectBottom:
        return &head.popupRect[target - HeadRectLeft];
    // Three x, y pairs share one array of six: HeadUpX is entry 2 and HeadDownY entry 5.
    case HeadTitleX: case HeadTitleY: case HeadUpX: case HeadUpY: case HeadDownX: case HeadDownY:
        return &head.popupImages[target - HeadTitleX];
    default: return nullptr;
    }
}

// The hot spot counterpart of HeadNumber: a pointer into the given line, or null for a field that
// is a choice, a text, a note or a button.
int32_t *HotNumber(HotSpotLine &line, FieldTarget target)
{
    switch (target) {
    case HotLeft: return &line.left;
    case HotTop: return &line.top;
    case HotRight: return &line.right;
    case HotBottom: return &line.bottom;
    case HotXLoc: return &line.xLoc;
    case HotYLoc: return &line.yLoc;
    default: return nullptr;
    }
}

int32_t *OverlayNumber(OverlayRow &row, FieldTarget target)
{
    switch (target) {
    case OverLeft: return &row.left;
    case OverTop: return &row.top;
    case OverRight: return &row.right;
    case OverBottom: return &row.bottom;
    case OverSourceX: return &row.srcX;
    case OverSourceY: return &row.srcY;
    default: return nullptr;
    }
}

// Rows count from 0 and pages from 1, so page 3 uses row 2. Page 0 gives -1, which ShownOverlay
// tests for.
int OverlayEntry()
{
    return editor.page - 1;
}

// A page beyond the rows the definition holds shows a default row instead of reading past the
// count. ApplyOverlayField starts from the same row, so typing one number there leaves the others
// at their defaults.
OverlayRow ShownOverlay()
{
    int entry = OverlayEntry();
    return entry >= 0 && entry < Layout().overlayCount ? Layout().rows[entry] : OverlayRow{};
}

// Explains the two loc numbers, whose meaning depends on the type first and on the press style
// only after that: a date with the pressed image style still gets the date's text.
std::string LocMeaning(const HotSpotLine &line)
{
    switch (line.type) {
    case TypeDate: return "X loc: the date's form 0 to 7, +8 right-aligned, +16 centred. Y loc: 0 the second font, else the first.";
    case TypeAppointments:
    case TypeTodo: return "X loc: the most rows drawn. Y loc: 0 the second font, else the first (pictures 3 pixels lower).";
    case TypeOwner: return "Y loc: 0 the second font, else the first. X loc is not read.";
    default: break;
    }
    if (line.animate == AnimateSkinImage)
        return "X loc, y loc: where the pressed image lies in the bitmap (drag it in the bitmap view).";
    return "X loc and y loc count only with the pressed image press style.";
}

// The missing skin is tested before the missing selection, because without a skin nothing is
// selected either and the advice to drag on the screen would be of no use.
std::string HotNoteText(int index)
{
    const DefinitionLayout &layout = Layout();
    if (editor.source == SourceNothing)
        return "No skin is open: File > New starts one from its bitmap, File > Open opens one.";
    if (index < 0)
        return layout.hotSpotCount ? "No hot spot selected: click one on the screen, or drag where none lies to add one."
                                   : "No hot spot: drag on the screen to add one.";
    return "Hot spot " + std::to_string(index) + " of " + std::to_string(layout.hotSpotCount) + ", line "
        + std::to_string(kHeadLineCount + index + 1) + ": " + TypeName(layout.lines[index].type);
}

// Joins up to three statements: how many rows there are, which page is shown if a page file is the
// source, and how the bitmap is found.
std::string OverlayNoteText()
{
    const DefinitionLayout &layout = Layout();
    std::string text = "The definition holds " + std::to_string(layout.overlayCount) + " overlay row"
        + (layout.overlayCount == 1 ? "" : "s") + "; row k is drawn while page k is shown. ";
    if (editor.source == SourcePage)
        text += "The page file shows page " + std::to_string(editor.page) + ". ";
    if (layout.hasBitmapDigits)
        text += "Bitmap digits " + layout.bitmapDigits + " name the bitmap; no search is made.";
    else
        text += "No bitmap digits: the bitmap is searched for.";
    return text;
}

// Starts from "usable when a hot spot is selected" and lets single fields narrow that. The note
// and the Add button are answered before the test for a selection, since both have something to
// say without one.
FieldState HotState(FieldTarget target)
{
    const HotSpotLine *line = SelectedLine();
    FieldState state = {"", 0, line != nullptr};
    if (target == HotNote) {
        state.text = HotNoteText(line ? editor.selected : -1);
        return state;
    }
    if (target == HotAdd) {
        state.enabled = editor.source != SourceNothing && Layout().hotSpotCount < kMaxHotSpots;
        return state;
    }
    if (!line)
        return state;
    // HotNumber needs a line it may point into for writing, so it gets a copy and the document
    // stays untouched.
    HotSpotLine copy = *line;
    if (int32_t *number = HotNumber(copy, target))
        state.text = Number(*number);
    switch (target) {
    case HotType: state.choice = line->type; break;
    case HotAnimate: state.choice = line->animate; break;
    case HotIcon: state.choice = line->icon; break;
    case HotLocNote: state.text = LocMeaning(*line); break;
    // The text is shown even where the type does not use it; only the use of the field is switched
    // off. The same holds for the command.
    case HotPageDigits: state.text = line->pageDigits; state.enabled = HasPageDigits(line->type); break;
    case HotCommand: state.text = line->command; state.enabled = HasCommandText(line->type); break;
    case HotPartCount: state.choice = line->partCount; state.enabled = HasParts(line->type); break;
    case HotPart1:
    case HotPart2:
    case HotPart3: {
        int part = target - HotPart1;
        // A part counts only below the line's part count: with two parts, the third field is empty
        // and disabled. Testing first also keeps parts that are not in use from being shown.
        state.enabled = HasParts(line->type) && part < line->partCount;
        state.text = state.enabled ? line->parts[part] : "";
        break;
    }
    case HotMoveUp: state.enabled = editor.selected > 0; break;
    // The last hot spot has nowhere to go: of five, index 4 gives 5 < 5.
    case HotMoveDown: state.enabled = editor.selected + 1 < Layout().hotSpotCount; break;
    // The last remaining hot spot cannot be deleted from the panel, so the table does not become
    // empty this way.
    case HotDelete: state.enabled = Layout().hotSpotCount > 1; break;
    case HotDuplicate: state.enabled = Layout().hotSpotCount < kMaxHotSpots; break;
    default: break;
    }
    return state;
}

// Head lines are read in order, so a field is usable only if its line lies within the
// wholeHeadLines read whole. With three whole lines, the colours can be edited but not the fonts.
FieldState HeadState(FieldTarget target)
{
    HeadValues head = Layout().headValues;
    FieldState state = {"", 0, editor.source != SourceNothing && HeadLineOf(target) < Layout().wholeHeadLines};
    if (int32_t *number = HeadNumber(head, target))
        state.text = Number(*number);
    if (target == HeadFirstFont)
        state.text = HexCode(head.firstFont);
    if (target == HeadSecondFont)
        state.text = HexCode(head.secondFont);
    if (target == HeadShortFont) {
        state.text = head.shortFontLine ? "1" : "0";
        // A line that is short already can be made long whatever its codes are; a long one can be
        // made short only when both codes fit the short form.
        state.enabled = state.enabled && (head.shortFontLine || FitsShortFontLine(head.firstFont, head.secondFont));
    }
    return state;
}

// The overlay fields need an open skin with at least one hot spot. Page selection and the removal
// of bitmap digits replace that condition with their own.
FieldState OverlayState(FieldTarget target)
{
    const DefinitionLayout &layout = Layout();
    OverlayRow row = ShownOverlay();
    bool open = editor.source != SourceNothing && layout.hotSpotCount > 0;
    FieldState state = {"", 0, open};
    if (int32_t *number = OverlayNumber(row, target))
        state.text = Number(*number);
    switch (target) {
    // The choice is the index in the list, so page 1 is choice 0. The page can be picked only with
    // a definition as the source; a page file brings its own page.
    case OverPage: state.choice = editor.page - 1; state.enabled = editor.source == SourceDefinition; break;
    // A page without a row has nothing to clear.
    case OverClear: state.enabled = open && OverlayEntry() < layout.overlayCount; break;
    case OverRemoveLast: state.enabled = open && layout.overlayCount > 0; break;
    case OverDigits: state.text = layout.hasBitmapDigits ? layout.bitmapDigits : ""; break;
    case OverDigitsRemove: state.enabled = layout.hasBitmapDigits; break;
    case OverNote: state.text = OverlayNoteText(); break;
    default: break;
    }
    return state;
}

// Builds the message from the label: HotLeft gives "Changed Left.". Fields without a label, such
// as the green and blue numbers, give "Changed.".
std::string Said(FieldTarget target)
{
    const char *label = kPanelFields[target].label;
    return label && *label ? std::string("Changed ") + label + "." : std::string("Changed.");
}

// Fills a short part with blanks up to kPartLength. A longer text is passed on uncut, for the edit
// function to deal with.
std::string PaddedPart(const std::string &text)
{
    return text.size() < kPartLength ? text + std::string(kPartLength - text.size(), ' ') : text;
}

// Changes one value in a copy of the selected line and hands the whole line to EditHotSpotLine, so
// a failed parse returns with the document as it was.
bool ApplyHotField(FieldTarget target, const std::string &text)
{
    const HotSpotLine *selected = SelectedLine();
    if (!selected)
        return false;
    HotSpotLine line = *selected;
    int32_t value = 0;
    if (int32_t *number = HotNumber(line, target)) {
        if (!ParseNumber(text, &value)) {
            ShowNote("Not done: " + text + " is not a number.");
            return false;
        }
        *number = value;
    }
    switch (target) {
    case HotType:
        line.type = atoi(text.c_str());
        // A type that names a page needs two digits. When the line comes from a type without them,
        // it starts at page 01; digits of the right length are kept.
        if (HasPageDigits(line.type) && line.pageDigits.size() != 2)
            line.pageDigits = "01";
        break;
    case HotAnimate: line.animate = atoi(text.c_str()); break;
    case HotIcon: line.icon = atoi(text.c_str()); break;
    case HotPageDigits: line.pageDigits = text; break;
    case HotCommand: line.command = text; break;
    case HotPartCount:
        line.partCount = atoi(text.c_str());
        // Raising the count brings in parts that may be empty or short, so each part now in use is
        // filled out to full length. The second bound keeps the index inside parts.
        for (int i = 0; i < line.partCount && i < kExtendedPartCount; ++i)
            line.parts[i] = PaddedPart(line.parts[i]);
        break;
    case HotPart1:
    case HotPart2:
    case HotPart3: line.parts[target - HotPart1] = PaddedPart(text); break;
    default: break;
    }
    // Said ends in a period, which is cut off so that the sentence can go on: "Changed Left."
    // becomes "Changed Left of hot spot 2.".
    return TakeEditOutcome(EditHotSpotLine(editor.document, editor.selected, line),
                           Said(target).substr(0, Said(target).size() - 1) + " of hot spot "
                               + std::to_string(editor.selected) + ".");
}

// Works on a copy of all head values and writes back the one line that HeadLineOf names. The
// number is parsed straight into the copy, which is dropped if parsing fails.
bool ApplyHeadField(FieldTarget target, const std::string &text)
{
    HeadValues head = Layout().headValues;
    // Taken before the typed code goes into head, as the later test needs to know whether the old
    // codes fitted too.
    bool fitted = FitsShortFontLine(head.firstFont, head.secondFont);
    if (int32_t *number = HeadNumber(head, target)) {
        if (!ParseNumber(text, number)) {
            ShowNote("Not done: " + text + " is not a number.");
            return false;
        }
    } else if (target == HeadFirstFont || target == HeadSecondFont) {
        FontCode code = 0;
        if (!ParseHexCode(text, &code)) {
            ShowNote("Not done: a font code is one to three hexadecimal digits.");
            return false;
        }
        (target == HeadFirstFont ? head.firstFont : head.secondFont) = code;
        // A short line that can no longer say the codes is written long.
        head.shortFontLine = head.shortFontLine && fitted && FitsShortFontLine(head.firstFont, head.secondFont);
    } else if (target == HeadShortFont) {
        head.shortFontLine = text == "1";
    }
    return TakeEditOutcome(EditHeadLine(editor.document, HeadLineOf(target), head), Said(target));
}

// Returns false even when the page changes: the result tells whether the document changed, and the
// page is only a matter of what is shown. Picking the page already shown does nothing. The page is
// set before the refresh, which then works with the new one.
bool ShowOverlayPage(int page)
{
    if (page < 1 || page > kOverlayCount || page == editor.page)
        return false;
    editor.page = static_cast<int16_t>(page);
    ShowDocumentChanged();
    ShowNote("Showing page " + std::to_string(page) + ".");
    return false;
}

// Page and bitmap digits are handled first because they are not part of an overlay row. What is
// left must be one of the row's six numbers.
bool ApplyOverlayField(FieldTarget target, const std::string &text)
{
    // The choice list starts at page 1, so index 0 becomes page 1.
    if (target == OverPage)
        return ShowOverlayPage(atoi(text.c_str()) + 1);
    if (target == OverDigits) {
        // Emptying the digits field takes the digits out of the definition, just as the button
        // beside it does.
        EditOutcome outcome = text.empty() ? RemoveBitmapDigits(editor.document) : EditBitmapDigits(editor.document, text);
        return TakeEditOutcome(outcome, text.empty() ? "Removed the bitmap digits." : "Changed the bitmap digits.");
    }
    OverlayRow row = ShownOverlay();
    int32_t *number = OverlayNumber(row, target);
    if (!number)
        return false;
    if (!ParseNumber(text, number)) {
        ShowNote("Not done: " + text + " is not a number.");
        return false;
    }
    return TakeEditOutcome(EditOverlayRow(editor.document, OverlayEntry(), row),
                           "Changed the overlay of page " + std::to_string(editor.page) + ".");
}

// The value of line doubles as the row in head.colours, so the three colour lines must keep the
// values 0, 1 and 2 that HeadNumber uses for them. rgb points into the local copy, and cancelling
// the dialog therefore changes nothing.
void ChooseColour(HeadLine line)
{
    // Static, so the custom colours mixed in the dialog are still there the next time it opens,
    // for whichever of the three lines.
    static COLORREF customColours[16];
    HeadValues head = Layout().headValues;
    int32_t *rgb = head.colours[line];
    CHOOSECOLORA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = editorWindow;
    // Each part is cut to a byte for the dialog's starting colour: 300 starts as 44. CC_RGBINIT
    // makes the dialog take this value up.
    choice.rgbResult = RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
    choice.lpCustColors = customColours;
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    // The dialog runs its own message loop, during which the editor's window can go away;
    // editorWindow is tested again before the edit.
    if (!ChooseColorA(&choice) || !editorWindow)
        return;
    rgb[0] = GetRValue(choice.rgbResult);
    rgb[1] = GetGValue(choice.rgbResult);
    rgb[2] = GetBValue(choice.rgbResult);
    TakeEditOutcome(EditHeadLine(editor.document, line, head), std::string("Changed the ") + HeadLineName(line) + ".");
}

} // namespace

// A name's position in the list is the value that HotState reports and ApplyHotField stores, so
// the lists start at 0 and leave no gaps. Pages are the exception: they start at 1, and the
// callers shift by one. A field that is no choice gets an empty list.
std::vector<std::string> ChoiceNames(FieldTarget target)
{
    std::vector<std::string> names;
    switch (target) {
    case HotType:
        for (int type = 0; type < kTypeCount; ++type)
            names.push_back(TypeName(type));
        break;
    case HotAnimate:
        // Values past the last named style get a text made from the number, such as "9: draws
        // nothing".
        for (int style = 0; style < kStyleCount; ++style)
            names.push_back(style <= AnimateSunkenEdge ? AnimateName(style)
                                                       : std::to_string(style) + ": draws nothing");
        break;
    case HotIcon:
        for (int style = 0; style < kStyleCount; ++style)
            names.push_back(style <= IconSmallSecondFontLabel ? IconStyleName(style)
                                                              : std::to_string(style) + ": small icon, no label");
        break;
    case HotPartCount:
        // The upper end is included, as a line may use all kExtendedPartCount parts or none.
        for (int count = 0; count <= kExtendedPartCount; ++count)
            names.push_back(std::to_string(count));
        break;
    case OverPage:
        for (int page = 1; page <= kOverlayCount; ++page)
            names.push_back(std::to_string(page));
        break;
    default: break;
    }
    return names;
}

// The tab in the table decides which of the three state functions answers, so a field under the
// wrong tab would be looked up among the wrong targets.
FieldState FieldStateOf(FieldTarget target)
{
    switch (kPanelFields[target].tab) {
    case TabHotSpot: return HotState(target);
    case TabHead: return HeadState(target);
    default: return OverlayState(target);
    }
}

bool ApplyField(FieldTarget target, const std::string &text)
{
    if (editor.source == SourceNothing)
        return false;
    // Leaving a field without changing it ends here, with no edit and no message. Choices are let
    // through because their state carries the value in choice and leaves text empty; check boxes
    // go on to the edit too. The comparison is by characters: "007" over a shown "7" passes on to
    // the edit.
    if (FieldStateOf(target).text == text && kPanelFields[target].kind != FieldChoice
        && kPanelFields[target].kind != FieldCheck)
        return false;
    switch (kPanelFields[target].tab) {
    case TabHotSpot: return ApplyHotField(target, text);
    case TabHead: return ApplyHeadField(target, text);
    default: return ApplyOverlayField(target, text);
    }
}

// The hot spot buttons go through the editor's command ids, so they share one path with whatever
// else runs those commands. The head and overlay buttons make their edits here.
void PressFieldButton(FieldTarget target)
{
    switch (target) {
    case HotAdd: RunEditorCommand(IDM_EDITOR_ADD); return;
    case HotDuplicate: RunEditorCommand(IDM_EDITOR_DUPLICATE); return;
    case HotDelete: RunEditorCommand(IDM_EDITOR_DELETE); return;
    case HotMoveUp: RunEditorCommand(IDM_EDITOR_MOVE_UP); return;
    case HotMoveDown: RunEditorCommand(IDM_EDITOR_MOVE_DOWN); return;
    case HeadTextChoose: ChooseColour(HeadTextColour); return;
    case HeadPopupChoose: ChooseColour(HeadPopupColour); return;
    case HeadStripChoose: ChooseColour(HeadStripColour); return;
    // Clearing writes a default row in place instead of taking the row out: row k belongs to page
    // k, so removing one from the middle would move the later rows to other pages. Only the last
    // row can go without that.
    case OverClear:
        TakeEditOutcome(EditOverlayRow(editor.document, OverlayEntry(), OverlayRow{}),
                        "Cleared the overlay of page " + std::to_string(editor.page) + ".");
        return;
    case OverRemoveLast: TakeEditOutcome(RemoveLastOverlayRow(editor.document), "Removed the last overlay row."); return;
    case OverDigitsRemove: TakeEditOutcome(RemoveBitmapDigits(editor.document), "Removed the bitmap digits."); return;
    default: return;
    }
}

// Answers for the three swatches only; the colour numbers and the "..." buttons beside them give
// -1.
int ColourLineOf(FieldTarget target)
{
    switch (target) {
    case HeadTextSwatch: return HeadTextColour;
    case HeadPopupSwatch: return HeadPopupColour;
    case HeadStripSwatch: return HeadStripColour;
    default: return -1;
    }
}

// The result is an int so that -1 can stand for "nothing to preview" apart from code 0. The codes
// come from the layout, so a preview follows the document and not the text still being typed.
int PreviewedFontCode(FieldTarget target)
{
    if (editor.source == SourceNothing)
        return -1;
    if (target == HeadFirstPreview)
        return Layout().headValues.firstFont;
    if (target == HeadSecondPreview)
        return Layout().headValues.secondFont;
    return -1;
}
