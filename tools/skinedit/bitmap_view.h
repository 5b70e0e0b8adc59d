// The editor's view of the whole skin bitmap, spare area included, at the
// zoom, with the places that the definition copies from framed on it: the
// pressed images of the hot spots that show one, the page overlays' sources,
// the popup's title strip and its close button, up and down. Dragging in it
// places the source that the Bitmap menu names (the selected hot spot's
// pressed image unless another is chosen); the release is one edit.
#pragma once

#include <windows.h>

extern const char kBitmapViewClass[];

void RegisterBitmapView(HINSTANCE instance);

// The bitmap, the page model or the selection changed.
void BitmapViewChanged();

// A drag in the view goes on: the press was taken and the release has not come.
bool BitmapDragInProgress();

// The skin bitmap's size, or 0 x 0 when there is none.
SIZE SkinBitmapSize();

// Where the source that a drag places lies now, in bitmap pixels; false when
// the pick has nothing to place (no hot spot selected, a today panel).
bool PickedSource(RECT *source);

// Places the picked source's top-left at (x, y) of the bitmap, as one edit;
// for an overlay that has no rectangle yet, size gives it one.
void PlacePickedSource(int x, int y, SIZE size);
