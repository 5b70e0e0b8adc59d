// The emulator's skin surface inside the page renderer, and its frame drawn
// into bitmaps.
#include "tools/pagerender/page_pictures.h"

#include <cstdio>
#include <cstring>

#include "dialogs/pim_data.h"
#include "dialogs/pim_popup.h"
#include "pages/page_digits.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "render/skin_bitmap.h"
#include "shell/page_change.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/skin_surface.h"
#include "shell/skin_watch.h"
#include "shell/start_up.h"

bool PreparePageSurface(HINSTANCE instance, const char *path)
{
    if (!AllocateProgramRecords())
        return false;
    DeriveStartUpPaths(instance, path);
    return true;
}

// The steps of the emulator's start-up that draw, in its order, without its
// windows; the popup's title is taken where start-up makes the popup.
bool OpenPageSurface(HINSTANCE instance, const char *path)
{
    CopyText(pagePath, kPathSize, path);
    createMissingSharedList = 0;
    instanceHandle = instance;
    currentPage = 1;
    SetDefaultOwnerName();
    if (!CreateSkinSurface(instance))
        return false;
    LoadFirstPage();
    TakePopupTitle();
    FillPimSamples();
    return true;
}

void ShowPage(const char *path)
{
    if (strcmp(path, pagePath) == 0 && PageNumberFromPath(path, kPathSize) == currentPage)
        return;
    CopyText(pagePath, kPathSize, path);
    ReloadPage();
}

// The label font's cell, 9 pixels high, with room for its leading; no
// character of a label ("index:type", digits and a colon) is wider than that.
constexpr int kLabelRowsHigh = 16;
constexpr int kLabelInset = 3;

static HFONT CreateLabelFont()
{
    LOGFONTA font = {};
    font.lfHeight = -9;
    font.lfWeight = FW_NORMAL;
    CopyText(font.lfFaceName, sizeof font.lfFaceName, "Tahoma");
    return CreateFontIndirectA(&font);
}

static int LabelText(int16_t index, char *label, size_t size)
{
    int length = snprintf(label, size, "%d:%d", index, menuPage->slots[index].type);
    return length > 0 && length < static_cast<int>(size) ? length : 0;
}

RECT HotSpotLabelReach(int16_t index)
{
    char label[16];
    int length = index >= 0 && index < hotSpotCount && index < kMaxHotSpots ? LabelText(index, label, sizeof label) : 0;
    if (length == 0)
        return RECT{0, 0, 0, 0};
    const HotSpot &spot = menuPage->slots[index];
    int x = spot.left + kLabelInset, y = spot.top + kLabelInset;
    return RECT{x, y, x + length * kLabelRowsHigh, y + kLabelRowsHigh};
}

void DrawHotSpotLabels(HDC dc)
{
    HFONT font = CreateLabelFont();
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    // A label the surface's clip leaves out is not drawn at all: the editor
    // composes the area of a drag alone, and text costs even where clipped.
    RECT clip = {0, 0, 0, 0};
    int region = GetClipBox(dc, &clip);
    bool clipped = region == SIMPLEREGION || region == COMPLEXREGION;
    for (int16_t i = 0; i < hotSpotCount && i < kMaxHotSpots; ++i) {
        RECT reach = HotSpotLabelReach(i), met;
        if (clipped && !IntersectRect(&met, &reach, &clip))
            continue;
        const HotSpot &spot = menuPage->slots[i];
        char label[16];
        int length = LabelText(i, label, sizeof label);
        if (length > 0)
            TextOutA(dc, spot.left + kLabelInset, spot.top + kLabelInset, label, length);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

HBITMAP CreatePictureBitmap(int width, int height)
{
    BITMAPINFO info = TopDownPixelsInfo(width, height);
    void *bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

HBITMAP DrawShownPage(int height, bool outlines)
{
    HBITMAP picture = CreatePictureBitmap(kPictureWidth, height);
    HDC dc = picture ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
        if (picture)
            DeleteObject(picture);
        return nullptr;
    }
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, picture));
    showHotSpots = outlines ? 1 : 0;
    ComposeFrame(dc);
    if (outlines)
        DrawHotSpotLabels(dc);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return picture;
}

void ClosePageSurface()
{
    StopWatchingSkin();
    DestroySkinSurface();
    FreeProgramRecords();
}
