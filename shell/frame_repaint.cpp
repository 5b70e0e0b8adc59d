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

// The invalidation and the update in one call: the update of the main window
// alone, since the children were left out, paints it and stops, where
// UpdateWindow asks the server once more for a child that waits for a paint.
void RepaintFrameArea(const RECT *area)
{
    if (mainWindow)
        RedrawWindow(mainWindow, area, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
}

void RepaintFrameAndPopup()
{
    if (!mainWindow)
        return;
    RepaintFrameArea(nullptr);
    if (popupWindow && IsWindowVisible(popupWindow))
        RedrawWindow(popupWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

HDC GetFrameDC()
{
    return GetDCEx(mainWindow, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
}

void ReleaseFrameDC(HDC dc)
{
    ReleaseDC(mainWindow, dc);
}
