// Finds the shapes drawn on a skin's base screen. Each pixel gets an edge
// strength, the largest colour step to its neighbours and across it; at each
// of a few strength thresholds the pixels below it fall into connected areas,
// and an area becomes a candidate when it is of a hot spot's size, nearly
// fills its bounding box and stands out in colour from the band around it.
// Candidates of all thresholds are then merged into one set of shapes: one
// shape found at several thresholds counts once, an area that a shape's
// inner line cuts off is part of that shape, a small mark inside a shape is
// its decoration, and a frame around a row of shapes is their group.
#include "tools/skinedit/shape_finder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pages/bitmap_file.h"
#include "platform/memory.h"

namespace {

// Weak steps cut only at the low thresholds, so a shape drawn faintly is
// found there, and a shape crossed by a faint line of the background is
// found whole at a higher one.
constexpr int kThresholds[] = {14, 24, 40, 64, 100};
constexpr size_t kThresholdCount = sizeof kThresholds / sizeof kThresholds[0];

// The strength counts the step across a pixel as well as to each neighbour,
// so an edge cuts two pixels deep on each side of its line and no soft,
// anti-aliased corner lets an area run out through it: a shape's inner area
// begins this far inside its outline.
constexpr int kEdgeDepth = 2;

constexpr int kLeastSide = 10;           // a hot spot smaller than this is no target for a stylus
constexpr int kLeastPixels = 40;
constexpr int kBandWidth = 3;            // the band around a candidate that its colour is compared with
constexpr int kLeastContrast = 10;       // in the largest of the three colour channels
constexpr int kNearSide = 3;             // how close a shape lies to a side of the one around it
constexpr int kTouching = 1;
constexpr double kMostOfScreen = 0.6;
constexpr double kLeastFill = 0.72;      // a disc fills 0.79 of its box
constexpr double kLeastBarFill = 0.9;    // a bar along the screen's side is straight
constexpr double kLeastSolidity = 0.5;
constexpr double kMostRoughness = 0.25;  // the mean strength inside, as a share of the threshold
constexpr double kSameShape = 0.7;       // the share of two rectangles' union that they have in common
constexpr double kMostOverlap = 0.25;    // of the smaller of two shapes, for shapes that cross
constexpr double kLeastGroupShare = 0.4; // the share of a frame that the shapes in it take

struct Screen {
    const uint32_t *pixels;
    int width;
    int height;
    size_t stride;
};

// The screen's colour channels apart, each pixel's edge strength, and for
// each row the sums of all four from the row's start, so that a stretch of a
// row costs two look-ups (a whole row of 240 pixels sums to less than 65536).
enum Plane { PlaneRed, PlaneGreen, PlaneBlue, PlaneStrength, kPlaneCount };

struct Planes {
    int width;
    int height;
    std::vector<uint8_t> plane[kPlaneCount];
    std::vector<uint16_t> rowSums[kPlaneCount]; // width + 1 a row
};

size_t At(int x, int y, int width)
{
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

void SplitChannels(const Screen &screen, Planes &planes)
{
    const int w = screen.width, h = screen.height;
    planes.width = w;
    planes.height = h;
    for (int c = 0; c < kPlaneCount; ++c)
        planes.plane[c].assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t *row = screen.pixels + static_cast<size_t>(y) * screen.stride;
        for (int x = 0; x < w; ++x) {
            planes.plane[PlaneRed][At(x, y, w)] = static_cast<uint8_t>(row[x] >> 16);
            planes.plane[PlaneGreen][At(x, y, w)] = static_cast<uint8_t>(row[x] >> 8);
            planes.plane[PlaneBlue][At(x, y, w)] = static_cast<uint8_t>(row[x]);
        }
    }
}

uint8_t Difference(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(a > b ? a - b : b - a);
}

// The largest step of any channel between each pixel and the pixel offset
// pixels after it in the planes, written at the pixel; 0 where that one lies
// past the end. Each loop runs over the whole screen as one line.
void StepsTo(const Planes &planes, size_t offset, std::vector<uint8_t> &steps)
{
    const size_t n = planes.plane[PlaneRed].size();
    steps.assign(n, 0);
    if (offset >= n)
        return;
    uint8_t *out = steps.data();
    for (int c = 0; c < 3; ++c) {
        const uint8_t *from = planes.plane[c].data();
        const uint8_t *to = from + offset;
        for (size_t i = 0; i + offset < n; ++i) {
            uint8_t step = Difference(from[i], to[i]);
            out[i] = out[i] > step ? out[i] : step;
        }
    }
}

void TakeLarger(uint8_t *into, const uint8_t *from, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        into[i] = into[i] > from[i] ? into[i] : from[i];
}

// Each pixel's strength: the largest step to its four neighbours and between
// the two neighbours on either side of it.
void MeasureEdges(Planes &planes)
{
    const size_t w = static_cast<size_t>(planes.width), h = static_cast<size_t>(planes.height);
    std::vector<uint8_t> across, down, acrossTwo, downTwo;
    StepsTo(planes, 1, across);
    StepsTo(planes, w, down);
    StepsTo(planes, 2, acrossTwo);
    StepsTo(planes, 2 * w, downTwo);
    // A step across the end of a row is none.
    for (size_t y = 0; y < h; ++y) {
        across[y * w + w - 1] = 0;
        acrossTwo[y * w + w - 1] = 0;
        if (w >= 2)
            acrossTwo[y * w + w - 2] = 0;
    }
    std::vector<uint8_t> &strength = planes.plane[PlaneStrength];
    strength = across;
    TakeLarger(strength.data(), down.data(), w * h);
    // The step to the left neighbour and across the pixel, both kept at the
    // pixel before it; the same above. The first column takes nothing from
    // the end of the row before.
    for (size_t y = 0; y < h; ++y) {
        TakeLarger(strength.data() + y * w + 1, across.data() + y * w, w - 1);
        TakeLarger(strength.data() + y * w + 1, acrossTwo.data() + y * w, w - 1);
    }
    TakeLarger(strength.data() + w, down.data(), w * (h - 1));
    TakeLarger(strength.data() + w, downTwo.data(), w * (h - 1));
}

int64_t Area(const ShapeRect &r)
{
    return r.right > r.left && r.bottom > r.top ? int64_t(r.right - r.left) * (r.bottom - r.top) : 0;
}

void SumRows(Planes &planes)
{
    const size_t w = static_cast<size_t>(planes.width), h = static_cast<size_t>(planes.height);
    for (int c = 0; c < kPlaneCount; ++c) {
        std::vector<uint16_t> &sums = planes.rowSums[c];
        sums.assign((w + 1) * h, 0);
        for (size_t y = 0; y < h; ++y) {
            const uint8_t *row = planes.plane[c].data() + y * w;
            uint16_t *out = sums.data() + y * (w + 1);
            for (size_t x = 0; x < w; ++x)
                out[x + 1] = static_cast<uint16_t>(out[x] + row[x]);
        }
    }
}

// Adds up each plane over the pixels of row y from x0 up to x1.
void SumRow(const Planes &planes, int y, int x0, int x1, int64_t sums[kPlaneCount])
{
    if (x1 <= x0)
        return;
    for (int c = 0; c < kPlaneCount; ++c) {
        const uint16_t *row = planes.rowSums[c].data() + At(0, y, planes.width + 1);
        sums[c] += row[x1] - row[x0];
    }
}

// The mean colour of the pixels of outer that lie outside inner (inner within
// outer); false when there are none.
bool MeanBetween(const Planes &planes, const ShapeRect &outer, const ShapeRect &inner, double mean[3])
{
    int64_t count = Area(outer) - Area(inner);
    if (count <= 0)
        return false;
    int64_t sums[kPlaneCount] = {0, 0, 0, 0};
    for (int y = outer.top; y < outer.bottom; ++y) {
        if (y < inner.top || y >= inner.bottom) {
            SumRow(planes, y, outer.left, outer.right, sums);
            continue;
        }
        SumRow(planes, y, outer.left, inner.left, sums);
        SumRow(planes, y, inner.right, outer.right, sums);
    }
    for (int c = 0; c < 3; ++c)
        mean[c] = double(sums[c]) / double(count);
    return true;
}

double LargestDifference(const double a[3], const double b[3])
{
    double most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, a[c] < b[c] ? b[c] - a[c] : a[c] - b[c]);
    return most;
}

