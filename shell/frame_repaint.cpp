// Repaints of the main window without its child windows. The main window
// has no WS_CLIPCHILDREN, so a plain InvalidateRect of it invalidates every
// child that the area meets as well (Wine's RedrawWindow takes the children
// in unless RDW_NOCHILDREN is given or the parent clips them), and the six
// buttons then paint themselves again on every full repaint, for as long as
// the frame's own drawing takes. Leaving them out is sound only when nothing
// of the main window draws over them: the paint excludes them
// (PaintFrame), and the drawings straight to the window clip them here.
#include "shell/frame_repaint.h"

#include "dialogs/pim_popup.h"
#include "shell/shell_state.h"

void InvalidateFrameArea(const RECT *area)
{
    if (mainWindow)
        RedrawWindow(mainWindow, area, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

void RepaintFrameArea(const RECT *area)
{
    if (!mainWindow)
        return;
    InvalidateFrameArea(area);
    UpdateWindow(mainWindow);
}

void RepaintFrameAndPopup()
{
    if (!mainWindow)
        return;
    RedrawWindow(mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    if (popupWindow && IsWindowVisible(popupWindow))
        RedrawWindow(popupWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    UpdateWindow(mainWindow);
}

HDC GetFrameDC()
{
    return GetDCEx(mainWindow, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
}

void ReleaseFrameDC(HDC dc)
{
    ReleaseDC(mainWindow, dc);
}
