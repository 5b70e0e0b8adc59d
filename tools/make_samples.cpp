// Build-time generator of the sample skin "tide": three looks (sea, sand and
// dusk) drawn into 24-bit bitmaps and the skin definitions that go with them,
// made from one table of positions so that art and hot spots always agree,
// and byte for byte the same on every build with no binary art in the tree.
//
// Usage: make_samples OUTDIR
//
//   tide01.bmp, tide01.txt   page 1, the sea
//   tide02.bmp, tide02.txt   page 2, the sand
//   tide03.txt               page 3, the dusk layout; its bitmap digits 00
//                            pin it to the general bitmap
//   tide00.bmp, tide00.txt   the general files for every other page, dusk too
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace sample_skins {

using Bytes = std::vector<std::uint8_t>;

struct OutputFile {
    std::string name;
    Bytes bytes;
};

// ---------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------

struct Rgb {
    std::uint8_t r, g, b;
};

// Pixel edges: right and bottom lie just outside, as in the definitions.
struct Box {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 294;

struct Canvas {
    int width;
    int height;
    std::vector<Rgb> pixels;
};

Canvas MakeCanvas(int width, int height)
{
    return Canvas{width, height, std::vector<Rgb>(static_cast<std::size_t>(width * height), Rgb{0, 0, 0})};
}

Rgb PixelAt(const Canvas &canvas, int x, int y)
{
    return canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)];
}

std::uint8_t MixChannel(std::uint8_t from, std::uint8_t to, double t)
{
    double value = from + (to - from) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgb Mix(Rgb from, Rgb to, double t)
{
    return Rgb{MixChannel(from.r, to.r, t), MixChannel(from.g, to.g, t), MixChannel(from.b, to.b, t)};
}

// Everything drawn goes through here, so no shape can write outside the canvas.
void Blend(Canvas &canvas, int x, int y, Rgb colour, double alpha)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || alpha <= 0)
        return;
    Rgb &pixel = canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)];
    pixel = Mix(pixel, colour, std::min(alpha, 1.0));
}

double Coverage(double distance)
{
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

void VerticalGradient(Canvas &canvas, Box box, Rgb top, Rgb bottom)
{
    for (int y = box.top; y < box.bottom; ++y) {
        double t = box.Height() > 1 ? double(y - box.top) / (box.Height() - 1) : 0;
        for (int x = box.left; x < box.right; ++x)
            Blend(canvas, x, y, Mix(top, bottom, t), 1);
    }
}

// Signed distance from a pixel's centre to the edge of a rounded box,
// negative inside; it gives every shape its smooth edge.
double RoundedDistance(Box box, double radius, int x, int y)
{
    double halfWidth = box.Width() / 2.0, halfHeight = box.Height() / 2.0;
    double qx = std::fabs(x + 0.5 - (box.left + halfWidth)) - (halfWidth - radius);
    double qy = std::fabs(y + 0.5 - (box.top + halfHeight)) - (halfHeight - radius);
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

struct Paint {
    Rgb colour;
    double alpha;
};

// A rounded box with a one-pixel edge; either paint may be left out with alpha 0.
void RoundedBox(Canvas &canvas, Box box, double radius, Paint fill, Paint edge)
{
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            double distance = RoundedDistance(box, radius, x, y);
            double outer = Coverage(distance), inner = Coverage(distance + 1);
            Blend(canvas, x, y, fill.colour, fill.alpha * inner);
            Blend(canvas, x, y, edge.colour, edge.alpha * (outer - inner));
        }
}

void Disc(Canvas &canvas, double cx, double cy, double radius, Paint paint)
{
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
            double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
            Blend(canvas, x, y, paint.colour, paint.alpha * Coverage(distance));
        }
}

// A straight stroke with round ends.
void Stroke(Canvas &canvas, double x0, double y0, double x1, double y1, double width, Paint paint)
{
    double dx = x1 - x0, dy = y1 - y0;
    double lengthSquared = dx * dx + dy * dy;
    int left = int(std::min(x0, x1) - width) - 1, right = int(std::max(x0, x1) + width) + 1;
    int top = int(std::min(y0, y1) - width) - 1, bottom = int(std::max(y0, y1) + width) + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            double t = lengthSquared > 0 ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0, 1.0) : 0;
            double distance = std::hypot(px - t * dx, py - t * dy) - width / 2;
            Blend(canvas, x, y, paint.colour, paint.alpha * Coverage(distance));
        }
}

struct Wave {
    double base;                        // the water line's mean height
    double amplitude;
    double wavelength;
    double phase;
};

