// The page model: the program-wide records that describe the menu page on the
// emulated screen, its skin settings and the paths of the files behind it.
// Page loading rewrites these records in place; they are allocated once at
// start-up and freed once when the main window goes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kSlotCount = 43;          // slots in a MenuPage
constexpr int kMaxHotSpots = 40;        // slots a page may use
constexpr int kGeneralEntries = 30;     // text entries 0 to 29
constexpr int kFirstSharedEntry = 30;   // entries 30 to 39 belong to the shared list
constexpr int kSharedEntries = 10;
constexpr int kOverlayCount = 20;       // one overlay per page 1 to 20

constexpr size_t kPathSize = 260;
constexpr size_t kLabelSize = 30;
constexpr size_t kNameSize = 32;

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 294;

// Drawing objects of the platform, opaque to the page model.
typedef void *IconObject;
typedef void *FontObject;
typedef void *BrushObject;
typedef void *BitmapObject;
typedef void *SurfaceObject;

typedef uint32_t Colour;                // 0x00BBGGRR
typedef uint16_t FontCode;

enum HotSpotType : int16_t {
    TypeItem = 0,
    TypeOptions = 1,
    TypeExit = 2,
    TypeCommand = 3,
    TypePageLink = 4,
    TypePimPopup = 5,
    TypeMenuCommand = 6,
    TypeSharedItem = 7,
    TypeAppointments = 30,
    TypeDate = 31,
    TypeTodo = 32,
    TypeOwner = 33,
    TypeExtended = 50,                  // this value and every one above it
};

enum AssignKind : int16_t {
    KindNone = 0,
    KindFile = 1,
    KindDirectory = 2,
};

enum AnimateStyle : int16_t {
    AnimateNone = 0,
    AnimateSkinImage = 1,
    AnimateSunkenEdge = 2,
};

enum IconStyle : int16_t {
    IconNone = 0,
    IconLarge = 1,
    IconSmall = 2,
    IconSmallFirstFontLabel = 3,
    IconLargeLabelBelow = 4,
    IconSmallSecondFontLabel = 5,
};

struct HotSpot {
    int32_t left;
    int32_t top;
    int32_t right;                      // a point is inside when left <= x < right
    int32_t bottom;                     // and top <= y < bottom
    int32_t xLoc;
    int32_t yLoc;
    int16_t type;                       // HotSpotType
    int16_t icon;                       // IconStyle
    int16_t animate;                    // AnimateStyle
    int16_t kind;                       // AssignKind
    IconObject iconHandle;
    char *label;                        // kLabelSize bytes of textBlock, or none
    char *path;                         // kPathSize bytes of textBlock, or none
};

struct MenuPage {
    HotSpot slots[kSlotCount];
};

// The string space of the slots: 43 paths followed by 43 labels.
struct TextBlock {
    char paths[kSlotCount][kPathSize];
    char labels[kSlotCount][kLabelSize];
};

// Entry k is drawn while page k + 1 is shown; an all-zero entry copies nothing.
struct PageOverlay {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t srcX;
    int32_t srcY;
};

// The six path and name buffers, one block, in this order.
struct PathBlock {
    char programDirectory[kPathSize];
    char pagePath[kPathSize];
    char skinDefinitionPath[kPathSize];
    char skinBitmapPath[kPathSize];
    char pageName[kNameSize];
    char ownerName[kNameSize];
};

struct PopupRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Records, allocated at start-up.
extern MenuPage *menuPage;
extern TextBlock *textBlock;
extern PageOverlay *pageOverlays;       // kOverlayCount entries
extern PathBlock *pathBlock;

// Buffers inside pathBlock, named as the rest of the program uses them.
extern char *programDirectory;          // kPathSize, ends in a backslash
extern char *pagePath;                  // kPathSize
extern char *skinDefinitionPath;        // kPathSize
extern char *skinBitmapPath;            // kPathSize
extern char *pageName;                  // kNameSize
extern char *ownerName;                 // kNameSize

extern char skinDirectory[kPathSize];   // where the skin chooser opens
extern char scratchPath[kPathSize];     // work buffer for the length of one operation

extern int16_t hotSpotCount;
extern int16_t currentPage;

// Skin settings.
extern Colour textColor;
extern Colour popupBackgroundColor;
extern BrushObject bottomBarBrush;
extern FontCode firstFontCode;
extern FontCode secondFontCode;
extern FontObject firstFont;
extern FontObject secondFont;
extern int16_t iconOffsetX;
extern int16_t iconOffsetY;
extern int16_t pageNameX;
extern int16_t pageNameY;
extern PopupRect popupRect;
extern int16_t popupTitleSrcX;
extern int16_t popupTitleSrcY;
extern int16_t closeUpSrcX;
extern int16_t closeUpSrcY;
extern int16_t closeDownSrcX;
extern int16_t closeDownSrcY;

// The off-screen surface that holds the skin bitmap.
extern SurfaceObject skinDC;
extern BitmapObject skinBitmap;

// Change tracking.
extern uint8_t saveChanges;             // "Save Changes" is on
extern uint8_t pageDirty;               // a page file assignment changed
extern uint8_t listDirty;               // a shared list assignment changed

// What a save may take from the model. A page file is only ever written from
// what was read from it or assigned while it was shown: where the model does
// not hold the file's own records (its skin did not load, so they were never
// read), a save keeps the stored ones of every slot not assigned since.
extern bool pageRecordsRead;            // the last load read the page's records
extern uint64_t itemsAssignedSinceLoad; // one bit a slot
// The skin a page names is stored by every save of it, also while the
// default skin stands in for it because the skin's bitmap is missing: the
// page shows its own skin again once the files are back.
extern char namedSkinPath[kPathSize];   // the skin the page file names
extern bool defaultSkinStandsIn;        // the last load showed the default for it
extern bool sharedListRead;             // the folder's list was read
extern uint16_t sharedAssignedSinceRead; // one bit a shared entry

constexpr FontCode kDefaultFirstFontCode = 0x6C0;
constexpr FontCode kDefaultSecondFontCode = 0x280;

// Gives slots 41 and 42 their text entries for the whole run; called once,
// right after textBlock is allocated.
void GiveFixedSlotsTheirEntries();

// Points programDirectory and the other five names into pathBlock, or at
// nothing when pathBlock is null.
void PointPathNamesIntoBlock();

// True for the types whose slots hold an assignable item.
bool IsAssignableType(int16_t type);

// True when the slot is an assignable item that owns its text entries. A slot
// of an assignable type without entries (one past the pools' ends, or one
// left over from a definition that could not be opened) is inert: it is never
// drawn as an item, assigned, read from or written to a file.
bool IsItemSlot(const HotSpot &spot);

// Notes that the item slot at index was given an assignment (or cleared)
// while the page is shown: a page slot, or the shared entry it shows.
void NoteAssignment(int16_t index);

// The shared entry (0 to 9) that a slot shows, or -1 when it shows none.
int SharedEntryOf(const HotSpot &spot);
