// "Update Skin" whose read of an edited skin definition fails at every step:
// the model keeps its invariants, what arrived before the failure is in
// force and nothing after it is, the edited bitmap shows all the same, and
// the page's items still take their records.
#include <windows.h>

#include <gtest/gtest.h>

#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/shared/page_invariants.h"
#include "tests/win/support/painted_skin.h"
#include "tests/win_fault/fault_walk.h"

namespace {

constexpr int kLines = 40;
constexpr int kFixedFieldsSize = 30;    // "00,0,1,010,010,060,060,000,000"

bool IsCommandLine(int line)
{
    return line % 2 == 1;
}

// Forty hot spots, every second a command with a long text, so that the file
// takes several reads however the reader takes it; `shift` moves every
// rectangle, so that a line read anew can be told from the one before.
struct Definition {
    std::string bytes;
    size_t tableStart = 0;
    size_t lineStart[kLines] = {};
};

Definition MakeDefinition(const char *textColour, int shift)
{
    Definition d;
    d.bytes = DefinitionHead();
    d.bytes.replace(0, 11, textColour);
    d.tableStart = d.bytes.size();
    for (int line = 0; line < kLines; ++line) {
        int left = line % 8 * 30 + shift, top = line / 8 * 50;
        char fields[64];
        snprintf(fields, sizeof fields, "%02d,0,1,%03d,%03d,%03d,%03d,000,000", IsCommandLine(line) ? 3 : 0,
                 left, top, left + 20, top + 40);
        d.lineStart[line] = d.bytes.size();
        d.bytes += fields;
        if (IsCommandLine(line))
            d.bytes += ",\"" + std::string(250, static_cast<char>('a' + line % 26)) + "\"";
        d.bytes += line + 1 < kLines ? "\r\n" : "*";
    }
    return d;
}

std::vector<PageRecord> ItemRecords()
{
    std::vector<PageRecord> records;
    for (int item = 0; item < kLines; ++item)
        records.push_back({KindFile, "C:\\item" + std::to_string(item) + ".exe", "L" + std::to_string(item)});
    return records;
}

const COLORREF kOldSkin = RGB(10, 120, 200);
const COLORREF kEditedSkin = RGB(250, 10, 10);

// Notes where the first failed read of the definition was.
struct FirstFailure {
    bool seen = false;
    uint32_t offset = 0;
};

void NoteFailure(const SkinRead &read, void *context)
{
    FirstFailure &failure = *static_cast<FirstFailure *>(context);
    if (read.failed && !failure.seen)
        failure = {true, read.offset};
}

class DefinitionFaults : public PaintedEmulator {
protected:
    void SetUp() override
    {
        PaintedEmulator::SetUp();
        old = MakeDefinition("000,000,000", 0);
        edited = MakeDefinition("200,100,050", 5);
        StartWithSkin(SkinPicture(240, 294, kOldSkin), old.bytes, ItemRecords());
    }
    void TearDown() override
    {
        ObserveSkinReads(nullptr, nullptr);
        ResetFileFaults();
        PaintedEmulator::TearDown();
    }

    void UpdateSkin() { SendMessageA(mainWindow, WM_COMMAND, IDC_UPDATE_SKIN, 0); }

    // The old skin shown, then both of its files edited on disk.
    void EditTheShownSkin()
    {
        ResetFileFaults();
        WriteSkinBitmap(folder + "skin.bmp", SkinPicture(240, 294, kOldSkin));
        WriteFileBytes(folder + "skin.txt", old.bytes);
        UpdateSkin();
        ASSERT_EQ(hotSpotCount, kLines);
        ASSERT_EQ(textColor, RGB(0, 0, 0));
        WriteSkinBitmap(folder + "skin.bmp", SkinPicture(240, 294, kEditedSkin));
        WriteFileBytes(folder + "skin.txt", edited.bytes);
    }

    // The lines whose fixed fields arrived before the failure count, with
    // their new rectangles, and the items among them take their records; a
    // failure inside the head leaves the table as it was.
    void ExpectReadUpTo(uint32_t failedAt)
    {
        EXPECT_EQ(textColor, failedAt >= 11 ? RGB(200, 100, 50) : RGB(0, 0, 0));
        if (failedAt < edited.tableStart) {
            EXPECT_EQ(hotSpotCount, kLines);
            return;
        }
        int counted = 0;
        while (counted < kLines && edited.lineStart[counted] + kFixedFieldsSize <= failedAt)
            ++counted;
        ASSERT_EQ(hotSpotCount, counted);
        int item = 0;
        for (int line = 0; line < counted; ++line) {
            const HotSpot &spot = menuPage->slots[line];
            EXPECT_EQ(spot.left, line % 8 * 30 + 5) << "slot " << line;
            if (IsCommandLine(line)) {
                EXPECT_EQ(spot.type, TypeCommand) << "slot " << line;
                continue;
            }
            EXPECT_EQ(spot.type, TypeItem) << "slot " << line;
            if (line >= kGeneralEntries)
                continue;               // every line takes an entry, and there are 30
            ASSERT_TRUE(spot.label) << "slot " << line;
            EXPECT_EQ(std::string(spot.label), "L" + std::to_string(item++)) << "slot " << line;
        }
    }

    Definition old, edited;
};

TEST_F(DefinitionFaults, EveryFailingReadKeepsWhatArrivedBeforeIt)
{
    int definitionFailures = 0;
    int k = 1;
    for (; k <= kMostSteps; ++k) {
        SCOPED_TRACE("read " + std::to_string(k) + " fails");
        EditTheShownSkin();
        FirstFailure failure;
        ObserveSkinReads(NoteFailure, &failure);
        InjectFault(kFaultKinds[1], k);
        UpdateSkin();
        ObserveSkinReads(nullptr, nullptr);
        if (!ReachedStep(kFaultKinds[1], k))
            break;
        EXPECT_EQ(OpenFileCount(), 0);
        EXPECT_EQ(BrokenPageInvariant(), "");
        if (failure.seen) {
            ++definitionFailures;
            EXPECT_EQ(std::string(skinDefinitionPath), folder + "skin.txt");
            EXPECT_EQ(Capture().At(237, 245), kEditedSkin) << "the bitmap is read anew all the same";
            ExpectReadUpTo(failure.offset);
        }
        if (HasFailure())
            return;
    }
    EXPECT_LT(k, kMostSteps);
    EXPECT_GE(definitionFailures, 2) << "the definition takes more than one read";
    printf("update skin, read faults: %d steps walked, %d inside the definition\n", k - 1, definitionFailures);
}

} // namespace