double WaveSurface(const Wave &wave, int x)
{
    return wave.base + wave.amplitude * std::sin(2 * std::numbers::pi * (x + 0.5) / wave.wavelength + wave.phase);
}

// Fills everything below the wave line down to bottom.
void WaveBand(Canvas &canvas, const Wave &wave, int bottom, Paint paint)
{
    for (int x = 0; x < kScreenWidth; ++x) {
        double surface = WaveSurface(wave, x);
        for (int y = int(surface); y < bottom; ++y)
            Blend(canvas, x, y, paint.colour, paint.alpha * std::clamp(y + 1 - surface, 0.0, 1.0));
    }
}

// A thin line along the wave's crest.
void WaveCrest(Canvas &canvas, const Wave &wave, Paint paint)
{
    for (int x = 0; x < kScreenWidth; ++x) {
        double surface = WaveSurface(wave, x);
        for (int y = int(surface) - 1; y <= int(surface) + 1; ++y)
            Blend(canvas, x, y, paint.colour, paint.alpha * std::clamp(1 - std::fabs(y + 0.5 - surface), 0.0, 1.0));
    }
}

void CopyArea(Canvas &canvas, Box from, int toX, int toY)
{
    for (int y = 0; y < from.Height(); ++y)
        for (int x = 0; x < from.Width(); ++x)
            Blend(canvas, toX + x, toY + y, PixelAt(canvas, from.left + x, from.top + y), 1);
}

// ---------------------------------------------------------------------------
// Glyphs on the skin's buttons
// ---------------------------------------------------------------------------

// Page numbers in a 5 x 7 pixel face, drawn at twice its size.
const char *const kDigitRows[3][7] = {
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."},
};
constexpr int kDigitScale = 2;

void PageDigit(Canvas &canvas, Box box, int page, Rgb colour)
{
    int left = box.left + (box.Width() - 5 * kDigitScale) / 2;
    int top = box.top + (box.Height() - 7 * kDigitScale) / 2;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column) {
            if (kDigitRows[page - 1][row][column] != '#')
                continue;
            for (int dy = 0; dy < kDigitScale; ++dy)
                for (int dx = 0; dx < kDigitScale; ++dx)
                    Blend(canvas, left + column * kDigitScale + dx, top + row * kDigitScale + dy, colour, 1);
        }
}

enum class Glyph { Options, Exit, Popup, Notes };

void DrawGlyph(Canvas &canvas, Box box, Glyph glyph, Rgb colour)
{
    double cx = box.left + box.Width() / 2.0, cy = box.top + box.Height() / 2.0;
    Paint ink{colour, 1};
    switch (glyph) {
    case Glyph::Options:
        for (int bar = -1; bar <= 1; ++bar)
            Stroke(canvas, cx - 8, cy + bar * 6, cx + 8, cy + bar * 6, 2.6, ink);
        return;
    case Glyph::Exit:
        Stroke(canvas, cx - 6, cy - 6, cx + 6, cy + 6, 2.8, ink);
        Stroke(canvas, cx - 6, cy + 6, cx + 6, cy - 6, 2.8, ink);
        return;
    case Glyph::Popup:
        RoundedBox(canvas, Box{int(cx) - 10, int(cy) - 9, int(cx) + 10, int(cy) + 10}, 3, Paint{colour, 0},
                   Paint{colour, 1});
        Stroke(canvas, cx - 9, cy - 5, cx + 9, cy - 5, 2, ink);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                Disc(canvas, cx - 5 + column * 5, cy + 1 + row * 5, 1.3, ink);
        return;
    case Glyph::Notes:
        RoundedBox(canvas, Box{int(cx) - 8, int(cy) - 10, int(cx) + 8, int(cy) + 10}, 2, Paint{colour, 0},
                   Paint{colour, 1});
        for (int line = 0; line < 4; ++line)
            Stroke(canvas, cx - 4, cy - 5 + line * 4, cx + 4, cy - 5 + line * 4, 1.4, ink);
        return;
    }
}

// ---------------------------------------------------------------------------
// The skin definitions
// ---------------------------------------------------------------------------

enum SpotType {
    TypeItem = 0,
    TypeOptions = 1,
    TypeExit = 2,
    TypeCommand = 3,
    TypePageLink = 4,
    TypePopup = 5,
    TypeShared = 7,
    TypeAppointments = 30,
    TypeDate = 31,
    TypeTodo = 32,
    TypeOwner = 33,
};

