// The page model, files and checks shared by the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "platform/files_memory.h"
#include "shell/program_records.h"
#include "tests/host/support/fake_skin_objects.h"
#include "tests/shared/page_invariants.h"

const char kFuzzFolder[] = "Z:\\fuzz\\";
const char kFuzzProgramFolder[] = "Z:\\prog\\";

// Ends the process instead of returning an error, so the fuzzer stops on the input that broke the
// check; the message goes to stderr first because nothing runs after abort.
void Require(bool condition, const char *message)
{
    if (condition)
        return;
    fprintf(stderr, "fuzz check failed: %s\n", message);
    abort();
}

// Makes two fonts and holds no brush, so the object log must already be cleared when this runs:
// CheckModel then expects exactly two live objects.
static void ResetSkinSettings()
{
    textColor = popupBackgroundColor = 0;
    bottomBarBrush = nullptr;
    firstFontCode = kDefaultFirstFontCode;
    secondFontCode = kDefaultSecondFontCode;
    firstFont = CreateSkinFont(firstFontCode);
    secondFont = CreateSkinFont(secondFontCode);
    iconOffsetX = iconOffsetY = pageNameX = pageNameY = 0;
    popupRect = PopupRect{};
    popupTitleSrcX = popupTitleSrcY = closeUpSrcX = closeUpSrcY = closeDownSrcX = closeDownSrcY = 0;
    skinDC = nullptr;
    skinBitmap = nullptr;
}

void StartFreshModel()
{
    // One process runs many inputs, so the records left by the last one go first.
    FreeProgramRecords();
    Require(AllocateProgramRecords(), "the records could not be allocated");
    ClearMemoryFolder();
    ResetSkinObjectLog();
    ResetSkinSettings();
    hotSpotCount = 0;
    currentPage = 1;
    saveChanges = 1;
    pageDirty = listDirty = 0;
    createMissingSharedList = 1;
    memset(skinDirectory, 0, kPathSize);
    memset(scratchPath, 0, kPathSize);
    CopyText(programDirectory, kPathSize, kFuzzProgramFolder);
}

static void AppendHotSpotLine(std::string &text, int line, const char *type, const char *tail)
{
    char fields[64];
    snprintf(fields, sizeof fields, "%s,1,%d,%03d,%03d,%03d,%03d,%03d,%03d", type, line % 6,
             (line % 4) * 60, (line / 4) * 29, (line % 4) * 60 + 58, (line / 4) * 29 + 27,
             (line % 4) * 60, 300 + line);
    text += fields;
    text += tail;
}

std::string FixedSkinDefinition()
{
    std::string text = "000,000,000\r\n255,255,224\r\n000,000,128\r\n001\r\n004,002\r\n160,004\r\n"
                       "010,040,230,250\r\n000,300,200,300,220,300\r\n";
    for (int line = 0; line < kMaxHotSpots; ++line) {
        if (line % 5 == 4)
            AppendHotSpotLine(text, line, "07", "");
        else if (line == 5 || line == 15 || line == 25)
            AppendHotSpotLine(text, line, "03", ",\"notes.exe\"");
        else if (line == 10 || line == 20)
            AppendHotSpotLine(text, line, "04", ",02");
        else if (line == 35)
            AppendHotSpotLine(text, line, "50", ",abc,Clk,xyz");
        else
            AppendHotSpotLine(text, line, "00", "");
        // The last line carries an ampersand before its line break, where the others have the
        // break alone.
        text += line + 1 < kMaxHotSpots ? "\r\n" : "&\r\n";
    }
    text += "01\r\n000,024,080,030,000,340\r\n080,024,160,030,080,340*";
    return text;
}

void PutFile(const char *path, const void *bytes, size_t size)
{
    Require(PutMemoryFile(path, bytes, size), "a file could not be laid out");
}

void PutFile(const char *path, const std::string &text)
{
    PutFile(path, text.data(), text.size());
}

void CheckModel(const char *step)
{
    std::string broken = BrokenPageInvariant();
    if (!broken.empty()) {
        fprintf(stderr, "page model invariant broken after %s: %s\n", step, broken.c_str());
        abort();
    }
    if (OpenMemoryFileCount() != 0) {
        fprintf(stderr, "%d file(s) left open after %s\n", OpenMemoryFileCount(), step);
        abort();
    }
    // A live count above this means an object was leaked, one below it that a handle outlived its
    // object.
    int held = (firstFont != nullptr) + (secondFont != nullptr) + (bottomBarBrush != nullptr);
    if (skinObjectLog.liveObjects != held) {
        fprintf(stderr, "%d fonts and brushes alive after %s, %d held\n", skinObjectLog.liveObjects, step, held);
        abort();
    }
}

void FillStaleTexts()
{
    // Each fill stops one byte short, so the entry's last byte keeps what it held.
    for (int k = 0; k < kSlotCount; ++k) {
        memset(textBlock->paths[k], 'p', kPathSize - 1);
        memset(textBlock->labels[k], 'l', kLabelSize - 1);
    }
}

// With 100 bytes of data, offset 90 and a buffer of 30, it copies 10 bytes, zeroes the other 20
// and returns 10. At or past the end it returns 0 and the old contents stay, except the last byte.
size_t LayField(const uint8_t *data, size_t size, size_t offset, char *buffer, size_t bufferSize)
{
    // Comparing first keeps the unsigned subtraction from wrapping.
    size_t taken = offset < size ? size - offset : 0;
    if (taken > bufferSize)
        taken = bufferSize;
    if (taken > 0)
        memcpy(buffer, data + offset, taken);
    // A field the file ends inside is zero after what came.
    if (taken > 0 && taken < bufferSize)
        memset(buffer + taken, 0, bufferSize - taken);
    // Overwrites the last byte of a full field too, yet the count returned still includes it, so
    // callers step over the whole stored field.
    buffer[bufferSize - 1] = 0;
    return taken;
}
