// The document against its file on disk: what another program saved there is
// seen whatever the editor holds for the core's readers, by the bytes and not
// the times, and taken in as a step that undo can take back.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "tests/skinedit/host/document_fixture.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/document_file.h"
#include "tools/skincheck/definition_reads.h"
#include "tools/skinedit/held_bytes.h"

namespace {

class FileOnDisk : public DocumentTest {};

const std::string kHead = "000,000,000\r\n255,255,224\r\n000,000,128\r\n001\r\n004,002\r\n160,004\r\n"
                          "010,040,230,250\r\n000,300,200,300,220,300\r\n";
const std::string kRead = kHead + "00,0,1,010,010,060,060,000,000*";
// The same size, written in the same instant: no time or size tells it.
const std::string kOutside = kHead + "00,0,1,010,020,060,070,000,000*";
const std::string kEdited = kHead + "00,0,1,011,010,061,060,000,000*";

TEST_F(FileOnDisk, TheFileIsComparedPastTheHeldDocument)
{
    std::string path = folder / "skin.txt";
    WriteWholeFile(path, kRead);
    SkinDocument document;
    ASSERT_EQ(OpenDefinitionFile(document, path), OpenedFile);
    // The editor holds its edited bytes for the core's readers under the
    // file's name: the reader takes them, every other read sees the disk.
    ReplaceDocumentBytes(document, kEdited, document.layout);
    HeldBytes held(path, document.bytes);
    std::string onDisk;
    EXPECT_EQ(DefinitionOnDisk(document, onDisk), DiskAsRead);
    EXPECT_EQ(onDisk, kRead);
    std::string seen;
    ASSERT_TRUE(ReadFileBytes(path, seen));
    EXPECT_EQ(seen, kRead);
    DefinitionReading reading;
    ASSERT_TRUE(ReadDefinitionAt(path, reading));
    EXPECT_EQ(reading.model.slots[0].left, 11) << "the reader takes the held bytes";

    WriteWholeFile(path, kOutside);
    EXPECT_EQ(DefinitionOnDisk(document, onDisk), DiskChanged);
    EXPECT_EQ(onDisk, kOutside);

    ASSERT_TRUE(SaveDefinitionFile(document));
    EXPECT_EQ(DefinitionOnDisk(document, onDisk), DiskAsRead) << "the editor's own save";

    WriteWholeFile(path, std::string(kLargestDefinition + 10, 'x'));
    EXPECT_EQ(DefinitionOnDisk(document, onDisk), DiskChanged);
    EXPECT_EQ(onDisk.size(), kLargestDefinition + 1);

    ASSERT_TRUE(DeleteFileAt(path.c_str()));
    EXPECT_EQ(DefinitionOnDisk(document, onDisk), DiskMissing);
}

TEST_F(FileOnDisk, BytesReadAgainAreOneStepThatUndoTakesBack)
{
    SkinDocument document = Document(kRead);
    ReplaceDocumentBytes(document, kEdited, document.layout);
    RelayOutDocument(document);
    TakeFileBytes(document, kOutside);
    EXPECT_EQ(document.bytes, kOutside);
    EXPECT_FALSE(DocumentChanged(document));
    EXPECT_EQ(document.layout.lines[0].top, 20);
    ASSERT_TRUE(UndoEdit(document));
    EXPECT_EQ(document.bytes, kEdited);
    EXPECT_TRUE(DocumentChanged(document)) << "what the editor held is an edit again";

    // The other program saved what the editor holds: nothing is to be taken back.
    size_t steps = document.undoSteps.size();
    TakeFileBytes(document, kEdited);
    EXPECT_FALSE(DocumentChanged(document));
    EXPECT_EQ(document.undoSteps.size(), steps);
}

} // namespace