enum Animate { AnimateNone = 0, AnimateSkinImage = 1, AnimateSunkenEdge = 2 };

// Icon styles: 1 large, 3 small with a label beside in the first font,
// 4 large with a label below, 5 small with a label beside in the second font.
enum Icon { IconNone = 0, IconLarge = 1, IconSmallFirstFont = 3, IconLargeLabelBelow = 4, IconSmallSecondFont = 5 };

struct Spot {
    int type;
    int animate;
    int icon;
    Box box;
    int xLoc;                           // pressed image or panel settings
    int yLoc;
    std::string tail;                   // what follows the fixed fields
};

struct Overlay {
    Box box;
    int srcX;
    int srcY;
};

struct Definition {
    std::string name;
    Rgb text, popupBackground, bottomBar;
    std::string fontLine;               // "001" or "6c1,281"
    int iconOffsetX, iconOffsetY;
    int pageNameX, pageNameY;
    Box popupRect;
    // Filled in when the bitmap's spare area is laid out.
    int popupTitleX = 0, popupTitleY = 0;
    int closeUpX = 0, closeUpY = 0, closeDownX = 0, closeDownY = 0;
    std::vector<Spot> spots = {};
    std::string bitmapDigits = {};      // empty: none
    std::vector<Overlay> overlays = {}; // entry k for page k + 1
};

Spot Panel(int type, Box box, int xLoc, int yLoc)
{
    return Spot{type, AnimateNone, IconNone, box, xLoc, yLoc, ""};
}

Spot ItemSpot(Box box, int icon)
{
    return Spot{TypeItem, AnimateSkinImage, icon, box, 0, 0, ""};
}

Spot SharedSpot(Box box, int icon)
{
    return Spot{TypeShared, AnimateSunkenEdge, icon, box, 0, 0, ""};
}

Spot ButtonSpot(int type, Box box, std::string tail = "")
{
    return Spot{type, AnimateSunkenEdge, IconNone, box, 0, 0, tail};
}

// The navigation row at the foot of every page: options, the three pages and exit.
constexpr Box kNavOptions{6, 260, 50, 290};
constexpr Box kNavPages[3] = {{58, 260, 94, 290}, {102, 260, 138, 290}, {146, 260, 182, 290}};
constexpr Box kNavExit{190, 260, 234, 290};

// The page shown is marked and has no link of its own; page 0 links all three.
void AddNavigation(std::vector<Spot> &spots, int currentPage)
{
    spots.push_back(ButtonSpot(TypeOptions, kNavOptions));
    for (int page = 1; page <= 3; ++page) {
        char tail[8];
        std::snprintf(tail, sizeof tail, ",%02d", page);
        if (page != currentPage)
            spots.push_back(ButtonSpot(TypePageLink, kNavPages[page - 1], tail));
    }
    spots.push_back(ButtonSpot(TypeExit, kNavExit));
}

std::vector<Box> Grid(int columns, int rows, int left, int top, int width, int height, int gapX, int gapY)
{
    std::vector<Box> boxes;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            int x = left + column * (width + gapX), y = top + row * (height + gapY);
            boxes.push_back(Box{x, y, x + width, y + height});
        }
    return boxes;
}

const Box kPopupRect{10, 40, 230, 250};

// Page 1: six tiles with large icons, the date and owner, a shelf of three
// shared items and the next appointment.
const std::vector<Box> kSeaTiles = Grid(3, 2, 14, 56, 56, 60, 22, 8);
const std::vector<Box> kSeaShared = Grid(3, 1, 6, 190, 72, 24, 6, 0);
constexpr Box kSeaDate{8, 6, 232, 24};
constexpr Box kSeaOwner{8, 27, 150, 44};
constexpr Box kSeaAppointments{8, 222, 232, 256};

Definition SeaDefinition()
{
    Definition d{"tide01.txt", {255, 255, 255}, {14, 44, 84}, {6, 26, 62}, "6c1,281", 12, 6, 196, 29, kPopupRect};
    d.spots.push_back(Panel(TypeDate, kSeaDate, 1, 1));
    d.spots.push_back(Panel(TypeOwner, kSeaOwner, 0, 0));
    for (Box tile : kSeaTiles)
        d.spots.push_back(ItemSpot(tile, IconLargeLabelBelow));
    for (Box slot : kSeaShared)
        d.spots.push_back(SharedSpot(slot, IconSmallSecondFont));
    d.spots.push_back(Panel(TypeAppointments, kSeaAppointments, 1, 0));
    AddNavigation(d.spots, 1);
    return d;
}

