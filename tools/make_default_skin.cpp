// Build-time generator of the emulator's own skin: it draws default00.bmp pixel
// by pixel and writes the default00.txt that describes it, both from the one
// layout table below, so that the picture and its hot spots always agree and
// designers have a sample that uses every feature of the definition.
//
// Usage: make_default_skin OUTDIR   (writes default00.bmp and default00.txt)

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 294;
constexpr int kSkinHeight = 442;        // the base screen and, below it, the images it refers to

struct Box {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct Point {
    int x, y;
};

enum HotSpotType { TypeItem = 0, TypeOptions = 1, TypeExit = 2, TypeCommand = 3, TypePageLink = 4,
                   TypePimPopup = 5, TypeSharedItem = 7, TypeAppointments = 30, TypeDate = 31,
                   TypeTodo = 32, TypeOwner = 33 };
enum Animate { AnimateNone = 0, AnimateSkinImage = 1, AnimateSunkenEdge = 2 };

// How the hot spot's area is drawn on the base screen; a pressed image and a
// page overlay draw the same look in another state.
enum class Look { Panel, Tile, Pill, Key, Button };
enum class Glyph { None, Options, One, Two, Three, Calendar, Notes, Power };
enum class State { Up, Down, Current };

struct HotSpotLine {
    int type, animate, icon;
    Box box;
    Point loc;                          // pressed image, or a today panel's settings
    std::string tail;
    Look look;
    Glyph glyph;
};

// The four columns of the item grid. The list rows and the shared dock keep
// to the same outer margins, and the today band splits where the to-do
// lines, the longer of its texts, get room enough.
constexpr int kColumnLeft[4] = {6, 64, 122, 180};
constexpr int kColumnWidth = 54;
constexpr int kGridLeft = 6;
constexpr int kGridRight = 234;
constexpr int kKeyWidth = 38;

constexpr Box kHeader{0, 0, 240, 41};
constexpr int kTileTop = 44, kTileBottom = 96;
constexpr int kWideRowTop = 100, kWideRowBottom = 124;
constexpr int kToolRowTop = 128, kToolRowBottom = 152;
constexpr int kShortPillRight = 114;
constexpr Box kTodayBand{0, 156, 240, 214};
constexpr int kTodayDivider = 108;
constexpr int kDockTop = 218, kDockBottom = 258;
constexpr Box kBottomBar{0, 260, 240, 294};
constexpr int kButtonTop = 265, kButtonBottom = 291;
constexpr int kButtonWidth = 30, kButtonPitch = 33;

// Icons sit 11 pixels in and 4 down from every hot spot's corner: centred in
// a 54-pixel tile for 32-pixel icons and in a 38-pixel key for 16-pixel ones.
constexpr Point kIconOffset{11, 4};
constexpr Point kPageNamePosition{170, 22};   // on the owner's line
// The popup is a 150 by 200 child at (80, 50); its title takes the width up
// to 25 pixels short of this rectangle's right edge.
constexpr Box kPopupRect{80, 50, 230, 250};

// Positions in the lower area of the bitmap.
constexpr Point kTileDown{0, 294};
constexpr Point kDockTileDown{54, 294};
constexpr Point kCloseUp{108, 294};
constexpr Point kCloseDown{130, 294};
constexpr Point kShortPillDown{108, 318};
constexpr Point kWidePillDown{0, 346};
constexpr int kButtonsDownTop = 370;
constexpr int kCurrentPageTop = 396;
constexpr Point kPopupTitle{0, 422};
constexpr int kPopupTitleWidth = 240, kPopupTitleHeight = 20;
constexpr int kCloseSize = 20;

constexpr Glyph kBottomGlyphs[7] = {Glyph::Options, Glyph::One, Glyph::Two, Glyph::Three,
                                    Glyph::Calendar, Glyph::Notes, Glyph::Power};

Box ButtonBox(int k)
{
    int left = kGridLeft + k * kButtonPitch;
    return {left, kButtonTop, left + kButtonWidth, kButtonBottom};
}

void AddHeaderPanels(std::vector<HotSpotLine> &lines)
{
    // Date: long weekday and month, left-aligned, in the first font (yLoc 1).
    lines.push_back({TypeDate, 0, 0, {8, 3, 232, 21}, {1, 1}, "", Look::Panel, Glyph::None});
    lines.push_back({TypeOwner, 0, 0, {8, 22, 164, 38}, {0, 0}, "", Look::Panel, Glyph::None});
}

// Large icons with their labels below; one full-width row for the first
// font's labels, which run about 8 pixels a character; a row for a
// second-font label and three toolbar keys that sink when pressed.
void AddItemGrid(std::vector<HotSpotLine> &lines)
{
    for (int left : kColumnLeft)
        lines.push_back({TypeItem, AnimateSkinImage, 4, {left, kTileTop, left + kColumnWidth, kTileBottom},
                         kTileDown, "", Look::Tile, Glyph::None});
    lines.push_back({TypeItem, AnimateSkinImage, 3, {kGridLeft, kWideRowTop, kGridRight, kWideRowBottom},
                     kWidePillDown, "", Look::Pill, Glyph::None});
    lines.push_back({TypeItem, AnimateSkinImage, 5, {kGridLeft, kToolRowTop, kShortPillRight, kToolRowBottom},
                     kShortPillDown, "", Look::Pill, Glyph::None});
    for (int left = kGridRight - 3 * kKeyWidth; left < kGridRight; left += kKeyWidth)
        lines.push_back({TypeItem, AnimateSunkenEdge, 2, {left, kToolRowTop, left + kKeyWidth, kToolRowBottom},
                         {0, 0}, "", Look::Key, Glyph::None});
}

// Two appointments of two lines each (12-pixel lines of the second font,
// 5 pixels apart) and four to-do lines (2 apart) fill 54 pixels exactly.
void AddListPanels(std::vector<HotSpotLine> &lines)
{
    int top = kTodayBand.top + 2, bottom = kTodayBand.bottom - 2;
    lines.push_back({TypeAppointments, 0, 0, {4, top, kTodayDivider - 2, bottom}, {2, 0}, "", Look::Panel,
                     Glyph::None});
    lines.push_back({TypeTodo, 0, 0, {kTodayDivider + 3, top, kTodayBand.right - 2, bottom}, {4, 0}, "",
                     Look::Panel, Glyph::None});
}

// The dock's large icons are the folder's shared items, the same on every page.
void AddSharedDock(std::vector<HotSpotLine> &lines)
{
    for (int left : kColumnLeft)
        lines.push_back({TypeSharedItem, AnimateSkinImage, 1, {left, kDockTop, left + kColumnWidth, kDockBottom},
                         kDockTileDown, "", Look::Tile, Glyph::None});
}

void AddBottomBar(std::vector<HotSpotLine> &lines)
{
    const int types[7] = {TypeOptions, TypePageLink, TypePageLink, TypePageLink,
                          TypePimPopup, TypeCommand, TypeExit};
    const char *const tails[7] = {"", ",01", ",02", ",03", "", ",\"notes.exe\"", ""};
    for (int k = 0; k < 7; ++k)
        lines.push_back({types[k], AnimateSkinImage, 0, ButtonBox(k), {k * kButtonWidth, kButtonsDownTop},
                         tails[k], Look::Button, kBottomGlyphs[k]});
}

std::vector<HotSpotLine> HotSpotTable()
{
    std::vector<HotSpotLine> lines;
    AddHeaderPanels(lines);
    AddItemGrid(lines);
    AddListPanels(lines);
    AddSharedDock(lines);
    AddBottomBar(lines);
    return lines;
}

// Page k + 1 shows its link button highlighted: entry k copies the
// highlighted button from the lower area over the link.
struct OverlayRow {
    Box box;
    Point source;
};

std::vector<OverlayRow> OverlayTable()
{
    std::vector<OverlayRow> rows;
    for (int page = 0; page < 3; ++page)
        rows.push_back({ButtonBox(1 + page), {page * kButtonWidth, kCurrentPageTop}});
    return rows;
}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

struct Rgb {
    int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](int x, int y) { return static_cast<int>(std::floor(x + (y - x) * t + 0.5)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

class Image {
public:
    Image(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    Rgb Get(int x, int y) const { return pixels[Index(x, y)]; }
    void Set(int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[Index(x, y)] = c;
    }

    int width, height;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width + x; }
    std::vector<Rgb> pixels;
};

// A drawing window onto part of an image. Every look is drawn in the local
// coordinates of its own rectangle and clipped to it, so that the same look
// lands unchanged on the base screen or in the lower area, and never spills
// outside the rectangle that a pressed image or a release copies.
struct Canvas {
    Image &image;
    int originX, originY, width, height;

    void Blend(int x, int y, Rgb c, double alpha) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0)
            return;
        int ix = originX + x, iy = originY + y;
        image.Set(ix, iy, Mix(image.Get(ix, iy), c, alpha));
    }
};

Canvas CanvasAt(Image &image, Point origin, int width, int height)
{
    return Canvas{image, origin.x, origin.y, width, height};
}

void CopyArea(const Image &from, Box area, Image &to, Point destination)
{
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            to.Set(destination.x + x, destination.y + y, from.Get(area.left + x, area.top + y));
}

bool SameArea(const Image &image, Box a, Box b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            Rgb p = image.Get(a.left + x, a.top + y), q = image.Get(b.left + x, b.top + y);
            if (p.r != q.r || p.g != q.g || p.b != q.b)
                return false;
        }
    return true;
}

