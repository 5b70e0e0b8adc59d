// The skin definition reader takes its file in blocks: a definition longer
// than one block reads the same as a short one, a field or text that spans
// two blocks arrives whole, the four bytes given back after an overlay line
// without bitmap digits may lie across the block edge, and a failing read of
// a later block keeps what the earlier blocks gave and reads no further.
#include <gtest/gtest.h>

#include <string>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "tests/host/support/page_fixture.h"
#include "tests/host/support/temp_folder.h"

namespace {

constexpr size_t kBlock = 4096;         // the reader's block, as the tests lay files against it
constexpr int kCommandLines = 17;     // enough to pass the first block
constexpr size_t kTextLength = 200;

const char *const kHead =
    "000,000,000\r\n255,255,224\r\n000,000,128\r\n001\r\n004,002\r\n160,004\r\n"
    "010,040,230,250\r\n000,300,200,300,220,300\r\n";
const char *const kOverlayRows = "000,024,080,030,000,340\r\n080,024,160,030,080,340*";

// The command text of line i: its own letter repeated, so that a text cut or
// shifted at a block edge shows.
std::string CommandText(int i, size_t length)
{
    return std::string(length, static_cast<char>('a' + i % 26));
}

std::string CommandLine(int i, size_t length, bool last)
{
    return "03,1,0,010,010,020,020,000,000,\"" + CommandText(i, length) + "\"" + (last ? "&\r\n" : "\r\n");
}

// kCommandLines command lines, the last one's text lastLength bytes long,
// then the overlay section without bitmap digits.
std::string LongDefinition(size_t lastLength)
{
    std::string bytes = kHead;
    for (int i = 0; i < kCommandLines; ++i) {
        bool last = i == kCommandLines - 1;
        bytes += CommandLine(i, last ? lastLength : kTextLength, last);
    }
    return bytes + kOverlayRows;
}

class DefinitionBlocks : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        CopyText(skinDefinitionPath, kPathSize, path.c_str());
    }
    void TearDown() override
    {
        DeleteSkinBrush(bottomBarBrush);
        DeleteSkinFont(firstFont);
        DeleteSkinFont(secondFont);
        bottomBarBrush = firstFont = secondFont = nullptr;
        firstFontCode = kDefaultFirstFontCode;
        secondFontCode = kDefaultSecondFontCode;
        PageFixture::TearDown();
    }

    void ExpectCommandTexts(int lines, size_t lastLength)
    {
        for (int i = 0; i < lines; ++i) {
            size_t length = i == kCommandLines - 1 ? lastLength : kTextLength;
            ASSERT_NE(menuPage->slots[i].path, nullptr) << "line " << i;
            EXPECT_EQ(std::string(menuPage->slots[i].path), CommandText(i, length)) << "line " << i;
        }
    }

    std::string path = folder / "long01.txt";
};

void ExpectOverlay(int entry, PageOverlay want)
{
    const PageOverlay &got = pageOverlays[entry];
    EXPECT_EQ(got.left, want.left) << "entry " << entry;
    EXPECT_EQ(got.top, want.top) << "entry " << entry;
    EXPECT_EQ(got.right, want.right) << "entry " << entry;
    EXPECT_EQ(got.bottom, want.bottom) << "entry " << entry;
    EXPECT_EQ(got.srcX, want.srcX) << "entry " << entry;
    EXPECT_EQ(got.srcY, want.srcY) << "entry " << entry;
}

// The overlay section's first four bytes are read as bitmap digits and given
// back; stretching the last text walks them across the block edge.
TEST_F(DefinitionBlocks, ALongDefinitionReadsWholeWhereverTheBlockEdgeFalls)
{
    const size_t before = LongDefinition(0).find("&\r\n") + 2;     // the LF the digits check starts with
    ASSERT_LT(before + 8, kBlock);
    for (size_t last = kBlock - before - 8; last <= kBlock - before + 2; ++last) {
        SCOPED_TRACE("last text " + std::to_string(last) + " bytes");
        ASSERT_LT(last, static_cast<size_t>(kPathSize));
        WriteWholeFile(path, LongDefinition(last));
        SkinDefinitionResult result = ReadSkinDefinition();
        EXPECT_TRUE(result.succeeded);
        EXPECT_FALSE(result.hasBitmapDigits);
        EXPECT_EQ(hotSpotCount, kCommandLines);
        ExpectCommandTexts(kCommandLines, last);
        ExpectOverlay(0, PageOverlay{0, 24, 80, 30, 0, 340});
        ExpectOverlay(1, PageOverlay{80, 24, 160, 30, 80, 340});
        if (HasFailure())
            return;
    }
}

TEST_F(DefinitionBlocks, AFailingLaterBlockKeepsTheEarlierLinesAndReadsNoFurther)
{
    const std::string bytes = LongDefinition(kTextLength);
    ASSERT_GT(bytes.size(), kBlock);
    WriteWholeFile(path, bytes);
    ASSERT_TRUE(ReadSkinDefinition().succeeded);
    ASSERT_EQ(FileOperationCount(FileRead), 2);

    ResetFileFaults();
    FailFileOperation(FileRead, 2);
    SkinDefinitionResult result = ReadSkinDefinition();
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(FileOperationCount(FileRead), 2) << "read on after the failure";
    EXPECT_EQ(OpenFileCount(), 0);
    // Lines wholly inside the first block took effect; the one cut by the
    // failure counts without its text, and nothing after it was read.
    const int whole = static_cast<int>((kBlock - std::string(kHead).size()) / CommandLine(0, kTextLength, false).size());
    EXPECT_EQ(hotSpotCount, whole + 1);
    ExpectCommandTexts(whole, 0);
    ExpectOverlay(0, PageOverlay{});
}

}  // namespace