// Page 2: six cards with small icons and labels beside, a to-do list and
// three shared items.
const std::vector<Box> kSandCards = Grid(2, 3, 8, 58, 108, 30, 8, 6);
const std::vector<Box> kSandShared = Grid(3, 1, 6, 228, 72, 24, 6, 0);
constexpr Box kSandDate{4, 12, 236, 30};
constexpr Box kSandTodo{8, 168, 232, 222};

Definition SandDefinition()
{
    Definition d{"tide02.txt", {64, 36, 12}, {255, 248, 232}, {150, 94, 40}, "5a2,282", 8, 7, 12, 43, kPopupRect};
    d.spots.push_back(Panel(TypeDate, kSandDate, 2 | 16, 1));
    for (Box card : kSandCards)
        d.spots.push_back(ItemSpot(card, IconSmallFirstFont));
    d.spots.push_back(Panel(TypeTodo, kSandTodo, 3, 0));
    for (Box slot : kSandShared)
        d.spots.push_back(SharedSpot(slot, IconSmallSecondFont));
    AddNavigation(d.spots, 2);
    return d;
}

// Page 3 and the general layout: the day's appointments, a dock of four
// large icons, three shared items, the popup and a command.
const std::vector<Box> kDuskDock = Grid(4, 1, 12, 124, 48, 48, 8, 0);
const std::vector<Box> kDuskShared = Grid(3, 1, 6, 184, 72, 24, 6, 0);
constexpr Box kDuskDate{8, 8, 232, 26};
constexpr Box kDuskAppointments{10, 34, 230, 114};
constexpr Box kDuskPopup{10, 216, 116, 250};
constexpr Box kDuskCommand{124, 216, 230, 250};

Definition DuskDefinition(const char *name, const char *fontLine, int currentPage)
{
    Definition d{name, {255, 236, 220}, {44, 26, 70}, {20, 14, 44}, fontLine, 8, 8, 12, 10, kPopupRect};
    d.spots.push_back(Panel(TypeDate, kDuskDate, 2 | 8, 1));
    d.spots.push_back(Panel(TypeAppointments, kDuskAppointments, 2, 1));
    for (Box spot : kDuskDock)
        d.spots.push_back(ItemSpot(spot, IconLarge));
    for (Box slot : kDuskShared)
        d.spots.push_back(SharedSpot(slot, IconSmallSecondFont));
    d.spots.push_back(ButtonSpot(TypePopup, kDuskPopup));
    d.spots.push_back(ButtonSpot(TypeCommand, kDuskCommand, ",\"notepad.exe\""));
    AddNavigation(d.spots, currentPage);
    return d;
}

// ---------------------------------------------------------------------------
// The looks
// ---------------------------------------------------------------------------

struct Look {
    Rgb buttonFill, buttonEdge, glyph;
    Rgb currentFill, currentGlyph;
    Rgb pressed;                        // tint of a pressed tile
    double tileRadius;                  // corners of the tiles, which a pressed tile keeps
    Rgb stripTop, stripBottom, stripLine;
    Rgb closeFill, closeDownFill, closeGlyph;
};

const Look kSeaLook{{18, 58, 116}, {120, 190, 230}, {230, 246, 255}, {70, 180, 214}, {6, 26, 62},
                    {120, 210, 240}, 7, {24, 70, 130}, {8, 34, 76}, {120, 190, 230},
                    {18, 58, 116}, {70, 180, 214}, {255, 255, 255}};
const Look kSandLook{{150, 94, 40}, {100, 60, 22}, {255, 244, 222}, {240, 176, 84}, {64, 36, 12},
                     {240, 176, 84}, 6, {226, 170, 96}, {196, 132, 66}, {150, 94, 40},
                     {150, 94, 40}, {240, 176, 84}, {255, 244, 222}};
const Look kDuskLook{{70, 36, 96}, {240, 150, 110}, {255, 230, 210}, {244, 150, 90}, {38, 20, 60},
                     {255, 170, 110}, 9, {110, 50, 110}, {48, 24, 80}, {240, 150, 110},
                     {70, 36, 96}, {244, 150, 90}, {255, 230, 210}};

void NavButton(Canvas &canvas, const Look &look, Box box, bool current)
{
    RoundedBox(canvas, box, 6, Paint{current ? look.currentFill : look.buttonFill, 0.92},
               Paint{look.buttonEdge, 0.85});
}

