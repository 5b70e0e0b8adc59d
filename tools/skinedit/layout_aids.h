// The geometry of laying out a page, apart from any window or document: a
// dragged rectangle snapped to the lines of the others with the guides that
// show it, the alignments, the even spreads, sizes made alike, a rectangle
// filled with a grid, and a shift that keeps a group whole. Rectangles are
// the definition's: right and bottom lie one past the last pixel, so two
// rectangles that touch share the number of the edge between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LayoutRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

bool operator==(const LayoutRect &a, const LayoutRect &b);

// The smallest rectangle that holds all of them; a zero one for none.
LayoutRect BoundsOf(const std::vector<LayoutRect> &rects);

// A rectangle's centre, rounded down.
int32_t CentreX(const LayoutRect &r);
int32_t CentreY(const LayoutRect &r);

// The lines of a dragged rectangle that follow the pointer: all six for a
// move, the edges a handle holds for a resize (a resize's centre moves by
// half a step and is not snapped).
enum SnapLine : unsigned {
    SnapLeft = 1,
    SnapCentreX = 2,
    SnapRight = 4,
    SnapTop = 8,
    SnapCentreY = 16,
    SnapBottom = 32,
    SnapWhole = 63,
};

// How near, in the view's points, a line must come to another before it
// snaps: the same distance for the hand at every zoom, in screen pixels
// (rounded up) at the zoom.
constexpr int kSnapViewPoints = 6;
int SnapThreshold(int zoom);

// A line to draw: the vertical line x = at from y = from to y = to, or the
// horizontal line y = at from x = from to x = to. It runs along the snapped
// edge or centre and over every rectangle that has a line there.
struct SnapGuide {
    bool vertical;
    int32_t at;
    int32_t from;
    int32_t to;
};

bool operator==(const SnapGuide &a, const SnapGuide &b);

struct SnapRequest {
    LayoutRect moving;                  // where the pointer alone would put it
    unsigned lines;                     // SnapLine bits: which of its lines moved
    std::vector<LayoutRect> targets;    // the other hot spots, the screen, the overlay; empty ones are passed over
    int threshold;                      // screen pixels
    bool enabled;                       // false while Alt is held: no snap, no guide
};

// The shift to add to the moving lines across (dx) and down (dy), and the
// guides of every line of the result that meets a line of a target. On
// each axis the nearest line within the threshold wins; a resize never
// snaps an edge onto or past the edge across from it.
struct SnapResult {
    int32_t dx;
    int32_t dy;
    std::vector<SnapGuide> guides;
};

SnapResult Snap(const SnapRequest &request);

// The rectangle with the shift added to the lines that moved.
LayoutRect SnappedRect(const LayoutRect &moving, unsigned lines, const SnapResult &snap);

// The screen's rectangle, 0, 0 to 240, 294.
LayoutRect ScreenLayoutRect();

enum AlignKind {
    AlignLefts,
    AlignRights,
    AlignTops,
    AlignBottoms,
    AlignCentresAcross,                 // the horizontal centres: the centres on one vertical line
    AlignCentresDown,                   // the vertical centres: the centres on one horizontal line
};

// Each rectangle keeps its size and moves to the edge (or centre) of the
// bounds of all of them, as drawing programs align a selection.
std::vector<LayoutRect> Aligned(const std::vector<LayoutRect> &rects, AlignKind kind);

// Equal gaps between neighbours, across or down: in the order of their
// centres (the earlier of equal ones first), the first keeps its left (top)
// edge and the last its right (bottom) edge, and those between are spread
// so that the gaps differ by at most a pixel, the wider ones last. Fewer
// than three come back as they were.
std::vector<LayoutRect> Distributed(const std::vector<LayoutRect> &rects, bool across);

enum SizeKind {
    SizeWidth,
    SizeHeight,
    SizeBoth,
};

// Every rectangle takes the key's width, height or both, keeping its left
// and top edges.
std::vector<LayoutRect> SameSized(const std::vector<LayoutRect> &rects, int key, SizeKind kind);

// The area cut into columns x rows cells with gap pixels between them, row
// by row, left to right; the cells' sizes differ by at most a pixel and the
// outer cells reach the area's edges. False, with why, when a cell would be
// less than a pixel or the counts or the gap make no grid.
bool FillCells(const LayoutRect &area, int columns, int rows, int gap, std::vector<LayoutRect> &cells,
               std::string &why);

// The hot spot fields hold -99 to 999.
constexpr int32_t kLayoutFieldLow = -99;
constexpr int32_t kLayoutFieldHigh = 999;

// The rectangle moved by dx, dy: one that lay on the screen stays on it, one
// that did not stays within what its fields hold.
LayoutRect MovedRect(const LayoutRect &start, int32_t dx, int32_t dy);

// The shift of a group as one: the smallest of the shifts MovedRect allows
// each rectangle, on each axis, so that the group keeps its shape.
void GroupShift(const std::vector<LayoutRect> &rects, int32_t *dx, int32_t *dy);
