// The shell's program-wide state: the long-lived window, menu and image
// handles, and the pointer state of the stylus.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

extern const char kMainClassName[];     // "PelmShellb"
extern const char kMainWindowTitle[];   // "PelmMenuII Emulator 1.17"
extern const char kPopupClassName[];    // "PIMCLASS"

extern HINSTANCE instanceHandle;
extern HWND mainWindow;
extern HMENU menuResource;              // menu 125 with its four popups
extern HMENU itemsMenu;                 // the tap-and-hold context menu
extern HMENU optionsMenu;
extern POINT menuPoint;                 // screen point where the next popup menu opens

extern int16_t pressedIndex;            // hot spot under the last press, -1 for none
extern bool stylusDown;                 // the button went down on the screen and is not up yet
extern UINT_PTR holdTimer;              // the armed tap-and-hold timer, 0 for none

struct PointerPosition {
    int32_t x;
    int32_t y;
};
extern PointerPosition lastPointer;

// The main window's client area and where it lies on the screen.
constexpr int kClientLeft = 100;
constexpr int kClientTop = 100;
constexpr int kClientWidth = 490;
constexpr int kClientHeight = 320;
