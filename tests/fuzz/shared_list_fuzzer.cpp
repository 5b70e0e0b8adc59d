// Fuzz target: the shared list reader over any bytes. Every entry of the text
// block holds stale text first; afterwards the ten shared entries must hold
// exactly the file's fields, cut at their ends, and nothing else may change.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/files_memory.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char kPagePath[] = "Z:\\fuzz\\page03.pmd";
const char kListPath[] = "Z:\\fuzz\\page00.pmd";

TextBlock expected;

void ExpectList(const uint8_t *data, size_t size)
{
    size_t offset = kSharedListHeadSize;
    for (int entry = kFirstSharedEntry; entry < kFirstSharedEntry + kSharedEntries; ++entry) {
        memset(expected.paths[entry], 0, kPathSize);
        memset(expected.labels[entry], 0, kLabelSize);
        offset += LayField(data, size, offset, expected.paths[entry], kPathSize);
        offset += LayField(data, size, offset, expected.labels[entry], kLabelSize);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartFreshModel();
    CopyText(pagePath, kPathSize, kPagePath);
    FillStaleTexts();
    memcpy(&expected, textBlock, sizeof expected);
    ExpectList(data, size);
    PutFile(kListPath, data, size);

    ReadSharedList();
    CheckModel("the shared list");
    Require(memcmp(&expected, textBlock, sizeof expected) == 0, "the shared entries differ from the file");
    const unsigned char *stored = nullptr;
    size_t storedSize = 0;
    Require(MemoryFileBytes(kListPath, &stored, &storedSize) && storedSize == size
                && (size == 0 || memcmp(stored, data, size) == 0),
            "reading the shared list changed its file");
    return 0;
}
