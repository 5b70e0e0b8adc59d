// Fuzz target: the skin definition reader over any bytes, read after a good
// skin so that the reset before it meets slots that still own their entries.
#include <cstddef>
#include <cstdint>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/text_buffer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char kDefinitionPath[] = "Z:\\fuzz\\skin00.txt";

struct ReadTrail {
    uint32_t position;                  // where the next read must start
    size_t fileSize;
};

// The reader takes the file in order: every read starts where the one before
// ended (or where a step back left it) and none reaches past the end.
void FollowRead(const SkinRead &read, void *context)
{
    ReadTrail &trail = *static_cast<ReadTrail *>(context);
    if (read.role == SkinReadStepBack) {
        trail.position = read.offset;
        return;
    }
    Require(read.offset == trail.position, "a definition read started out of order");
    Require(read.got <= read.asked, "a definition read brought more than it asked");
    Require(read.offset + read.got <= trail.fileSize, "a definition read reached past the end");
    trail.position += static_cast<uint32_t>(read.got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartFreshModel();
    CopyText(skinDefinitionPath, kPathSize, kDefinitionPath);
    PutFile(kDefinitionPath, FixedSkinDefinition());
    Require(ReadSkinDefinition().succeeded, "the fixed skin did not read");
    CheckModel("the fixed skin");

    PutFile(kDefinitionPath, data, size);
    ReadTrail trail = {0, size};
    ObserveSkinReads(FollowRead, &trail);
    SkinDefinitionResult result = ReadSkinDefinition();
    ObserveSkinReads(nullptr, nullptr);
    CheckModel("the fuzzed definition");
    // Memory reads never fail, so neither may the definition read.
    Require(result.succeeded, "a definition held in memory failed to read");
    Require(!result.hasBitmapDigits || result.bitmapDigits[2] == 0, "bitmap digits without their end");
    return 0;
}
