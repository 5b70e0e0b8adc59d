// Every skin definition of the repository opened and saved without an edit
// comes back byte for byte, and the reader's layout of it covers its lines
// one after the other, each line read in step just as the editor would write it.
#include <gtest/gtest.h>

#include "tests/skinedit/host/document_fixture.h"
#include "tools/skinedit/document_file.h"
#include "tools/skinedit/drift_mends.h"

namespace {

class RoundTrip : public DocumentTest {};

TEST_F(RoundTrip, OpenAndSaveGivesEveryDefinitionBackByteForByte)
{
    std::vector<std::pair<std::string, std::string>> definitions = RepositoryDefinitions();
    ASSERT_GE(definitions.size(), 18u);
    for (const auto &[name, bytes] : definitions) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.empty());
        std::string path = folder / "skin00.txt";
        WriteWholeFile(path, bytes);
        SkinDocument document;
        ASSERT_EQ(OpenDefinitionFile(document, path), OpenedFile);
        EXPECT_FALSE(DocumentChanged(document));
        ASSERT_TRUE(SaveDefinitionFile(document));
        EXPECT_EQ(ReadWholeFile(path), bytes);
        EXPECT_FALSE(FileIsThere(folder / "skin00.tx~"));
    }
}

// No byte of a line is claimed twice or left between two lines.
void ExpectLinesFollowOneAnother(const DefinitionLayout &layout)
{
    uint32_t next = 0;
    auto follows = [&next](const LineSpan &span, const std::string &what) {
        EXPECT_EQ(span.start, next) << what;
        EXPECT_LE(span.start, span.markStart) << what;
        EXPECT_LE(span.markStart, span.end) << what;
        next = span.end;
    };
    for (int i = 0; i < layout.wholeHeadLines; ++i)
        follows(layout.head[i], "head line " + std::to_string(i));
    for (int i = 0; i < layout.hotSpotCount && layout.wholeHeadLines == kHeadLineCount; ++i)
        follows(layout.hotSpots[i], "hot spot " + std::to_string(i));
    if (layout.tableEnd != TableEndsWithAmpersand)
        return;
    if (layout.hasBitmapDigits)
        follows(layout.digits, "bitmap digits");
    if (!layout.hasBitmapDigits && layout.overlayCount > 0)
        next = layout.overlays[0].start;
    for (int i = 0; i < layout.overlayCount; ++i)
        follows(layout.overlays[i], "overlay " + std::to_string(i));
}

TEST_F(RoundTrip, TheLayoutCoversTheLinesInOrderAndLinesInStepAreCanonical)
{
    int inStep = 0;
    for (const auto &[name, bytes] : RepositoryDefinitions()) {
        SCOPED_TRACE(name);
        SkinDocument document = Document(bytes, "skin00.txt");
        const DefinitionLayout &layout = document.layout;
        ASSERT_TRUE(layout.read);
        ExpectLinesFollowOneAnother(layout);
        // Lines read out of step are the slip's, not what a designer wrote.
        if (!PlanMends(document.path, bytes).mends.empty())
            continue;
        ++inStep;
        for (int i = 0; i < kHeadLineCount; ++i)
            EXPECT_EQ(bytes.substr(layout.head[i].start, layout.head[i].end - layout.head[i].start),
                      HeadLineText(static_cast<HeadLine>(i), layout.headValues) + "\r\n");
        for (int i = 0; i < layout.hotSpotCount; ++i) {
            const LineSpan &span = layout.hotSpots[i];
            EXPECT_EQ(bytes.substr(span.start, span.markStart - span.start), HotSpotLineText(layout.lines[i]));
        }
        for (int i = 0; i < layout.overlayCount; ++i) {
            const LineSpan &span = layout.overlays[i];
            EXPECT_EQ(bytes.substr(span.start, span.markStart - span.start), OverlayRowText(layout.rows[i]));
        }
    }
    EXPECT_GE(inStep, 14);
}

} // namespace
