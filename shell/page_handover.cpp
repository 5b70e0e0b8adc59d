// The hand-over of a page between two starts of the program.
#include "shell/page_handover.h"

#include <cstring>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "shell/modality.h"
#include "shell/page_change.h"
#include "shell/shell_state.h"
#include "shell/startup_paths.h"

// The running one only copies the path before it answers, so this is long
// enough for a machine under load; a window that takes longer is hung.
constexpr UINT kHandOverWaitMs = 5000;

static char heldPage[kPathSize];

bool HandPageTo(HWND running, const char *path)
{
    size_t length = BoundedLength(path, kPathSize);
    if (length >= kPathSize)
        return false;
    COPYDATASTRUCT data = {kHandedPageId, static_cast<DWORD>(length + 1), const_cast<char *>(path)};
    DWORD_PTR answer = FALSE;
    LRESULT sent = SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                       SMTO_NORMAL | SMTO_ABORTIFHUNG, kHandOverWaitMs, &answer);
    return sent != 0 && answer == TRUE;
}

// The data come from another program: the id must be ours, and the bytes
// one path that ends with its zero byte at their end and fits a path buffer.
static bool ReadHandedPage(const COPYDATASTRUCT *data, char *path)
{
    if (!data || data->dwData != kHandedPageId || !data->lpData)
        return false;
    if (data->cbData == 0 || data->cbData > kPathSize)
        return false;
    const char *bytes = static_cast<const char *>(data->lpData);
    if (memchr(bytes, 0, data->cbData) != bytes + data->cbData - 1)
        return false;
    return ReadPageArgument(bytes, path) == PageArgumentTaken;
}

LRESULT OnPageHandedOver(const COPYDATASTRUCT *data)
{
    char path[kPathSize];
    if (!ReadHandedPage(data, path))
        return FALSE;
    CopyText(heldPage, kPathSize, path);
    // Taken from the queue, not here: the sender waits for this answer, and
    // the page change may save and tell the user of a failure.
    PostMessageA(mainWindow, kTakeHandedPageMessage, 0, 0);
    return TRUE;
}

// The new page has other hot spots under the pointer: a press in progress
// ends, as a nested loop ends it, so that its release taps nothing.
static void EndPressInProgress()
{
    if (holdTimer != 0)
        KillTimer(mainWindow, holdTimer);
    holdTimer = 0;
    stylusDown = false;
    pressedIndex = -1;
    pressedShown = 0;
}

LRESULT TakeHandedPage()
{
    if (!heldPage[0])
        return 0;
    if (!MainWindowAlive()) {
        ForgetHandedPage();
        return 0;
    }
    if (ModalInProgress()) {
        PostWhenNestedLoopsEnd(kTakeHandedPageMessage);
        return 0;
    }
    char path[kPathSize];
    CopyText(path, kPathSize, heldPage);
    ForgetHandedPage();
    EndPressInProgress();
    FollowHandedPage(path);
    return 0;
}

void ForgetHandedPage()
{
    ClearText(heldPage, kPathSize);
}
