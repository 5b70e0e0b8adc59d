// Making and tearing down the drawing surface of the emulated handheld.
#include "shell/skin_surface.h"

#include <commctrl.h>

#include "dialogs/pim_data.h"
#include "pages/page_model.h"
#include "pages/skin_objects.h"
#include "render/popup_brush.h"
#include "render/today_panels.h"
#include "resources/resource_ids.h"
#include "shell/item_icons.h"

// Fills the program-wide handles that pages are drawn with, and releases them again.
// CreateSkinSurface gets the icons, fonts and pictures before the memory DC, and its result tells
// only whether that DC was made. DestroySkinSurface takes the DC down first, then the rest.
// Creation overwrites the shared handles without freeing them, so a second creation needs a
// teardown before it.
static IconObject LoadItemIcon(HINSTANCE instance, int id, int size)
{
    return LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0);
}

static void LoadItemIcons(HINSTANCE instance)
{
    // Large icons follow the system's icon width; the small ones stay at 16 pixels.
    int large = GetSystemMetrics(SM_CXICON);
    folderIconLarge = LoadItemIcon(instance, IDI_FOLDER_LARGE, large);
    folderIconSmall = LoadItemIcon(instance, IDI_FOLDER_SMALL, 16);
    fileIconLarge = LoadItemIcon(instance, IDI_FILE_LARGE, large);
    fileIconSmall = LoadItemIcon(instance, IDI_FILE_SMALL, 16);
}

static void CreateDefaultFonts()
{
    firstFontCode = kDefaultFirstFontCode;
    secondFontCode = kDefaultSecondFontCode;
    firstFont = CreateSkinFont(firstFontCode);
    secondFont = CreateSkinFont(secondFontCode);
}

bool CreateSkinSurface(HINSTANCE instance)
{
    LoadItemIcons(instance);
    CreateDefaultFonts();
    // The mask is a COLORREF, 0x00BBGGRR, so 0x00FF0000 is pure blue, and pixels of that colour
    // become transparent.
    pimImages = ImageList_LoadImageA(instance, MAKEINTRESOURCEA(IDB_PIM_IMAGES), kPimImageSize,
                                     0, 0x00FF0000, IMAGE_BITMAP, 0);
    skinDC = CreateCompatibleDC(nullptr);
    // The skin has not been read yet: page loading remakes the brush in the
    // skin's popup colour.
    ResetPopupBrush();
    return skinDC != nullptr;
}

// Takes the handle by reference so that the caller's variable is cleared too, and a repeated
// teardown finds null and skips it.
template <typename Object>
static void DeleteGdiObject(Object &object)
{
    if (object)
        DeleteObject(static_cast<HGDIOBJ>(object));
    object = nullptr;
}

static void DestroyItemIcon(IconObject &icon)
{
    if (icon)
        DestroyIcon(static_cast<HICON>(icon));
    icon = nullptr;
}

// The bitmap is deleted only once skinDC, which holds it selected, is gone.
static void DeleteSkinSurfaceDC()
{
    if (skinDC)
        DeleteDC(static_cast<HDC>(skinDC));
    skinDC = nullptr;
    DeleteGdiObject(skinBitmap);
}

void DestroySkinSurface()
{
    // Goes first: a font or brush must not be deleted while a DC still has it selected.
    DeleteSkinSurfaceDC();
    DeleteSkinFont(firstFont);
    DeleteSkinFont(secondFont);
    DeleteSkinBrush(bottomBarBrush);
    firstFont = secondFont = bottomBarBrush = nullptr;
    DestroyItemIcon(folderIconLarge);
    DestroyItemIcon(folderIconSmall);
    DestroyItemIcon(fileIconLarge);
    DestroyItemIcon(fileIconSmall);
    if (pimImages)
        ImageList_Destroy(pimImages);
    pimImages = nullptr;
    DeleteGdiObject(popupBrush);
}