// The navigation row, with the page shown marked; page 0 marks none.
void DrawNavigation(Canvas &canvas, const Look &look, int currentPage)
{
    NavButton(canvas, look, kNavOptions, false);
    DrawGlyph(canvas, kNavOptions, Glyph::Options, look.glyph);
    for (int page = 1; page <= 3; ++page) {
        NavButton(canvas, look, kNavPages[page - 1], page == currentPage);
        PageDigit(canvas, kNavPages[page - 1], page, page == currentPage ? look.currentGlyph : look.glyph);
    }
    NavButton(canvas, look, kNavExit, false);
    DrawGlyph(canvas, kNavExit, Glyph::Exit, look.glyph);
}

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

void DrawSea(Canvas &canvas)
{
    VerticalGradient(canvas, Box{0, 0, kScreenWidth, kScreenHeight}, {10, 42, 92}, {18, 112, 150});
    for (int i = 0; i < 3; ++i) {
        Wave wave{168.0 + i * 26, 3.0 + i, 70.0 + i * 25, i * 1.7};
        WaveBand(canvas, wave, kScreenHeight, Paint{{40, 150, 180}, 0.22});
        WaveCrest(canvas, wave, Paint{{150, 220, 240}, 0.35});
    }
    VerticalGradient(canvas, Box{0, 0, kScreenWidth, 48}, {4, 20, 52}, {8, 32, 72});
    Wave rim{47, 1.2, 60, 0};
    WaveCrest(canvas, rim, Paint{{110, 200, 230}, 0.8});
    for (Box tile : kSeaTiles)
        RoundedBox(canvas, tile, kSeaLook.tileRadius, Paint{kWhite, 0.13}, Paint{kWhite, 0.4});
    RoundedBox(canvas, Box{4, 187, 236, 217}, 6, Paint{kBlack, 0.22}, Paint{kWhite, 0.22});
    RoundedBox(canvas, Box{4, 220, 236, 257}, 6, Paint{kBlack, 0.28}, Paint{kWhite, 0.18});
    DrawNavigation(canvas, kSeaLook, 1);
}

void DrawSand(Canvas &canvas)
{
    VerticalGradient(canvas, Box{0, 0, kScreenWidth, kScreenHeight}, {252, 240, 212}, {232, 196, 140});
    WaveBand(canvas, Wave{150, 10, 300, 0.6}, kScreenHeight, Paint{{236, 204, 150}, 0.6});
    WaveBand(canvas, Wave{200, 8, 220, 2.4}, kScreenHeight, Paint{{222, 178, 116}, 0.45});
    VerticalGradient(canvas, Box{0, 0, kScreenWidth, 40}, {236, 190, 124}, {214, 152, 80});
    Stroke(canvas, 0, 39.5, kScreenWidth, 39.5, 1, Paint{{150, 94, 40}, 1});
    for (Box card : kSandCards)
        RoundedBox(canvas, card, kSandLook.tileRadius, Paint{{255, 250, 238}, 0.78}, Paint{{170, 118, 58}, 0.75});
    RoundedBox(canvas, kSandTodo, 4, Paint{{255, 252, 242}, 0.82}, Paint{{170, 118, 58}, 0.6});
    for (int y = kSandTodo.top + 14; y < kSandTodo.bottom - 4; y += 13)
        Stroke(canvas, kSandTodo.left + 6, y + 0.5, kSandTodo.right - 6, y + 0.5, 1, Paint{{214, 176, 120}, 0.7});
    for (Box slot : kSandShared)
        RoundedBox(canvas, slot, 11, Paint{{244, 222, 180}, 0.85}, Paint{{170, 118, 58}, 0.6});
    DrawNavigation(canvas, kSandLook, 2);
}

