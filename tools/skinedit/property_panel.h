// The property panel beside the views: three tabs (the selected hot spot's
// line, the head's eight lines, the overlay rows and bitmap digits), their
// fields made from the field table. A field's change is one edit, made when
// the field is left or Enter is pressed, or at once for a list or a box.
#pragma once

#include <windows.h>

#include "tools/skinedit/panel_fields.h"

extern const char kPanelClass[];

void RegisterPanel(HINSTANCE instance);

// The fields show the document and the selection as they stand.
void RefreshPanel();

// A field being typed in is taken before anything else happens (a save, a
// click elsewhere).
void CommitPanelField();

void ShowPanelTab(PanelTab tab);
PanelTab ShownPanelTab();

// The control of a field, for the tests.
HWND PanelFieldControl(FieldTarget target);

// The panel's width, as the main window lays it out.
constexpr int kPanelWidth = 300;
