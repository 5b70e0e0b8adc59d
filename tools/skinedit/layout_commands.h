// The Layout menu's commands over the selection: select all, align,
// distribute, same size and fill, each one step of the history.
#pragma once

#include "tools/skinedit/layout_aids.h"

void SelectAllHotSpots();
void AlignSelection(AlignKind kind);
void DistributeSelection(bool across);
void SizeSelectionAlike(SizeKind kind);

// Fill asks for a rectangle on the screen first: the next drag draws it.
void BeginFill();