// The dusk bitmap serves page 3 and every page without files of its own, so
// it marks no page; page 3 gets its mark from a page overlay.
void DrawDusk(Canvas &canvas)
{
    constexpr int horizon = 214;
    VerticalGradient(canvas, Box{0, 0, kScreenWidth, 140}, {30, 18, 64}, {126, 56, 112});
    VerticalGradient(canvas, Box{0, 140, kScreenWidth, horizon}, {126, 56, 112}, {246, 142, 86});
    const int stars[][2] = {{22, 40}, {64, 18}, {110, 30}, {150, 12}, {204, 44}, {226, 20}, {84, 58}, {178, 64}};
    for (const auto &star : stars)
        Disc(canvas, star[0], star[1], 0.9, Paint{{255, 240, 220}, 0.8});
    Disc(canvas, 176, horizon, 40, Paint{{255, 190, 120}, 0.25});
    Disc(canvas, 176, horizon, 24, Paint{{255, 222, 150}, 1});
    VerticalGradient(canvas, Box{0, horizon, kScreenWidth, kScreenHeight}, {70, 34, 84}, {22, 14, 46});
    for (int i = 0; i < 5; ++i) {
        double y = horizon + 5.5 + i * 7, half = 22 - i * 3;
        Stroke(canvas, 176 - half, y, 176 + half, y, 1.6, Paint{{255, 190, 120}, 0.55 - i * 0.08});
    }
    WaveCrest(canvas, Wave{horizon + 30.0, 1.5, 40, 0}, Paint{{200, 120, 140}, 0.35});
    RoundedBox(canvas, Box{6, 30, 234, 116}, 8, Paint{{20, 10, 40}, 0.38}, Paint{{255, 200, 160}, 0.3});
    RoundedBox(canvas, Box{6, 120, 234, 176}, 10, Paint{kWhite, 0.08}, Paint{{255, 200, 160}, 0.25});
    for (Box spot : kDuskDock)
        RoundedBox(canvas, spot, kDuskLook.tileRadius, Paint{kWhite, 0.12}, Paint{{255, 220, 190}, 0.45});
    for (Box slot : kDuskShared)
        RoundedBox(canvas, slot, 6, Paint{{20, 10, 40}, 0.35}, Paint{{255, 200, 160}, 0.3});
    for (Box button : {kDuskPopup, kDuskCommand})
        NavButton(canvas, kDuskLook, button, false);
    DrawGlyph(canvas, kDuskPopup, Glyph::Popup, kDuskLook.glyph);
    DrawGlyph(canvas, kDuskCommand, Glyph::Notes, kDuskLook.glyph);
    DrawNavigation(canvas, kDuskLook, 0);
}

// ---------------------------------------------------------------------------
// The spare area below the screen: popup pieces, pressed images, overlays
// ---------------------------------------------------------------------------

constexpr int kSpareTop = kScreenHeight + 6;
constexpr int kSpareGap = 4;

// Hands out places below the screen, row after row, left to right.
struct SparePlaces {
    int x = 0;
    int y = kSpareTop;
    int rowHeight = 0;
};

void Place(SparePlaces &places, int width, int height, int *x, int *y)
{
    if (places.x + width > kScreenWidth) {
        places.x = 0;
        places.y += places.rowHeight + kSpareGap;
        places.rowHeight = 0;
    }
    *x = places.x;
    *y = places.y;
    places.x += width + kSpareGap;
    places.rowHeight = std::max(places.rowHeight, height);
}

int SpareBottom(const SparePlaces &places)
{
    return places.y + places.rowHeight + kSpareGap;
}

constexpr int kStripWidth = 240;
constexpr int kStripHeight = 20;
constexpr int kCloseSize = 20;

struct SpareLayout {
    int stripX, stripY, closeUpX, closeUpY, closeDownX, closeDownY;
    std::vector<Box> pressedFrom;       // tiles pressed as a skin image, once each
    std::vector<int> pressedX, pressedY;
    Box markFrom;                       // the page 3 button marked by an overlay; zero for none
    int markX, markY;
};

