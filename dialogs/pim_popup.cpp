// Window procedure of the popup window.
#include "dialogs/pim_popup.h"

#include "render/popup_brush.h"

// The popup owns its background brush and frees it when it goes.
static void OnPopupDestroy()
{
    if (popupBrush)
        DeleteObject(popupBrush);
    popupBrush = nullptr;
}

LRESULT CALLBACK PimPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY: OnPopupDestroy(); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
