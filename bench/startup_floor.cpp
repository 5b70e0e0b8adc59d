// The floor of the start-up benchmark: the least a program must do to put
// the emulator's first frame on the screen. It reads the page as one block
// of plain values (written by the benchmark beforehand), loads the skin
// bitmap, makes its fonts, opens a window of the emulator's size and place
// and paints the hand-written frame once; it parses nothing and has no page
// model. Closing the window ends it.
#include <windows.h>

#include <cstring>

#include "bench/fixed_page_file.h"
#include "pages/page_model.h"

namespace {

const char kFloorDataName[] = "startup_floor.dat";   // in the working folder

FixedPageFile stored;

}  // namespace

// With "children" on its command line it is the finer floor: the same with
// the child windows the emulator's main window has.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    if (!ReadFixedPageFile(kFloorDataName, stored))
        return 2;
    fixedPage = stored.page;
    // The shared text drawing takes the skin's text colour from here.
    textColor = stored.page.text;
    if (!MakeFixedObjects(instance, stored))
        return 3;
    if (!OpenFixedPageWindow(instance, commandLine && std::strstr(commandLine, "children")))
        return 4;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
