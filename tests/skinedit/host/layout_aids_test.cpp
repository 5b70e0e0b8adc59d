// The layout aids as tables of exact rectangles: where a dragged rectangle
// snaps and which guides show it, and each edit of a selection (align,
// spread, same size, move, resize, delete, fill) as the bytes it leaves,
// one step that undo takes back to the bytes before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/skinedit/host/document_fixture.h"
#include "tools/skinedit/layout_aids.h"
#include "tools/skinedit/selection_edits.h"

namespace {

// Rectangles are compared as text, so a failed check prints all four edges at once, as in
// "10,30,60,80".
std::string Text(const LayoutRect &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

// Each guide reads as its axis and position, then its extent: a vertical one at 10 from 30 to 140
// gives "x=10 30..140; ". No guides give an empty text, so a row without guides also fails when an
// unexpected one appears.
std::string Text(const std::vector<SnapGuide> &guides)
{
    std::string text;
    for (const SnapGuide &g : guides)
        text += std::string(g.vertical ? "x=" : "y=") + std::to_string(g.at) + " " + std::to_string(g.from) + ".."
            + std::to_string(g.to) + "; ";
    return text;
}

// kA is 50 x 50 with its centre at 35,55. The expected positions in the snap rows follow from
// these edges and centres, so changing either rectangle means working those rows out again.
const LayoutRect kA = {10, 30, 60, 80};
const LayoutRect kB = {70, 30, 110, 90};

// The request holds, in order, the dragged rectangle, the lines of it that may snap, the target
// rectangles, the threshold in pixels and whether snapping is on.
struct SnapRow {
    const char *name;
    SnapRequest request;
    LayoutRect after;
    std::vector<SnapGuide> guides;
};

TEST(LayoutSnap, DraggedLinesSnapToTheNearestLineWithinTheThresholdAndGuidesShowIt)
{
    // In the first row the left edge 12 is 2 from kA's left 10, while the centre 32 is 3 from kA's
    // centre 35; the nearer line wins and the whole rectangle shifts by -2. The guide runs from
    // the top of kA, 30, to the bottom of the moved rectangle, 140. In the resize that must not
    // cross, the right edge 102 is within 3 of 99, but taking it would put the right edge left of
    // the fixed left edge 100, so nothing moves.
    const std::vector<SnapRow> rows = {
        {"a left edge onto a neighbour's left", {{12, 100, 52, 140}, SnapWhole, {kA}, 3, true}, {10, 100, 50, 140},
         {{true, 10, 30, 140}}},
        {"a centre onto a neighbour's centre", {{22, 100, 52, 140}, SnapWhole, {kA}, 3, true}, {20, 100, 50, 140},
         {{true, 35, 30, 140}}},
        {"nothing within the threshold", {{15, 200, 45, 230}, SnapWhole, {kA}, 3, true}, {15, 200, 45, 230}, {}},
        {"Alt: no snap and no guide", {{12, 100, 52, 140}, SnapWhole, {kA}, 3, false}, {12, 100, 52, 140}, {}},
        {"the screen's left edge", {{2, 100, 42, 140}, SnapWhole, {ScreenLayoutRect()}, 3, true}, {0, 100, 40, 140},
         {{true, 0, 0, 294}}},
        {"the screen's centre and bottom", {{98, 252, 138, 292}, SnapWhole, {ScreenLayoutRect()}, 3, true},
         {100, 254, 140, 294}, {{true, 120, 0, 294}, {false, 294, 0, 240}}},
        {"both axes: touching on the right, bottom on the bottom", {{63, 82, 103, 122}, SnapWhole, {kA}, 3, true},
         {60, 80, 100, 120}, {{true, 60, 30, 120}, {false, 80, 10, 100}}},
        {"the nearer of two targets", {{67, 200, 97, 230}, SnapWhole, {kA, kB}, 5, true}, {70, 200, 100, 230},
         {{true, 70, 30, 230}}},
        {"one guide over every rectangle on its line", {{12, 90, 40, 120}, SnapWhole, {kA, {10, 150, 50, 200}}, 3, true},
         {10, 90, 38, 120}, {{true, 10, 30, 200}}},
        {"an empty target is passed over", {{12, 100, 52, 140}, SnapWhole, {{10, 0, 10, 0}}, 3, true},
         {12, 100, 52, 140}, {}},
        {"a resize snaps only the edges it drags", {{100, 100, 138, 142}, SnapRight | SnapBottom, {{70, 30, 140, 90}, {0, 140, 20, 160}}, 3, true},
         {100, 100, 140, 140}, {{true, 140, 30, 140}, {false, 140, 0, 140}}},
        {"a resize never snaps an edge onto the one across", {{100, 100, 102, 140}, SnapRight, {{97, 0, 99, 10}}, 3, true},
         {100, 100, 102, 140}, {}},
        {"a resize of the top left corner", {{58, 78, 120, 140}, SnapLeft | SnapTop, {kA}, 3, true},
         {60, 80, 120, 140}, {{true, 60, 30, 140}, {false, 80, 10, 120}}},
    };
    for (const SnapRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Snap finds the result and its guides, and SnappedRect applies that result to the
        // rectangle. Both calls must get the same moving rectangle and lines, or the edges checked
        // would not match the guides.
        SnapResult snap = Snap(row.request);
        EXPECT_EQ(Text(SnappedRect(row.request.moving, row.request.lines, snap)), Text(row.after));
        EXPECT_EQ(Text(snap.guides), Text(row.guides));
    }
}

// The threshold is in skin pixels, so it shrinks as zoom grows: 6 at zoom 1, 6 / 2 = 3, 6 / 3 = 2.
// At zoom 4 the quotient is 1.5 and 2 is expected, so plain integer division would fail here.
TEST(LayoutSnap, TheThresholdIsTheSameReachOfTheHandAtEveryZoom)
{
    EXPECT_EQ(SnapThreshold(1), 6);
    EXPECT_EQ(SnapThreshold(2), 3);
    EXPECT_EQ(SnapThreshold(3), 2);
    EXPECT_EQ(SnapThreshold(4), 2);
}

TEST(LayoutCells, AGridTilesTheAreaWithItsGapsAndSizesThatDifferByAPixelAtMost)
{
    std::vector<LayoutRect> cells;
    std::string why;
    // Without a gap, the 100 pixels of width split into four columns of 25.
    ASSERT_TRUE(FillCells({10, 10, 110, 50}, 4, 1, 0, cells, why));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(Text(cells[0]) + " " + Text(cells[3]), "10,10,35,50 85,10,110,50");
    // The same vector is passed again, and cells[0] must be from the new grid, so FillCells has to
    // replace old cells rather than append. The width 25 less one gap of 1 leaves 24, two columns
    // of 12; the height 11 less 1 leaves two rows of 5. Cells come row by row, left to right.
    ASSERT_TRUE(FillCells({-5, 0, 20, 11}, 2, 2, 1, cells, why));
    EXPECT_EQ(Text(cells[0]) + " " + Text(cells[1]) + " " + Text(cells[2]) + " " + Text(cells[3]),
              "-5,0,7,5 8,0,20,5 -5,6,7,11 8,6,20,11");
    // This is the tightest fit: 5 less two gaps of 1 leaves 3 pixels for three columns. One pixel
    // less, in the next call, leaves 2 for three, which is refused with a reason.
    ASSERT_TRUE(FillCells({0, 0, 5, 1}, 3, 1, 1, cells, why));
    EXPECT_EQ(Text(cells[2]), "4,0,5,1");
    EXPECT_FALSE(FillCells({0, 0, 4, 1}, 3, 1, 1, cells, why));
    EXPECT_NE(why.find("too small"), std::string::npos);
    // A grid of no columns and a negative gap are refused however large the area is.
    EXPECT_FALSE(FillCells({0, 0, 100, 100}, 0, 2, 1, cells, why));
    EXPECT_FALSE(FillCells({0, 0, 100, 100}, 2, 2, -1, cells, why));
}

const std::string kHead = "000,000,000\r\n255,255,224\r\n000,000,128\r\n001\r\n004,002\r\n160,004\r\n"
                          "010,040,230,250\r\n000,300,200,300,220,300\r\n";
// In each table line the fourth to seventh fields are left, top, right and bottom. The edits name
// hot spots by their place in the table from zero, so kDate is 0, kItemA 1, kItemB 2, kItemC 3 and
// kOptions 4.
const std::string kDate = "31,0,0,000,000,240,024,000,000";
const std::string kItemA = "00,1,1,010,030,060,080,000,320";  // 50 x 50
const std::string kItemB = "00,2,4,070,034,110,090,000,000";  // 40 x 56
const std::string kItemC = "00,1,2,130,040,200,070,050,320";  // 70 x 30
const std::string kOptions = "01,1,0,190,250,230,290,200,320";
// The "*" directly follows the last line in place of a line break, so an edit that adds after or
// deletes the last line has to move it.
const std::string kFile = kHead + kDate + "\r\n" + kItemA + "\r\n" + kItemB + "\r\n" + kItemC + "\r\n" + kOptions + "*";

// The file with each (line, new line) pair replaced.
std::string With(std::vector<std::pair<std::string, std::string>> changes, std::string base = kFile)
{
    // Changes apply in order, each to the first match in the text as already changed. A text that
    // is not found fails the running test, so a mistyped row cannot pass as an unchanged file.
    for (const auto &change : changes) {
        size_t at = base.find(change.first);
        EXPECT_NE(at, std::string::npos) << change.first;
        if (at != std::string::npos)
            base.replace(at, change.first.size(), change.second);
    }
    return base;
}

// A table of n item lines ending with "*".
std::string TableOf(int n)
{
    // The line break goes before every line but the first, so the "*" sits right after the last
    // item.
    std::string table;
    for (int i = 0; i < n; ++i)
        table += (i ? "\r\n" : "") + kItemA;
    return kHead + table + "*";
}

// One signature for every edit lets a row bind its own selection and arguments in a lambda.
typedef std::function<EditOutcome(SkinDocument &)> Edit;

// before comes last because it has a default, so rows that start from kFile leave it out.
struct SelectionRow {
    const char *name;
    Edit edit;
    std::string after;
    std::string before = kFile;
};

// The rows are built when a test calls this, so a failed check inside With is reported in that
// test.
std::vector<SelectionRow> SelectionRows()
{
    // Aligning uses the selection's outer bounds, not its first member: tops with {3, 2, 1} go to
    // 30, though hot spot 3 starts at 40. Centres across use the middle of 10..200, 105.
    // Distributing orders by position: the span 190 less widths of 160 leaves 30, two gaps of 15.
    // Same size does copy the first index listed. A group moved by -40 goes only -30, where its
    // top reaches 0, and keeps its spacing. The last row names kItemA with "*" because that
    // matches just the final one of 38 equal lines.
    return {
        {"align lefts", [](SkinDocument &d) { return AlignHotSpots(d, {1, 2, 3}, AlignLefts); },
         With({{kItemB, "00,2,4,010,034,050,090,000,000"}, {kItemC, "00,1,2,010,040,080,070,050,320"}})},
        {"align rights", [](SkinDocument &d) { return AlignHotSpots(d, {1, 2, 3}, AlignRights); },
         With({{kItemA, "00,1,1,150,030,200,080,000,320"}, {kItemB, "00,2,4,160,034,200,090,000,000"}})},
        {"align tops", [](SkinDocument &d) { return AlignHotSpots(d, {3, 2, 1}, AlignTops); },
         With({{kItemB, "00,2,4,070,030,110,086,000,000"}, {kItemC, "00,1,2,130,030,200,060,050,320"}})},
        {"align bottoms", [](SkinDocument &d) { return AlignHotSpots(d, {1, 2, 3}, AlignBottoms); },
         With({{kItemA, "00,1,1,010,040,060,090,000,320"}, {kItemC, "00,1,2,130,060,200,090,050,320"}})},
        {"align horizontal centres", [](SkinDocument &d) { return AlignHotSpots(d, {1, 2, 3}, AlignCentresAcross); },
         With({{kItemA, "00,1,1,080,030,130,080,000,320"}, {kItemB, "00,2,4,085,034,125,090,000,000"},
               {kItemC, "00,1,2,070,040,140,070,050,320"}})},
        {"align vertical centres", [](SkinDocument &d) { return AlignHotSpots(d, {1, 2, 3}, AlignCentresDown); },
         With({{kItemA, "00,1,1,010,035,060,085,000,320"}, {kItemB, "00,2,4,070,032,110,088,000,000"},
               {kItemC, "00,1,2,130,045,200,075,050,320"}})},
        {"distribute across, equal gaps of 15", [](SkinDocument &d) { return DistributeHotSpots(d, {3, 1, 2}, true); },
         With({{kItemB, "00,2,4,075,034,115,090,000,000"}})},
        {"distribute down, equal gaps of 70", [](SkinDocument &d) { return DistributeHotSpots(d, {1, 4, 3}, false); },
         With({{kItemC, "00,1,2,130,150,200,180,050,320"}})},
        {"same size as the first selected", [](SkinDocument &d) { return SizeHotSpotsAlike(d, {2, 1, 3}, SizeBoth); },
         With({{kItemA, "00,1,1,010,030,050,086,000,320"}, {kItemC, "00,1,2,130,040,170,096,050,320"}})},
        {"same width", [](SkinDocument &d) { return SizeHotSpotsAlike(d, {3, 1}, SizeWidth); },
         With({{kItemA, "00,1,1,010,030,080,080,000,320"}})},
        {"same height", [](SkinDocument &d) { return SizeHotSpotsAlike(d, {1, 2}, SizeHeight); },
         With({{kItemB, "00,2,4,070,034,110,084,000,000"}})},
        {"move a group", [](SkinDocument &d) { return MoveHotSpots(d, {1, 2}, 5, -3); },
         With({{kItemA, "00,1,1,015,027,065,077,000,320"}, {kItemB, "00,2,4,075,031,115,087,000,000"}})},
        {"a group moves as far as its first to stop", [](SkinDocument &d) { return MoveHotSpots(d, {1, 2}, 0, -40); },
         With({{kItemA, "00,1,1,010,000,060,050,000,320"}, {kItemB, "00,2,4,070,004,110,060,000,000"}})},
        {"resize a group's right and bottom edges", [](SkinDocument &d) { return ResizeHotSpots(d, {1, 3}, 2, 1); },
         With({{kItemA, "00,1,1,010,030,062,081,000,320"}, {kItemC, "00,1,2,130,040,202,071,050,320"}})},
        {"delete a group", [](SkinDocument &d) { return DeleteHotSpots(d, {3, 1}); },
         With({{kItemA + "\r\n", ""}, {kItemC + "\r\n", ""}})},
        {"delete a group with the last line: its mark moves", [](SkinDocument &d) { return DeleteHotSpots(d, {4, 2}); },
         With({{kItemB + "\r\n", ""}, {kItemC + "\r\n" + kOptions + "*", kItemC + "*"}})},
        {"fill 3 x 2 with a gap of 10", [](SkinDocument &d) { return FillWithItems(d, {0, 100, 240, 160}, 3, 2, 10); },
         With({{kOptions + "*", kOptions + "\r\n00,0,1,000,100,073,125,000,000\r\n00,0,1,083,100,156,125,000,000"
                                           "\r\n00,0,1,166,100,240,125,000,000\r\n00,0,1,000,135,073,160,000,000"
                                           "\r\n00,0,1,083,135,156,160,000,000\r\n00,0,1,166,135,240,160,000,000*"}})},
        {"fill up to the fortieth hot spot", [](SkinDocument &d) { return FillWithItems(d, {0, 0, 20, 10}, 2, 1, 0); },
         With({{kItemA + "*", kItemA + "\r\n00,0,1,000,000,010,010,000,000\r\n00,0,1,010,000,020,010,000,000*"}}, TableOf(38)),
         TableOf(38)},
    };
}

class SelectionEdits : public DocumentTest {};

TEST_F(SelectionEdits, EachEditOfASelectionIsOneStepThatUndoesToTheBytesBefore)
{
    for (const SelectionRow &row : SelectionRows()) {
        SCOPED_TRACE(row.name);
        const std::string &before = row.before, &after = row.after;
        SkinDocument document = Document(before);
        EditOutcome outcome = row.edit(document);
        EXPECT_EQ(outcome.result, EditMade) << outcome.why;
        EXPECT_EQ(document.bytes, after);
        // An edit may rewrite several lines, yet it must leave a single undo step, so that one
        // undo brings back the whole selection.
        EXPECT_EQ(document.undoSteps.size(), 1u);
        ASSERT_TRUE(UndoEdit(document));
        EXPECT_EQ(document.bytes, before);
        // Redo is checked after the undo to show that the step holds both states of the bytes.
        ASSERT_TRUE(RedoEdit(document));
        EXPECT_EQ(document.bytes, after);
    }
}

TEST_F(SelectionEdits, EditsThatCannotActOnTheSelectionSayWhyAndLeaveTheBytes)
{
    // says is a piece of the message to look for in the outcome's reason, so the rest of the
    // wording can change without breaking the row.
    struct Row {
        const char *name;
        std::string before;
        Edit edit;
        EditResult result;
        const char *says;
    };
    // EditRefused is for a selection or a grid the edit cannot work with, such as index 5 in a
    // table that ends at 4, or 35 + 6 = 41 hot spots against the limit of 40. EditUnchanged is for
    // a valid request with nothing to do: kDate already has its left at 0, so the group cannot
    // move left at all.
    const std::vector<Row> rows = {
        {"align one", kFile, [](SkinDocument &d) { return AlignHotSpots(d, {1}, AlignLefts); }, EditRefused, "two or more"},
        {"distribute two", kFile, [](SkinDocument &d) { return DistributeHotSpots(d, {1, 2}, true); }, EditRefused,
         "three or more"},
        {"same size of one", kFile, [](SkinDocument &d) { return SizeHotSpotsAlike(d, {2}, SizeBoth); }, EditRefused,
         "first selected"},
        {"a hot spot past the table", kFile, [](SkinDocument &d) { return AlignHotSpots(d, {1, 5}, AlignLefts); },
         EditRefused, "no such"},
        {"one index twice", kFile, [](SkinDocument &d) { return MoveHotSpots(d, {1, 1}, 1, 0); }, EditRefused, "no such"},
        {"delete every hot spot", kFile, [](SkinDocument &d) { return DeleteHotSpots(d, {0, 1, 2, 3, 4}); },
         EditRefused, "at least one"},
        {"fill past 40", TableOf(35), [](SkinDocument &d) { return FillWithItems(d, {0, 0, 90, 90}, 3, 2, 0); },
         EditRefused, "this one has 35, so 5 more at most, not 6"},
        {"fill a rectangle too small", kFile, [](SkinDocument &d) { return FillWithItems(d, {0, 0, 5, 5}, 3, 3, 2); },
         EditRefused, "too small for 3 x 3 items with a gap of 2"},
        {"a move the screen's edge stops", kFile, [](SkinDocument &d) { return MoveHotSpots(d, {0, 1}, -5, 0); },
         EditUnchanged, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SkinDocument document = Document(row.before);
        EditOutcome outcome = row.edit(document);
        EXPECT_EQ(outcome.result, row.result) << outcome.why;
        EXPECT_NE(outcome.why.find(row.says), std::string::npos) << outcome.why;
        // An edit that was not made must leave no undo step either, or the next undo would appear
        // to do nothing.
        if (outcome.result != EditMade) {
            EXPECT_EQ(document.bytes, row.before);
            EXPECT_TRUE(document.undoSteps.empty());
        }
    }
}

TEST(LayoutSelection, ShiftClickTogglesAndABandTakesWhatLiesWhollyInside)
{
    // A toggled index goes to the end and a removed one leaves the others in order. The order
    // matters because sizing alike takes the first selected as its model.
    EXPECT_EQ(ToggledInSelection({3, 1}, 4), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(ToggledInSelection({3, 1, 4}, 3), (std::vector<int>{1, 4}));
    // Index 7 is dropped because the table has only 4 hot spots, and the rest keep their order.
    EXPECT_EQ(SelectionInTable({3, 7, 1}, 4), (std::vector<int>{3, 1}));
    DefinitionLayout layout = {};
    layout.hotSpotCount = 4;
    layout.lines[0] = NewItemLine(0, 0, 240, 24);
    layout.lines[1] = NewItemLine(10, 30, 60, 80);
    layout.lines[2] = NewItemLine(70, 30, 110, 90);
    // This one has no width, so the band leaves it out although its position lies inside.
    layout.lines[3] = NewItemLine(60, 60, 60, 70);
    EXPECT_EQ(HotSpotsInside(layout, {5, 25, 111, 91}), (std::vector<int>{1, 2}));
    // The band may share an edge with a hot spot, but the bottom 89 cuts off the third line, which
    // ends at 90.
    EXPECT_EQ(HotSpotsInside(layout, {5, 25, 110, 89}), (std::vector<int>{1}));
}

} // namespace
