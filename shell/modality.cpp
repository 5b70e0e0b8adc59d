// The guard around the main window's nested message loops.
#include "shell/modality.h"

#include "shell/shell_state.h"

static int modalDepth;
static UINT messageAfterLoops;

// A hold armed before the loop would fire into it, be turned away there, and
// open the items menu by itself once the loop ends: the loop takes the stylus
// over, so the hold ends here.
static void EndHoldInProgress()
{
    if (holdTimer != 0 && mainWindow)
        KillTimer(mainWindow, holdTimer);
    holdTimer = 0;
    stylusDown = false;
}

void BeginModal()
{
    EndHoldInProgress();
    ++modalDepth;
}

// Posted rather than run here: the handler that ends the loop goes on
// with its own records first.
static void PostMessageAfterLoops()
{
    UINT message = messageAfterLoops;
    messageAfterLoops = 0;
    if (message != 0 && mainWindow)
        PostMessageA(mainWindow, message, 0, 0);
}

void EndModal()
{
    if (modalDepth > 0)
        --modalDepth;
    if (modalDepth == 0)
        PostMessageAfterLoops();
}

bool ModalInProgress()
{
    return modalDepth > 0;
}

void PostWhenNestedLoopsEnd(UINT message)
{
    messageAfterLoops = message;
    if (modalDepth == 0)
        PostMessageAfterLoops();
}

bool MainWindowAlive()
{
    return mainWindow != nullptr && IsWindow(mainWindow);
}

bool TrackMenuModally(HMENU menu, UINT flags, POINT screenPoint)
{
    BeginModal();
    TrackPopupMenuEx(menu, flags, screenPoint.x, screenPoint.y, mainWindow, nullptr);
    EndModal();
    return MainWindowAlive();
}
