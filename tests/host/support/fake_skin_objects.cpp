// Recording stand-ins for the skin's drawing objects.
#include "tests/host/support/fake_skin_objects.h"

#include <cstring>

#include "pages/skin_objects.h"
#include "platform/files.h"

// Takes the place of the drawing layer under the page code: each call is counted or recorded in
// one global log, and creation hands out addresses inside static arrays instead of real objects.
// The log carries over between calls until it is reset, so a test must reset it before counting.
SkinObjectLog skinObjectLog;

// Handles are distinct addresses the tests never look behind.
static char fontObjects[1 << 12];
static char brushObjects[1 << 12];
static char bitmapObjects[1 << 12];

void ResetSkinObjectLog()
{
    skinObjectLog = SkinObjectLog();
}

FontObject CreateSkinFont(FontCode code)
{
    skinObjectLog.fontCodes.push_back(code);
    ++skinObjectLog.liveObjects;
    // The counter wraps at the array size, so the 4097th font gets the first font's address again.
    return &fontObjects[skinObjectLog.fontsCreated++ % sizeof fontObjects];
}

BrushObject CreateSkinBrush(Colour colour)
{
    skinObjectLog.lastBrushColour = colour;
    ++skinObjectLog.liveObjects;
    return &brushObjects[skinObjectLog.brushesCreated++ % sizeof brushObjects];
}

void DeleteSkinFont(FontObject font)
{
    // Null is ignored and leaves both counts as they were.
    if (!font)
        return;
    ++skinObjectLog.fontsDeleted;
    --skinObjectLog.liveObjects;
}

void DeleteSkinBrush(BrushObject brush)
{
    if (!brush)
        return;
    ++skinObjectLog.brushesDeleted;
    --skinObjectLog.liveObjects;
}

bool LoadSkinBitmap()
{
    // Logged before the open, so failed loads are recorded too.
    skinObjectLog.bitmapLoads.push_back(skinBitmapPath);
    FileHandle file = OpenForReading(skinBitmapPath, false);
    if (!file)
        return false;
    char magic[2] = {};
    size_t got = 0;
    bool isBitmap = ReadBytes(file, magic, 2, &got) && got == 2 && magic[0] == 'B' && magic[1] == 'M';
    CloseFile(file);
    // A failed load leaves skinBitmap as it was.
    if (isBitmap)
        skinBitmap = &bitmapObjects[skinObjectLog.bitmapLoads.size() % sizeof bitmapObjects];
    return isBitmap;
}

void ShowInfoSheetWithoutSelection()
{
    ++skinObjectLog.infoSheetShows;
}