// A row's stretch of pixels below the threshold, x from x0 up to x1.
struct Run {
    int32_t y, x0, x1;
};

// One connected area of pixels below a threshold.
struct PixelArea {
    int32_t count;
    int32_t minX, minY, maxX, maxY;
    int64_t rowSpans;                   // each row from its first to its last pixel of the area
    int32_t spanRow, spanMin, spanMax;  // the row being spanned
    int32_t lastRun;                    // the area's runs, linked from the last one back
};

int32_t FindRoot(std::vector<int32_t> &parent, int32_t i)
{
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

void Join(std::vector<int32_t> &parent, int32_t a, int32_t b)
{
    a = FindRoot(parent, a);
    b = FindRoot(parent, b);
    if (a < b)
        parent[static_cast<size_t>(b)] = a;
    else if (b < a)
        parent[static_cast<size_t>(a)] = b;
}

// Bit t of a pixel's level is set when its strength is below threshold t, so
// that the runs of every threshold come from one plane, eight pixels at a
// time where a row stays open or closed.
void MeasureLevels(const Planes &planes, std::vector<uint8_t> &levels)
{
    const std::vector<uint8_t> &strength = planes.plane[PlaneStrength];
    levels.assign(strength.size(), 0);
    for (size_t t = 0; t < kThresholdCount; ++t) {
        const uint8_t bit = static_cast<uint8_t>(1u << t), threshold = static_cast<uint8_t>(kThresholds[t]);
        for (size_t i = 0; i < strength.size(); ++i)
            levels[i] = static_cast<uint8_t>(levels[i] | (strength[i] < threshold ? bit : 0));
    }
}

uint64_t EightAt(const uint8_t *bytes)
{
    uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

// The first x from x on whose bit is open (or closed), at most width.
int SkipWhile(const uint8_t *row, int x, int width, uint8_t bit, bool open)
{
    const uint64_t bits = 0x0101010101010101ull * bit;
    const uint64_t all = open ? bits : 0;
    while (x + 8 <= width && (EightAt(row + x) & bits) == all)
        x += 8;
    while (x < width && ((row[x] & bit) != 0) == open)
        ++x;
    return x;
}

void CutRuns(const Planes &planes, const std::vector<uint8_t> &levels, size_t t, std::vector<Run> &runs,
             std::vector<size_t> &rowStart)
{
    const int w = planes.width, h = planes.height;
    const uint8_t bit = static_cast<uint8_t>(1u << t);
    runs.clear();
    rowStart.assign(static_cast<size_t>(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        rowStart[static_cast<size_t>(y)] = runs.size();
        const uint8_t *row = levels.data() + At(0, y, w);
        int x = SkipWhile(row, 0, w, bit, false);
        while (x < w) {
            int x0 = x;
            x = SkipWhile(row, x, w, bit, true);
            runs.push_back(Run{y, x0, x});
            x = SkipWhile(row, x, w, bit, false);
        }
    }
    rowStart[static_cast<size_t>(h)] = runs.size();
}

// Runs of two rows that share a column belong to one area.
void JoinRows(const std::vector<Run> &runs, const std::vector<size_t> &rowStart, int height,
              std::vector<int32_t> &parent)
{
    parent.resize(runs.size());
    for (size_t k = 0; k < runs.size(); ++k)
        parent[k] = static_cast<int32_t>(k);
    for (int y = 1; y < height; ++y) {
        size_t i = rowStart[static_cast<size_t>(y) - 1], upperEnd = rowStart[static_cast<size_t>(y)];
        size_t j = upperEnd, lowerEnd = rowStart[static_cast<size_t>(y) + 1];
        while (i < upperEnd && j < lowerEnd) {
            if (runs[i].x0 < runs[j].x1 && runs[j].x0 < runs[i].x1)
                Join(parent, static_cast<int32_t>(i), static_cast<int32_t>(j));
            if (runs[i].x1 < runs[j].x1)
                ++i;
            else
                ++j;
        }
    }
}

// The four-connected areas of pixels whose strength is below threshold.
struct AreaWork {
    std::vector<Run> runs;
    std::vector<size_t> rowStart;
    std::vector<int32_t> parent;
    std::vector<int32_t> number;        // of a root run: its area
    std::vector<int32_t> previousRun;   // of a run: the one before it in its area, or -1
    std::vector<PixelArea> areas;
};

void FindAreas(const Planes &planes, const std::vector<uint8_t> &levels, size_t t, AreaWork &work)
{
    std::vector<Run> &runs = work.runs;
    std::vector<int32_t> &parent = work.parent, &number = work.number;
    std::vector<PixelArea> &areas = work.areas;
    CutRuns(planes, levels, t, runs, work.rowStart);
    JoinRows(runs, work.rowStart, planes.height, parent);
    areas.clear();
    number.assign(runs.size(), -1);
    work.previousRun.assign(runs.size(), -1);
    for (size_t k = 0; k < runs.size(); ++k) {
        const Run &run = runs[k];
        size_t root = static_cast<size_t>(FindRoot(parent, static_cast<int32_t>(k)));
        if (number[root] < 0) {
            number[root] = static_cast<int32_t>(areas.size());
            areas.push_back(PixelArea{0, run.x0, run.y, run.x1 - 1, run.y, 0, run.y, run.x0, run.x1 - 1, -1});
        }
        PixelArea &a = areas[static_cast<size_t>(number[root])];
        work.previousRun[k] = a.lastRun;
        a.lastRun = static_cast<int32_t>(k);
        if (a.spanRow != run.y) {
            a.rowSpans += a.spanMax - a.spanMin + 1;
            a.spanRow = run.y;
            a.spanMin = run.x0;
        }
        a.spanMax = run.x1 - 1;
        a.count += run.x1 - run.x0;
        a.minX = std::min(a.minX, run.x0);
        a.maxX = std::max(a.maxX, run.x1 - 1);
        a.maxY = run.y;
    }
    for (PixelArea &a : areas)
        a.rowSpans += a.spanMax - a.spanMin + 1;
}

struct Candidate {
    ShapeRect rect;
    int threshold;
    double contrast;
    int64_t area;
    int parent;                         // the smallest kept candidate around it, or -1
    bool kept;
};

ShapeRect Clip(ShapeRect r, int width, int height)
{
    return ShapeRect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}

ShapeRect Grow(const ShapeRect &r, int by)
{
    return ShapeRect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool TouchesScreenSide(const ShapeRect &r, int width, int height)
{
    return r.left <= 0 || r.top <= 0 || r.right >= width || r.bottom >= height;
}

bool MeanOver(const Planes &planes, const ShapeRect &r, double mean[3])
{
    return MeanBetween(planes, r, ShapeRect{r.left, r.top, r.left, r.top}, mean);
}

// The line of pixels along one side of rect, over the length of inner, and
// the line just outside it: when the two are alike the line belongs to what
// lies around the shape (a shape of one colour with no edge of its own begins
// a pixel further in than an outlined one), and the side moves in.
bool SideIsOutside(const Planes &planes, const ShapeRect &side, int dx, int dy)
{
    ShapeRect beyond{side.left + dx, side.top + dy, side.right + dx, side.bottom + dy};
    if (beyond.left < 0 || beyond.top < 0 || beyond.right > planes.width || beyond.bottom > planes.height)
        return false;
    double at[3], outside[3];
    return MeanOver(planes, side, at) && MeanOver(planes, beyond, outside)
        && LargestDifference(at, outside) < kLeastContrast / 2.0;
}

ShapeRect Tighten(const Planes &planes, ShapeRect rect, const ShapeRect &inner)
{
    if (SideIsOutside(planes, {rect.left, inner.top, rect.left + 1, inner.bottom}, -1, 0))
        ++rect.left;
    if (SideIsOutside(planes, {rect.right - 1, inner.top, rect.right, inner.bottom}, 1, 0))
        --rect.right;
    if (SideIsOutside(planes, {inner.left, rect.top, inner.right, rect.top + 1}, 0, -1))
        ++rect.top;
    if (SideIsOutside(planes, {inner.left, rect.bottom - 1, inner.right, rect.bottom}, 0, 1))
        --rect.bottom;
    return rect;
}

// The candidate an area makes, if it makes one: of a hot spot's size, less
// than the screen, nearly filling its box, smooth inside (noise that happens
// to stay below the threshold is not), and unlike the band around it in its
// colour or in the colour of its edge.
bool MakeCandidate(const Planes &planes, const AreaWork &work, const PixelArea &a, int threshold, Candidate *out)
{
    const int w = planes.width, h = planes.height;
    ShapeRect inner{a.minX, a.minY, a.maxX + 1, a.maxY + 1};
    ShapeRect rect = Clip(Grow(inner, kEdgeDepth), w, h);
    if (a.count < kLeastPixels || rect.right - rect.left < kLeastSide || rect.bottom - rect.top < kLeastSide)
        return false;
    if (double(Area(rect)) > kMostOfScreen * double(w) * double(h))
        return false;
    double fill = double(a.rowSpans) / double(Area(inner));
    if (fill < (TouchesScreenSide(rect, w, h) ? kLeastBarFill : kLeastFill))
        return false;
    if (double(a.count) < kLeastSolidity * double(a.rowSpans))
        return false;
    int64_t sums[kPlaneCount] = {0, 0, 0, 0};
    for (int32_t k = a.lastRun; k >= 0; k = work.previousRun[static_cast<size_t>(k)]) {
        const Run &run = work.runs[static_cast<size_t>(k)];
        SumRow(planes, run.y, run.x0, run.x1, sums);
    }
    if (double(sums[PlaneStrength]) > kMostRoughness * threshold * double(a.count))
        return false;
    double around[3], edge[3], within[3];
    if (!MeanBetween(planes, Clip(Grow(rect, kBandWidth), w, h), rect, around))
        return false;
    for (int c = 0; c < 3; ++c)
        within[c] = double(sums[c]) / double(a.count);
    double contrast = LargestDifference(within, around);
    if (MeanBetween(planes, rect, inner, edge))
        contrast = std::max(contrast, LargestDifference(edge, around));
    if (contrast < kLeastContrast)
        return false;
    rect = Tighten(planes, rect, inner);
    *out = Candidate{rect, threshold, contrast, Area(rect), -1, true};
    return true;
}

ShapeRect Intersection(const ShapeRect &a, const ShapeRect &b)
{
    return ShapeRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
}

bool Contains(const ShapeRect &outer, const ShapeRect &inner, int slack)
{
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack && inner.right <= outer.right + slack
        && inner.bottom <= outer.bottom + slack;
}

bool Stronger(const Candidate &a, const Candidate &b)
{
    if (a.threshold != b.threshold)
        return a.threshold > b.threshold;
    if (a.contrast != b.contrast)
        return a.contrast > b.contrast;
    if (a.rect.top != b.rect.top)
        return a.rect.top < b.rect.top;
    return a.rect.left < b.rect.left;
}

// One shape found at several thresholds counts once, by its strongest
// edge; of two shapes that cross, the one with the stronger edge stays.
void KeepDistinct(std::vector<Candidate> &candidates)
{
    std::sort(candidates.begin(), candidates.end(), Stronger);
    std::vector<Candidate> kept;
    for (const Candidate &c : candidates) {
        bool distinct = true;
        for (const Candidate &k : kept) {
            double common = double(Area(Intersection(c.rect, k.rect)));
            if (common <= 0)
                continue;
            double together = double(c.area + k.area) - common;
            bool nested = Contains(k.rect, c.rect, kEdgeDepth) || Contains(c.rect, k.rect, kEdgeDepth);
            if (common >= kSameShape * together
                || (!nested && common >= kMostOverlap * double(std::min(c.area, k.area)))) {
                distinct = false;
                break;
            }
        }
        if (distinct)
            kept.push_back(c);
    }
    candidates.swap(kept);
}

int SidesNear(const ShapeRect &outer, const ShapeRect &inner, int slack)
{
    return (inner.left - outer.left <= slack) + (inner.top - outer.top <= slack)
        + (outer.right - inner.right <= slack) + (outer.bottom - inner.bottom <= slack);
}

void DropWithInside(std::vector<Candidate> &candidates, const std::vector<std::vector<int>> &inside, int i)
{
    candidates[static_cast<size_t>(i)].kept = false;
    for (int child : inside[static_cast<size_t>(i)])
        DropWithInside(candidates, inside, child);
}

// A frame whose shapes fill a good part of it is their group, and only they
// are proposed; a shape with small marks in it is proposed without them.
void ChooseLevel(std::vector<Candidate> &candidates, const std::vector<std::vector<int>> &inside, int i)
{
    const Candidate &c = candidates[static_cast<size_t>(i)];
    int64_t taken = 0;
    for (int child : inside[static_cast<size_t>(i)])
        taken += candidates[static_cast<size_t>(child)].area;
    if (taken > 0 && double(taken) >= kLeastGroupShare * double(c.area)) {
        candidates[static_cast<size_t>(i)].kept = false;
        for (int child : inside[static_cast<size_t>(i)])
            ChooseLevel(candidates, inside, child);
        return;
    }
    for (int child : inside[static_cast<size_t>(i)])
        DropWithInside(candidates, inside, child);
}

void ResolveNesting(std::vector<Candidate> &candidates)
{
    const int count = static_cast<int>(candidates.size());
    for (int i = 0; i < count; ++i) {
        Candidate &c = candidates[static_cast<size_t>(i)];
        for (int j = 0; j < count; ++j) {
            const Candidate &o = candidates[static_cast<size_t>(j)];
            if (j == i || o.area <= c.area || !Contains(o.rect, c.rect, kEdgeDepth))
                continue;
            if (c.parent < 0 || o.area < candidates[static_cast<size_t>(c.parent)].area)
                c.parent = j;
        }
    }
    // A part of a shape that a line across it cuts off is no shape of its
    // own: it lies along three sides of the shape, or it runs up to the
    // shape's edge and its own line is weaker than that edge (the
    // background seen through a translucent tile).
    std::vector<std::vector<int>> inside(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Candidate &c = candidates[static_cast<size_t>(i)];
        if (c.parent < 0)
            continue;
        const Candidate &around = candidates[static_cast<size_t>(c.parent)];
        if (SidesNear(around.rect, c.rect, kNearSide) >= 3
            || (c.threshold < around.threshold && SidesNear(around.rect, c.rect, kTouching) >= 1))
            c.kept = false;
        else
            inside[static_cast<size_t>(c.parent)].push_back(i);
    }
    for (int i = 0; i < count; ++i) {
        Candidate &c = candidates[static_cast<size_t>(i)];
        if (!c.kept)
            for (int child : inside[static_cast<size_t>(i)])
                DropWithInside(candidates, inside, child);
    }
    for (int i = 0; i < count; ++i)
        if (candidates[static_cast<size_t>(i)].parent < 0 && candidates[static_cast<size_t>(i)].kept)
            ChooseLevel(candidates, inside, i);
}

// The covered rectangles as a mask of the screen, so that overlapping hot
// spots count once.
std::vector<uint8_t> CoverMask(const ShapeRect *covered, size_t coveredCount, int width, int height)
{
    std::vector<uint8_t> mask(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (size_t k = 0; covered && k < coveredCount; ++k) {
        ShapeRect r = Clip(covered[k], width, height);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                mask[At(x, y, width)] = 1;
    }
    return mask;
}

bool MostlyCovered(const ShapeRect &r, const std::vector<uint8_t> &mask, int width)
{
    int64_t under = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            under += mask[At(x, y, width)];
    return 2 * under >= Area(r);
}

bool ReadingOrder(const ShapeRect &a, const ShapeRect &b)
{
    if (a.top != b.top)
        return a.top < b.top;
    if (a.left != b.left)
        return a.left < b.left;
    if (a.bottom != b.bottom)
        return a.bottom < b.bottom;
    return a.right < b.right;
}

void FindOnScreen(const Screen &screen, const ShapeRect *covered, size_t coveredCount,
                  std::vector<ShapeRect> *proposals)
{
    Planes planes;
    SplitChannels(screen, planes);
    MeasureEdges(planes);
    SumRows(planes);
    std::vector<Candidate> candidates;
    AreaWork work;
    const std::vector<PixelArea> &areas = work.areas;
    std::vector<uint8_t> levels;
    MeasureLevels(planes, levels);
    for (size_t t = 0; t < kThresholdCount; ++t) {
        const int threshold = kThresholds[t];
        FindAreas(planes, levels, t, work);
        // The largest area is what the shapes lie on.
        size_t ground = 0;
        for (size_t k = 1; k < areas.size(); ++k)
            if (areas[k].count > areas[ground].count)
                ground = k;
        for (size_t k = 0; k < areas.size(); ++k) {
            Candidate c;
            if (k != ground && MakeCandidate(planes, work, areas[k], threshold, &c))
                candidates.push_back(c);
        }
    }
    KeepDistinct(candidates);
    ResolveNesting(candidates);
    std::vector<uint8_t> mask = CoverMask(covered, coveredCount, screen.width, screen.height);
    for (const Candidate &c : candidates)
        if (c.kept && !MostlyCovered(c.rect, mask, screen.width))
            proposals->push_back(c.rect);
    std::sort(proposals->begin(), proposals->end(), ReadingOrder);
    if (proposals->size() > kMostProposals)
        proposals->resize(kMostProposals);
}

} // namespace

void FindShapes(const uint32_t *pixels, int32_t width, int32_t height, size_t stride, const ShapeRect *covered,
                size_t coveredCount, std::vector<ShapeRect> *proposals)
{
    proposals->clear();
    if (!pixels || width <= 0 || height <= 0 || stride < static_cast<size_t>(width))
        return;
    Screen screen{pixels, std::min(width, kBaseScreenWidth), std::min(height, kBaseScreenHeight), stride};
    if (screen.width < kLeastSide || screen.height < kLeastSide)
        return;
    FindOnScreen(screen, covered, coveredCount, proposals);
}

bool FindShapesInBitmap(const uint8_t *file, size_t fileSize, const ShapeRect *covered, size_t coveredCount,
                        std::vector<ShapeRect> *proposals)
{
    proposals->clear();
    BitmapLayout layout;
    size_t pixelBytes = 0;
    if (!file || !ReadBitmapLayout(file, std::min(fileSize, kBitmapHeadSize), fileSize, &layout)
        || !DecodedPixelBytes(layout, &pixelBytes))
        return false;
    // The whole picture is decoded, as the emulator loads it; memory that
    // cannot be had refuses the file.
    uint32_t *pixels = static_cast<uint32_t *>(ZeroAlloc(pixelBytes));
    if (!pixels)
        return false;
    bool decoded = DecodeBitmapPixels(file, fileSize, layout, pixels);
    if (decoded)
        FindShapes(pixels, layout.width, layout.height, static_cast<size_t>(layout.width), covered, coveredCount,
                   proposals);
    FreeBlock(pixels);
    return decoded;
}