// Shapes are measured at pixel centres with signed distances, which gives
// their edges one pixel of smoothing.
struct Shape {
    double left, top, right, bottom, radius;
};

double RoundedDistance(const Shape &s, double px, double py)
{
    double halfW = (s.right - s.left) / 2, halfH = (s.bottom - s.top) / 2;
    double qx = std::fabs(px - (s.left + halfW)) - (halfW - s.radius);
    double qy = std::fabs(py - (s.top + halfH)) - (halfH - s.radius);
    double outside = std::sqrt(std::max(qx, 0.0) * std::max(qx, 0.0) + std::max(qy, 0.0) * std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - s.radius;
}

double Coverage(double distance)
{
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

Shape Inset(const Shape &s, double by)
{
    return {s.left + by, s.top + by, s.right - by, s.bottom - by, std::max(s.radius - by, 0.0)};
}

// A vertical blend from one colour and opacity at the top to another at the bottom.
struct Paint {
    Rgb top, bottom;
    double alphaTop, alphaBottom;
};

Paint Solid(Rgb c, double alpha = 1.0)
{
    return {c, c, alpha, alpha};
}

template <typename Cover>
void FillWith(const Canvas &canvas, Box bounds, Paint paint, Cover cover)
{
    double span = std::max(bounds.Height() - 1, 1);
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        double t = (y - bounds.top) / span;
        Rgb colour = Mix(paint.top, paint.bottom, t);
        double alpha = paint.alphaTop + (paint.alphaBottom - paint.alphaTop) * t;
        for (int x = bounds.left; x < bounds.right; ++x)
            canvas.Blend(x, y, colour, alpha * cover(x + 0.5, y + 0.5));
    }
}

Box Bounds(const Shape &s)
{
    return {static_cast<int>(std::floor(s.left)) - 1, static_cast<int>(std::floor(s.top)) - 1,
            static_cast<int>(std::ceil(s.right)) + 1, static_cast<int>(std::ceil(s.bottom)) + 1};
}

void FillShape(const Canvas &canvas, const Shape &s, Paint paint)
{
    FillWith(canvas, Bounds(s), paint, [&s](double px, double py) { return Coverage(RoundedDistance(s, px, py)); });
}

// A one-pixel line just inside the shape's edge.
void StrokeShape(const Canvas &canvas, const Shape &s, Paint paint)
{
    Shape inner = Inset(s, 1);
    FillWith(canvas, Bounds(s), paint, [&](double px, double py) {
        return std::max(Coverage(RoundedDistance(s, px, py)) - Coverage(RoundedDistance(inner, px, py)), 0.0);
    });
}

void FillBox(const Canvas &canvas, Box b, Paint paint)
{
    FillWith(canvas, b, paint, [](double, double) { return 1.0; });
}

void HorizontalLine(const Canvas &canvas, int left, int right, int y, Rgb c, double alpha)
{
    for (int x = left; x < right; ++x)
        canvas.Blend(x, y, c, alpha);
}

// A round-ended stroke from (ax, ay) to (bx, by), width pixels wide.
void Stroke(const Canvas &canvas, double ax, double ay, double bx, double by, double width, Rgb c, double alpha)
{
    double dx = bx - ax, dy = by - ay, lengthSquared = dx * dx + dy * dy;
    Box bounds{static_cast<int>(std::min(ax, bx) - width) - 1, static_cast<int>(std::min(ay, by) - width) - 1,
               static_cast<int>(std::max(ax, bx) + width) + 2, static_cast<int>(std::max(ay, by) + width) + 2};
    FillWith(canvas, bounds, Solid(c, alpha), [&](double px, double py) {
        double t = lengthSquared > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0) : 0;
        double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
        return Coverage(std::sqrt(ex * ex + ey * ey) - width / 2);
    });
}

