// The skin checker against broken definitions, page files and shared lists
// made in a temporary folder: one diagnosis for each slip at its line and
// column, clean files clean, the two output styles and exit codes of the real
// program, the ruler, and the reader's reads that everything rests on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "platform/memory_fault.h"
#include "tests/host/support/bitmap_file_bytes.h"
#include "tests/host/support/page_bytes.h"
#include "tests/host/support/page_fixture.h"
#include "tests/host/support/temp_folder.h"
#include "tools/skincheck/skincheck.h"

namespace {

const char *const kCleanDefinition = FIXTURE_DIR "/skincheck/clean00.txt";

// Splits at the pair CR LF and at nothing else, so a lone CR or LF stays inside its line. What
// follows the last pair counts as a line too, even when it is empty: "a\r\n" gives "a" and "".
// JoinLines with its default end therefore gives back exactly the bytes that were split.
std::vector<std::string> SplitCrLf(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The search result is kept in the loop condition, and the next start skips the two bytes of
    // the pair, so two line ends in a row give an empty line between them.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Puts the line end between the lines and not behind the last one, so the 18 clean lines get 17
// line ends. Passing "\n" or "\r" as the end makes the definitions whose line ends are wrong
// throughout.
std::string JoinLines(const std::vector<std::string> &lines, const std::string &end = "\r\n")
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? end : "") + lines[i];
    return text;
}

// The clean definition, lines counted from 1 as an editor shows them.
std::vector<std::string> CleanLines()
{
    // The file is read anew on each call, so a caller gets a list of its own to change and no slip
    // carries over into another row.
    return SplitCrLf(ReadWholeFile(kCleanDefinition));
}

// Swaps one line, counted from 1, and leaves the others and their line ends as they were. The text
// goes in without a line end. The number has to be between 1 and the count of clean lines, since
// the index is not checked.
std::string WithLine(int line, const std::string &text)
{
    std::vector<std::string> lines = CleanLines();
    lines[line - 1] = text;
    return JoinLines(lines);
}

std::string WithoutLine(int line)
{
    std::vector<std::string> lines = CleanLines();
    lines.erase(lines.begin() + line - 1);
    return JoinLines(lines);
}

// The clean head followed by `count` hot spot lines of the type, 20 x 20 each,
// eight to a row, none overlapping another.
std::string TableOf(int count, const char *type)
{
    std::vector<std::string> lines = CleanLines();
    lines.resize(8);
    for (int i = 0; i < count; ++i) {
        char line[64];
        // A step of 30 with a size of 20 leaves a gap of 10 between neighbours. The rightmost
        // column ends at 7 * 30 + 20 = 230, and hot spot 40 starts at y 150 and ends at 170, so
        // even the longest table used stays inside the 240 x 294 screen and gives no diagnosis
        // about places.
        int x = i % 8 * 30, y = i / 8 * 30;
        // Animate 0 with an image place of 000,000 asks for no pressed image, so the table puts no
        // demand on the size of the bitmap. A line is 30 characters long for the two-digit types
        // used here and fits the buffer.
        snprintf(line, sizeof line, "%s,0,0,%03d,%03d,%03d,%03d,000,000", type, x, y, x + 20, y + 20);
        lines.push_back(line);
    }
    // The '*' goes directly behind the last field and ends the definition there, with no bitmap
    // digits and no overlay rows. A skin made this way needs no second bitmap.
    return JoinLines(lines) + "*";
}

// Changes the first place where `from` stands and no later one. A text that does not hold `from`
// comes back as it was, so a pattern has to match the clean definition to the byte, line ends
// included.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text up to and with the first `end` in it.
std::string CutAfter(const std::string &text, const std::string &end)
{
    // `end` has to stand in the text. The test of hot spot numbers cuts behind the opening quote
    // and the first letter of a command this way, so the file stops in the middle of the command
    // text.
    return text.substr(0, text.find(end) + end.size());
}

// The clean definition with its last hot spot line's end mark on a line of
// its own, as `mark` and what follows it.
std::string WithMarkOnItsOwnLine(int line, const std::string &mark)
{
    std::vector<std::string> lines = CleanLines();
    lines.resize(line);
    lines[line - 1].pop_back();
    return JoinLines(lines) + "\r\n" + mark;
}

// One entry is a path field of 260 bytes and a label field of 30, 290 bytes together. Behind the
// 40 bytes the tests put first, entry k starts at byte 40 + 290 * k, counted from 0, and a list of
// ten entries is 2940 bytes long.
std::string SharedEntries(int count)
{
    std::string entries;
    for (int k = 0; k < count; ++k)
        entries += Field("\\Apps\\tool.exe", 260) + Field("Tool", 30);
    return entries;
}

// Each test works in the fixture's folder and runs the checker inside the test process through
// Check. Tests in which a leftover neighbour file would change the diagnosis make a TempFolder for
// each row instead, since the checker looks at the files beside the one it is given.
class SkinCheck : public PageFixture {
protected:
    // Writes the file into the fixture's folder and gives back its full path, which the checker
    // also prints in front of a diagnosis. Putting the same name again replaces the file, which
    // the tests with several rows rely on.
    std::string Put(const std::string &name, const std::string &bytes)
    {
        WriteWholeFile(folder / name, bytes);
        return folder / name;
    }

    // 240 x 400 is as wide as the screen and 106 rows higher than its 294. The clean definition
    // needs those rows: its title strip line names y 300, and a pressed image 50 high taken from y
    // 320 ends at 370.
    void PutBitmaps(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            Put(name, BitmapFile(240, 400));
    }

    // Runs the checker and returns its exit code: 0 for a clean run or one with notes, 1 when
    // warnings are the worst, 2 with an error. Clearing the text first means that the line counts
    // the tests make belong to this run alone.
    int Check(std::vector<std::string> args)
    {
        output.clear();
        return RunSkinCheck(args, output);
    }

    std::string output;
};

