// The main window's repaints and its straight drawings, which leave its
// child windows (the emulator buttons, the popup) alone: nothing the frame
// holds changes them, so they are neither invalidated with the frame nor
// drawn over by it, and a full repaint costs the frame's drawing alone.
#pragma once

#include <windows.h>

// Invalidates area of the main window's client area (null: all of it)
// without erasing, leaving its child windows out, and updates the window at
// once. Nothing is done when there is no main window.
void RepaintFrameArea(const RECT *area);

// The same invalidation without the update, for a caller that updates the
// window itself once it has finished its changes.
void InvalidateFrameArea(const RECT *area);

// The whole client area again after the skin was read anew: the popup, when
// it is shown, draws its title strip from the skin, so it is repainted too.
void RepaintFrameAndPopup();

// A context of the main window for drawing straight to it, clipped so that
// it does not reach the child windows; give it back with ReleaseFrameDC.
HDC GetFrameDC();
void ReleaseFrameDC(HDC dc);