// ---------------------------------------------------------------------------
// The plate: everything on the base screen that belongs to no hot spot
// ---------------------------------------------------------------------------

constexpr Rgb kSkyTop{66, 110, 188};
constexpr Rgb kSkyBottom{26, 52, 116};
constexpr Rgb kNightTop{40, 68, 138};
constexpr Rgb kNightBottom{24, 40, 88};
constexpr Rgb kEdgeLight{120, 168, 236};
constexpr Rgb kEdgeDark{6, 12, 34};
constexpr Rgb kStripColour = kNightBottom;

// Depends on y alone, so that tiles of one row can share one pressed image.
void DrawSky(const Canvas &c)
{
    FillBox(c, {0, 0, c.width, c.height}, {kSkyTop, kSkyBottom, 1, 1});
}

void DrawBand(const Canvas &c, Box band, bool edgeBelow)
{
    FillBox(c, band, {kNightTop, kNightBottom, 1, 1});
    // The upper half catches a little light, as on glossy hardware bezels.
    FillBox(c, {band.left, band.top, band.right, band.top + band.Height() / 2}, {kWhite, kWhite, 0.10, 0});
    int dark = edgeBelow ? band.bottom - 1 : band.top;
    int light = edgeBelow ? band.bottom : band.top + 1;
    HorizontalLine(c, band.left, band.right, dark, kEdgeDark, 1);
    HorizontalLine(c, band.left, band.right, light, kEdgeLight, 0.7);
}

