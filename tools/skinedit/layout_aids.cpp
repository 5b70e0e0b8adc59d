// The layout editor's geometry over plain rectangles.
#include "tools/skinedit/layout_aids.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Works out snapping, alignment, spreading, equal sizes, grids and bounded moves as pure
// arithmetic, with no state kept between calls. Most of it is written once for a single axis: a
// flag turns a rectangle into low and high edges with the extent across, so both directions share
// the same code. Snapping first finds a shift for each axis, then applies both, and only then
// looks for guides, which must match the rectangle as it will stand. Halves and shares are rounded
// down even for negative coordinates, so a layout does not change its rounding when it crosses 0.
constexpr int32_t kScreenRight = 240;
constexpr int32_t kScreenBottom = 294;

// Division that rounds towards minus infinity, for coordinates left of 0.
int32_t FloorDiv(int64_t a, int64_t b)
{
    // C++ division cuts towards 0: -3 / 2 gives -1 with a remainder, so one is taken off to give
    // -2. Exact quotients stay as they are.
    int64_t q = a / b;
    return static_cast<int32_t>((a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q);
}

bool IsEmpty(const LayoutRect &r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

// One axis of a rectangle: its low edge, centre and high edge, and the
// extent across (the other axis) that a guide along it covers.
struct Axis {
    int32_t low;
    int32_t high;
    int32_t crossLow;
    int32_t crossHigh;
};

Axis AxisOf(const LayoutRect &r, bool across)
{
    return across ? Axis{r.left, r.right, r.top, r.bottom} : Axis{r.top, r.bottom, r.left, r.right};
}

int32_t LineOf(const Axis &a, int which)
{
    // The sum is made in 64 bits so that it cannot overflow. An odd sum rounds down: edges 0 and 5
    // have their centre at 2.
    return which == 0 ? a.low : which == 1 ? FloorDiv(static_cast<int64_t>(a.low) + a.high, 2) : a.high;
}

// The bits of the low edge, the centre and the high edge on the axis.
unsigned LineBit(bool across, int which)
{
    static const unsigned kAcross[3] = {SnapLeft, SnapCentreX, SnapRight};
    static const unsigned kDown[3] = {SnapTop, SnapCentreY, SnapBottom};
    return across ? kAcross[which] : kDown[which];
}

// A resize keeps at least a pixel between the moving edge and the one across.
bool KeepsSize(const Axis &moving, unsigned lines, bool across, int32_t shift)
{
    // With both edges or neither among the lines, the rectangle moves whole and its size is not at
    // risk.
    bool low = lines & LineBit(across, 0), high = lines & LineBit(across, 2);
    if (low && !high)
        return moving.low + shift < moving.high;
    if (high && !low)
        return moving.high + shift > moving.low;
    return true;
}

// The nearest shift within the threshold that lays a moving line on a
// target's line; 0 when there is none.
int32_t NearestShift(const SnapRequest &request, bool across)
{
    Axis moving = AxisOf(request.moving, across);
    int32_t best = 0;
    // Starting one past the threshold lets a line exactly at the threshold still snap. The strict
    // comparison below keeps the first of equally near shifts, so the low edge goes before the
    // centre and the high edge, and earlier targets before later ones. A left edge at 100 with
    // targets at 97 and 104 and a threshold of 6 takes -3.
    int32_t bestDistance = request.threshold + 1;
    for (int which = 0; which < 3; ++which) {
        if (!(request.lines & LineBit(across, which)))
            continue;
        int32_t line = LineOf(moving, which);
        for (const LayoutRect &target : request.targets) {
            if (IsEmpty(target))
                continue;
            Axis other = AxisOf(target, across);
            for (int theirs = 0; theirs < 3; ++theirs) {
                int32_t shift = LineOf(other, theirs) - line;
                int32_t distance = std::abs(shift);
                // The size is tested before a shift becomes the best, so a nearer one that would
                // collapse the rectangle does not hide a farther one that fits.
                if (distance < bestDistance && KeepsSize(moving, request.lines, across, shift)) {
                    best = shift;
                    bestDistance = distance;
                }
            }
        }
    }
    return best;
}

// The guides along the lines of the snapped rectangle that meet a target's.
void AddGuides(const SnapRequest &request, const LayoutRect &snapped, bool across, std::vector<SnapGuide> &guides)
{
    Axis mine = AxisOf(snapped, across);
    // Both axes add to the same list; guides from before this point belong to the other axis, and
    // an equal number there is a different line.
    size_t first = guides.size();
    for (int which = 0; which < 3; ++which) {
        if (!(request.lines & LineBit(across, which)))
            continue;
        int32_t line = LineOf(mine, which);
        // Starts with the rectangle's own extent across and is stretched over each target that has
        // a line at the same place.
        SnapGuide guide = {across, line, mine.crossLow, mine.crossHigh};
        bool met = false;
        for (const LayoutRect &target : request.targets) {
            if (IsEmpty(target))
                continue;
            Axis other = AxisOf(target, across);
            if (LineOf(other, 0) != line && LineOf(other, 1) != line && LineOf(other, 2) != line)
                continue;
            met = true;
            guide.from = std::min(guide.from, other.crossLow);
            guide.to = std::max(guide.to, other.crossHigh);
        }
        // Two lines of a narrow rectangle can coincide: from 10 to 11 the centre rounds down to
        // 10, the low edge. One guide is enough for both.
        bool shown = false;
        for (size_t i = first; i < guides.size(); ++i)
            shown = shown || guides[i].at == line;
        if (met && !shown)
            guides.push_back(guide);
    }
}

LayoutRect WithLeft(const LayoutRect &r, int32_t left)
{
    return LayoutRect{left, r.top, left + r.right - r.left, r.bottom};
}

LayoutRect WithTop(const LayoutRect &r, int32_t top)
{
    return LayoutRect{r.left, top, r.right, top + r.bottom - r.top};
}

// The rectangle placed with its low edge on the axis at low.
LayoutRect WithLow(const LayoutRect &r, bool across, int32_t low)
{
    return across ? WithLeft(r, low) : WithTop(r, low);
}

} // namespace

bool operator==(const LayoutRect &a, const LayoutRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool operator==(const SnapGuide &a, const SnapGuide &b)
{
    return a.vertical == b.vertical && a.at == b.at && a.from == b.from && a.to == b.to;
}

LayoutRect BoundsOf(const std::vector<LayoutRect> &rects)
{
    if (rects.empty())
        return LayoutRect{0, 0, 0, 0};
    // Starts from a real rectangle; starting from zeros would pull the bounds to the screen's
    // corner.
    LayoutRect bounds = rects.front();
    for (const LayoutRect &r : rects) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    return bounds;
}

int32_t CentreX(const LayoutRect &r)
{
    return FloorDiv(static_cast<int64_t>(r.left) + r.right, 2);
}

int32_t CentreY(const LayoutRect &r)
{
    return FloorDiv(static_cast<int64_t>(r.top) + r.bottom, 2);
}

// Rounds up, so the result is at least 1 at any zoom: 6 at zoom 1, 2 at zoom 4, 1 at zoom 8. A
// zoom below 1 counts as 1, which also keeps the divisor from being 0.
int SnapThreshold(int zoom)
{
    int z = zoom < 1 ? 1 : zoom;
    return (kSnapViewPoints + z - 1) / z;
}

SnapResult Snap(const SnapRequest &request)
{
    SnapResult result = {0, 0, {}};
    if (!request.enabled)
        return result;
    result.dx = NearestShift(request, true);
    result.dy = NearestShift(request, false);
    // The guides are sought on the shifted rectangle, and after both shifts are known, because a
    // guide's extent depends on the other axis.
    LayoutRect snapped = SnappedRect(request.moving, request.lines, result);
    AddGuides(request, snapped, true, result.guides);
    AddGuides(request, snapped, false, result.guides);
    return result;
}

LayoutRect SnappedRect(const LayoutRect &moving, unsigned lines, const SnapResult &snap)
{
    LayoutRect r = moving;
    // The centre, or both edges, means a move, so both edges take the shift and the size stays. A
    // single edge moves alone and changes the size.
    bool wholeAcross = (lines & SnapCentreX) || ((lines & SnapLeft) && (lines & SnapRight));
    bool wholeDown = (lines & SnapCentreY) || ((lines & SnapTop) && (lines & SnapBottom));
    if (wholeAcross || (lines & SnapLeft))
        r.left += snap.dx;
    if (wholeAcross || (lines & SnapRight))
        r.right += snap.dx;
    if (wholeDown || (lines & SnapTop))
        r.top += snap.dy;
    if (wholeDown || (lines & SnapBottom))
        r.bottom += snap.dy;
    return r;
}

LayoutRect ScreenLayoutRect()
{
    return LayoutRect{0, 0, kScreenRight, kScreenBottom};
}

// The results come in the order of the input, one for each rectangle, so the caller can match them
// by index.
std::vector<LayoutRect> Aligned(const std::vector<LayoutRect> &rects, AlignKind kind)
{
    LayoutRect bounds = BoundsOf(rects);
    std::vector<LayoutRect> placed;
    for (const LayoutRect &r : rects) {
        int32_t width = r.right - r.left, height = r.bottom - r.top;
        switch (kind) {
        case AlignLefts: placed.push_back(WithLeft(r, bounds.left)); break;
        case AlignRights: placed.push_back(WithLeft(r, bounds.right - width)); break;
        case AlignTops: placed.push_back(WithTop(r, bounds.top)); break;
        case AlignBottoms: placed.push_back(WithTop(r, bounds.bottom - height)); break;
        // Half the width rounds down as CentreX does: a width of 5 about a centre of 50 gives 48
        // to 53, whose centre is again 50.
        case AlignCentresAcross: placed.push_back(WithLeft(r, CentreX(bounds) - width / 2)); break;
        case AlignCentresDown: placed.push_back(WithTop(r, CentreY(bounds) - height / 2)); break;
        }
    }
    return placed;
}

std::vector<LayoutRect> Distributed(const std::vector<LayoutRect> &rects, bool across)
{
    int count = static_cast<int>(rects.size());
    if (count < 3)
        return rects;
    // Sorted indices instead of sorted rectangles, so that each result goes back to its
    // rectangle's place in the input.
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    auto centre = [&](int i) {
        Axis a = AxisOf(rects[i], across);
        // Twice the centre, which orders the same way without losing a half to rounding.
        return static_cast<int64_t>(a.low) + a.high;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return centre(a) < centre(b); });
    Axis first = AxisOf(rects[order.front()], across);
    Axis last = AxisOf(rects[order.back()], across);
    int64_t sizes = 0;
    for (int i : order) {
        Axis a = AxisOf(rects[i], across);
        sizes += a.high - a.low;
    }
    // What is left between the outer edges once all sizes are taken out. It is negative when the
    // rectangles overlap, and the overlap is then spread evenly.
    int64_t free = static_cast<int64_t>(last.high) - first.low - sizes;
    std::vector<LayoutRect> placed = rects;
    int64_t before = 0;
    for (int k = 0; k < count; ++k) {
        int i = order[k];
        Axis a = AxisOf(rects[i], across);
        // Each position is worked out from the whole free space, so rounding does not add up and
        // the last one gets all of it. Three items 10 wide from 0 to 45 leave 15: they start at 0,
        // 17 and 35, with gaps of 7 and 8.
        int32_t low = static_cast<int32_t>(first.low + before + FloorDiv(free * k, count - 1));
        placed[i] = WithLow(rects[i], across, low);
        before += a.high - a.low;
    }
    return placed;
}

std::vector<LayoutRect> SameSized(const std::vector<LayoutRect> &rects, int key, SizeKind kind)
{
    // key is an index into rects; outside it there is no size to copy, and the input comes back
    // unchanged.
    if (key < 0 || key >= static_cast<int>(rects.size()))
        return rects;
    int32_t width = rects[key].right - rects[key].left, height = rects[key].bottom - rects[key].top;
    std::vector<LayoutRect> sized = rects;
    for (LayoutRect &r : sized) {
        if (kind != SizeHeight)
            r.right = r.left + width;
        if (kind != SizeWidth)
            r.bottom = r.top + height;
    }
    return sized;
}

bool FillCells(const LayoutRect &area, int columns, int rows, int gap, std::vector<LayoutRect> &cells,
               std::string &why)
{
    // Emptied before the checks, so a refusal leaves no cells from an earlier call.
    cells.clear();
    if (columns < 1 || rows < 1) {
        why = "a grid has at least one column and one row";
        return false;
    }
    if (gap < 0) {
        why = "the gap cannot be less than 0";
        return false;
    }
    int64_t width = static_cast<int64_t>(area.right) - area.left, height = static_cast<int64_t>(area.bottom) - area.top;
    // Each cell takes its share of the area and one gap, and the last gap lies
    // past the area's edge: so the shares tile the area exactly.
    if (width - static_cast<int64_t>(columns - 1) * gap < columns
        || height - static_cast<int64_t>(rows - 1) * gap < rows) {
        why = "the rectangle is too small for " + std::to_string(columns) + " x " + std::to_string(rows)
            + " items with a gap of " + std::to_string(gap);
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        // Neighbouring cells compute their shared boundary from the same product, so no pixel is
        // lost or doubled. Across, an area from 0 to 100 with 3 columns and a gap of 5 shares out
        // 105: the cells are 0 to 30, 35 to 65 and 70 to 100. The check above leaves each share at
        // least one pixel more than the gap.
        int32_t top = area.top + FloorDiv((height + gap) * row, rows);
        int32_t bottom = area.top + FloorDiv((height + gap) * (row + 1), rows) - gap;
        for (int column = 0; column < columns; ++column) {
            int32_t left = area.left + FloorDiv((width + gap) * column, columns);
            int32_t right = area.left + FloorDiv((width + gap) * (column + 1), columns) - gap;
            cells.push_back(LayoutRect{left, top, right, bottom});
        }
    }
    return true;
}

LayoutRect MovedRect(const LayoutRect &start, int32_t dx, int32_t dy)
{
    int32_t width = start.right - start.left, height = start.bottom - start.top;
    // Judged at the start position, so a rectangle that hangs over the edge can still be moved
    // freely. One 30 wide that starts on the screen at 200 and moves by 50 stops at 210, not 250.
    bool onScreen = start.left >= 0 && start.top >= 0 && start.right <= kScreenRight && start.bottom <= kScreenBottom;
    int32_t left = start.left + dx, top = start.top + dy;
    if (onScreen) {
        left = Clamp(left, 0, kScreenRight - width);
        top = Clamp(top, 0, kScreenBottom - height);
    }
    // The upper limit is reduced by the size because the right and bottom edges must fit their
    // fields too.
    left = Clamp(left, kLayoutFieldLow, kLayoutFieldHigh - width);
    top = Clamp(top, kLayoutFieldLow, kLayoutFieldHigh - height);
    return LayoutRect{left, top, left + width, top + height};
}

// dx and dy carry the wanted shift in and the allowed one out; with no rectangles they stay as
// they are. Each rectangle is tried with the shift already cut by those before it: a wish of 50,
// where one allows 40 and the next 10, ends at 10.
void GroupShift(const std::vector<LayoutRect> &rects, int32_t *dx, int32_t *dy)
{
    for (const LayoutRect &r : rects) {
        LayoutRect moved = MovedRect(r, *dx, *dy);
        int32_t allowedX = moved.left - r.left, allowedY = moved.top - r.top;
        if (std::abs(allowedX) < std::abs(*dx))
            *dx = allowedX;
        if (std::abs(allowedY) < std::abs(*dy))
            *dy = allowedY;
    }
}
