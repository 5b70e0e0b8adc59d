// The editor's edits as a table: each row makes one edit of a small
// definition and names the exact bytes that must be saved after it; undo
// must give back the bytes before it, redo the bytes after. Then the edits
// that must not be made, and the history over several steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/skinedit/host/document_fixture.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/document_file.h"

namespace {

// Eight lines, each with its own CR LF, so that a table can follow directly. With replaces the
// first match, so a text found both here and in the table is changed here.
const std::string kHead = "000,000,000\r\n255,255,224\r\n000,000,128\r\n001\r\n004,002\r\n160,004\r\n"
                          "010,040,230,250\r\n000,300,200,300,220,300\r\n";
const std::string kDate = "31,0,0,000,000,240,024,000,000";
// The fields in order: type, animate, icon, left, top, right, bottom, x loc, y loc. Here the
// rectangle runs from (10, 30) to (60, 80), and x loc and y loc are 0 and 320.
const std::string kItem = "00,1,1,010,030,060,080,000,320";
// A page link has a tenth field, its two page digits, here 02; the rows that change a type to or
// from a page link add or drop that field.
const std::string kLink = "04,1,0,010,250,060,290,100,320,02";
const std::string kOptions = "01,1,0,190,250,230,290,200,320";

// Four hot spots ending with "*".
const std::string kStarFile = kHead + kDate + "\r\n" + kItem + "\r\n" + kLink + "\r\n" + kOptions + "*";
// The same table opening the overlay section: bitmap digits and two rows.
const std::string kOverlayTail = "&\r\n01\r\n000,024,080,030,000,340\r\n080,024,160,030,080,340*";
// The ampersand takes the star's place after the fourth hot spot, and the star ends the second
// overlay row instead, so rows on this file show which mark an edit touches.
const std::string kAmpFile = kHead + kDate + "\r\n" + kItem + "\r\n" + kLink + "\r\n" + kOptions + kOverlayTail;

// base with its first `from` replaced by `to`.
std::string With(std::string base, const std::string &from, const std::string &to)
{
    size_t at = base.find(from);
    // EXPECT_NE notes the failure and lets the function go on, so the next line must handle npos
    // itself: std::string::replace throws out_of_range for such a position.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? base : base.replace(at, from.size(), to);
}

// Returns a copy, so a changed line reaches the document only through the edit function that is
// then given it. The index must name a line in the layout.
HotSpotLine Line(const SkinDocument &document, int index)
{
    return document.layout.lines[index];
}

HeadValues Head(const SkinDocument &document)
{
    return document.layout.headValues;
}

// A callable on the document, so that a row can hold one edit or a sequence. The row that chains
// three edits returns only the outcome of its last.
typedef std::function<EditOutcome(SkinDocument &)> Edit;

struct EditRow {
    const char *name;
    std::string before;
    Edit edit;
    std::string after;
};

// Shifts the rectangle alone; x loc and y loc stay. Moving the item by (5, -3) turns
// 010,030,060,080 into 015,027,065,077 and leaves the 000,320 behind it as it was.
EditOutcome Moved(SkinDocument &d, int index, int dx, int dy)
{
    HotSpotLine line = Line(d, index);
    line.left += dx, line.right += dx, line.top += dy, line.bottom += dy;
    return EditHotSpotLine(d, index, line);
}

// Hands a copy of the line to change by reference and then submits the whole line, so fields that
// change leaves alone go back with the values they were read with.
template <typename Change>
EditOutcome Changed(SkinDocument &d, int index, Change change)
{
    HotSpotLine line = Line(d, index);
    change(line);
    return EditHotSpotLine(d, index, line);
}

// Submits the full set of head values but names one line with which. The lambdas in the rows
// change only fields of that named line.
template <typename Change>
EditOutcome HeadChanged(SkinDocument &d, HeadLine which, Change change)
{
    HeadValues head = Head(d);
    change(head);
    return EditHeadLine(d, which, head);
}

const HotSpotLine kNewItem = NewItemLine(100, 100, 140, 140);
// What the line above must look like in a file: animate 0, icon 1, x loc and y loc 0. It is
// spelled out rather than produced by the editor, so a change of NewItemLine's defaults fails the
// rows that add a line.
const std::string kNewItemText = "00,0,1,100,100,140,140,000,000";

// Built when the test calls it, so a search text that With cannot find is reported as a failure of
// the running test.
std::vector<EditRow> EditRows()
{
    // Indexes count from 0, and an index equal to the count, 4 here, adds at the end. Where an
    // edit touches the end of the table, the replaced text includes the star or ampersand, since
    // the mark must leave the old last line and follow the new one. Overlay row 3 in a section of
    // two rows needs row 2 filled with zeros first.
    return {
        // The hot spot table.
        {"move", kStarFile, [](SkinDocument &d) { return Moved(d, 1, 5, -3); }, With(kStarFile, kItem, "00,1,1,015,027,065,077,000,320")},
        {"move the last line keeps its mark", kStarFile, [](SkinDocument &d) { return Moved(d, 3, -190, 4); },
         With(kStarFile, kOptions + "*", "01,1,0,000,254,040,294,200,320*")},
        {"resize", kStarFile, [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.right = 100; l.bottom = 99; }); },
         With(kStarFile, kItem, "00,1,1,010,030,100,099,000,320")},
        {"add at the end moves the star", kStarFile, [](SkinDocument &d) { return AddHotSpotLine(d, 4, kNewItem); },
         With(kStarFile, kOptions + "*", kOptions + "\r\n" + kNewItemText + "*")},
        {"add at the end moves the ampersand", kAmpFile, [](SkinDocument &d) { return AddHotSpotLine(d, 4, kNewItem); },
         With(kAmpFile, kOptions + "&", kOptions + "\r\n" + kNewItemText + "&")},
        {"several added at the end, the ampersand after the last", kAmpFile,
         [](SkinDocument &d) {
             HotSpotLine exit = NewItemLine(0, 0, 20, 20);
             exit.type = TypeExit;
             return AddHotSpotLines(d, {kNewItem, exit});
         },
         With(kAmpFile, kOptions + "&", kOptions + "\r\n" + kNewItemText + "\r\n02,0,1,000,000,020,020,000,000&")},
        {"add in the middle", kStarFile, [](SkinDocument &d) { return AddHotSpotLine(d, 1, kNewItem); },
         With(kStarFile, kItem, kNewItemText + "\r\n" + kItem)},
        {"add first", kStarFile, [](SkinDocument &d) { return AddHotSpotLine(d, 0, kNewItem); },
         With(kStarFile, kDate, kNewItemText + "\r\n" + kDate)},
        {"delete in the middle", kStarFile, [](SkinDocument &d) { return DeleteHotSpotLine(d, 1); },
         With(kStarFile, kItem + "\r\n", "")},
        {"delete the last gives its star to the line before", kStarFile, [](SkinDocument &d) { return DeleteHotSpotLine(d, 3); },
         With(kStarFile, "\r\n" + kOptions + "*", "*")},
        {"delete the last gives its ampersand to the line before", kAmpFile, [](SkinDocument &d) { return DeleteHotSpotLine(d, 3); },
         With(kAmpFile, "\r\n" + kOptions + "&", "&")},
        {"move up", kStarFile, [](SkinDocument &d) { return MoveHotSpotLine(d, 2, -1); },
         With(kStarFile, kItem + "\r\n" + kLink, kLink + "\r\n" + kItem)},
        {"move down to the end takes no mark along", kStarFile, [](SkinDocument &d) { return MoveHotSpotLine(d, 2, 1); },
         With(kStarFile, kLink + "\r\n" + kOptions + "*", kOptions + "\r\n" + kLink + "*")},
        {"duplicate", kStarFile, [](SkinDocument &d) { return DuplicateHotSpotLine(d, 3); },
         With(kStarFile, kOptions + "*", kOptions + "\r\n" + kOptions + "*")},
        // Each field of a hot spot line.
        {"type item to page link adds its digits", kStarFile,
         [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.type = TypePageLink; l.pageDigits = "07"; }); },
         With(kStarFile, kItem, "04,1,1,010,030,060,080,000,320,07")},
        {"page digits", kStarFile, [](SkinDocument &d) { return Changed(d, 2, [](HotSpotLine &l) { l.pageDigits = "13"; }); },
         With(kStarFile, kLink, "04,1,0,010,250,060,290,100,320,13")},
        {"page link to exit drops its digits", kStarFile, [](SkinDocument &d) { return Changed(d, 2, [](HotSpotLine &l) { l.type = TypeExit; }); },
         With(kStarFile, kLink, "02,1,0,010,250,060,290,100,320")},
        {"command text, quoted", kStarFile,
         [](SkinDocument &d) { return Changed(d, 3, [](HotSpotLine &l) { l.type = TypeCommand; l.command = "notes.exe /new"; }); },
         With(kStarFile, kOptions + "*", "03,1,0,190,250,230,290,200,320,\"notes.exe /new\"*")},
        {"extended with a label part", kStarFile,
         [](SkinDocument &d) {
             // partCount decides how many parts are written: with 2, the nine fields are followed
             // by abc and Clk, and nothing stands for the third part.
             return Changed(d, 1, [](HotSpotLine &l) { l.type = 57; l.partCount = 2; l.parts[0] = "abc"; l.parts[1] = "Clk"; });
         },
         With(kStarFile, kItem, "57,1,1,010,030,060,080,000,320,abc,Clk")},
        {"extended with all three parts at the end", kStarFile,
         [](SkinDocument &d) {
             // The line is the last of the table, so the star must follow the third part directly,
             // giving p/q*. Spaces and slashes are allowed in a part; a comma, which separates
             // parts, is among the refused edits below.
             return Changed(d, 3, [](HotSpotLine &l) { l.type = 99; l.partCount = 3; l.parts[0] = "a b"; l.parts[1] = "Lbl"; l.parts[2] = "p/q"; });
         },
         With(kStarFile, kOptions + "*", "99,1,0,190,250,230,290,200,320,a b,Lbl,p/q*")},
        {"press style", kStarFile, [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.animate = AnimateSunkenEdge; }); },
         With(kStarFile, kItem, "00,2,1,010,030,060,080,000,320")},
        {"icon style", kStarFile, [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.icon = IconSmallSecondFontLabel; }); },
         With(kStarFile, kItem, "00,1,5,010,030,060,080,000,320")},
        {"x loc and y loc, one negative", kStarFile, [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.xLoc = 7; l.yLoc = -4; }); },
         With(kStarFile, kItem, "00,1,1,010,030,060,080,007,-04")},
        {"a today panel's type", kStarFile, [](SkinDocument &d) { return Changed(d, 0, [](HotSpotLine &l) { l.type = TypeTodo; l.xLoc = 3; }); },
         With(kStarFile, kDate, "32,0,0,000,000,240,024,003,000")},
        // The head.
        {"text colour", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadTextColour, [](HeadValues &h) { h.colours[0][0] = 255; h.colours[0][2] = 9; }); },
         With(kStarFile, "000,000,000\r\n", "255,000,009\r\n")},
        {"popup colour", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadPopupColour, [](HeadValues &h) { h.colours[1][1] = 1; }); },
         With(kStarFile, "255,255,224", "255,001,224")},
        {"strip colour", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadStripColour, [](HeadValues &h) { h.colours[2][2] = 64; }); },
         With(kStarFile, "000,000,128", "000,000,064")},
        {"fonts stay short while they can", kStarFile,
         [](SkinDocument &d) { return HeadChanged(d, HeadFonts, [](HeadValues &h) { h.firstFont = 0x6C2; h.secondFont = 0x282; }); },
         With(kStarFile, "\r\n001\r\n", "\r\n002\r\n")},
        {"fonts long", kStarFile,
         [](SkinDocument &d) { return HeadChanged(d, HeadFonts, [](HeadValues &h) { h.shortFontLine = false; h.firstFont = 0x6D1; h.secondFont = 0x2B2; }); },
         With(kStarFile, "\r\n001\r\n", "\r\n6d1,2b2\r\n")},
        {"icon offset", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadIconOffset, [](HeadValues &h) { h.iconOffset[0] = -3; }); },
         With(kStarFile, "004,002", "-03,002")},
        {"page name position", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadPageName, [](HeadValues &h) { h.pageName[0] = 240; }); },
         With(kStarFile, "160,004", "240,004")},
        {"popup rectangle", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadPopupRect, [](HeadValues &h) { h.popupRect[2] = 200; }); },
         With(kStarFile, "010,040,230,250", "010,040,200,250")},
        {"popup images", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadPopupImages, [](HeadValues &h) { h.popupImages[5] = 320; }); },
         With(kStarFile, "000,300,200,300,220,300", "000,300,200,300,220,320")},
        // The overlay section and the bitmap digits.
        {"overlay row", kAmpFile, [](SkinDocument &d) { return EditOverlayRow(d, 1, OverlayRow{1, 2, 3, 4, 5, 6}); },
         With(kAmpFile, "080,024,160,030,080,340*", "001,002,003,004,005,006*")},
        {"overlay row past the end, zero rows between", kAmpFile,
         [](SkinDocument &d) { return EditOverlayRow(d, 3, OverlayRow{10, 20, 30, 40, 50, 60}); },
         With(kAmpFile, "080,340*", "080,340\r\n000,000,000,000,000,000\r\n010,020,030,040,050,060*")},
        {"the first overlay opens the section", kStarFile, [](SkinDocument &d) { return EditOverlayRow(d, 0, OverlayRow{0, 0, 9, 9, 0, 300}); },
         With(kStarFile, kOptions + "*", kOptions + "&\r\n000,000,009,009,000,300*")},
        {"remove the last overlay row", kAmpFile, [](SkinDocument &d) { return RemoveLastOverlayRow(d); },
         With(kAmpFile, "\r\n080,024,160,030,080,340*", "*")},
        {"the last row goes, the digits stay", kStarFile + "", 
         [](SkinDocument &d) { EditBitmapDigits(d, "04"); EditOverlayRow(d, 0, OverlayRow{1, 1, 2, 2, 0, 0}); return RemoveLastOverlayRow(d); },
         With(kStarFile, kOptions + "*", kOptions + "&\r\n04\r\n")},
        {"bitmap digits changed", kAmpFile, [](SkinDocument &d) { return EditBitmapDigits(d, "07"); },
         With(kAmpFile, "&\r\n01\r\n", "&\r\n07\r\n")},
        {"bitmap digits removed", kAmpFile, [](SkinDocument &d) { return RemoveBitmapDigits(d); },
         With(kAmpFile, "&\r\n01\r\n", "&\r\n")},
        {"bitmap digits alone open the section", kStarFile, [](SkinDocument &d) { return EditBitmapDigits(d, "03"); },
         With(kStarFile, kOptions + "*", kOptions + "&\r\n03\r\n")},
        {"bitmap digits before the rows", With(kAmpFile, "&\r\n01\r\n", "&\r\n"), [](SkinDocument &d) { return EditBitmapDigits(d, "02"); },
         kAmpFile.substr(0, kAmpFile.find("&\r\n01")) + "&\r\n02\r\n" + kAmpFile.substr(kAmpFile.find("000,024,080"))},
        // Format kept: only the edited line is written anew.
        {"odd separators elsewhere stay", With(With(kStarFile, "255,255,224", "255;255 224"), kLink, "04;1;0;010;250;060;290;100;320;02"),
         [](SkinDocument &d) { return Moved(d, 1, 1, 0); },
         With(With(With(kStarFile, "255,255,224", "255;255 224"), kLink, "04;1;0;010;250;060;290;100;320;02"), kItem,
              "00,1,1,011,030,061,080,000,320")},
        {"an odd line moved keeps its bytes", With(kStarFile, kLink, "04;1;0;010;250;060;290;100;320;02"),
         [](SkinDocument &d) { return MoveHotSpotLine(d, 1, 1); },
         With(kStarFile, kItem + "\r\n" + kLink, "04;1;0;010;250;060;290;100;320;02\r\n" + kItem)},
        {"text after the end mark stays after it", kStarFile + "\r\nnotes",
         [](SkinDocument &d) { return AddHotSpotLine(d, 4, kNewItem); },
         With(kStarFile, kOptions + "*", kOptions + "\r\n" + kNewItemText + "*") + "\r\nnotes"},
    };
}

