// The shape finder on the skins the repository draws, whose definitions say
// where every tile and button lies, on pictures made here (plain, noisy,
// with a few shapes of known place), and on files that are no bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/host/support/temp_folder.h"
#include "tests/skinedit/host/document_fixture.h"
#include "tools/skinedit/find_command.h"
#include "tools/skinedit/shape_finder.h"

namespace {

// Slack in pixels for each edge taken by itself: a left edge found at 12 matches a hot spot's 10,
// one at 13 does not.
constexpr int kTolerance = 2;

std::string RectText(const ShapeRect &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

// Each rectangle is led by a space, the first one too, so the text can follow "found" in a message
// directly. A test that compares this text exactly has to start its wanted string with that space.
std::string ListText(const std::vector<ShapeRect> &rects)
{
    std::string text;
    for (const ShapeRect &r : rects)
        text += " " + RectText(r);
    return text.empty() ? " (none)" : text;
}

// The four edges are compared one by one, so a rectangle of the right size that is shifted too far
// fails just as one of the wrong size does.
bool Near(const ShapeRect &a, const ShapeRect &b, int tolerance)
{
    return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance
        && std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

// Says only that at least one rectangle matches. Duplicates and extra rectangles go unnoticed
// here, so the tests count those separately.
bool HasNear(const std::vector<ShapeRect> &rects, const ShapeRect &wanted, int tolerance = kTolerance)
{
    for (const ShapeRect &r : rects)
        if (Near(r, wanted, tolerance))
            return true;
    return false;
}

// A refused file is recorded as a failure but does not end the test: an ASSERT cannot be used in a
// function that returns a value. Use it only for bytes that must be accepted; refusals are tested
// by calling FindShapesInBitmap directly.
std::vector<ShapeRect> FindInFile(const std::string &bytes, const std::vector<ShapeRect> &covered = {})
{
    std::vector<ShapeRect> found;
    EXPECT_TRUE(FindShapesInBitmap(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), covered.data(),
                                   covered.size(), &found));
    return found;
}

// Pixels are 0xRRGGBB values, top row first and with no gap between rows, so pixel (x, y) is at y
// * width + x. Fill, BitmapOf and Find rely on the vector holding exactly width * height values.
struct Picture {
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

Picture Plain(int width, int height, uint32_t colour)
{
    return Picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)};
}

// Right and bottom are exclusive: {10, 10, 70, 50} paints 60 by 40 pixels, with column 69 and row
// 49 the last. Nothing is clipped, so the rectangle must lie inside the picture or the write runs
// outside the vector.
void Fill(Picture &p, const ShapeRect &r, uint32_t colour)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            p.pixels[static_cast<size_t>(y) * p.width + x] = colour;
}