// A darker band across the screen behind the today panels, parted between
// the appointments and the to-do list.
void DrawTodayBand(const Canvas &c)
{
    Box band = kTodayBand;
    FillBox(c, band, {kBlack, kBlack, 0.30, 0.22});
    HorizontalLine(c, band.left, band.right, band.top, kEdgeDark, 0.55);
    HorizontalLine(c, band.left, band.right, band.top + 1, kWhite, 0.14);
    HorizontalLine(c, band.left, band.right, band.bottom - 1, kWhite, 0.18);
    for (int y = band.top + 6; y < band.bottom - 6; ++y) {
        c.Blend(kTodayDivider, y, kBlack, 0.35);
        c.Blend(kTodayDivider + 1, y, kWhite, 0.16);
    }
}

Image DrawPlate()
{
    Image plate(kScreenWidth, kScreenHeight, kSkyBottom);
    Canvas c = CanvasAt(plate, {0, 0}, kScreenWidth, kScreenHeight);
    DrawSky(c);
    DrawBand(c, {kHeader.left, kHeader.top, kHeader.right, kHeader.bottom - 1}, true);
    DrawTodayBand(c);
    DrawBand(c, kBottomBar, false);
    return plate;
}

// ---------------------------------------------------------------------------
// Looks of the hot spots
// ---------------------------------------------------------------------------

// A translucent rounded tile; pressed, it glows in pale blue with a bright rim.
void DrawTile(const Canvas &c, double radius, State state)
{
    Shape body{0, 0, double(c.width), double(c.height) - 1, radius};
    Shape shadow{0.5, 1, double(c.width) - 0.5, double(c.height), radius};
    FillShape(c, shadow, Solid(kBlack, 0.22));
    if (state == State::Up) {
        FillShape(c, body, {kWhite, kWhite, 0.26, 0.10});
        StrokeShape(c, body, Solid(kWhite, 0.42));
        HorizontalLine(c, int(radius), c.width - int(radius), 1, kWhite, 0.30);
        return;
    }
    FillShape(c, body, {{168, 214, 255}, {70, 128, 228}, 0.80, 0.70});
    StrokeShape(c, body, Solid({232, 244, 255}, 0.95));
    HorizontalLine(c, int(radius), c.width - int(radius), 1, kBlack, 0.16);
}

// The toolbar keys: flat and nearly square, so the sunken edge that a
// press draws around the hot spot follows their outline.
void DrawKey(const Canvas &c)
{
    Shape body{1, 0, double(c.width) - 1, double(c.height), 3};
    FillShape(c, body, {kWhite, kWhite, 0.20, 0.07});
    StrokeShape(c, body, Solid(kWhite, 0.30));
}

struct ButtonColours {
    Paint body;
    Rgb rim, ink;
    double gloss;
    Rgb glossColour;
    int inkShift;                       // a pressed glyph sinks by a pixel
};

