// The popup window's background brush, remade from the skin's popup colour
// whenever the page changes.
#pragma once

#include <windows.h>

extern HBRUSH popupBrush;

// Deletes popupBrush if there is one and makes it anew from popupBackgroundColor.
void ResetPopupBrush();
