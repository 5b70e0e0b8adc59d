// The scroll bars of the editor's two picture views, the screen and the
// skin bitmap: each keeps its own position in view points.
#pragma once

#include <windows.h>

// Sets the bar for content of that extent of which page points show, first
// bringing position back into the range the bar can take.
void SetViewScrollBar(HWND view, int bar, int content, int page, LONG &position);

// Moves position as a WM_HSCROLL or WM_VSCROLL request asks; false for a
// request that moves nothing. The caller sets the bar again.
bool TakeScrollRequest(HWND view, int bar, WPARAM wParam, LONG &position);