ButtonColours ButtonColoursFor(State state)
{
    switch (state) {
    case State::Down:
        return {{{30, 52, 110}, {64, 104, 184}, 1, 1}, {6, 14, 40}, {214, 228, 255}, 0.30, kBlack, 1};
    case State::Current:
        return {{{255, 218, 120}, {236, 154, 36}, 1, 1}, {112, 64, 8}, {36, 34, 62}, 0.55, kWhite, 0};
    default:
        return {{{92, 136, 214}, {40, 72, 150}, 1, 1}, {8, 18, 50}, kWhite, 0.40, kWhite, 0};
    }
}

void DrawGlyph(const Canvas &c, Glyph glyph, Rgb ink, double alpha, int dx, int dy);

void DrawButton(const Canvas &c, Glyph glyph, State state)
{
    ButtonColours colours = ButtonColoursFor(state);
    Shape body{0, 0, double(c.width), double(c.height), 5};
    FillShape(c, body, colours.body);
    StrokeShape(c, body, Solid(colours.rim, 0.95));
    HorizontalLine(c, 4, c.width - 4, 1, colours.glossColour, colours.gloss);
    // The glyph's shadow falls the way the screen's text shadows do.
    if (state != State::Current)
        DrawGlyph(c, glyph, kBlack, 0.45, colours.inkShift + 1, colours.inkShift + 1);
    DrawGlyph(c, glyph, colours.ink, 1, colours.inkShift, colours.inkShift);
}

void DrawLook(const Canvas &c, Look look, Glyph glyph, State state)
{
    switch (look) {
    case Look::Tile:   DrawTile(c, 7, state); break;
    case Look::Pill:   DrawTile(c, c.height / 2.0, state); break;
    case Look::Key:    DrawKey(c); break;
    case Look::Button: DrawButton(c, glyph, state); break;
    case Look::Panel:  break;
    }
}

// ---------------------------------------------------------------------------
// Glyphs of the bottom bar, drawn in a 30 by 26 button
// ---------------------------------------------------------------------------

// Bold page digits, 7 by 11.
const char *const kDigitOne[] = {
    "...##..", "..###..", ".####..", "...##..", "...##..", "...##..",
    "...##..", "...##..", "...##..", "...##..", ".######",
};
const char *const kDigitTwo[] = {
    ".#####.", "##...##", ".....##", ".....##", "....##.", "...##..",
    "..##...", ".##....", "##.....", "##.....", "#######",
};
const char *const kDigitThree[] = {
    ".#####.", "##...##", ".....##", ".....##", "..####.", ".....##",
    ".....##", ".....##", ".....##", "##...##", ".#####.",
};

void DrawArt(const Canvas &c, const char *const *rows, int rowCount, int left, int top, Rgb ink, double alpha)
{
    for (int y = 0; y < rowCount; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == '#')
                c.Blend(left + x, top + y, ink, alpha);
}

// Three sliders with their knobs at different places: the settings.
void DrawOptionsGlyph(const Canvas &c, double cx, double cy, Rgb ink, double alpha)
{
    const double knobs[3] = {cx + 3, cx - 3, cx + 1};
    for (int k = 0; k < 3; ++k) {
        double y = cy - 4 + 4 * k;
        Stroke(c, cx - 7, y, cx + 7, y, 1.2, ink, alpha * 0.8);
        FillShape(c, {knobs[k] - 2, y - 2, knobs[k] + 2, y + 2, 1}, Solid(ink, alpha));
    }
}

// A calendar page with a bound top and a grid of days.
void DrawCalendarGlyph(const Canvas &c, double cx, double cy, Rgb ink, double alpha)
{
    Shape page{cx - 7, cy - 6, cx + 7, cy + 7, 1.5};
    StrokeShape(c, page, Solid(ink, alpha));
    FillBox(c, {int(cx) - 6, int(cy) - 5, int(cx) + 6, int(cy) - 2}, Solid(ink, alpha));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            FillBox(c, {int(cx) - 5 + 3 * column, int(cy) + 3 * row, int(cx) - 3 + 3 * column, int(cy) + 2 + 3 * row},
                    Solid(ink, alpha));
}

// A note with a folded corner and three lines of writing.
void DrawNotesGlyph(const Canvas &c, double cx, double cy, Rgb ink, double alpha)
{
    int left = int(cx) - 5, top = int(cy) - 7, right = int(cx) + 6, bottom = int(cy) + 7;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            bool corner = x - (right - 4) > y - top - 1 && x >= right - 4 && y < top + 4;
            bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
            if (!corner && edge)
                c.Blend(x, y, ink, alpha);
        }
    Stroke(c, right - 4.5, top + 0.5, right - 0.5, top + 4.5, 1, ink, alpha);
    for (int line = 0; line < 3; ++line)
        HorizontalLine(c, left + 2, right - 2 - (line == 2 ? 3 : 0), top + 5 + 3 * line, ink, alpha * 0.85);
}

