// The Assign Item dialog (resource 119): gives a hot spot a file or a
// directory, chosen with "...", and the label it shows.
#pragma once

#include <windows.h>

#include <cstdint>

enum AssignMode : int16_t {
    AssignFile = 0,
    AssignDirectory = 1,
};

extern int16_t assignMode;              // the mode of the dialog opened last

// Runs the dialog modally for slot `slot` of the page, owned by owner. The
// dialog writes the slot's path and label itself; returns 1 when the slot's
// label is not empty afterwards, else 0.
INT_PTR AssignItemDialog(HWND owner, AssignMode mode, int16_t slot);
