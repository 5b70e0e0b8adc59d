// What a long run leaves behind in the process: drawing objects, window
// objects and memory, measured in ways that Wine answers (its
// GetGuiResources gives 0 for both object kinds).
#pragma once

#include <windows.h>

struct GrowthSample {
    int gdiReach;               // highest handle index of a batch of new brushes
    int userReach;              // the same for a batch of new menus
    SIZE_T privateBytes;        // PrivateUsage, or the committed private regions where that is 0
    SIZE_T workingSet;
};

// The handle tables give out freed entries last in, first out, and grow only
// when none is free. A batch at least as large as every free entry takes all
// of them and reaches one entry past the table's end for each object made and
// kept alive since the batch before: the batch's highest index rises with
// every leaked object. Free entries beyond the batch (left by a peak larger
// than the batch, or by objects freed since) hide as many leaked objects, so
// the batch is larger than anything one step of the program holds for a
// moment (the file chooser holds a few hundred objects while it is open).
// Under Wine the USER table is the server's, shared by every process of the
// desktop: its figure drifts upward over a long run while the live count
// below stays flat, so it shows trends and proves nothing alone.
constexpr int kGrowthBatch = 2000;

int HighestNewGdiIndex(int count);
int HighestNewUserIndex(int count);
SIZE_T CommittedPrivateBytes();

GrowthSample SampleGrowth();

// The live objects themselves: GetGuiResources where the system counts;
// otherwise every entry of the GDI and menu tables is asked whether it holds
// one, and the process's windows are counted on the desktop. Exact whatever
// order objects were freed in. An icon is no window or menu: a leaked one
// shows through its two bitmaps.
struct LiveObjects {
    int gdi;                    // drawing objects of the process
    int user;                   // windows and menus of the process
};
LiveObjects CountLiveObjects();