// The line is one pixel thick and lies inside the rectangle, so the outer bounds stay those of r
// and can be compared with what is found. The pixels within keep their colour.
void Outline(Picture &p, const ShapeRect &r, uint32_t colour)
{
    Fill(p, {r.left, r.top, r.right, r.top + 1}, colour);
    Fill(p, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
    Fill(p, {r.left, r.top, r.left + 1, r.bottom}, colour);
    Fill(p, {r.right - 1, r.top, r.right, r.bottom}, colour);
}

// The stride is counted in pixels and equals the width, since a Picture has no padding. This path
// skips the file reader; FindInFile goes through it.
std::vector<ShapeRect> Find(const Picture &p, const std::vector<ShapeRect> &covered = {})
{
    std::vector<ShapeRect> found;
    FindShapes(p.pixels.data(), p.width, p.height, static_cast<size_t>(p.width), covered.data(), covered.size(),
               &found);
    return found;
}

// Writes the low byte first, as bitmap files want it, and drops whatever lies above the given
// number of bytes. With 3 bytes the pixel 0x204060 becomes 60 40 20, which is the blue, green, red
// order of a 24-bit bitmap.
void Put(std::string &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// A 24-bit bitmap file of the picture, rows from the bottom.
std::string BitmapOf(const Picture &p)
{
    // Rows of a bitmap file are padded to a multiple of four bytes. A width of 9 gives 27 bytes,
    // rounded to 28; a width of 240 gives 720 and needs no padding.
    const uint32_t rowSize = (static_cast<uint32_t>(p.width) * 3 + 3) & ~3u;
    std::string out = "BM";
    // The 54 bytes are the file header of 14 and the info header of 40, so the pixels start right
    // there. For 240 by 294 the whole file is 54 + 720 * 294 = 211734 bytes.
    Put(out, 54 + rowSize * p.height, 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, static_cast<uint32_t>(p.width), 4);
    // A positive height means that the rows are stored from the bottom up, which is why the loop
    // below runs from the last row to the first. Changing one without the other turns the picture
    // upside down.
    Put(out, static_cast<uint32_t>(p.height), 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, 0, 4);
    Put(out, rowSize * p.height, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x)
            Put(out, p.pixels[static_cast<size_t>(y) * p.width + x], 3);
        out.append(rowSize - 3 * static_cast<uint32_t>(p.width), '\0');
    }
    return out;
}

class ShapeFinderTest : public DocumentTest {
protected:
    // The hot spots of a definition whose types are among types.
    std::vector<ShapeRect> HotSpots(const std::string &definition, const std::vector<int> &types = {})
    {
        SkinDocument document = Document(definition);
        std::vector<ShapeRect> spots;
        for (int i = 0; i < document.layout.hotSpotCount; ++i) {
            const HotSpotLine &line = document.layout.lines[i];
            bool wanted = types.empty();
            for (int type : types)
                wanted = wanted || line.type == type;
            if (wanted)
                spots.push_back({line.left, line.top, line.right, line.bottom});
        }
        return spots;
    }
};

// Items, shared items and every kind of button: what the skins draw a tile,
// a slot or a button for. The sea page draws one frame around its three
// shared items, not a slot for each.
const std::vector<int> kDrawnTypes = {0, 1, 2, 3, 4, 5, 7};
// Besides type 7, the shared items, this leaves out types 3 and 5, so no shape is demanded for
// those on the sea page.
const std::vector<int> kSeaDrawnTypes = {0, 1, 2, 4};

// A name with a slash in it is a path to read directly; a bare name is asked of SampleSkinFile.
// The bitmap's name decides for both files, so a row must not mix the two kinds.
struct SkinCase {
    const char *name;
    const char *bitmap;
    const char *definition;
    const std::vector<int> *drawn;
};

TEST_F(ShapeFinderTest, FindsTheTilesAndButtonsOfTheSkinsWithinTwoPixels)
{
    const SkinCase cases[] = {
        {"default skin", DEFAULT_SKIN_DIR "/default00.bmp", DEFAULT_SKIN_DIR "/default00.txt", &kDrawnTypes},
        {"sample dusk", "tide00.bmp", "tide00.txt", &kDrawnTypes},
        {"sample sea", "tide01.bmp", "tide01.txt", &kSeaDrawnTypes},
        {"sample sand", "tide02.bmp", "tide02.txt", &kDrawnTypes},
    };
    for (const SkinCase &c : cases) {
        bool repository = std::string(c.bitmap).find('/') != std::string::npos;
        std::string bitmap = repository ? ReadWholeFile(c.bitmap) : SampleSkinFile(c.bitmap);
        std::string definition = repository ? ReadWholeFile(c.definition) : SampleSkinFile(c.definition);
        ASSERT_FALSE(bitmap.empty()) << c.name;
        std::vector<ShapeRect> wanted = HotSpots(definition, *c.drawn);
        // Without this, a definition that gave no hot spots would let the loop over wanted pass
        // with nothing checked.
        ASSERT_GE(wanted.size(), 10u) << c.name;
        std::vector<ShapeRect> found = FindInFile(bitmap);
        for (const ShapeRect &spot : wanted)
            EXPECT_TRUE(HasNear(found, spot)) << c.name << ": no shape found at " << RectText(spot)
                                              << "; found" << ListText(found);
        // Whatever else is proposed is a shape of its own, not a second
        // rectangle for a tile.
        for (const ShapeRect &r : found) {
            // Each rectangle also matches itself, so one match means it is alone. The tolerance is
            // doubled to 4 because two proposals for one tile may each be off by 2 in opposite
            // ways: for a left edge of 10 they could be at 8 and 12.
            int matches = 0;
            for (const ShapeRect &other : found)
                matches += Near(r, other, kTolerance + 2);
            EXPECT_EQ(matches, 1) << c.name << ": " << RectText(r) << " proposed more than once";
        }
    }
}

TEST_F(ShapeFinderTest, ShapesUnderHotSpotsAreNotProposed)
{
    std::string bitmap = ReadWholeFile(DEFAULT_SKIN_DIR "/default00.bmp");
    std::vector<ShapeRect> all = HotSpots(ReadWholeFile(DEFAULT_SKIN_DIR "/default00.txt"));
    // Type 0 is the items' tiles and type 7 the shared items' slots. The first are passed as
    // covered and must vanish, the second are not and must stay, so hiding everything would fail
    // as well.
    std::vector<ShapeRect> tiles = HotSpots(ReadWholeFile(DEFAULT_SKIN_DIR "/default00.txt"), {0});
    std::vector<ShapeRect> shared = HotSpots(ReadWholeFile(DEFAULT_SKIN_DIR "/default00.txt"), {7});

    // With the items already hot spots, only the rest is proposed.
    std::vector<ShapeRect> found = FindInFile(bitmap, tiles);
    for (const ShapeRect &tile : tiles)
        EXPECT_FALSE(HasNear(found, tile)) << RectText(tile) << " proposed though covered; found" << ListText(found);
    for (const ShapeRect &slot : shared)
        EXPECT_TRUE(HasNear(found, slot)) << RectText(slot) << " not proposed; found" << ListText(found);

    // A hot spot over half of a shape covers it; one over a corner does not.
    const ShapeRect slot = shared[0];
    // The halves meet at the middle column, which belongs to the right one only, so together they
    // cover the slot without gap or overlap. Neither alone is near the slot's rectangle, so it has
    // to be the covered area that counts, not a match of edges.
    int middle = (slot.left + slot.right) / 2;
    found = FindInFile(bitmap, {{slot.left, slot.top, middle, slot.bottom}, {middle, slot.top, slot.right, slot.bottom}});
    EXPECT_FALSE(HasNear(found, slot)) << "two halves cover the slot; found" << ListText(found);
    found = FindInFile(bitmap, {{slot.left, slot.top, slot.left + 8, slot.top + 8}});
    EXPECT_TRUE(HasNear(found, slot)) << "a corner does not cover the slot; found" << ListText(found);

    // With the whole definition, every shape that is left lies mostly off
    // the hot spots.
    found = FindInFile(bitmap, all);
    EXPECT_LE(found.size(), 2u) << ListText(found);
    for (const ShapeRect &r : found)
        for (const ShapeRect &spot : all)
            EXPECT_FALSE(Near(r, spot, kTolerance)) << RectText(r) << " is hot spot " << RectText(spot);
}

TEST(ShapeFinder, ProposesNothingOnAPlainPicture)
{
    // The sizes include a single pixel, a strip narrower than any button, and pictures wider and
    // taller than the screen. The widths 1 and 9 also give padded rows, so the file route has to
    // skip the padding correctly.
    const struct {
        int width, height;
        uint32_t colour;
    } cases[] = {{240, 294, 0x000000}, {240, 294, 0xFFFFFF}, {240, 2048, 0x3050A0}, {100, 60, 0x808080},
                 {1, 1, 0x123456}, {9, 400, 0x000000}, {600, 20, 0xFF00FF}};
    for (const auto &c : cases) {
        Picture p = Plain(c.width, c.height, c.colour);
        EXPECT_TRUE(Find(p).empty()) << c.width << " x " << c.height << ":" << ListText(Find(p));
        EXPECT_TRUE(FindInFile(BitmapOf(p)).empty()) << c.width << " x " << c.height << " from its file";
    }
    // A gradient is plain too: no step between pixels stands out.
    Picture gradient = Plain(240, 294, 0);
    // Red climbs from 0 to 255 over the 294 rows and green by one a column, so neighbouring pixels
    // differ by at most 1 in a channel although the corners are far apart.
    for (int y = 0; y < 294; ++y)
        for (int x = 0; x < 240; ++x)
            gradient.pixels[static_cast<size_t>(y) * 240 + x] =
                static_cast<uint32_t>(y * 255 / 293) << 16 | static_cast<uint32_t>(x) << 8 | 0x40;
    EXPECT_TRUE(Find(gradient).empty()) << ListText(Find(gradient));
}

TEST(ShapeFinder, ProposesNothingOnNoise)
{
    for (int spread : {4, 16, 40, 80, 128, 160, 256})
        for (unsigned seed = 1; seed <= 8; ++seed) {
            // Each picture gets its own fixed seed, from 1004 to 8256, so the noise is the same on
            // every run and a failure can be repeated from the spread and seed in its message.
            std::mt19937 random(seed * 1000 + static_cast<unsigned>(spread));
            Picture p = Plain(240, 294, 0);
            // Centres the noise on mid grey: a spread of 4 gives the levels 126 to 129, one of 160
            // gives 48 to 207, and 256 takes the full range.
            int low = spread >= 256 ? 0 : 128 - spread / 2;
            for (uint32_t &pixel : p.pixels) {
                uint32_t red = static_cast<uint32_t>(low) + random() % static_cast<uint32_t>(spread);
                // Odd seeds copy red into green and blue and so make grey noise; even seeds draw
                // each channel by itself and make coloured noise.
                uint32_t green = seed % 2 ? red : static_cast<uint32_t>(low) + random() % static_cast<uint32_t>(spread);
                uint32_t blue = seed % 2 ? red : static_cast<uint32_t>(low) + random() % static_cast<uint32_t>(spread);
                pixel = red << 16 | green << 8 | blue;
            }
            EXPECT_TRUE(Find(p).empty()) << "spread " << spread << ", seed " << seed << ":" << ListText(Find(p));
        }
}

// Shapes drawn the ways a designer draws them, on a plain ground, on a noisy
// ground and on a smaller picture than the screen; and marks inside a button
// and a frame around a row of buttons, which are not proposed themselves.
TEST(ShapeFinder, FindsShapesDrawnFilledOutlinedAndFramed)
{
    Picture p = Plain(240, 294, 0x204060);
    // The three differ in what shows their edges: a filled area, a line with the ground's own
    // colour inside it, and a bar that touches the picture's left, right and bottom borders, so
    // only its top edge lies within the picture.
    const ShapeRect filled{10, 10, 70, 50}, outlined{90, 10, 150, 50}, bar{0, 260, 240, 294};
    Fill(p, filled, 0x80A0C0);
    Outline(p, outlined, 0xE0E0E0);
    Fill(p, bar, 0x101830);
    const ShapeRect frame{8, 70, 232, 130}, buttons[3] = {{16, 78, 76, 122}, {90, 78, 150, 122}, {164, 78, 224, 122}};
    Outline(p, frame, 0x6080A0);
    // Filling has to come first, as it would paint over the outline.
    for (const ShapeRect &b : buttons) {
        Fill(p, b, 0x4070B0);
        Outline(p, b, 0xF0F0F0);
    }
    const ShapeRect button{60, 160, 180, 220}, mark{110, 180, 130, 200};
    Fill(p, button, 0xC08040);
    Outline(p, mark, 0x000000);
    std::vector<ShapeRect> found = Find(p);
    for (const ShapeRect &wanted : {filled, outlined, bar, buttons[0], buttons[1], buttons[2], button})
        EXPECT_TRUE(HasNear(found, wanted)) << RectText(wanted) << "; found" << ListText(found);
    EXPECT_FALSE(HasNear(found, frame)) << "the frame around the buttons";
    EXPECT_FALSE(HasNear(found, mark)) << "the mark on the button";
    // Exactly the seven wanted shapes: the frame, the mark, or a second rectangle for one of the
    // seven would raise the count.
    EXPECT_EQ(found.size(), 7u) << ListText(found);

    // The bitmap's area outside the base screen is never looked at.
    Picture tall = Plain(240, 700, 0x204060);
    Fill(tall, {20, 400, 120, 500}, 0xFFFFFF);
    EXPECT_TRUE(Find(tall).empty()) << ListText(Find(tall));

    Picture small = Plain(120, 100, 0xF0F0F0);
    Fill(small, {20, 30, 100, 70}, 0x202020);
    found = FindInFile(BitmapOf(small));
    // The exact text is compared, not a near match: on a plain ground with sharp edges the
    // rectangle must be right to the pixel, and it must be the only one.
    EXPECT_EQ(ListText(found), " 20,30,100,70");

    std::mt19937 random(7);
    Picture noisy = Plain(240, 294, 0);
    for (uint32_t &pixel : noisy.pixels) {
        // The ground varies from 100 to 111, while the rectangle is 208. Steps within the noise
        // are thus at most 11, and the rectangle's edge is a step of at least 97.
        uint32_t grey = 100 + random() % 12;
        pixel = grey << 16 | grey << 8 | grey;
    }
    Fill(noisy, {40, 40, 200, 100}, 0xD0D0D0);
    found = Find(noisy);
    EXPECT_TRUE(HasNear(found, {40, 40, 200, 100})) << ListText(found);
    EXPECT_EQ(found.size(), 1u) << ListText(found);
}

TEST(ShapeFinder, RefusesWhatIsNoBitmapAndNeverReadsPastIt)
{
    Picture p = Plain(240, 294, 0x204060);
    Fill(p, {10, 10, 70, 50}, 0x80A0C0);
    std::string whole = BitmapOf(p);
    // These are no bytes at all, a signature alone, another format's signature, headers without
    // pixels, pixels that stop halfway, and a long run of bytes without the signature.
    const std::string cases[] = {"", "BM", "GIF89a", whole.substr(0, 54), whole.substr(0, whole.size() / 2),
                                 std::string(4000, '\xFF')};
    for (const std::string &bytes : cases) {
        // Starts with a rectangle in it, so the check below proves that a refusal empties the list
        // and does not leave an earlier result behind.
        std::vector<ShapeRect> found = {{1, 2, 3, 4}};
        // A copy of its own size, so that the sanitizer sees any read past it.
        std::vector<uint8_t> file(bytes.begin(), bytes.end());
        EXPECT_FALSE(FindShapesInBitmap(file.data(), file.size(), nullptr, 0, &found)) << bytes.size() << " bytes";
        EXPECT_TRUE(found.empty());
    }
    std::vector<ShapeRect> found;
    FindShapes(nullptr, 240, 294, 240, nullptr, 0, &found);
    EXPECT_TRUE(found.empty());
    FindShapes(p.pixels.data(), 240, 294, 100, nullptr, 0, &found);
    EXPECT_TRUE(found.empty()) << "a stride shorter than a row";
    FindShapes(p.pixels.data(), -5, 294, 240, nullptr, 0, &found);
    EXPECT_TRUE(found.empty());
}

struct FindRun {
    int code;
    std::string out;
    std::string err;
};

// Takes over the stream and closes it, which also deletes a temporary file, so it can be read back
// once only. The rewind is needed because writing left the position at the end. The character is
// kept as an int so that the byte 0xFF is not taken for the end of the file.
std::string ReadBack(FILE *file)
{
    std::string text;
    std::rewind(file);
    int c;
    while ((c = std::fgetc(file)) != EOF)
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// Output and errors go to separate streams, so a test can demand that one stays empty. The command
// must leave both open, since they are read back after it returns.
FindRun RunFind(const std::vector<std::string> &arguments)
{
    FILE *out = std::tmpfile(), *err = std::tmpfile();
    int code = RunFindCommand(arguments, out, err);
    return FindRun{code, ReadBack(out), ReadBack(err)};
}

TEST(FindCommand, PrintsOneProposalALineAndSaysWhyAFileIsRefused)
{
    TempFolder folder;
    // The PNG is deliberately named .bmp: its refusal has to come from the bytes at its start, not
    // from its name.
    std::string skin = folder / "skin.bmp", plain = folder / "plain.bmp", png = folder / "picture.bmp";
    WriteWholeFile(skin, ReadWholeFile(DEFAULT_SKIN_DIR "/default00.bmp"));
    WriteWholeFile(plain, BitmapOf(Plain(240, 294, 0x336699)));
    WriteWholeFile(png, "\x89PNG\r\n\x1A\n and the rest");

    // The wanted output is built from the finder's own result for the same file, so this checks
    // the command's order and format, not the shapes. The count of at least 20 lines below keeps
    // two empty results from passing as equal.
    std::string wanted;
    for (const ShapeRect &r : FindInFile(ReadWholeFile(skin)))
        wanted += RectText(r) + "\n";
    FindRun run = RunFind({"--find", skin});
    EXPECT_EQ(run.code, FindDone);
    EXPECT_EQ(run.out, wanted);
    EXPECT_GE(std::count(run.out.begin(), run.out.end(), '\n'), 20);
    EXPECT_EQ(run.err, "");

    run = RunFind({"--find", plain});
    EXPECT_EQ(run.code, FindDone);
    // Finding nothing is a success: the exit code is the same as with proposals, and neither
    // stream gets a word.
    EXPECT_EQ(run.out + run.err, "");

    const struct {
        std::vector<std::string> arguments;
        FindExit code;
        std::string err;
    } refused[] = {
        {{"--find", folder / "gone.bmp"}, FindUnreadable, "skinedit: " + (folder / "gone.bmp") + ": it does not exist\n"},
        {{"--find", png}, FindUnreadable, "skinedit: " + png + ": it holds a PNG picture\n"},
        {{"--find", folder.Path()}, FindUnreadable, "skinedit: " + folder.Path() + ": it is a folder, not a file\n"},
        {{"--find"}, FindUsage, "skinedit: --find takes one skin bitmap\n"},
        {{"--find", skin, plain}, FindUsage, "skinedit: --find takes one skin bitmap\n"},
    };
    for (const auto &c : refused) {
        run = RunFind(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        // Only the start of the error text is compared, so more may follow it. Should the text be
        // shorter than wanted, substr gives what there is and the comparison fails.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
    EXPECT_FALSE(IsFindCommand({skin}));
    EXPECT_FALSE(IsFindCommand({}));
}

} // namespace