bool SameBox(Box a, Box b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

SpareLayout LayOutSpare(const std::vector<Definition *> &definitions, bool marksPage3, SparePlaces &places)
{
    SpareLayout layout{};
    Place(places, kStripWidth, kStripHeight, &layout.stripX, &layout.stripY);
    Place(places, kCloseSize, kCloseSize, &layout.closeUpX, &layout.closeUpY);
    Place(places, kCloseSize, kCloseSize, &layout.closeDownX, &layout.closeDownY);
    for (const Definition *definition : definitions)
        for (const Spot &spot : definition->spots) {
            if (spot.animate != AnimateSkinImage)
                continue;
            bool known = false;
            for (Box box : layout.pressedFrom)
                known = known || SameBox(box, spot.box);
            if (known)
                continue;
            int x = 0, y = 0;
            Place(places, spot.box.Width(), spot.box.Height(), &x, &y);
            layout.pressedFrom.push_back(spot.box);
            layout.pressedX.push_back(x);
            layout.pressedY.push_back(y);
        }
    if (marksPage3) {
        layout.markFrom = kNavPages[2];
        Place(places, layout.markFrom.Width(), layout.markFrom.Height(), &layout.markX, &layout.markY);
    }
    return layout;
}

void DrawPopupPieces(Canvas &canvas, const Look &look, const SpareLayout &layout)
{
    Box strip{layout.stripX, layout.stripY, layout.stripX + kStripWidth, layout.stripY + kStripHeight};
    VerticalGradient(canvas, strip, look.stripTop, look.stripBottom);
    Stroke(canvas, strip.left, strip.bottom - 0.5, strip.right, strip.bottom - 0.5, 1, Paint{look.stripLine, 1});
    const struct {
        int x, y;
        Rgb fill;
    } closes[] = {{layout.closeUpX, layout.closeUpY, look.closeFill},
                  {layout.closeDownX, layout.closeDownY, look.closeDownFill}};
    for (const auto &close : closes) {
        Box box{close.x, close.y, close.x + kCloseSize, close.y + kCloseSize};
        VerticalGradient(canvas, box, look.stripTop, look.stripBottom);
        RoundedBox(canvas, Box{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 4,
                   Paint{close.fill, 1}, Paint{look.stripLine, 1});
        Stroke(canvas, box.left + 6.5, box.top + 6.5, box.right - 6.5, box.bottom - 6.5, 1.8, Paint{look.closeGlyph, 1});
        Stroke(canvas, box.left + 6.5, box.bottom - 6.5, box.right - 6.5, box.top + 6.5, 1.8, Paint{look.closeGlyph, 1});
    }
}

// A pressed tile is the screen's own pixels under a tint, so that it sits
// seamlessly in place whatever lies around it.
void BakePressedImages(Canvas &canvas, const Look &look, const SpareLayout &layout)
{
    for (std::size_t i = 0; i < layout.pressedFrom.size(); ++i) {
        Box from = layout.pressedFrom[i];
        int x = layout.pressedX[i], y = layout.pressedY[i];
        CopyArea(canvas, from, x, y);
        RoundedBox(canvas, Box{x, y, x + from.Width(), y + from.Height()}, look.tileRadius, Paint{look.pressed, 0.4},
                   Paint{kWhite, 0.8});
    }
}

void BakePageMark(Canvas &canvas, const Look &look, const SpareLayout &layout)
{
    if (layout.markFrom.Width() == 0)
        return;
    Box to{layout.markX, layout.markY, layout.markX + layout.markFrom.Width(), layout.markY + layout.markFrom.Height()};
    CopyArea(canvas, layout.markFrom, to.left, to.top);
    NavButton(canvas, look, to, true);
    PageDigit(canvas, to, 3, look.currentGlyph);
}

// Gives the definitions the places that the layout chose.
void PointDefinitionsAtSpare(const std::vector<Definition *> &definitions, const SpareLayout &layout)
{
    for (Definition *definition : definitions) {
        definition->popupTitleX = layout.stripX;
        definition->popupTitleY = layout.stripY;
        definition->closeUpX = layout.closeUpX;
        definition->closeUpY = layout.closeUpY;
        definition->closeDownX = layout.closeDownX;
        definition->closeDownY = layout.closeDownY;
        for (Spot &spot : definition->spots)
            for (std::size_t i = 0; i < layout.pressedFrom.size(); ++i)
                if (spot.animate == AnimateSkinImage && SameBox(spot.box, layout.pressedFrom[i])) {
                    spot.xLoc = layout.pressedX[i];
                    spot.yLoc = layout.pressedY[i];
                }
    }
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

void Put8(Bytes &out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v & 0xFFu)); }
void Put16(Bytes &out, std::uint32_t v) { Put8(out, v); Put8(out, v >> 8); }
void Put32(Bytes &out, std::uint32_t v) { Put16(out, v & 0xFFFFu); Put16(out, v >> 16); }

// A 24-bit bitmap, rows bottom up, each padded to four bytes.
Bytes EncodeBitmap(const Canvas &canvas)
{
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(canvas.width) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(canvas.height);
    const std::uint32_t headersSize = 14 + 40;
    Bytes out;
    Put8(out, 'B');
    Put8(out, 'M');
    Put32(out, headersSize + imageSize);
    Put32(out, 0);
    Put32(out, headersSize);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(canvas.width));
    Put32(out, static_cast<std::uint32_t>(canvas.height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 2835);                   // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = canvas.height - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width; ++x) {
            Rgb pixel = PixelAt(canvas, x, y);
            Put8(out, pixel.b);
            Put8(out, pixel.g);
            Put8(out, pixel.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(canvas.width) * 3; pad < rowSize; ++pad)
            Put8(out, 0);
    }
    return out;
}

// A field of the definition: zero-padded to its width, which the reader
// counts on; a value that does not fit is a mistake in the tables above.
std::string Field(int value, int width)
{
    char text[8];
    int written = std::snprintf(text, sizeof text, "%0*d", width, value);
    if (value < 0 || written != width) {
        std::fprintf(stderr, "make_samples: %d does not fit a field of %d characters\n", value, width);
        std::exit(1);
    }
    return text;
}

