// The guard around the main window's nested message loops.
#include "shell/modality.h"

#include "shell/shell_state.h"

// Counts the nested message loops now open, so that input and command handlers can stand back
// until it returns to 0.
static int modalDepth;

void BeginModal()
{
    ++modalDepth;
}

void EndModal()
{
    // An unmatched call leaves the depth at 0.
    if (modalDepth > 0)
        --modalDepth;
}

bool ModalInProgress()
{
    return modalDepth > 0;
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
