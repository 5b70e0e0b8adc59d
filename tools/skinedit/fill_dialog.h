// The small dialog that Fill asks in: how many columns and rows of items the
// drawn rectangle is cut into and the gap between them. It says at once why
// a grid cannot be made (a rectangle too small, a table that would pass 40
// hot spots) and stays open until the numbers make one or it is cancelled.
#pragma once

#include <windows.h>

struct FillGrid {
    int columns;
    int rows;
    int gap;
};

// The grid for the area (screen pixels), starting from the numbers asked
// last; false when cancelled or when the editor went away meanwhile.
bool AskFillGrid(HWND owner, const RECT &area, FillGrid *grid);