// One row of the table: the bytes of a definition, the name it is saved under, the bitmaps beside
// it and the one diagnosis expected. The name matters as much as the bytes, since the digits at
// its end tell which page and which numbered bitmaps the skin is checked against.
struct BrokenDefinition {
    const char *name;
    // A function and not a text, so the clean definition is read when the row is tested and not
    // while the program's static objects are still being set up.
    std::function<std::string()> bytes;
    const char *fileName;
    // The list refers to an array it does not own. That holds here because the rows are aggregates
    // set up directly in a static table, which keeps those arrays as long as the table itself.
    std::initializer_list<const char *> bitmaps;
    const char *place;                  // ":LINE:COLUMN: error" as printed
    const char *words;                  // a part of the message
    // These last three have defaults, so a row names them only when the bitmap itself is the
    // point. A row that needs another way of making the file has to give the width and height as
    // well, as they come first.
    int bitmapWidth = 240;              // of every bitmap written
    int bitmapHeight = 400;
    std::string (*bitmapFile)(int width, int height) = BitmapFile;
};

// Keeps the headers, which still describe the full picture, but too few bytes behind them. The
// file length of 5000 comes back in the expected message.
std::string CutBitmap(int width, int height)
{
    return BitmapFile(width, height).substr(0, 5000);
}

// Seven bits a pixel: a header no bitmap the emulator shows has.
std::string SevenBitBitmap(int width, int height)
{
    std::string file = BitmapFile(width, height);
    // Byte 28 is the low byte of the bits-per-pixel field: 14 bytes of file header, then 14 bytes
    // into the 40-byte info header. The rest of the file stays as it was, so the pixel depth is
    // the one thing to object to.
    file[28] = 7;
    return file;
}

