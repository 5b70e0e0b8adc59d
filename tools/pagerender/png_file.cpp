// Writing pictures as PNG files with the flat GDI+ interface.
#include "tools/pagerender/png_file.h"

#include <gdiplus.h>

#include "pages/page_model.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

static ULONG_PTR imagingToken;

// The PNG encoder's class id, {557CF406-1A04-11D3-9A73-0000F81EF32E}, fixed
// by the imaging component.
static const CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3,
                                  {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

bool StartImaging()
{
    GdiplusStartupInput input;
    return GdiplusStartup(&imagingToken, &input, nullptr) == Ok;
}

void StopImaging()
{
    if (imagingToken)
        GdiplusShutdown(imagingToken);
    imagingToken = 0;
}

bool SavePicturePng(HBITMAP picture, const char *path)
{
    WCHAR widePath[kPathSize];
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, kPathSize))
        return false;
    GpBitmap *image = nullptr;
    if (GdipCreateBitmapFromHBITMAP(picture, nullptr, &image) != Ok)
        return false;
    bool saved = GdipSaveImageToFile(image, widePath, &kPngEncoder, nullptr) == Ok;
    GdipDisposeImage(image);
    return saved;
}