class DefinitionEdits : public DocumentTest {};

// Takes each row through a real file: write, open, edit, save, read back, then undo to the start
// and redo to the end. The document is new for each row, so no history carries over.
TEST_F(DefinitionEdits, EachEditSavesExactlyItsBytesAndUndoesToTheBytesBefore)
{
    for (const EditRow &row : EditRows()) {
        SCOPED_TRACE(row.name);
        std::string path = folder / "skin.txt";
        WriteWholeFile(path, row.before);
        SkinDocument document;
        ASSERT_EQ(OpenDefinitionFile(document, path), OpenedFile);
        EditOutcome outcome = row.edit(document);
        EXPECT_EQ(outcome.result, EditMade) << outcome.why;
        // Checked on both sides of the save: the edit must set the document apart from its file,
        // and a successful save must clear that.
        EXPECT_TRUE(DocumentChanged(document));
        ASSERT_TRUE(SaveDefinitionFile(document));
        EXPECT_EQ(ReadWholeFile(path), row.after);
        EXPECT_FALSE(DocumentChanged(document));
        // Runs until UndoEdit returns false because a row may make more than one edit, as the one
        // that sets digits, adds an overlay row and removes it. The save must not have emptied the
        // history, or the bytes before could not come back.
        while (UndoEdit(document)) {
        }
        EXPECT_EQ(document.bytes, row.before);
        while (RedoEdit(document)) {
        }
        EXPECT_EQ(document.bytes, row.after);
    }
}