// The power sign: a ring open at the top, with the switch's bar through the gap.
void DrawPowerGlyph(const Canvas &c, double cx, double cy, Rgb ink, double alpha)
{
    const double radius = 6, width = 1.8;
    Box bounds{int(cx - radius) - 2, int(cy - radius) - 2, int(cx + radius) + 3, int(cy + radius) + 3};
    FillWith(c, bounds, Solid(ink, alpha), [&](double px, double py) {
        double dx = px - cx, dy = py - cy;
        if (dy < 0 && std::fabs(dx) < 3.2)
            return 0.0;
        return Coverage(std::fabs(std::sqrt(dx * dx + dy * dy) - radius) - width / 2);
    });
    Stroke(c, cx, cy - radius - 1, cx, cy - 1, width, ink, alpha);
}

void DrawGlyph(const Canvas &c, Glyph glyph, Rgb ink, double alpha, int dx, int dy)
{
    double cx = c.width / 2.0 + dx, cy = c.height / 2.0 + dy;
    int artLeft = c.width / 2 - 3 + dx, artTop = c.height / 2 - 5 + dy;
    switch (glyph) {
    case Glyph::Options:  DrawOptionsGlyph(c, cx, cy, ink, alpha); break;
    case Glyph::One:      DrawArt(c, kDigitOne, 11, artLeft, artTop, ink, alpha); break;
    case Glyph::Two:      DrawArt(c, kDigitTwo, 11, artLeft, artTop, ink, alpha); break;
    case Glyph::Three:    DrawArt(c, kDigitThree, 11, artLeft, artTop, ink, alpha); break;
    case Glyph::Calendar: DrawCalendarGlyph(c, cx, cy, ink, alpha); break;
    case Glyph::Notes:    DrawNotesGlyph(c, cx, cy, ink, alpha); break;
    case Glyph::Power:    DrawPowerGlyph(c, cx, cy, ink, alpha); break;
    case Glyph::None:     break;
    }
}

// ---------------------------------------------------------------------------
// The popup's pieces
// ---------------------------------------------------------------------------

void DrawTitleStrip(const Canvas &c)
{
    FillBox(c, {0, 0, c.width, c.height}, {{88, 136, 220}, {30, 62, 142}, 1, 1});
    HorizontalLine(c, 0, c.width, 0, kWhite, 0.45);
    HorizontalLine(c, 0, c.width, c.height - 1, kEdgeDark, 1);
}

// The close button sits on the strip's right end; each image carries the
// strip behind it so that its rounded corners blend in.
void DrawCloseButton(const Canvas &c, bool down)
{
    DrawTitleStrip(c);
    Shape body{2, 2, 18, 18, 4};
    Paint face = down ? Paint{{150, 34, 24}, {206, 70, 48}, 1, 1} : Paint{{240, 112, 86}, {186, 42, 28}, 1, 1};
    FillShape(c, body, face);
    StrokeShape(c, body, Solid({84, 14, 8}, 0.9));
    double shift = down ? 1 : 0;
    Stroke(c, 6.5 + shift, 6.5 + shift, 13.5 + shift, 13.5 + shift, 2, kWhite, 1);
    Stroke(c, 13.5 + shift, 6.5 + shift, 6.5 + shift, 13.5 + shift, 2, kWhite, 1);
}

// ---------------------------------------------------------------------------
// Composing the skin
// ---------------------------------------------------------------------------

Canvas SpotCanvas(Image &image, Point origin, const HotSpotLine &line)
{
    return CanvasAt(image, origin, line.box.Width(), line.box.Height());
}

void DrawBaseScreen(const Image &plate, const std::vector<HotSpotLine> &lines, Image &skin)
{
    CopyArea(plate, {0, 0, kScreenWidth, kScreenHeight}, skin, {0, 0});
    for (const HotSpotLine &line : lines)
        DrawLook(SpotCanvas(skin, {line.box.left, line.box.top}, line), line.look, line.glyph, State::Up);
}

