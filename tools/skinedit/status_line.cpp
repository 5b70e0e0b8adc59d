// The status line's two parts: the pointer and the last outcome.
#include "tools/skinedit/status_line.h"

#include <cstdio>

#include "pages/page_model.h"
#include "tools/pagerender/linux_names.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_surface.h"

namespace {

// Kept apart so that pointer movement leaves the note standing, and a new note leaves the pointer
// text; Show joins them.
std::string pointerPart;
std::string notePart;
// A drag overwrites one waiting point, so only its latest position is written out.
bool pointerDue;
POINT duePointer;
constexpr DWORD kDragStatusMs = 50;

// The line's text as last set, and the window it was set on (a window made
// anew has a handle of its own): setting the same text again costs a trip
// to the window server and a repaint of the line, and changes nothing.
std::string shownText;
HWND shownOn;

void Show()
{
    std::string text = pointerPart;
    if (!notePart.empty())
        text += (text.empty() ? "" : "    ") + notePart;
    if (!statusLine || (statusLine == shownOn && text == shownText))
        return;
    SetWindowTextUtf8(statusLine, text);
    shownText = text;
    shownOn = statusLine;
}

std::string ColourText(COLORREF colour)
{
    // CLR_INVALID has all its bits set and would otherwise print as white, 255,255,255.
    if (colour == CLR_INVALID)
        return "";
    char text[64];
    snprintf(text, sizeof text, "colour %d,%d,%d (#%02X%02X%02X)", GetRValue(colour), GetGValue(colour),
             GetBValue(colour), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

bool InOverlay(const PageOverlay &overlay, int x, int y)
{
    // The right and bottom edges are outside: left 10 and right 20 cover x from 10 to 19.
    return x >= overlay.left && x < overlay.right && y >= overlay.top && y < overlay.bottom;
}

} // namespace

bool BitmapPointOfScreen(int x, int y, POINT *bitmapPoint)
{
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)
        return false;
    *bitmapPoint = POINT{x, y};
    // Pages count from 1 and the overlay table from 0, so the range is checked before indexing.
    if (pageOverlays && currentPage >= 1 && currentPage <= kOverlayCount) {
        const PageOverlay &overlay = pageOverlays[currentPage - 1];
        // With left 100 and srcX 300, screen x 110 comes from bitmap x 310.
        if (InOverlay(overlay, x, y))
            *bitmapPoint = POINT{overlay.srcX + x - overlay.left, overlay.srcY + y - overlay.top};
    }
    return true;
}

void ShowPointerOnScreen(int x, int y)
{
    char text[160];
    POINT source;
    if (BitmapPointOfScreen(x, y, &source))
        snprintf(text, sizeof text, "screen %d,%d   bitmap %ld,%ld   ", x, y, source.x, source.y);
    else
        snprintf(text, sizeof text, "screen %d,%d (the strip)   ", x, y);
    pointerPart = text + ColourText(ScreenSurfacePixel(x, y));
    Show();
}

void ShowPointerOnScreenSoon(int x, int y)
{
    pointerDue = true;
    duePointer = POINT{x, y};
}

void ShowDueStatus()
{
    static DWORD shownAt;
    DWORD now = GetTickCount();
    // A point that comes too early stays due for a later call. The unsigned difference survives
    // the tick counter's wrap: from 4294967286 to 20 is 30 ms, still under 50.
    if (!pointerDue || now - shownAt < kDragStatusMs)
        return;
    shownAt = now;
    pointerDue = false;
    ShowPointerOnScreen(duePointer.x, duePointer.y);
}

void ShowPointerOnBitmap(int x, int y)
{
    char text[96];
    snprintf(text, sizeof text, "bitmap %d,%d   ", x, y);
    // GetPixel also gives CLR_INVALID for a point outside the bitmap, and the line then shows the
    // position without a colour.
    COLORREF colour = skinDC ? GetPixel(static_cast<HDC>(skinDC), x, y) : CLR_INVALID;
    pointerPart = text + ColourText(colour);
    Show();
}

void ForgetPointer()
{
    pointerPart.clear();
    Show();
}

// Under Wine the designer knows the files by their Linux paths, and a name
// outside the code page by its long name, not the short form that reaches it.
void ShowNote(const std::string &note)
{
    notePart = ShownNames(note);
    Show();
}

std::string StatusText()
{
    return statusLine ? WindowTextUtf8(statusLine) : "";
}
