// Starting and stopping GDI+ for reading PNG files back.
#include "tests/win/support/imaging.h"

#include <windows.h>
#include <gdiplus.h>

static ULONG_PTR imagingToken;

bool StartImaging()
{
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&imagingToken, &input, nullptr) == Gdiplus::Ok;
}

void StopImaging()
{
    if (imagingToken)
        Gdiplus::GdiplusShutdown(imagingToken);
    imagingToken = 0;
}
