// The hidden emulator and the page model filled from the document.
#include "tools/skinedit/editor_engine.h"

#include <cstring>

#include "dialogs/pim_data.h"
#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/skin_definition.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "shell/item_icons.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "shell/start_up.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/served_file.h"

const char kEngineTitle[] = "Skin Editor engine";

namespace {

// A name no file can have: the page the emulator starts on, served empty.
const char kStartPage[] = "?:\\skin editor start page01.pmd";
const std::string kEmptyPage;

// Far outside any desktop, so that the window never shows.
constexpr int kAwayX = -20000;
constexpr int kAwayY = -20000;

HHOOK activationHook;
HHOOK creationHook;

LRESULT CALLBACK RefuseActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        return 1;
    return CallNextHookEx(activationHook, code, wParam, lParam);
}

LRESULT CALLBACK MoveAwayWhenMade(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT *message = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && message->message == WM_CREATE && !GetParent(message->hwnd))
        SetWindowPos(message->hwnd, nullptr, kAwayX, kAwayY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CallNextHookEx(creationHook, code, wParam, lParam);
}

void Unhook()
{
    if (creationHook)
        UnhookWindowsHookEx(creationHook);
    if (activationHook)
        UnhookWindowsHookEx(activationHook);
    creationHook = activationHook = nullptr;
}

// The window starts shown, as start-up shows it; it neither takes the focus
// nor appears on the desktop while it is made.
bool CreateHiddenMainWindow(HINSTANCE instance)
{
    DWORD thread = GetCurrentThreadId();
    activationHook = SetWindowsHookExA(WH_CBT, RefuseActivation, nullptr, thread);
    creationHook = SetWindowsHookExA(WH_CALLWNDPROCRET, MoveAwayWhenMade, nullptr, thread);
    bool made = CreateMainWindow(instance, SW_HIDE) == 1;
    if (made) {
        ShowWindow(mainWindow, SW_HIDE);
        SetWindowTextA(mainWindow, kEngineTitle);
    }
    Unhook();
    return made;
}

// The definition's name with "bmp" for its last three characters, the bitmap
// digits put in when the definition gives usable ones, otherwise found by the
// skin file search as page loading finds it.
void BitmapBesideDefinition(const SkinDefinitionResult &definition, char *work)
{
    CopyText(work, kPathSize, editor.document.path.c_str());
    size_t length = BoundedLength(work, kPathSize);
    if (length >= 3)
        CopyText(work + length - 3, 4, "bmp");
    bool digits = definition.hasBitmapDigits && definition.bitmapDigits[0] && definition.bitmapDigits[1];
    if (digits && length >= 6) {
        work[length - 6] = definition.bitmapDigits[0];
        work[length - 5] = definition.bitmapDigits[1];
        return;
    }
    ResolveSkinFile(work);
}

void FillFromDefinition()
{
    currentPage = editor.page;
    CopyText(skinDefinitionPath, kPathSize, editor.document.path.c_str());
    SkinDefinitionResult definition = ReadSkinDefinition();
    char bitmap[kPathSize];
    BitmapBesideDefinition(definition, bitmap);
    if (strcmp(bitmap, skinBitmapPath) != 0) {
        CopyText(skinBitmapPath, kPathSize, bitmap);
        LoadSkinBitmap();
    }
    EmptyItemsFrom(0);
    ClearText(pageName, kNameSize);
}

void FillFromPage()
{
    CopyText(pagePath, kPathSize, editor.pagePath.c_str());
    currentPage = PageNumberFromPath(pagePath, kPathSize);
    ReadSharedList();
    LoadPage();
}

void ApplyPim()
{
    if (editor.pim == PimSample) {
        FillSampleAppointments();
        FillSampleTodos();
        SetDefaultOwnerName();
        return;
    }
    ApplyPimProfile(editor.pim);
}

} // namespace

bool StartEngine(HINSTANCE instance)
{
    if (!AllocateProgramRecords())
        return false;
    ServeFile(kStartPage, &kEmptyPage);
    DeriveStartUpPaths(instance, kStartPage);
    createMissingSharedList = 0;
    bool made = CreateHiddenMainWindow(instance);
    StopServingFile(kStartPage);
    if (!made) {
        FreeProgramRecords();
        return false;
    }
    // The skin the emulator starts on is nothing the editor shows: its
    // files are watched once a document is open.
    StopWatchingSkin();
    return true;
}

void StopEngine()
{
    if (mainWindow && IsWindow(mainWindow))
        DestroyWindow(mainWindow);
    FreeProgramRecords();
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void FillPageModel()
{
    if (editor.source == SourceNothing || !menuPage)
        return;
    ServeFile(editor.document.path.c_str(), &editor.document.bytes);
    if (editor.source == SourcePage) {
        ServeFile(editor.pagePath.c_str(), &editor.pageBytes);
        FillFromPage();
    } else {
        FillFromDefinition();
    }
    AssignHotSpotIcons(-1);
    ApplyPim();
}

void StopServingDocument()
{
    if (!editor.document.path.empty())
        StopServingFile(editor.document.path.c_str());
    if (!editor.pagePath.empty())
        StopServingFile(editor.pagePath.c_str());
}

void ReloadBitmapAndPage()
{
    std::string bytes;
    if (editor.source == SourcePage && ReadFileBytes(editor.pagePath, bytes))
        editor.pageBytes = bytes;
    ReloadSkinBitmap();
}

void ReloadSkinBitmap()
{
    // Names no real bitmap, so that the load reads the bitmap anew.
    CopyText(skinBitmapPath, kPathSize, "\\zxs.bmp");
    FillPageModel();
}

void DefaultDefinitionPath(char *path)
{
    CopyText(path, kPathSize, programDirectory);
    AppendText(path, kPathSize, "default00.txt");
}