// A place is line and column counted from 1. In "00,2,4,070,030,12,080,000,000" the fields before
// 'right' take 15 characters, so it starts at column 16 and its three characters are '12,'. Colour
// 300 reads as 300 - 256 = 44. A 50 x 50 pressed image at y 390 would end at 440, below a bitmap
// of 400 rows. The hot spot moved to left 50 overlaps hot spot 1, whose right is 60.
const BrokenDefinition kBrokenDefinitions[] = {
    {"LF line ends", [] { return JoinLines(CleanLines(), "\n"); }, "skin00.txt", {"skin00.bmp", "skin01.bmp"},
     ":1:12: error", "LF alone"},
    {"CR line ends", [] { return JoinLines(CleanLines(), "\r"); }, "skin00.txt", {"skin00.bmp", "skin01.bmp"},
     ":1:12: error", "CR alone"},
    {"short field in the third hot spot line", [] { return WithLine(11, "00,2,4,070,030,12,080,000,000"); },
     "skin00.txt", {"skin00.bmp", "skin01.bmp"}, ":11:16: error", "field 'right' holds '12,': two digits where three"},
    {"field one digit long", [] { return WithLine(10, "00,1,1,0100,030,060,080,000,320"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:8: error", "field 'left' holds '0100': four digits"},
    {"missing comma", [] { return WithLine(10, "00,1,1,010030,060,080,000,320"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:11: error", "comma is missing after field 'left'"},
    {"trailing space", [] { return WithLine(10, "00,1,1,010,030,060,080,000,320 "); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:31: error", "trailing space"},
    {"tab in a field", [] { return WithLine(10, "00,1,1,010,030,\t60,080,000,320"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:16: warning", "the tab is skipped and it reads as 60; numbers are padded"},
    {"a letter in a field", [] { return WithLine(10, "00,1,1,010,030,060,080,000,3x0"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:28: error", "field 'y loc' holds '3x0', not three digits; it reads as 3"},
    {"byte-order mark", [] { return "\xEF\xBB\xBF" + ReadWholeFile(kCleanDefinition); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":1:1: error", "byte-order mark"},
    {"semicolon separator", [] { return WithLine(1, "000;000,000"); }, "skin00.txt", {"skin00.bmp", "skin01.bmp"},
     ":1:4: warning", "read as a comma"},
    {"semicolons in a whole line", [] { return WithLine(10, "00;1;1;010;030;060;080;000;320"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:3: warning",
     "';' stands in the places of eight separators of this line; each is read as a comma"},
    {"odd separators of two kinds and a command's", [] { return WithLine(14, "03;1;0 070,250,120,290,150,320;\"notes.exe\""); },
     "skin00.txt", {"skin00.bmp", "skin01.bmp"}, ":14:3: warning", "';' and ' ' stand in the places of four separators"},
    {"'&' on a line of its own", [] { return Replaced(ReadWholeFile(kCleanDefinition), "320&", "320\r\n&"); },
     "skin00.txt", {"skin00.bmp", "skin01.bmp"}, ":16:1: error",
     "'&' stands on a line of its own, where one more hot spot is read: the end mark belongs directly behind the "
     "last field of hot spot 6"},
    {"'*' on a line of its own at the end", [] { return WithMarkOnItsOwnLine(18, "*\r\n"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":19:1: warning",
     "'*' stands on a line of its own: at the end of the file it does no harm"},
    {"colour of 300", [] { return WithLine(2, "300,255,224"); }, "skin00.txt", {"skin00.bmp", "skin01.bmp"},
     ":2:1: error", "reads as 44"},
    {"hot spot off screen", [] { return WithLine(10, "00,1,1,010,030,250,080,000,320"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:16: error", "past the screen's width"},
    {"hot spot off screen on every side", [] { return WithLine(10, "00,1,1,-10,-30,250,300,000,320"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:8: error",
     "screen: left -10 is left of the screen, top -30 is above the screen, right 250 is past the screen's width of "
     "240 and bottom 300 is past the screen's height of 294"},
    {"hot spot with right left of left", [] { return WithLine(10, "00,1,1,060,030,010,080,000,320"); },
     "skin00.txt", {"skin00.bmp", "skin01.bmp"}, ":10:16: error", "not right of left"},
    {"type the emulator does nothing with", [] { return WithLine(11, "12,2,4,070,030,120,080,000,000"); },
     "skin00.txt", {"skin00.bmp", "skin01.bmp"}, ":11:1: warning", "type 12 is none of 0 to 7, 30 to 33 and 50 up: "
     "it is accepted and does nothing"},
    {"animate past 2", [] { return WithLine(10, "00,5,1,010,030,060,080,000,320"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:4: error", "animate 5 is none of 0 (none), 1 (the bitmap's pixels), 2 (a "
     "sunken edge): the hot spot shows no pressed look"},
    {"icon style past 5", [] { return WithLine(11, "00,2,7,070,030,120,080,000,000"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":11:6: warning", "an item shows a 16 x 16 icon and no label"},
    {"overlapping hot spots", [] { return WithLine(11, "00,2,4,050,030,120,080,000,000"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":11:8: warning", "overlaps hot spot 1"},
    {"pressed image below the bitmap", [] { return WithLine(10, "00,1,1,010,030,060,080,000,390"); },
     "skin00.txt", {"skin00.bmp", "skin01.bmp"}, ":10:24: error", "pressed image (50 x 50 at 0,390)"},
    {"title strip beside the bitmap", [] { return WithLine(8, "010,300,200,300,220,300"); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":8:1: error", "popup title strip"},
    {"41 lines", [] { return TableOf(41, "01"); }, "skin00.txt", {"skin00.bmp"}, ":49:1: error", "41st"},
    {"overflowing pool", [] { return TableOf(31, "00"); }, "skin00.txt", {"skin00.bmp"}, ":39:1: error",
     "the 30 entries for items, commands, page buttons and extended labels are used up: hot spot 30 gets none"},
    {"bitmap digits naming a missing bitmap", [] { return ReadWholeFile(kCleanDefinition); }, "skin00.txt",
     {"skin00.bmp"}, ":16:1: error", "skin01.bmp, which does not exist"},
    {"bitmap digits of letters", [] { return WithLine(16, "ab"); }, "skin00.txt", {"skin00.bmp", "skinab.bmp"},
     ":16:1: warning", "the bitmap digits 'ab' are not two digits: they still take the place of the page digits"},
    {"no bitmap beside", [] { return WithoutLine(16); }, "skin00.txt", {}, ":1:1: warning", "no skin bitmap"},
    {"page link without a variant", [] { return WithoutLine(16); }, "skin03.txt", {"skin03.bmp", "skin01.bmp"},
     ":13:32: warning", "no bitmap for page 02"},
    {"single skin named like page 12", [] { return WithoutLine(16); }, "sky12.txt", {"sky12.bmp"}, ":1:1: warning",
     "sky12.bmp is named like page 12 of a numbered skin 'sky', which has no other files: only page 12 finds it"},
    {"single skin named like no page", [] { return WithoutLine(16); }, "sky1a.txt", {"sky1a.bmp"}, ":1:1: warning",
     "('1a' taken for page digits), which has no other files: no page finds it"},
    {"bitmap smaller than the screen",
     [] { return Replaced(TableOf(2, "01"), "000,300,200,300,220,300", "000,000,200,000,220,000"); }, "skin.txt",
     {"skin.bmp"}, ":1:1: warning", "skin.bmp (240 x 200) is smaller than the 240 x 294 screen: the screen shows "
     "no skin below y 200", 240, 200},
    {"bitmap cut short",
     [] { return Replaced(TableOf(2, "01"), "000,300,200,300,220,300", "000,000,200,000,220,000"); }, "skin.txt",
     {"skin.bmp"}, ":1:1: error", "skin.bmp is cut short (the file is 5000 bytes, too few for what its headers "
     "describe): the emulator refuses it", 240, 400, CutBitmap},
    {"bitmap the emulator cannot show",
     [] { return Replaced(TableOf(2, "01"), "000,300,200,300,220,300", "000,000,200,000,220,000"); }, "skin.txt",
     {"skin.bmp"}, ":1:1: error", "skin.bmp is held in a form the emulator cannot show (a 40-byte header, 7 bits "
     "a pixel", 240, 400, SevenBitBitmap},
    {"text after the end mark", [] { return ReadWholeFile(kCleanDefinition) + "\r\nmore"; }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":19:1: warning", "never read"},
    {"command text longer than a path", [] { return WithLine(14, "03,1,0,070,250,120,290,150,320,\"" + std::string(300, 'n') + "\""); },
     "skin00.txt", {"skin00.bmp", "skin01.bmp"}, ":14:33: warning", "300 characters long: the emulator keeps its first 259"},
    {"file that ends early", [] { return ReadWholeFile(kCleanDefinition).substr(0, 150); }, "skin00.txt",
     {"skin00.bmp", "skin01.bmp"}, ":10:15: error", "hot spot is not counted"},
};

// Each slip gives exactly one diagnosis, at its place: what follows from it
// in the same line and in the lines after is not reported again.
TEST_F(SkinCheck, BrokenDefinitionsGiveOneDiagnosisAtTheirPlace)
{
    for (const BrokenDefinition &broken : kBrokenDefinitions) {
        SCOPED_TRACE(broken.name);
        // A new folder for each row, because a bitmap left by the row before would hide a
        // diagnosis about a missing one.
        TempFolder skin;
        std::string path = skin / broken.fileName;
        WriteWholeFile(path, broken.bytes());
        for (const char *bitmap : broken.bitmaps)
            WriteWholeFile(skin / bitmap, broken.bitmapFile(broken.bitmapWidth, broken.bitmapHeight));
        int code = Check({path});
        // The expected exit code comes from the word in the place: 2 for an error and 1 for a
        // warning. The table holds no clean rows and no notes, so there is no third case.
        EXPECT_EQ(code, std::string(broken.place).find("error") != std::string::npos ? 2 : 1);
        // A diagnosis is one line, so counting line ends counts diagnoses. This is what catches a
        // slip that is reported a second time through the fields it shifts.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        // A search from the back that may start no later than 0 can match at the very beginning
        // and nowhere else, so this asks whether the output starts with the path and the place.
        EXPECT_EQ(output.rfind(path + broken.place + ": ", 0), 0u) << output;
        EXPECT_NE(output.find(broken.words), std::string::npos) << output;
    }
}

// A definition whose bitmap needs only the screen: every bitmap of 240 x 294
// and more is clean with it.
std::string UnixPath(std::string path)
{
    // The test folder's paths can hold backslashes, which std::filesystem on Linux takes for
    // ordinary characters of a name. This is for calls that go to std::filesystem directly.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string ScreenOnlyDefinition()
{
    // Moves the three y values of 300 in the title strip line to 0. With 300 left in, a bitmap of
    // 294 rows or fewer would be reported for the strip as well. The two hot spots ask for no
    // pressed image, so nothing else reaches below the screen.
    return Replaced(TableOf(2, "01"), "000,300,200,300,220,300", "000,000,200,000,220,000");
}

// Whatever stands in a skin bitmap's place that the emulator does not load
// leaves its screen without a skin: an error, as for a bitmap it refuses.
TEST_F(SkinCheck, WhatTheEmulatorCannotLoadAsABitmapIsAnError)
{
    // The eight bytes every PNG file begins with, then zeros. It is enough for the checker to tell
    // what kind of picture stands there, and the expected message names it.
    const std::string png = "\x89PNG\r\n\x1A\n" + std::string(40, '\0');
    // Each row puts something else in the place of skin.bmp and gives the part of the message that
    // tells it apart. The folder needs a function of its own, which is why rows hold an action and
    // not bytes.
    const struct {
        const char *name;
        std::function<void(const std::string &bitmap)> put;
        const char *words;
    } cases[] = {
        {"a PNG named .bmp", [&](const std::string &bitmap) { WriteWholeFile(bitmap, png); },
         "skin.bmp is no BMP file (it holds a PNG picture): the emulator refuses it"},
        {"a folder named .bmp", [](const std::string &bitmap) { std::filesystem::create_directory(UnixPath(bitmap)); },
         "skin.bmp cannot be read (it is a folder, not a file): the emulator refuses it"},
        {"an empty file", [](const std::string &bitmap) { WriteWholeFile(bitmap, ""); },
         "skin.bmp is no BMP file (the file is empty)"},
        {"a text file", [](const std::string &bitmap) { WriteWholeFile(bitmap, "not a picture"); },
         "skin.bmp is no BMP file (it does not begin with \"BM\" as a bitmap file does)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder skin;
        WriteWholeFile(skin / "skin.txt", ScreenOnlyDefinition());
        c.put(skin / "skin.bmp");
        EXPECT_EQ(Check({skin / "skin.txt"}), 2) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        // The folder's '/' only joins texts, so the expected start of the output, place and words
        // included, can be written as if it were a file name.
        EXPECT_EQ(output.rfind(skin / "skin.txt:1:1: error: the skin bitmap ", 0), 0u) << output;
        EXPECT_NE(output.find(c.words), std::string::npos) << output;
    }
}

// Bitmaps are as large as their spare areas need, beyond 2048 pixels a side
// too; only memory that cannot be had for the decoded pixels refuses one.
TEST_F(SkinCheck, BitmapsOfAnySizeAreTakenWhileTheirMemoryCanBeHad)
{
    // The first is past 2048 in height alone, the second in width alone, and the third is one
    // pixel past it on both sides, so a limit on either side would show up.
    const struct {
        int width;
        int height;
    } sizes[] = {{240, 2100}, {3000, 300}, {2049, 2049}};
    for (const auto &size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        TempFolder skin;
        WriteWholeFile(skin / "skin.txt", ScreenOnlyDefinition());
        WriteWholeFile(skin / "skin.bmp", BitmapFile(size.width, size.height));
        EXPECT_EQ(Check({skin / "skin.txt"}), 0) << output;

        // From here the first allocation under the fault's control fails, and so do those after
        // it. The same files were found clean just above, so the error can only come from the
        // missing memory.
        FailAllocationsFrom(1);
        int code = Check({skin / "skin.txt"});
        // Switched off directly after the run and before the checks, which build texts of their
        // own, and so that the next size starts with memory to be had.
        FailAllocationsFrom(0);
        EXPECT_EQ(code, 2) << output;
        EXPECT_NE(output.find("skin.bmp is too large to be shown here (its " + std::to_string(size.width) + " x "
                              + std::to_string(size.height) + " pixels take "),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find("once decoded, more memory than can be had): the emulator refuses it"),
                  std::string::npos)
            << output;
    }
}

// A diagnosis names the hot spot whose line it was found in, which
// pagerender --problems frames; one of the head or of the whole file names
// none.
TEST_F(SkinCheck, DiagnosesNameTheirHotSpot)
{
    PutBitmaps({"skin00.bmp", "skin01.bmp"});
    const struct {
        const char *name;
        std::string bytes;
        int slot;
    } cases[] = {
        {"a field that shifts the line", WithLine(11, "00,2,4,070,030,12,080,000,000"), 2},
        {"odd separators", WithLine(10, "00;1;1;010;030;060;080;000;320"), 1},
        {"a command text the file ends in", CutAfter(WithLine(14, "03,1,0,070,250,120,290,150,320,\"n"), "\"n"), 5},
        {"off the screen", WithLine(13, "04,1,0,010,250,060,300,100,320,02"), 4},
        {"an overlap", WithLine(11, "00,2,4,050,030,120,080,000,000"), 2},
        {"'&' on a line of its own, read as one more hot spot",
         Replaced(ReadWholeFile(kCleanDefinition), "320&", "320\r\n&"), 7},
        {"a head line", WithLine(1, "000;000,000"), kNoSlot},
        {"the file's line ends", JoinLines(CleanLines(), "\n"), kNoSlot},
        {"the overlay section", WithLine(17, "000,024,080,030,000,398"), kNoSlot},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the reports themselves and not the printed text, because the printed line does not
        // carry the hot spot's number as a field that can be compared.
        std::vector<Report> reports = CheckSkinFiles({Put("skin00.txt", c.bytes)});
        // These two stop the test when the counts are wrong, since the lines after them use the
        // first report and its first diagnosis.
        ASSERT_EQ(reports.size(), 1u);
        ASSERT_EQ(reports[0].diagnostics.size(), 1u) << FormatReport(reports[0], StyleCompiler);
        EXPECT_EQ(reports[0].diagnostics[0].slot, c.slot) << reports[0].diagnostics[0].message;
    }
}

// The reader is followed past each slip, so a second one later in the file
// is found too, and a slip's own line is not reported twice.
TEST_F(SkinCheck, SlipsInSeveralLinesGiveOneErrorEach)
{
    PutBitmaps({"skin00.bmp", "skin01.bmp"});
    std::vector<std::string> lines = CleanLines();
    lines[0] = "300,000,000";
    lines[9] = "00,1,1,01,030,06,080,000,320";
    lines[12] = "04,1,0,010,250,060,290,100,320,2";
    std::string path = Put("skin00.txt", JoinLines(lines, "\n"));
    EXPECT_EQ(Check({path}), 2);
    EXPECT_EQ(output, path + ":1:1: error: colour component 300 is above 255: only its low eight bits count, so "
                             "it reads as 44\n"
                      + path + ":1:12: error: the line ends with LF alone where CR LF is read (16 more lines too); "
                               "every field after it is read shifted\n"
                      + path + ":10:8: error: field 'left' holds '01,': two digits where three are read; every "
                               "field after it is read shifted\n"
                      + path + ":13:32: error: the page digits hold '2\\r': one digit where two are read; every "
                               "field after it is read shifted\n");
}

// What the skin guide calls no mistake gives no word either; a clean run
// says how many files it checked.
TEST_F(SkinCheck, CleanDefinitionsAreClean)
{
    PutBitmaps({"skin00.bmp", "skin01.bmp"});
    // Texts that look like slips but are none: a minus sign inside a three-character field, and a
    // font line whose first two characters are not digits.
    const struct {
        const char *name;
        std::string bytes;
    } cleans[] = {
        {"as it stands", ReadWholeFile(kCleanDefinition)},
        {"a negative icon offset", WithLine(5, "-04,002")},
        {"a short font line's first two characters", WithLine(4, "xy1")},
    };
    for (const auto &clean : cleans) {
        SCOPED_TRACE(clean.name);
        std::string path = Put("skin00.txt", clean.bytes);
        EXPECT_EQ(Check({path}), 0);
        EXPECT_EQ(output, "skincheck: 1 file checked, no problems\n");
    }
}

// There are two reasons to skip: a build that sets no folder for the default skin, and one that
// sets it but has not made the skin yet. A skin that is there has to be clean, down to the one
// line of output.
TEST_F(SkinCheck, DefaultSkinIsClean)
{
#ifdef DEFAULT_SKIN_DIR
    std::string path = std::string(DEFAULT_SKIN_DIR) + "/default00.txt";
    if (!FileIsThere(path))
        GTEST_SKIP() << "the default skin is not made in this build";
    EXPECT_EQ(Check({path}), 0) << output;
    EXPECT_EQ(output, "skincheck: 1 file checked, no problems\n");
#else
    GTEST_SKIP() << "this build makes no default skin on the host";
#endif
}

// Page links are checked against the page files named with the definition.
TEST_F(SkinCheck, PageLinksFindTheirPageFiles)
{
    PutBitmaps({"skin00.bmp", "skin01.bmp"});
    std::string definition = Put("skin00.txt", ReadWholeFile(kCleanDefinition));
    std::string page = Put("page01.pmd", PageHead(folder / "skin00.bmp", "Main") + PageRecord(0, "", "")
                                             + PageRecord(0, "", ""));
    EXPECT_EQ(Check({definition, page}), 1);
    EXPECT_EQ(output, definition + ":13:32: warning: page 02 has no page file (" + folder.Path()
                          + "page02.pmd): the emulator makes it empty, and it shows the default skin\n");
    // An empty page file is enough. The link asks whether the file is there, and page02.pmd is not
    // named to the checker, which finds it beside the page it was given.
    Put("page02.pmd", "");
    EXPECT_EQ(Check({definition, page}), 0) << output;
}

// A Linux path as the emulator stores it under Wine: drive Z: is the root.
std::string WineName(const std::string &linuxPath)
{
    // For example "/tmp/a/skin00.bmp" becomes "Z:\tmp\a\skin00.bmp". The checker has to turn this
    // back into the Linux path to find the skin, which the rows under Wine's names show.
    std::string name = "Z:" + linuxPath;
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// One row for a page file or a shared list. The bytes are made from the path of the skin bitmap,
// which is known only once the test's folder exists. An empty place stands for a file without any
// diagnosis.
struct BrokenStoredFile {
    const char *name;
    const char *fileName;
    std::function<std::string(const std::string &skin)> bytes;
    const char *place;                  // "" for a clean file
    const char *words;
};

// Binary files have no lines, so the line is 1 and the column is the byte counted from 1. A page
// has its skin path at 5, its name at 265 and its first record at 297. Records are 292 bytes, so
// record 1 starts at 297 + 292 = 589 and a third one at 881. In a list the label of entry 1 is at
// 40 + 290 + 260 + 1 = 591, entry 3 at 911 and the first byte past ten entries at 2941.
const BrokenStoredFile kStoredFiles[] = {
    {"page as written", "page01.pmd",
     [](const std::string &skin) { return PageHead(skin, "Main") + PageRecord(1, "a.exe", "A") + PageRecord(0, "", ""); },
     "", ""},
    {"page naming no skin yet", "page01.pmd", [](const std::string &) { return std::string(); }, "", ""},
    {"record cut short", "page01.pmd",
     [](const std::string &skin) {
         // The length 3 has to be given, because the second byte is a zero and would end the text
         // otherwise.
         return PageHead(skin, "Main") + PageRecord(1, "a.exe", "A") + std::string("\1\0x", 3);
     },
     ":1:589: error", "ends inside record 1, after 3 of 292 bytes"},
    {"name without its zero", "page01.pmd",
     // On a skin that hides its page name, which would not fit the screen.
     [](const std::string &skin) { return PageHead(Replaced(skin, "skin00", "hide00"), std::string(32, 'n')); },
     ":1:265: error",
     "page name fills its 32 bytes"},
    {"unknown kind", "page01.pmd",
     [](const std::string &skin) { return PageHead(skin, "Main") + PageRecord(7, "", "") + PageRecord(0, "", ""); },
     ":1:297: error", "kind is 7"},
    {"more records than items", "page01.pmd",
     [](const std::string &skin) {
         // The two item hot spots use up the first two records, so the diagnosis stands at the
         // third, and no closing empty record is needed to show it.
         return PageHead(skin, "Main") + PageRecord(1, "a", "A") + PageRecord(1, "b", "B") + PageRecord(1, "c", "C");
     },
     ":1:881: warning", "has 2 item hot spots: the records from here on are never read"},
    {"skin not found", "page01.pmd",
     [](const std::string &) { return PageHead("Z:\\gone\\sky.bmp", "Main"); }, ":1:5: warning",
     "sky.txt) is not found"},
    {"skin by its name under Wine", "page01.pmd",
     [](const std::string &skin) {
         return PageHead(WineName(skin), "Main") + PageRecord(1, "a.exe", "A") + PageRecord(0, "", "");
     },
     "", ""},
    {"records counted under the skin's name under Wine", "page01.pmd",
     [](const std::string &skin) {
         return PageHead(WineName(skin), "Main") + PageRecord(1, "a", "A") + PageRecord(1, "b", "B") + PageRecord(1, "c", "C");
     },
     ":1:881: warning", "has 2 item hot spots: the records from here on are never read"},
    {"skin on another drive", "page01.pmd",
     [](const std::string &) { return PageHead("C:\\skins\\sky.bmp", "Main") + PageRecord(1, "a", "A"); },
     ":1:5: note", "lies on drive C:, which cannot be checked on Linux"},
    {"list complete", "page00.pmd", [](const std::string &) { return std::string(40, '\0') + SharedEntries(10); },
     "", ""},
    {"list longer", "page00.pmd",
     [](const std::string &) { return std::string(40, '\0') + SharedEntries(10) + "tail"; }, ":1:2941: warning",
     "never read"},
    {"list cut short", "page00.pmd", [](const std::string &) { return std::string(40, '\0') + SharedEntries(3); },
     ":1:911: warning", "entries 3 to 9"},
    {"list label without its zero", "page00.pmd",
     [](const std::string &) {
         // The label is 30 letters with no room for a zero. Eight entries follow the two before
         // them, so the list still has its ten and nothing is reported about its length.
         return std::string(40, '\0') + SharedEntries(1) + Field("x", 260) + std::string(30, 'l') + SharedEntries(8);
     },
     ":1:591: error", "label of entry 1 fills its 30 bytes"},
};

TEST_F(SkinCheck, PageAndListFiles)
{
    // The skins are put once and stay for all rows, while page01.pmd or page00.pmd is written over
    // by each row.
    PutBitmaps({"skin00.bmp", "skin01.bmp", "hide00.bmp"});
    Put("skin00.txt", ReadWholeFile(kCleanDefinition));
    // At x 240 a page name is hidden, so the page whose name fills all 32 bytes is reported for
    // its missing zero and not for running off the screen too.
    Put("hide00.txt", WithLine(6, "240,004"));
    for (const BrokenStoredFile &stored : kStoredFiles) {
        SCOPED_TRACE(stored.name);
        std::string path = Put(stored.fileName, stored.bytes(folder / "skin00.bmp"));
        int code = Check({path});
        const std::string clean = "skincheck: 1 file checked, no problems\n";
        if (!*stored.place) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(output, clean);
            continue;
        }
        std::string place = stored.place;
        // Looks for "error" first, then "warning"; a note is what remains, and it leaves the exit
        // code at 0.
        int expected = place.find("error") != std::string::npos ? 2 : place.find("warning") != std::string::npos ? 1 : 0;
        EXPECT_EQ(code, expected);
        // A note leaves the run clean, and it says so after the note.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), expected == 0 ? 2 : 1) << output;
        EXPECT_EQ(output.rfind(path + stored.place + ": ", 0), 0u) << output;
        EXPECT_NE(output.find(stored.words), std::string::npos) << output;
        if (expected == 0) {
            // The closing line of a clean run has to be the last thing printed, behind the note.
            EXPECT_EQ(output.substr(output.size() - clean.size()), clean);
        }
    }
}

// The page name in the second font 0x281 of the default skin: "Harbour" is
// 42 x 12 pixels there, 43 x 13 with its shadow.
struct PageNameCase {
    const char *name;
    std::string pageName;
    const char *place;                  // the definition's page name line
    const char *words;                  // after "the page name "; "" when it shows whole
};

// The right edge is x plus the width with the shadow: 197 + 43 = 240 just fits, 198 + 43 = 241 is
// one past. The bottom works the same way: 281 + 13 = 294 fits and 282 + 13 = 295 does not. At x
// 240 the name is hidden and not cut off, while 239 still counts as shown. 31 characters are the
// most that the 32 bytes hold with their zero.
const PageNameCase kPageNames[] = {
    {"fits the right edge exactly", "Harbour", "197,004", ""},
    {"one pixel past the right edge", "Harbour", "198,004",
     "'Harbour' (43 x 13 pixels with its shadow, at 198, 4 in the second font 0x281) reaches past the 240 x 294 screen: "
     "its right edge 241 is 1 pixel past the screen's width of 240"},
    {"at the screen's last column", "Harbour", "239,004",
     "'Harbour' (43 x 13 pixels with its shadow, at 239, 4 in the second font 0x281) reaches past the 240 x 294 screen: "
     "its right edge 282 is 42 pixels past the screen's width of 240"},
    {"hidden at 240", "Harbour", "240,004", ""},
    {"fits the bottom exactly", "Harbour", "000,281", ""},
    {"one pixel past the bottom, in the corner", "Harbour", "198,282",
     "'Harbour' (43 x 13 pixels with its shadow, at 198, 282 in the second font 0x281) reaches past the 240 x 294 screen: "
     "its right edge 241 is 1 pixel past the screen's width of 240 and its bottom edge 295 is 1 pixel past the "
     "screen's height of 294"},
    {"left of the screen", "Harbour", "-05,004",
     "'Harbour' (43 x 13 pixels with its shadow, at -5, 4 in the second font 0x281) reaches past the 240 x 294 screen: "
     "its left -5 is left of the screen"},
    {"empty name", "", "239,290", ""},
    {"31 characters", std::string(31, 'W'), "000,004",
     "'WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW' (311 x 13 pixels with its shadow, at 0, 4 in the second font 0x281) reaches past the 240 x 294 screen: "
     "its right edge 311 is 71 pixels past the screen's width of 240"},
    {"code page characters", "Caf\xE9 \x80uro", "200,004",
     "'Caf\\xE9 \\x80uro' (48 x 13 pixels with its shadow, at 200, 4 in the second font 0x281) reaches past the 240 x 294 screen: "
     "its right edge 248 is 8 pixels past the screen's width of 240"},
};

// The checker measures a page's name where the page's skin draws it, and
// tells it at the name in the page file.
TEST_F(SkinCheck, PageNamesOffTheScreen)
{
    PutBitmaps({"skin00.bmp"});
    for (const PageNameCase &row : kPageNames) {
        SCOPED_TRACE(row.name);
        Put("skin00.txt", Replaced(WithLine(6, row.place), "\r\n001\r\n", "\r\n6C1,281\r\n"));
        std::string path = Put("page01.pmd", PageHead(folder / "skin00.bmp", row.pageName) + PageRecord(0, "", "")
                                                  + PageRecord(0, "", ""));
        int code = Check({path});
        if (!*row.words) {
            // A name that fits, is hidden or is empty gives the plain clean line, so the two empty
            // records are shown to be in order as well.
            EXPECT_EQ(output, "skincheck: 1 file checked, no problems\n");
            EXPECT_EQ(code, 0);
            continue;
        }
        EXPECT_EQ(output, path + ":1:265: warning: the page name " + row.words
                              + "; the handheld cuts it off there\n");
        EXPECT_EQ(code, 1);
    }
}

#ifdef SKINCHECK_EXE
// A word for the shell, whatever it holds: a checkout may lie in a folder
// whose name has a space.
std::string ShellWord(const std::string &text)
{
    // Inside single quotes the shell leaves every character as it is except the quote itself. That
    // one is written as a closing quote, an escaped quote and an opening one: it's becomes
    // 'it'\''s'.
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// The program itself, as a build step or an editor runs it.
int RunProgram(const std::string &arguments, std::string &output)
{
    output.clear();
    // Only the program's own path is quoted here, so the caller quotes what is in `arguments`.
    // Error output is sent into the same pipe, which lets the tests compare everything the program
    // prints as one text.
    FILE *pipe = popen((ShellWord(SKINCHECK_EXE) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[512];
    // Reads blocks until one comes back empty, and adds them by length, so output longer than the
    // buffer arrives whole.
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, got);
    int status = pclose(pipe);
    // The value from pclose is a wait status and not yet the exit code. A program that was ended
    // by a signal gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

TEST_F(SkinCheck, OutputStylesAndExitCodes)
{
#ifdef SKINCHECK_EXE
    PutBitmaps({"skin00.bmp", "skin01.bmp", "warned00.bmp", "warned01.bmp", "broken00.bmp", "broken01.bmp"});
    std::string clean = Put("skin00.txt", ReadWholeFile(kCleanDefinition));
    std::string warned = Put("warned00.txt", WithLine(1, "000;000,000"));
    std::string broken = Put("broken00.txt", WithLine(2, "300,255,224"));
    // This path is made but no file is written there, for the run that has to end with 3.
    std::string missing = folder / "missing00.txt";
    const std::string warning = ": warning: ';' stands in a separator's place; it is read as a comma\n";
    const std::string error = ": error: colour component 300 is above 255: only its low eight bits count, so it reads as 44\n";
    // Whole outputs are compared here, not parts. The worst file decides the code: a warning and
    // an error together give 2, and a file that cannot be read gives 3 while the files after it
    // are still checked. The same file named three times counts as three. The --msvc style changes
    // the place from ":1:4" to "(1,4)" and nothing behind it.
    struct {
        std::string arguments;
        int code;
        std::string output;
    } runs[] = {
        {"'" + clean + "'", 0, "skincheck: 1 file checked, no problems\n"},
        {"--msvc '" + clean + "' '" + clean + "' '" + clean + "'", 0, "skincheck: 3 files checked, no problems\n"},
        {"'" + warned + "'", 1, warned + ":1:4" + warning},
        {"--msvc '" + warned + "'", 1, warned + "(1,4)" + warning},
        {"'" + warned + "' '" + broken + "'", 2, warned + ":1:4" + warning + broken + ":2:1" + error},
        {"--msvc '" + broken + "'", 2, broken + "(2,1)" + error},
        {"'" + missing + "' '" + broken + "'", 3, missing + ": error: the file cannot be read\n" + broken + ":2:1" + error},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.arguments);
        // A text of its own for each run, which hides the fixture's `output`; the program runs
        // outside this process and Check has no part in it.
        std::string output;
        EXPECT_EQ(RunProgram(run.arguments, output), run.code);
        EXPECT_EQ(output, run.output);
    }
    std::string help;
    EXPECT_EQ(RunProgram("--help", help), 0);
    EXPECT_NE(help.find("usage: skincheck"), std::string::npos);
#else
    GTEST_SKIP() << "the program is not built beside these tests";
#endif
}

TEST_F(SkinCheck, RulerShowsEachFieldAsRead)
{
    std::string path = Put("skin00.txt", ReadWholeFile(kCleanDefinition));
    // The exit code is 0 although no bitmap stands beside the definition, which would give a
    // warning or an error in a plain check.
    EXPECT_EQ(Check({"--ruler", path}), 0);
    const std::string pageLinkLine = "line 13: hot spot 4\n"
                                     "  1-2       type            '04'           4\n"
                                     "  3         separator       ','\n"
                                     "  4         animate         '1'            1\n"
                                     "  5         separator       ','\n"
                                     "  6         icon            '0'            0\n"
                                     "  7         separator       ','\n"
                                     "  8-10      left            '010'          10\n"
                                     "  11        separator       ','\n"
                                     "  12-14     top             '250'          250\n"
                                     "  15        separator       ','\n"
                                     "  16-18     right           '060'          60\n"
                                     "  19        separator       ','\n"
                                     "  20-22     bottom          '290'          290\n"
                                     "  23        separator       ','\n"
                                     "  24-26     x loc           '100'          100\n"
                                     "  27        separator       ','\n"
                                     "  28-30     y loc           '320'          320\n"
                                     "  31        separator       ','\n"
                                     "  32-33     page digits     '02'           \"02\"\n"
                                     "  34-35     end mark        '\\r\\n'         another hot spot line follows\n"
                                     "  info sheet: # 04  Type 04  Animate 1  Icon 0  Left-Top (010-250)  "
                                     "Right-Bottom (060-290)  x loc 100  y loc 320  Link: 02\n"
                                     "line 14: hot spot 5\n";
    EXPECT_NE(output.find(pageLinkLine), std::string::npos) << output;
}

// A ruler of a shifted line shows where the reader's fields really fall.
TEST_F(SkinCheck, RulerFollowsAShiftedLine)
{
    std::string path = Put("skin00.txt", WithLine(11, "00,2,4,070,030,12,080,000,000"));
    // The exit code is left out, as the line's own slip is tested elsewhere; the ruler's text is
    // the point here.
    Check({"--ruler", path});
    // 'right' takes the comma as its third character, the separator then takes the '0' of '080',
    // and 'bottom' gets '80,'. The numbers still come out as 12 and 80, because reading stops at
    // the comma.
    EXPECT_NE(output.find("  16-18     right           '12,'          12\n"
                          "  19        separator       '0'\n"
                          "  20-22     bottom          '80,'          80\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("  31-12:1   end mark        '\\n0'"), std::string::npos) << output;
}

// The observer handed to the reader. The context is the vector the test owns, so it has to live as
// long as the observer is set.
void RecordRead(const SkinRead &read, void *context)
{
    static_cast<std::vector<SkinRead> *>(context)->push_back(read);
}

// What the checker rests on: the reader shows each read where it was made,
// so that its reads, with their steps back (an optional part that is not
// there, an "&" followed directly by overlay rows), take every byte of the
// file in order and skip none.
TEST_F(SkinCheck, ReaderShowsEveryReadInFileOrder)
{
    std::vector<std::string> lines = CleanLines();
    // A hot spot of type 50 with two text fields behind its numbers, so that the reads cover this
    // form of line as well.
    lines[13] = "50,0,0,000,000,240,024,000,000,abc,Clk";
    lines.erase(lines.begin() + 15);
    std::string path = Put("skin00.txt", JoinLines(lines));
    // The reader takes no path as an argument; it opens the file this shared buffer names, so the
    // buffer has to be filled before the call.
    CopyText(skinDefinitionPath, kPathSize, path.c_str());
    std::vector<SkinRead> reads;
    ObserveSkinReads(RecordRead, &reads);
    SkinDefinitionResult result = ReadSkinDefinition();
    // Taken off before the first ASSERT, which can leave the test early. The observer would
    // otherwise keep pointing at a vector that is gone.
    ObserveSkinReads(nullptr, nullptr);
    ASSERT_TRUE(result.succeeded);
    // Where the next read has to start. Any gap or any overlap without a step back shows up as an
    // offset that differs from it.
    uint32_t position = 0;
    std::vector<size_t> stepsBack;
    for (const SkinRead &read : reads) {
        if (read.role == SkinReadStepBack) {
            stepsBack.push_back(read.asked);
            // A step back carries the place it returns to and, in `asked`, how far it goes. At
            // position 100 a step of 4 has the offset 96, and 96 + 4 has to be 100 again.
            EXPECT_EQ(read.offset + read.asked, position);
            position = read.offset;
            continue;
        }
        EXPECT_EQ(read.offset, position);
        // Moves on by what was read and not by what was asked for, as a read at the end of the
        // file can come back short.
        position += static_cast<uint32_t>(read.got);
    }
    // The last read ends at the file's last byte, so together with the offsets above no byte is
    // left out.
    EXPECT_EQ(position, JoinLines(lines).size());
    // Exactly two steps back, in the order of the file. A step more, or one of another length,
    // means that the reader has come to take an optional part in a different way.
    EXPECT_EQ(stepsBack, (std::vector<size_t>{1, 4}));
    EXPECT_EQ(pageOverlays[1].srcX, 80) << "the reads were only watched, not changed";
}

} // namespace