std::string Row(std::initializer_list<int> values)
{
    std::string row;
    for (int value : values)
        row += (row.empty() ? "" : ",") + Field(value, 3);
    return row;
}

std::string ColourRow(Rgb c)
{
    return Row({c.r, c.g, c.b});
}

std::string SpotLine(const Spot &s)
{
    return Field(s.type, 2) + "," + Field(s.animate, 1) + "," + Field(s.icon, 1) + ","
        + Row({s.box.left, s.box.top, s.box.right, s.box.bottom, s.xLoc, s.yLoc}) + s.tail;
}

// Every line ends with CR LF; the last hot spot line ends with "*" or, when
// an overlay section follows, with "&" in the place of its CR.
std::string DefinitionText(const Definition &d)
{
    const std::string crlf = "\r\n";
    std::string text = ColourRow(d.text) + crlf + ColourRow(d.popupBackground) + crlf + ColourRow(d.bottomBar)
        + crlf + d.fontLine + crlf + Row({d.iconOffsetX, d.iconOffsetY}) + crlf + Row({d.pageNameX, d.pageNameY})
        + crlf + Row({d.popupRect.left, d.popupRect.top, d.popupRect.right, d.popupRect.bottom}) + crlf
        + Row({d.popupTitleX, d.popupTitleY, d.closeUpX, d.closeUpY, d.closeDownX, d.closeDownY});
    for (const Spot &spot : d.spots)
        text += crlf + SpotLine(spot);
    bool overlaysFollow = !d.bitmapDigits.empty() || !d.overlays.empty();
    if (!overlaysFollow)
        return text + "*";
    text += "&";
    if (!d.bitmapDigits.empty())
        text += crlf + d.bitmapDigits;
    for (const Overlay &o : d.overlays)
        text += crlf + Row({o.box.left, o.box.top, o.box.right, o.box.bottom, o.srcX, o.srcY});
    return text + "*";
}

Bytes AsBytes(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// One bitmap with the definitions drawn on it; the definitions learn where
// its spare area keeps their pieces.
OutputFile MakeBitmap(const char *name, const Look &look, void (*draw)(Canvas &),
                      const std::vector<Definition *> &definitions, bool marksPage3, SpareLayout *layout)
{
    SparePlaces places;
    *layout = LayOutSpare(definitions, marksPage3, places);
    Canvas canvas = MakeCanvas(kScreenWidth, SpareBottom(places));
    draw(canvas);
    DrawPopupPieces(canvas, look, *layout);
    BakePressedImages(canvas, look, *layout);
    BakePageMark(canvas, look, *layout);
    PointDefinitionsAtSpare(definitions, *layout);
    return OutputFile{name, EncodeBitmap(canvas)};
}

std::vector<OutputFile> SampleSkinFiles()
{
    Definition sea = SeaDefinition();
    Definition sand = SandDefinition();
    Definition general = DuskDefinition("tide00.txt", "001", 0);
    Definition dusk = DuskDefinition("tide03.txt", "6d1,2b1", 3);

    std::vector<OutputFile> files;
    SpareLayout layout;
    files.push_back(MakeBitmap("tide01.bmp", kSeaLook, DrawSea, {&sea}, false, &layout));
    files.push_back(MakeBitmap("tide02.bmp", kSandLook, DrawSand, {&sand}, false, &layout));
    files.push_back(MakeBitmap("tide00.bmp", kDuskLook, DrawDusk, {&general, &dusk}, true, &layout));
    // Page 3 shows the general bitmap whatever bitmaps lie beside it, and
    // marks its own button with the third overlay entry: entries 0 and 1
    // belong to pages 1 and 2, which this definition never shows.
    dusk.bitmapDigits = "00";
    dusk.overlays = {Overlay{}, Overlay{}, Overlay{kNavPages[2], layout.markX, layout.markY}};
    for (const Definition *definition : {&general, &sea, &sand, &dusk})
        files.push_back(OutputFile{definition->name, AsBytes(DefinitionText(*definition))});
    return files;
}

} // namespace sample_skins

#ifndef SAMPLE_SKINS_WITHOUT_MAIN
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples OUTDIR\n");
        return 2;
    }
    for (const sample_skins::OutputFile &file : sample_skins::SampleSkinFiles()) {
        std::string path = std::string(argv[1]) + "/" + file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_samples: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
#endif
