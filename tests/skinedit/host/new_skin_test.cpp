// A new skin started beside its bitmap: the starter definition is the skin
// guide's example as it stands in the guide (its head and its exit line),
// which the emulator's reader and the checker take without a word; a
// definition that is there already is never written over; and a numbered
// set's next page starts from the head of the page being edited.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "tests/host/support/bitmap_file_bytes.h"
#include "tests/skinedit/host/document_fixture.h"
#include "tools/skinedit/definition_layout.h"
#include "tools/skinedit/new_skin.h"
#include "tools/skinedit/problems.h"

namespace {

// The lines of the first code block after the guide's "A complete example".
std::vector<std::string> GuideExampleLines()
{
    std::string guide = ReadWholeFile(SKIN_GUIDE);
    size_t section = guide.find("## A complete example");
    size_t open = guide.find("```\n", section);
    size_t close = guide.find("\n```", open + 4);
    std::vector<std::string> lines;
    if (section == std::string::npos || open == std::string::npos || close == std::string::npos)
        return lines;
    std::string block = guide.substr(open + 4, close - open - 4);
    for (size_t start = 0; start <= block.size();) {
        size_t end = block.find('\n', start);
        if (end == std::string::npos)
            end = block.size();
        lines.push_back(block.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class NewSkin : public DocumentTest {};

TEST_F(NewSkin, TheStarterIsTheGuidesExampleHeadAndItsExitLine)
{
    std::vector<std::string> example = GuideExampleLines();
    ASSERT_GE(example.size(), 10u) << "the guide's example was not found in " SKIN_GUIDE;
    std::string expected;
    for (int line = 0; line < kHeadLineCount; ++line)
        expected += example[line] + "\r\n";
    expected += example.back();
    ASSERT_EQ(example.back().substr(0, 3), "02,") << "the example's last line is its exit button";
    EXPECT_EQ(StarterDefinitionBytes(), expected);
}

// The bitmap has the spare area below the screen that the guide's head
// points into (the popup's title strip and close button at y 300 to 344),
// as the guide's own page set example makes it.
TEST_F(NewSkin, TheReaderAndTheCheckerTakeTheStarterAsItLooks)
{
    std::string bitmap = folder / "harbour.bmp";
    WriteWholeFile(bitmap, BitmapFile(240, 450));
    std::string definition = DefinitionBesideBitmap(bitmap);
    EXPECT_EQ(definition, folder / "harbour.txt");
    ASSERT_EQ(MakeNewDefinition(definition, StarterDefinitionBytes()), NewDefinitionMade);
    EXPECT_EQ(ReadWholeFile(definition), StarterDefinitionBytes());

    CopyText(skinDefinitionPath, kPathSize, definition.c_str());
    SkinDefinitionResult read = ReadSkinDefinition();
    EXPECT_TRUE(read.succeeded);
    EXPECT_FALSE(read.hasBitmapDigits);
    EXPECT_EQ(textColor, 0xFFFFFFu);
    EXPECT_EQ(popupBackgroundColor, 0x542C0Eu);
    EXPECT_EQ(firstFontCode, 0x6C1);
    EXPECT_EQ(secondFontCode, 0x281);
    EXPECT_EQ(iconOffsetX, 12);
    EXPECT_EQ(iconOffsetY, 6);
    EXPECT_EQ(pageNameX, 196);
    EXPECT_EQ(pageNameY, 29);
    EXPECT_EQ(popupRect.right, 230);
    EXPECT_EQ(closeDownSrcX, 24);
    EXPECT_EQ(closeDownSrcY, 324);
    ASSERT_EQ(hotSpotCount, 1);
    const HotSpot &exit = menuPage->slots[0];
    EXPECT_EQ(exit.type, TypeExit);
    EXPECT_EQ(exit.animate, 2);
    EXPECT_EQ(exit.left, 190);
    EXPECT_EQ(exit.top, 260);
    EXPECT_EQ(exit.right, 234);
    EXPECT_EQ(exit.bottom, 290);

    DefinitionLayout layout;
    ASSERT_TRUE(ReadLayout(definition, StarterDefinitionBytes(), layout));
    EXPECT_EQ(layout.wholeHeadLines, kHeadLineCount);
    EXPECT_EQ(layout.tableEnd, TableEndsWithStar);
    EXPECT_EQ(layout.endOffset, StarterDefinitionBytes().size()) << "every byte is read";

    ProblemList problems = FindProblems(definition, StarterDefinitionBytes(), {});
    for (const Problem &problem : problems.problems)
        ADD_FAILURE() << ProblemText(problem);
}

// A bitmap of the screen alone has no room for the popup's pieces: the
// checker names them, and only them, so the designer learns where they go.
TEST_F(NewSkin, OnABitmapOfTheScreenAloneOnlyThePopupPiecesAreNamed)
{
    std::string bitmap = folder / "plain.bmp";
    WriteWholeFile(bitmap, BitmapFile(240, 294));
    ProblemList problems = FindProblems(DefinitionBesideBitmap(bitmap), StarterDefinitionBytes(), {});
    ASSERT_EQ(problems.problems.size(), 3u);
    for (const Problem &problem : problems.problems) {
        EXPECT_EQ(problem.line, 8) << ProblemText(problem);
        EXPECT_NE(problem.message.find("reaches past the skin bitmap"), std::string::npos) << ProblemText(problem);
    }
}

TEST_F(NewSkin, ADefinitionThatIsThereIsNeverWrittenOver)
{
    std::string definition = folder / "harbour01.txt";
    WriteWholeFile(definition, "mine");
    EXPECT_EQ(MakeNewDefinition(definition, StarterDefinitionBytes()), NewDefinitionExists);
    EXPECT_EQ(ReadWholeFile(definition), "mine");

    std::string tooLong = folder / (std::string(kPathSize / 2, 'a') + "\\" + std::string(kPathSize / 2, 'b') + ".txt");
    EXPECT_EQ(MakeNewDefinition(tooLong, StarterDefinitionBytes()), NewDefinitionPathTooLong);
}

TEST_F(NewSkin, BitmapNamesGiveTheirDefinitions)
{
    struct Row {
        const char *name;
        bool bitmap;
    };
    const Row rows[] = {
        {"harbour01.bmp", true}, {"Sky.BMP", true}, {"x.bmp", true}, {".bmp", false},
        {"harbour01.txt", false}, {"harbour.bmp.txt", false}, {"bmp", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(IsBitmapFileName(folder / row.name), row.bitmap) << row.name;
    EXPECT_TRUE(IsDefinitionFileName(folder / "harbour01.TXT"));
    EXPECT_FALSE(IsDefinitionFileName(folder / "harbour01.pmd"));
    EXPECT_FALSE(IsDefinitionFileName(folder / ".txt"));
    EXPECT_EQ(DefinitionBesideBitmap(folder / "Sky.BMP"), folder / "Sky.txt");
    EXPECT_EQ(BitmapBesideDefinition(folder / "harbour01.txt"), folder / "harbour01.bmp");
}

TEST_F(NewSkin, TheNextPageOfANumberedSetIsTheFirstFreeOneAfterIt)
{
    WriteWholeFile(folder / "tide02.txt", "page two");
    WriteWholeFile(folder / "tide19.txt", "page nineteen");
    struct Row {
        const char *current;
        const char *next;               // empty for none
    };
    const Row rows[] = {
        {"tide00.txt", "tide01.txt"}, {"tide01.txt", "tide03.txt"}, {"tide07.txt", "tide08.txt"},
        {"tide18.txt", ""},           {"tide19.txt", ""},           {"tide.txt", ""},
        {"sky1x.txt", ""},
    };
    for (const Row &row : rows) {
        std::string next = NextPageDefinitionPath(folder / row.current);
        EXPECT_EQ(next, *row.next ? folder / row.next : "") << row.current;
    }
}

TEST_F(NewSkin, TheNextPageTakesTheHeadAsItStandsAndTheStartersExit)
{
    // A head kept as written: the short font line stays short.
    std::string head = "000,000,000\r\n255,255,224\r\n000,000,128\r\n002\r\n004,002\r\n160,004\r\n"
                       "010,040,230,250\r\n000,300,200,300,220,300\r\n";
    std::string bytes = head + "00,1,1,010,030,060,080,000,320\r\n01,1,0,190,250,230,290,200,320&\r\n01\r\n";
    WriteWholeFile(folder / "tide01.txt", bytes);
    WriteWholeFile(folder / "tide00.bmp", BitmapFile(240, 450));
    SkinDocument document = Document(bytes, "tide01.txt");
    std::string next = NextPageDefinitionBytes(document.bytes, document.layout);
    EXPECT_EQ(next, head + kStarterExitLine);

    ProblemList problems = FindProblems(folder / "tide02.txt", next, {});
    for (const Problem &problem : problems.problems)
        if (problem.severity != SeverityNote)
            ADD_FAILURE() << ProblemText(problem);

    SkinDocument cut = Document("000,000,000\r\n255,255,224\r\n", "tide01.txt");
    EXPECT_EQ(NextPageDefinitionBytes(cut.bytes, cut.layout), "") << "a head cut short gives no next page";
}

} // namespace