// A row for an edit that must leave the document as it was. It has no after text, because the
// bytes before serve as the expected ones too.
struct RefusedRow {
    const char *name;
    std::string before;
    Edit edit;
    EditResult result;
};

// A table filled to kMaxHotSpots with copies of one item, ended by the star, so that one more line
// has no room.
std::string FortyLines()
{
    std::string table;
    for (int i = 0; i < kMaxHotSpots; ++i)
        table += (i ? "\r\n" : "") + kItem;
    return kHead + table + "*";
}

TEST_F(DefinitionEdits, EditsThatCannotBeWrittenOrWouldReadOtherwiseAreNotMade)
{
    // Some of the limits met here: a shift of 1000 gives a left of 1010, four digits where a
    // coordinate has three characters. One line plus forty makes forty-one. Of two new lines, the
    // second has a right edge of 1000 and must keep out the first as well. Overlay row 20 is page
    // 21's, as rows count from 0. The first 30 bytes of the head are two whole lines and four
    // characters of the third.
    const std::vector<RefusedRow> rows = {
        {"a field too wide", kStarFile, [](SkinDocument &d) { return Moved(d, 1, 1000, 0); }, EditRefused},
        {"a type of three digits", kStarFile, [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.type = 100; }); }, EditRefused},
        {"page digits that are no digits", kStarFile, [](SkinDocument &d) { return Changed(d, 2, [](HotSpotLine &l) { l.pageDigits = "x1"; }); }, EditRefused},
        {"a quote in a command", kStarFile,
         [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.type = TypeCommand; l.command = "say \"hi\""; }); }, EditRefused},
        {"a command too long", kStarFile,
         [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.type = TypeCommand; l.command = std::string(260, 'x'); }); }, EditRefused},
        {"a comma in a part", kStarFile,
         [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.type = 50; l.partCount = 1; l.parts[0] = "a,b"; }); }, EditRefused},
        {"a colour above 255", kStarFile, [](SkinDocument &d) { return HeadChanged(d, HeadTextColour, [](HeadValues &h) { h.colours[0][1] = 256; }); }, EditRefused},
        {"a short font line for codes it cannot say", kStarFile,
         [](SkinDocument &d) { return HeadChanged(d, HeadFonts, [](HeadValues &h) { h.firstFont = 0x6D1; }); }, EditRefused},
        {"the only hot spot", kHead + kItem + "*", [](SkinDocument &d) { return DeleteHotSpotLine(d, 0); }, EditRefused},
        {"a forty-first hot spot", FortyLines(), [](SkinDocument &d) { return AddHotSpotLine(d, 40, kNewItem); }, EditRefused},
        {"lines past the fortieth, none of them added", kHead + kItem + "*",
         [](SkinDocument &d) { return AddHotSpotLines(d, std::vector<HotSpotLine>(40, kNewItem)); }, EditRefused},
        {"one line of several that cannot be written", kStarFile,
         [](SkinDocument &d) { return AddHotSpotLines(d, {kNewItem, NewItemLine(0, 0, 1000, 20)}); }, EditRefused},
        {"the first line moved up", kStarFile, [](SkinDocument &d) { return MoveHotSpotLine(d, 0, -1); }, EditRefused},
        {"an overlay for page 21", kAmpFile, [](SkinDocument &d) { return EditOverlayRow(d, 20, OverlayRow{1, 1, 2, 2, 0, 0}); }, EditRefused},
        {"a head cut short", kHead.substr(0, 30), [](SkinDocument &d) { return AddHotSpotLine(d, 0, kNewItem); }, EditRefused},
        {"the same values again", kStarFile, [](SkinDocument &d) { return Moved(d, 1, 0, 0); }, EditUnchanged},
        // An item line left with a page link's tail: its ",05" is read as
        // the end mark, so the lines after it are read two bytes late. Made
        // extended, the line would take that ",05" as a part it was not given.
        {"an edit where the reading is out of step", With(kStarFile, kItem, kItem + ",05"),
         [](SkinDocument &d) { return Changed(d, 1, [](HotSpotLine &l) { l.type = 50; l.partCount = 0; }); }, EditOutOfStep},
    };
    for (const RefusedRow &row : rows) {
        SCOPED_TRACE(row.name);
        SkinDocument document = Document(row.before);
        EditOutcome outcome = row.edit(document);
        EXPECT_EQ(outcome.result, row.result) << outcome.why;
        // The reason must be empty for EditUnchanged and filled for the other results in the
        // table, since a refusal has to be explained and an edit without effect has not.
        EXPECT_EQ(outcome.result == EditUnchanged, outcome.why.empty());
        EXPECT_EQ(document.bytes, row.before);
        // A step left behind by an edit that was not made would give undo something to do that
        // changes nothing.
        EXPECT_TRUE(document.undoSteps.empty());
    }
}