// Hot spots of the same look over the same plate share one pressed image;
// anything else pointing at an image already drawn is a layout mistake.
bool DrawPressedImages(const Image &plate, const std::vector<HotSpotLine> &lines, Image &skin)
{
    std::vector<const HotSpotLine *> drawn;
    for (const HotSpotLine &line : lines) {
        if (line.animate != AnimateSkinImage)
            continue;
        auto same = std::find_if(drawn.begin(), drawn.end(), [&](const HotSpotLine *d) {
            return d->loc.x == line.loc.x && d->loc.y == line.loc.y;
        });
        if (same != drawn.end()) {
            const HotSpotLine &first = **same;
            if (first.look != line.look || first.glyph != line.glyph || first.box.Width() != line.box.Width() ||
                first.box.Height() != line.box.Height() || !SameArea(plate, first.box, line.box))
                return false;
            continue;
        }
        CopyArea(plate, line.box, skin, line.loc);
        DrawLook(SpotCanvas(skin, line.loc, line), line.look, line.glyph, State::Down);
        drawn.push_back(&line);
    }
    return true;
}

void DrawCurrentPageButtons(const Image &plate, const std::vector<OverlayRow> &rows, Image &skin)
{
    for (size_t page = 0; page < rows.size(); ++page) {
        const OverlayRow &row = rows[page];
        CopyArea(plate, row.box, skin, row.source);
        Canvas c = CanvasAt(skin, row.source, row.box.Width(), row.box.Height());
        DrawButton(c, kBottomGlyphs[1 + page], State::Current);
    }
}

void DrawPopupPieces(Image &skin)
{
    DrawTitleStrip(CanvasAt(skin, kPopupTitle, kPopupTitleWidth, kPopupTitleHeight));
    DrawCloseButton(CanvasAt(skin, kCloseUp, kCloseSize, kCloseSize), false);
    DrawCloseButton(CanvasAt(skin, kCloseDown, kCloseSize, kCloseSize), true);
}

// Every picture below the base screen, once each: where it lies and its size.
std::vector<Box> LowerAreaPictures(const std::vector<HotSpotLine> &lines, const std::vector<OverlayRow> &rows)
{
    std::vector<Box> pictures = {
        {kPopupTitle.x, kPopupTitle.y, kPopupTitle.x + kPopupTitleWidth, kPopupTitle.y + kPopupTitleHeight},
        {kCloseUp.x, kCloseUp.y, kCloseUp.x + kCloseSize, kCloseUp.y + kCloseSize},
        {kCloseDown.x, kCloseDown.y, kCloseDown.x + kCloseSize, kCloseDown.y + kCloseSize}};
    for (const OverlayRow &row : rows)
        pictures.push_back({row.source.x, row.source.y, row.source.x + row.box.Width(),
                            row.source.y + row.box.Height()});
    for (const HotSpotLine &line : lines) {
        Box picture{line.loc.x, line.loc.y, line.loc.x + line.box.Width(), line.loc.y + line.box.Height()};
        bool listed = std::any_of(pictures.begin(), pictures.end(), [&](const Box &b) {
            return b.left == picture.left && b.top == picture.top;
        });
        if (line.animate == AnimateSkinImage && !listed)
            pictures.push_back(picture);
    }
    return pictures;
}

// The pictures must lie below the base screen, inside the bitmap, and apart:
// a press or an overlay that showed a corner of another picture would look
// broken only on the screen.
bool PicturesFit(const std::vector<Box> &pictures)
{
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Box &a = pictures[i];
        if (a.left < 0 || a.top < kScreenHeight || a.right > kScreenWidth || a.bottom > kSkinHeight)
            return false;
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const Box &b = pictures[j];
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                return false;
        }
    }
    return true;
}

bool ComposeSkin(const std::vector<HotSpotLine> &lines, const std::vector<OverlayRow> &rows, Image &skin)
{
    if (!PicturesFit(LowerAreaPictures(lines, rows))) {
        std::fprintf(stderr, "make_default_skin: the pictures below the base screen overlap or stick out\n");
        return false;
    }
    Image plate = DrawPlate();
    DrawBaseScreen(plate, lines, skin);
    if (!DrawPressedImages(plate, lines, skin)) {
        std::fprintf(stderr, "make_default_skin: hot spots that share a pressed image differ\n");
        return false;
    }
    DrawCurrentPageButtons(plate, rows, skin);
    DrawPopupPieces(skin);
    return true;
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

// Every multi-byte field goes through these, so the file is little-endian
// whatever the build machine's own byte order.
void Put8(Bytes &out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v & 0xFFu)); }
void Put16(Bytes &out, std::uint32_t v) { Put8(out, v); Put8(out, v >> 8); }
void Put32(Bytes &out, std::uint32_t v) { Put16(out, v & 0xFFFFu); Put16(out, v >> 16); }

