// Frame composition: the emulated screen from the skin surface with the
// page's overlay, items, today panels and name, the strip below it, the
// divider, the hot spot outlines and the info sheet; and the pressed look of
// a hot spot, drawn straight to the window.
#pragma once

#include <windows.h>

#include <cstdint>

extern uint8_t pressedShown;            // the pressed look of pressedIndex is on the screen
extern uint8_t showHotSpots;            // hot spot outlines are drawn

constexpr int kStripTop = 294;          // the strip under the screen, to the client's bottom
constexpr int kStripBottom = 320;
constexpr int kDividerLeft = 240;

// The paint handler of the main window: composes the whole frame into the
// paint context, clipped to the invalid region. Returns 0.
LRESULT PaintFrame(HWND window);

// Composes the whole frame into dc, as the paint handler does into the window.
void ComposeFrame(HDC dc);

// The same for a dc clipped to area: what lies wholly outside it is left
// out, as the paint handler leaves out what lies outside its update region.
void ComposeFrameIn(HDC dc, const RECT &area);

// Takes the window's child windows out of dc's clip, so that nothing drawn
// into dc reaches them.
void LeaveChildWindowsOut(HWND window, HDC dc);

// The region that LeaveChildWindowsOut works in, made with the main window
// and deleted with it; without it the children are taken out one by one.
void CreateChildClipRegion();
void DeleteChildClipRegion();

// Draws (release false) or removes (release true) the pressed look of hot
// spot index, then its item when one is assigned.
void DrawPressedFeedback(HDC dc, bool release, int16_t index);

// Frames every hot spot of the page black, in its type's colour, black.
void DrawHotSpotOutlines(HDC dc);