TEST_F(DefinitionEdits, SeveralLinesAddedAreOneStepOfTheHistory)
{
    SkinDocument document = Document(kStarFile);
    std::vector<HotSpotLine> lines = {NewItemLine(0, 0, 10, 10), NewItemLine(20, 0, 30, 10), NewItemLine(40, 0, 50, 10)};
    ASSERT_EQ(AddHotSpotLines(document, lines).result, EditMade);
    ASSERT_EQ(document.layout.hotSpotCount, 7);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(document.layout.lines[4 + i], lines[i]) << i;
    EXPECT_EQ(document.undoSteps.size(), 1u);
    ASSERT_TRUE(UndoEdit(document));
    EXPECT_EQ(document.bytes, kStarFile);
    // An empty list has nothing to write, which counts as unchanged rather than refused.
    EXPECT_EQ(AddHotSpotLines(document, {}).result, EditUnchanged);
}

TEST_F(DefinitionEdits, HistoryStepsBackAndForthAndANewEditDropsWhatWasUndone)
{
    SkinDocument document = Document(kStarFile);
    ASSERT_EQ(Moved(document, 1, 1, 0).result, EditMade);
    std::string afterFirst = document.bytes;
    // Removes the date line, so a count of 3 or 4 tells later which side of this step the document
    // is on.
    ASSERT_EQ(DeleteHotSpotLine(document, 0).result, EditMade);
    std::string afterSecond = document.bytes;
    ASSERT_TRUE(UndoEdit(document));
    EXPECT_EQ(document.bytes, afterFirst);
    EXPECT_EQ(document.layout.hotSpotCount, 4);
    ASSERT_TRUE(UndoEdit(document));
    EXPECT_EQ(document.bytes, kStarFile);
    // No step is left, so UndoEdit returns false. The document is back at the bytes it began with
    // and no longer counts as changed, though it was never saved.
    EXPECT_FALSE(UndoEdit(document));
    EXPECT_FALSE(DocumentChanged(document));
    ASSERT_TRUE(RedoEdit(document));
    ASSERT_TRUE(RedoEdit(document));
    EXPECT_EQ(document.bytes, afterSecond);
    EXPECT_EQ(document.layout.hotSpotCount, 3);
    // Leaves the deletion waiting to be redone; the edit on the next line must discard it, or redo
    // would apply it to bytes it was not made for.
    ASSERT_TRUE(UndoEdit(document));
    ASSERT_EQ(AddHotSpotLine(document, 0, kNewItem).result, EditMade);
    EXPECT_FALSE(RedoEdit(document));
    // Undoing the new line leads back to the moved item, not to the deletion, which is no longer
    // part of the history.
    ASSERT_TRUE(UndoEdit(document));
    EXPECT_EQ(document.bytes, afterFirst);
}

} // namespace
