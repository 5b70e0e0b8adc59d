// The Settings Info dialog (resource 120): the page's name to edit, and the
// names of the page file and the skin bitmap in use.
#pragma once

#include <windows.h>

// Runs the dialog modally, owned by owner; always returns 1.
INT_PTR SettingsInfoDialog(HWND owner);
