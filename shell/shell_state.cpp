// Definitions of the shell's program-wide state.
#include "shell/shell_state.h"

// Defines the shell's shared window, menu and stylus state, zero at start except pressedIndex,
// whose -1 keeps index 0 usable.
const char kMainClassName[] = "PelmShellb";
const char kMainWindowTitle[] = "PelmMenuII Emulator 1.17";
const char kPopupClassName[] = "PIMCLASS";

HINSTANCE instanceHandle;
HWND mainWindow;
HMENU menuResource;
HMENU itemsMenu;
HMENU optionsMenu;
POINT menuPoint;

int16_t pressedIndex = -1;
bool stylusDown;
UINT_PTR holdTimer;
PointerPosition lastPointer;
