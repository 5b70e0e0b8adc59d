// The editor's picture of the emulated screen and the strip below it, 240 x
// 320 pixels, composed by the emulator's own frame code from the page model,
// with the emulator's hot spot outlines, the outline labels the page renderer
// draws, and on request the pressed look of the selected hot spot. It keeps
// the picture it composed last, so that a repaint copies only what changed.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr int kSurfaceWidth = 240;
constexpr int kSurfaceHeight = 320;

// Made once at start, deleted once at the end. False when there is no memory.
bool CreateScreenSurface();
void DestroyScreenSurface();

// Composes the picture afresh and returns the rectangle of the pixels that
// changed since the last composition (empty when none did).
RECT ComposeScreenSurface();

// The same within the rows firstRow to endRow only: the rest of the picture
// stays as it was. For a drag, whose hot spot alone changes.
RECT ComposeScreenSurfaceIn(int firstRow, int endRow);

// Draws the document's page as the screen view shows it into dc, from its
// origin: the emulator's frame composed from the page model as
// FillPageModel (tools/skinedit/editor_engine.h) left it, with the hot spot
// outlines and their labels while they are shown and the selection's pressed
// look when it is asked for. Any DC will do: a 32-bit DIB section made by
// CreatePictureBitmap (tools/pagerender/page_pictures.h) holds exactly the
// pixels the emulator's window shows, with no window and no display.
void ComposeDocumentPage(HDC dc);

// The rows of the picture in which a hot spot and its item or panel are
// drawn, as a rectangle the width of the picture.
struct HotSpot;
RECT DrawnRowsOf(const HotSpot &spot);

// The next composition counts every pixel as changed.
void ForgetScreenSurface();

HDC ScreenSurfaceDC();

// The colour of a pixel of the picture, CLR_INVALID outside it.
COLORREF ScreenSurfacePixel(int x, int y);
