// Fuzz target: the page file reading steps of page loading (the head, then
// the item records) over any bytes, under a fixed good skin whose items
// outnumber the general entries. Every text entry holds stale text first;
// afterwards the head buffers and each item slot must hold exactly the file's
// fields, cut at their ends and zero after them, items without a record must
// be empty, and no other entry or slot may change.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "platform/files_memory.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char kPagePath[] = "Z:\\fuzz\\page03.pmd";
const char kDefinitionPath[] = "Z:\\fuzz\\skin00.txt";

struct ExpectedPage {
    TextBlock texts;
    char skinPath[kPathSize];
    char name[kNameSize];
    int16_t kinds[kSlotCount];
};

ExpectedPage expected;

void ExpectHead(const uint8_t *data, size_t size)
{
    memset(expected.skinPath, 0, kPathSize);
    CopyText(expected.skinPath, kPathSize, kNoSkinName);
    memset(expected.name, 0, kNameSize);
    if (LayField(data, size, kPageSkinOffset, expected.skinPath, kPathSize) > 0)
        LayField(data, size, kPageSkinOffset + kPathSize, expected.name, kNameSize);
}

// A kind read short keeps the high byte it had, which the definition read set to zero.
size_t LayKind(const uint8_t *data, size_t size, size_t offset, int16_t *kind)
{
    size_t taken = offset < size ? size - offset : 0;
    if (taken > 2)
        taken = 2;
    if (taken > 0)
        *kind = static_cast<int16_t>(data[offset] | (taken == 2 ? data[offset + 1] << 8 : 0));
    return taken;
}

// Every item slot the file holds no whole record for keeps nothing of the
// stale texts: what came of its record, zeros for the rest.
void ExpectRecords(const uint8_t *data, size_t size)
{
    size_t offset = kPageRecordsOffset;
    bool ended = false;
    for (int slot = 0; slot < hotSpotCount; ++slot) {
        const HotSpot &spot = menuPage->slots[slot];
        if (spot.type != TypeItem || !IsItemSlot(spot))
            continue;
        char *path = expected.texts.paths[(spot.path - textBlock->paths[0]) / kPathSize];
        char *label = expected.texts.labels[(spot.label - textBlock->labels[0]) / kLabelSize];
        size_t taken = ended ? 0 : LayKind(data, size, offset, &expected.kinds[slot]);
        if (taken == 0) {
            expected.kinds[slot] = KindNone;
            ended = true;
        }
        offset += taken;
        taken = ended ? 0 : LayField(data, size, offset, path, kPathSize);
        if (taken == 0) {
            memset(path, 0, kPathSize);
            ended = true;
        }
        offset += taken;
        taken = ended ? 0 : LayField(data, size, offset, label, kLabelSize);
        if (taken == 0) {
            memset(label, 0, kLabelSize);
            ended = true;
        }
        offset += taken;
    }
}

void ReadSkin()
{
    CopyText(skinDefinitionPath, kPathSize, kDefinitionPath);
    PutFile(kDefinitionPath, FixedSkinDefinition());
    Require(ReadSkinDefinition().succeeded, "the fixed skin did not read");
    CheckModel("the fixed skin");
}

void ExpectPage(const uint8_t *data, size_t size)
{
    memcpy(&expected.texts, textBlock, sizeof expected.texts);
    for (int slot = 0; slot < kSlotCount; ++slot)
        expected.kinds[slot] = menuPage->slots[slot].kind;
    ExpectHead(data, size);
    ExpectRecords(data, size);
}

// The steps of page loading that read the page file, as it makes them.
void ReadPageFile()
{
    FileHandle file = OpenForReading(pagePath, true);
    Require(file != nullptr, "the page file did not open");
    memset(scratchPath, 0, kPathSize);
    CopyText(scratchPath, kPathSize, kNoSkinName);
    ReadPageHead(file, scratchPath);
    ReadPageRecords(file);
    CloseFile(file);
}

void CheckPage()
{
    Require(memcmp(&expected.texts, textBlock, sizeof expected.texts) == 0, "the text entries differ from the file");
    Require(memcmp(expected.skinPath, scratchPath, kPathSize) == 0, "the skin path differs from the file");
    Require(memcmp(expected.name, pageName, kNameSize) == 0, "the page name differs from the file");
    for (int slot = 0; slot < kSlotCount; ++slot)
        Require(expected.kinds[slot] == menuPage->slots[slot].kind, "a kind differs from the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartFreshModel();
    CopyText(pagePath, kPathSize, kPagePath);
    currentPage = 3;
    ReadSkin();
    FillStaleTexts();
    ExpectPage(data, size);
    PutFile(kPagePath, data, size);

    ReadPageFile();
    CheckModel("the page file");
    CheckPage();
    return 0;
}
