// The popup's background brush.
#include "render/popup_brush.h"

#include "pages/page_model.h"

// Holds one popup brush, deleting the old before making its replacement.
HBRUSH popupBrush;

void ResetPopupBrush()
{
    if (popupBrush)
        DeleteObject(popupBrush);
    popupBrush = CreateSolidBrush(popupBackgroundColor);
}
