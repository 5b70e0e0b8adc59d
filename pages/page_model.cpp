// The program-wide records and settings of the page model.
#include "pages/page_model.h"

// Defines the state that page loading fills and page saving reads back, with helpers that tie
// slots to their text. Slots hold pointers into textBlock, and the path names point into
// pathBlock, so both blocks must outlive every use of them. NoteAssignment sets the bits that tell
// a save which slots hold newer data than the file.
MenuPage *menuPage;
TextBlock *textBlock;
PageOverlay *pageOverlays;
PathBlock *pathBlock;

char *programDirectory;
char *pagePath;
char *skinDefinitionPath;
char *skinBitmapPath;
char *pageName;
char *ownerName;

char skinDirectory[kPathSize];
// LoadPage keeps the stored skin name here until NoteNamedSkin copies it, so nothing called in
// between may overwrite it.
char scratchPath[kPathSize];

int16_t hotSpotCount;
int16_t currentPage = 1;

Colour textColor;
Colour popupBackgroundColor;
BrushObject bottomBarBrush;
FontCode firstFontCode = kDefaultFirstFontCode;
FontCode secondFontCode = kDefaultSecondFontCode;
FontObject firstFont;
FontObject secondFont;
int16_t iconOffsetX;
int16_t iconOffsetY;
int16_t pageNameX;
int16_t pageNameY;
PopupRect popupRect;
int16_t popupTitleSrcX;
int16_t popupTitleSrcY;
int16_t closeUpSrcX;
int16_t closeUpSrcY;
int16_t closeDownSrcX;
int16_t closeDownSrcY;

SurfaceObject skinDC;
BitmapObject skinBitmap;

uint8_t saveChanges = 1;
uint8_t pageDirty;
uint8_t listDirty;

// The zero-filled records of start-up hold nothing of any page.
bool pageRecordsRead = true;
uint64_t itemsAssignedSinceLoad;
char namedSkinPath[kPathSize];
bool defaultSkinStandsIn;
bool sharedListRead = true;
uint16_t sharedAssignedSinceRead;

void GiveFixedSlotsTheirEntries()
{
    // Slots 41 and 42 lie past kMaxHotSpots, so the page record loops never reach them.
    for (int slot = 41; slot < kSlotCount; ++slot) {
        menuPage->slots[slot].path = textBlock->paths[slot];
        menuPage->slots[slot].label = textBlock->labels[slot];
    }
}

void PointPathNamesIntoBlock()
{
    // The names are copies of addresses, so they go stale if pathBlock changes without another
    // call.
    PathBlock *block = pathBlock;
    programDirectory = block ? block->programDirectory : nullptr;
    pagePath = block ? block->pagePath : nullptr;
    skinDefinitionPath = block ? block->skinDefinitionPath : nullptr;
    skinBitmapPath = block ? block->skinBitmapPath : nullptr;
    pageName = block ? block->pageName : nullptr;
    ownerName = block ? block->ownerName : nullptr;
}

bool IsAssignableType(int16_t type)
{
    return type == TypeItem || type == TypeSharedItem;
}

bool IsItemSlot(const HotSpot &spot)
{
    return IsAssignableType(spot.type) && spot.path && spot.label;
}

// Compares addresses, not text: a path at paths[33] gives 3, and a null path gives -1.
int SharedEntryOf(const HotSpot &spot)
{
    for (int k = 0; k < kSharedEntries; ++k)
        if (spot.path == textBlock->paths[kFirstSharedEntry + k])
            return k;
    return -1;
}

void NoteAssignment(int16_t index)
{
    // The bound also keeps the shift below 64 bits.
    if (index < 0 || index >= kMaxHotSpots)
        return;
    const HotSpot &spot = menuPage->slots[index];
    if (spot.type == TypeItem) {
        itemsAssignedSinceLoad |= uint64_t{1} << index;
        return;
    }
    int entry = SharedEntryOf(spot);
    if (entry >= 0)
        sharedAssignedSinceRead = static_cast<uint16_t>(sharedAssignedSinceRead | 1u << entry);
}
