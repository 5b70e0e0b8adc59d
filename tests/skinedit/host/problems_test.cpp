// The checker's problems in the editor: a slip that shifts the reading is
// listed at its place with the mend the checker proposes, and that mend is a
// byte edit that gives back the file the designer meant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/support/bitmap_file_bytes.h"
#include "tests/skinedit/host/document_fixture.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/problems.h"

namespace {

const std::vector<std::string> kLines = {
    "000,000,000", "255,255,224", "000,000,128", "001", "004,002", "160,004", "010,040,230,250",
    "000,300,200,300,220,300", "31,0,0,000,000,240,024,000,000", "00,1,1,010,030,060,080,000,320",
    "04,1,0,010,250,060,290,100,320,02",
};
const std::string kLast = "01,1,0,190,250,230,290,200,320*";

std::string Joined(const std::vector<std::string> &lines, const std::string &end)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + end;
    return text + kLast;
}

const std::string kClean = Joined(kLines, "\r\n");

std::string WithLine(size_t index, const std::string &text)
{
    std::vector<std::string> lines = kLines;
    lines[index] = text;
    return Joined(lines, "\r\n");
}

class Problems : public DocumentTest {};

struct DriftRow {
    const char *name;
    std::string bytes;
    int line;                           // where the slip is listed
    const char *says;                   // a part of its message
};

TEST_F(Problems, ASlipIsListedAtItsPlaceAndItsMendGivesTheMeantFileBack)
{
    const std::vector<DriftRow> rows = {
        {"a missing zero", WithLine(9, "00,1,1,10,030,060,080,000,320"), 10, "field 'left' holds '10,'"},
        {"a comma too many", WithLine(5, "160,,004"), 6, "a stray ','"},
        {"LF line ends", Joined(kLines, "\n"), 1, "LF alone"},
        {"a byte-order mark", "\xEF\xBB\xBF" + kClean, 1, "byte-order mark"},
    };
    for (const DriftRow &row : rows) {
        SCOPED_TRACE(row.name);
        ProblemList list = FindProblems(folder / "skin.txt", row.bytes, {});
        const Problem *drift = nullptr;
        for (const Problem &problem : list.problems)
            if (problem.mend >= 0 && !drift)
                drift = &problem;
        ASSERT_NE(drift, nullptr);
        EXPECT_EQ(drift->line, row.line);
        EXPECT_EQ(drift->severity, SeverityError);
        EXPECT_NE(drift->message.find(row.says), std::string::npos) << drift->message;
        ASSERT_EQ(list.plan.mends.size(), 1u);
        EXPECT_EQ(WithMend(row.bytes, list.plan.mends[drift->mend]), kClean);
        EXPECT_EQ(list.plan.mendedBytes, kClean);
        EXPECT_TRUE(list.plan.complete);
    }
}

TEST_F(Problems, EverySlipOfAFileGetsAMendAndTogetherTheyMendItWhole)
{
    std::vector<std::string> lines = kLines;
    lines[1] = "255,255,24";
    lines[9] = "00,1,1,010,030,060,080,0000,320";
    std::string bytes = Joined(lines, "\r\n");
    ProblemList list = FindProblems(folder / "skin.txt", bytes, {});
    int mendable = 0;
    for (const Problem &problem : list.problems)
        mendable += problem.mend >= 0;
    EXPECT_EQ(mendable, 2);
    ASSERT_EQ(list.plan.mends.size(), 2u);
    // A digit left out is put back as a zero, the one digit a reader can know.
    std::string mended = WithLine(1, "255,255,024");
    EXPECT_EQ(list.plan.mendedBytes, mended);
    // Each mend alone is a local byte edit of the file as it stands.
    EXPECT_EQ(WithMend(bytes, list.plan.mends[1]), WithLine(1, "255,255,24"));
    // Made as one step of the document, undone as one.
    SkinDocument document = Document(bytes);
    ASSERT_EQ(ReplaceAllBytes(document, list.plan.mendedBytes).result, EditMade);
    EXPECT_EQ(document.layout.hotSpotCount, 4);
    EXPECT_EQ(document.layout.headValues.colours[1][2], 24);
    ASSERT_TRUE(UndoEdit(document));
    EXPECT_EQ(document.bytes, bytes);
}

TEST_F(Problems, MeaningsThatTheReaderTakesOtherwiseAreListedWithoutAMend)
{
    std::string table;
    for (int i = 0; i < 11; ++i)
        table += "07,0,2,010,010,050,050,000,000\r\n";
    std::string bytes = Joined({kLines.begin(), kLines.begin() + 8}, "\r\n");
    bytes = bytes.substr(0, bytes.size() - kLast.size()) + table + kLast;
    ProblemList list = FindProblems(folder / "skin.txt", bytes, {});
    bool poolOverflow = false;
    for (const Problem &problem : list.problems) {
        EXPECT_EQ(problem.mend, -1);
        poolOverflow = poolOverflow || problem.message.find("shared items are used up") != std::string::npos;
    }
    EXPECT_TRUE(poolOverflow);
    EXPECT_TRUE(list.plan.mends.empty());
    EXPECT_TRUE(HasSeriousProblem(list));
}

TEST_F(Problems, AFileInStepWithItsBitmapBesideItHasNoSeriousProblem)
{
    WriteWholeFile(folder / "skin.bmp", BitmapFile(240, 400));
    ProblemList list = FindProblems(folder / "skin.txt", kClean, {});
    for (const Problem &problem : list.problems)
        ADD_FAILURE() << ProblemText(problem);
    EXPECT_FALSE(HasSeriousProblem(list));
}

} // namespace
