// Definitions of the shell's program-wide state.
#include "shell/shell_state.h"

const char kMainClassName[] = "PelmShellb";
const char kMainWindowTitle[] = "PelmMenuII Emulator 1.17";
const char kPopupClassName[] = "PIMCLASS";

HINSTANCE instanceHandle;
HWND mainWindow;
HWND popupWindow;
HMENU menuResource;
HMENU itemsMenu;
HMENU optionsMenu;
POINT menuPoint;
HIMAGELIST pimImages;

int16_t pressedIndex = -1;
uint8_t pressedShown;
UINT_PTR holdTimer;
uint8_t showHotSpots;
PointerPosition lastPointer;
