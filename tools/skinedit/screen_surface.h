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

// The rectangle that holds both; an empty one adds nothing.
RECT JoinedRects(const RECT &a, const RECT &b);

// Composes the picture afresh and returns the rectangle of the pixels that
// changed since the last composition (empty when none did).
RECT ComposeScreenSurface();

// The same within area only (screen pixels): the rest of the picture stays
// as it was, and only area is compared. For a drag, whose hot spots alone
// change.
RECT ComposeScreenSurfaceIn(const RECT &area);

// Draws the document's page as the screen view shows it into dc, from its
// origin: the emulator's frame composed from the page model as
// FillPageModel (tools/skinedit/editor_engine.h) left it, with the hot spot
// outlines and their labels while they are shown and the selection's pressed
// look when it is asked for. Any DC will do: a 32-bit DIB section made by
// CreatePictureBitmap (tools/pagerender/page_pictures.h) holds exactly the
// pixels the emulator's window shows, with no window and no display.
void ComposeDocumentPage(HDC dc);

// A rectangle that holds every pixel the picture shows of hot spot index
// where the page model places it now: its item as its label measures, or
// its today panel, its outline and its outline's label, its pressed look.
// Moving the hot spot changes no pixel outside this area before and after.
RECT DrawnAreaOf(int index);

// The next composition counts every pixel as changed.
void ForgetScreenSurface();

HDC ScreenSurfaceDC();

// The picture's pixels, kSurfaceWidth to a row from the top, as 0x00RRGGBB;
// null before the surface is made. GDI drawing into ScreenSurfaceDC is done
// with when a composition returns.
const uint32_t *ScreenSurfaceBits();

// The colour of a pixel of the picture, CLR_INVALID outside it.
COLORREF ScreenSurfacePixel(int x, int y);
