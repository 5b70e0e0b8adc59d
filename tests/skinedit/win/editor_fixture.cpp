// Starting and driving the editor in the window tests.
#include "tests/skinedit/win/editor_fixture.h"

#include <shlobj.h>

#include <cstring>

#include "pages/page_model.h"
#include "tests/win/support/emulator_fixture.h"
#include "tests/win/support/temp_tree.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_view.h"

// The shared helper names folders uniquely beyond the process id and
// removes them whole; the test session checks that none is left.
TestFolder::TestFolder()
{
    path = MakeTempTree("skinedit");
}

TestFolder::~TestFolder()
{
    if (!path.empty())
        RemoveTempTree(path);
}

// Set by StartTestEditor and cleared by StopTestEditor, so the stop that every EditorTest teardown
// makes does nothing when no editor was started, the start failed or the test has already stopped
// it.
static bool editorStarted;

bool StartTestEditor(const std::string &commandLine)
{
    ResetProgramState();
    editorStarted = StartEditor(GetModuleHandleA(nullptr), commandLine.c_str());
    PumpEditorMessages();
    return editorStarted;
}

void StopTestEditor()
{
    if (!editorStarted)
        return;
    StopEditor();
    PumpWaitingMessages();
    editorStarted = false;
}

// Half a zoom step moves the point from the top-left corner of the pixel's square towards its
// centre: 1 view pixel at zoom 2, none at zoom 1.
static LPARAM ViewPoint(int x, int y)
{
    POINT view = ScreenToView(x, y);
    int half = editor.zoom / 2;
    return MAKELPARAM(view.x + half, view.y + half);
}

void Press(int x, int y, WPARAM keys)
{
    SendMessageA(screenView, WM_LBUTTONDOWN, keys, ViewPoint(x, y));
}

// Nothing is pumped here, unlike in Release, so a test can look at the state in the middle of a
// drag. Keys of 0 make it a plain hover.
void MoveTo(int x, int y, WPARAM keys)
{
    SendMessageA(screenView, WM_MOUSEMOVE, keys, ViewPoint(x, y));
}

void Release(int x, int y)
{
    SendMessageA(screenView, WM_LBUTTONUP, 0, ViewPoint(x, y));
    PumpEditorMessages();
}

HDROP DropOf(const std::string &path)
{
    // GHND zeroes the block, so the 2 spare bytes are the NUL that ends the path and the one that
    // ends the list. Nothing here frees the block; it passes to the caller.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
    DROPFILES *drop = static_cast<DROPFILES *>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    memcpy(reinterpret_cast<char *>(drop) + sizeof(DROPFILES), path.c_str(), path.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

void Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void Drag(int fromX, int fromY, int toX, int toY)
{
    Press(fromX, fromY);
    // A stop halfway gives the drag more than one move: from 150,100 to 189,139 it passes through
    // 169,119.
    MoveTo((fromX + toX) / 2, (fromY + toY) / 2);
    MoveTo(toX, toY);
    Release(toX, toY);
}

void DragFromViewPoint(POINT from, int dx, int dy)
{
    int zoom = editor.zoom;
    SendMessageA(screenView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // The start is already in view pixels, so only the distance is scaled: 10, 5 at zoom 2 moves
    // the pointer by 20, 10.
    SendMessageA(screenView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx * zoom, from.y + dy * zoom));
    SendMessageA(screenView, WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx * zoom, from.y + dy * zoom));
    PumpEditorMessages();
}

static void HoldKey(BYTE *keys, int key, bool held)
{
    // The high bit is what GetKeyState reports as down.
    keys[key] = held ? 0x80 : 0;
}

void Key(int key, bool shift, bool control)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE kept[256];
    memcpy(kept, keys, sizeof keys);
    HoldKey(keys, VK_SHIFT, shift);
    HoldKey(keys, VK_CONTROL, control);
    SetKeyboardState(keys);
    // Sent, not posted, so the handler runs while the changed key state is still in place.
    SendMessageA(screenView, WM_KEYDOWN, key, 0);
    SetKeyboardState(kept);
    PumpEditorMessages();
}

HeldKey::HeldKey(int held) : key(held)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    HoldKey(keys, key, true);
    SetKeyboardState(keys);
}

HeldKey::~HeldKey()
{
    BYTE keys[256];
    GetKeyboardState(keys);
    // Only this key is put up, so changes made to other keys meanwhile survive.
    HoldKey(keys, key, false);
    SetKeyboardState(keys);
}

void Command(int id)
{
    RunEditorCommand(id);
    PumpEditorMessages();
}

bool RunEditorUntil(const std::function<bool()> &done, DWORD deadlineMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        // Checked after done, so a condition met in the last turn still counts. The unsigned
        // difference stays right when the tick count wraps.
        if (GetTickCount() - start > deadlineMs)
            return false;
        RunEditorLoopTurn(50);
    }
    return true;
}

void TypeIntoField(FieldTarget target, const std::string &text)
{
    HWND control = PanelFieldControl(target);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(control, nullptr);
    SetWindowTextA(control, text.c_str());
    // Setting the text moves no focus, so the notice that the field was left is sent by hand.
    SendMessageA(panelWindow, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(control));
    PumpEditorMessages();
}

void ChooseInField(FieldTarget target, int choice)
{
    HWND control = PanelFieldControl(target);
    ASSERT_NE(control, nullptr);
    SendMessageA(control, CB_SETCURSEL, choice, 0);
    // CB_SETCURSEL does not notify the parent itself.
    SendMessageA(panelWindow, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
    PumpEditorMessages();
}

