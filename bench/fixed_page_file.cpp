// Storing a fixed page and making its drawing objects again from it.
#include "bench/fixed_page_file.h"

#include <cstring>

#include "dialogs/pim_data.h"
#include "pages/skin_objects.h"
#include "resources/resource_ids.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

// Carries a captured page to another process as one raw record and shows it there in a window.
// After ReadFixedPageFile accepts the record, MakeFixedObjects builds the drawing objects from its
// font codes, bitmap path and strip colour. Neither fills fixedPage, which the window's paint
// reads, so the caller has to copy the record's page there before OpenFixedPageWindow. Because the
// struct is stored as it lies in memory, both programs must agree on its layout.
const char kFixedPageFileMark[8] = {'F', 'I', 'X', 'P', 'A', 'G', 'E', '1'};
const char kFixedPageClassName[] = "FixedPageWindow";

HICON LoadIconAt(HINSTANCE instance, int id, int size)
{
    // Loaded without LR_SHARED, so each icon belongs to this program and FreeFixedObjects must
    // destroy it.
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
}

LRESULT CALLBACK FixedPageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (dc)
            PaintFixedPage(dc);
        // Marks the window as painted; without it Windows would keep sending WM_PAINT.
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

bool WriteFixedPageFile(const char *path, const FixedPageFile &file)
{
    // Mark and size go into a copy, so callers needn't set them and their record stays unchanged.
    FixedPageFile stored = file;
    std::memcpy(stored.mark, kFixedPageFileMark, sizeof stored.mark);
    stored.size = sizeof stored;
    HANDLE handle = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    // A short write counts as failure. The cut file stays on disk, but the reader refuses it for
    // its length.
    bool written = WriteFile(handle, &stored, sizeof stored, &put, nullptr) && put == sizeof stored;
    CloseHandle(handle);
    return written;
}

bool ReadFixedPageFile(const char *path, FixedPageFile &file)
{
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD got = 0;
    bool read = ReadFile(handle, &file, sizeof file, &got, nullptr) && got == sizeof file;
    CloseHandle(handle);
    // The size test catches a writer whose struct had another length. The path needs a terminator
    // within its array because LoadImageA reads up to one. On false, the caller's record may
    // already be overwritten.
    return read && std::memcmp(file.mark, kFixedPageFileMark, sizeof file.mark) == 0 && file.size == sizeof file
        && std::memchr(file.bitmapPath, 0, sizeof file.bitmapPath) != nullptr;
}

bool MakeFixedObjects(HINSTANCE instance, const FixedPageFile &file)
{
    // Loaded before anything else is made, so a failure leaves nothing to free.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, file.bitmapPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!bitmap)
        return false;
    fixedObjects.skin = CreateCompatibleDC(nullptr);
    // The bitmap's handle is kept nowhere else; FreeFixedObjects gets it back from this surface.
    SelectObject(fixedObjects.skin, bitmap);
    // The record's font codes and the fonts share the FixedFont order.
    for (int font = 0; font < kFixedFontCount; ++font)
        fixedObjects.fonts[font] = static_cast<HFONT>(CreateSkinFont(file.fontCodes[font]));
    int large = GetSystemMetrics(SM_CXICON);
    fixedObjects.icons[FixedNoIcon] = nullptr;
    fixedObjects.icons[FixedFolderLarge] = LoadIconAt(instance, IDI_FOLDER_LARGE, large);
    fixedObjects.icons[FixedFolderSmall] = LoadIconAt(instance, IDI_FOLDER_SMALL, 16);
    fixedObjects.icons[FixedFileLarge] = LoadIconAt(instance, IDI_FILE_LARGE, large);
    fixedObjects.icons[FixedFileSmall] = LoadIconAt(instance, IDI_FILE_SMALL, 16);
    fixedObjects.strip = file.page.strip ? CreateSolidBrush(file.page.stripColour) : nullptr;
    // Pixels of pure blue, as a COLORREF reads, become the transparent part of the row pictures.
    fixedObjects.pictures = ImageList_LoadImageA(instance, MAKEINTRESOURCEA(IDB_PIM_IMAGES), kPimImageSize, 0,
                                                 0x00FF0000, IMAGE_BITMAP, 0);
    MakeFixedPens();
    return true;
}

void FreeFixedObjects()
{
    if (fixedObjects.skin) {
        // Fetched while the surface still exists, and deleted after it, since a selected bitmap
        // can't be deleted.
        HGDIOBJ bitmap = GetCurrentObject(fixedObjects.skin, OBJ_BITMAP);
        DeleteDC(fixedObjects.skin);
        DeleteObject(bitmap);
    }
    for (HFONT font : fixedObjects.fonts)
        if (font)
            DeleteObject(font);
    for (HICON icon : fixedObjects.icons)
        if (icon)
            DestroyIcon(icon);
    if (fixedObjects.strip)
        DeleteObject(fixedObjects.strip);
    if (fixedObjects.pictures)
        ImageList_Destroy(fixedObjects.pictures);
    FreeFixedPens();
    // Nulls every handle, stock pens included, so that a second call finds nothing to delete.
    fixedObjects = FixedObjects{};
}

static void AddEmulatorChildren(HWND window, HINSTANCE instance)
{
    for (const EmulatorButton &button : kEmulatorButtons)
        CreateWindowExA(0, "BUTTON", button.caption, WS_CHILD | WS_VISIBLE, button.x, button.y, button.width,
                        button.height, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance,
                        nullptr);
    // Lacks WS_VISIBLE, so it exists as a child but stays hidden.
    CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_BORDER, 80, 50, 150, 200, window, nullptr,
                    instance, nullptr);
}

HWND OpenFixedPageWindow(HINSTANCE instance, bool children)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = FixedPageWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kFixedPageClassName;
    RegisterClassA(&windowClass);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    RECT frame = {kClientLeft, kClientTop, kClientLeft + kClientWidth, kClientTop + kClientHeight};
    // Grows the wanted client area by borders and caption, so the client itself gets the
    // emulator's size and place.
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowExA(0, kFixedPageClassName, "fixed page", style, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);
    if (!window)
        return nullptr;
    if (children)
        AddEmulatorChildren(window, instance);
    // As the emulator shows its first frame: the whole client, unerased, at once.
    ShowWindow(window, SW_SHOW);
    InvalidateRect(window, nullptr, FALSE);
    // Sends WM_PAINT straight to the window procedure, before any message loop runs, so fixedPage
    // and fixedObjects must be ready by now.
    UpdateWindow(window);
    return window;
}