// The file header and the 40-byte information header of a 24-bit BMP
// without compression.
void PutBmpHeaders(Bytes &out, const Image &image, std::uint32_t imageSize)
{
    Put8(out, 'B');
    Put8(out, 'M');
    Put32(out, 54 + imageSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.width));
    Put32(out, static_cast<std::uint32_t>(image.height));   // positive: rows stored bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 2835);                   // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
}

// Rows bottom-up, blue, green, red, each row padded to four bytes.
Bytes BmpFile(const Image &image)
{
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    Bytes out;
    PutBmpHeaders(out, image, rowSize * static_cast<std::uint32_t>(image.height));
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            Rgb p = image.Get(x, y);
            Put8(out, static_cast<std::uint32_t>(p.b));
            Put8(out, static_cast<std::uint32_t>(p.g));
            Put8(out, static_cast<std::uint32_t>(p.r));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowSize; ++pad)
            Put8(out, 0);
    }
    return out;
}

// The definition is read by count, so every number is zero-padded to its
// width and every line ends in CR LF; the last hot spot line and the last
// overlay row carry their end marks in the place of that CR LF.
std::string Fields(std::initializer_list<int> values)
{
    std::string text;
    char field[8];
    for (int v : values) {
        std::snprintf(field, sizeof field, "%03d", v);
        text += (text.empty() ? "" : ",") + std::string(field);
    }
    return text;
}

std::string ColourLine(Rgb c)
{
    return Fields({c.r, c.g, c.b});
}

std::string HotSpotText(const HotSpotLine &line)
{
    char head[16];
    std::snprintf(head, sizeof head, "%02d,%d,%d,", line.type, line.animate, line.icon);
    return head + Fields({line.box.left, line.box.top, line.box.right, line.box.bottom, line.loc.x, line.loc.y}) +
           line.tail;
}

constexpr Rgb kTextColour = kWhite;
constexpr Rgb kPopupBackground{20, 36, 84};
// The fonts that start-up makes (14 pixels of weight 800 and 10 of weight
// 600), each with a black shadow: only the shadow bits differ from the
// start-up codes, so reading the program's own skin remakes no font.
const char *const kFontLine = "6c1,281";

std::string DefinitionText(const std::vector<HotSpotLine> &lines, const std::vector<OverlayRow> &rows)
{
    const std::string end = "\r\n";
    std::string text = ColourLine(kTextColour) + end + ColourLine(kPopupBackground) + end +
                       ColourLine(kStripColour) + end + kFontLine + end +
                       Fields({kIconOffset.x, kIconOffset.y}) + end +
                       Fields({kPageNamePosition.x, kPageNamePosition.y}) + end +
                       Fields({kPopupRect.left, kPopupRect.top, kPopupRect.right, kPopupRect.bottom}) + end +
                       Fields({kPopupTitle.x, kPopupTitle.y, kCloseUp.x, kCloseUp.y, kCloseDown.x, kCloseDown.y}) +
                       end;
    for (size_t i = 0; i < lines.size(); ++i)
        text += HotSpotText(lines[i]) + (i + 1 < lines.size() ? end : "&" + end);
    for (size_t i = 0; i < rows.size(); ++i) {
        const OverlayRow &r = rows[i];
        text += Fields({r.box.left, r.box.top, r.box.right, r.box.bottom, r.source.x, r.source.y}) +
                (i + 1 < rows.size() ? end : "*");
    }
    return text;
}

bool WriteFile(const std::string &path, const void *data, size_t size)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "make_default_skin: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bool wrote = std::fwrite(data, 1, size, f) == size;
    bool closed = std::fclose(f) == 0;
    if (!wrote || !closed)
        std::fprintf(stderr, "make_default_skin: cannot write %s\n", path.c_str());
    return wrote && closed;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: make_default_skin OUTDIR\n");
        return 2;
    }
    std::string folder(argv[1]);
    if (folder.back() != '/')
        folder += '/';

    const std::vector<HotSpotLine> lines = HotSpotTable();
    const std::vector<OverlayRow> rows = OverlayTable();
    Image skin(kScreenWidth, kSkinHeight, kStripColour);
    if (!ComposeSkin(lines, rows, skin))
        return 1;
    const Bytes bitmap = BmpFile(skin);
    const std::string definition = DefinitionText(lines, rows);
    if (!WriteFile(folder + "default00.bmp", bitmap.data(), bitmap.size()))
        return 1;
    if (!WriteFile(folder + "default00.txt", definition.data(), definition.size()))
        return 1;
    return 0;
}
