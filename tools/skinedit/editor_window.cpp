// The editor's main window, its layout and its run.
#include "tools/skinedit/editor_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "shell/skin_watch.h"
#include "shell/start_up.h"
#include "tools/skinedit/bitmap_view.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_new.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/editor_watch.h"
#include "tools/skinedit/emulator_launch.h"
#include "tools/skinedit/finder_window.h"
#include "tools/skinedit/problems_view.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

namespace {

// All sizes here are in pixels. kMargin is also the width of the splitter, so a change of it moves
// the area that OnSplitter answers for along with the layout.
constexpr int kMargin = 6;
constexpr int kStatusHeight = 20;
constexpr int kProblemsHeight = 150;
constexpr int kButtonHeight = 22;
constexpr int kButtonWidth = 90;
constexpr int kLeastBitmapWidth = 160;
// Bounds the splitter's drag only: in a narrow window LayOutEditor may still make the screen view
// smaller, to keep room for the bitmap.
constexpr int kLeastScreenWidth = 120;
constexpr int kWindowWidth = 1010;
constexpr int kWindowHeight = 760;

constexpr int kOfferButtonWidth = 220;
constexpr int kOfferButtonHeight = 26;
constexpr int kOfferTextHeight = 170;

const char kEmptyText[] =
    "No skin is open.\n\n"
    "Start a new skin from its bitmap: the editor writes a starter definition beside it, named after it "
    "(harbour01.bmp gives harbour01.txt), with the skin guide's head and one exit button, and opens it.\n\n"
    "Or open a skin definition (.txt) or a page file (.pmd).\n\n"
    "A bitmap dropped on this window starts a new skin from it; a definition or a page file dropped here opens.";
const char kEmptyNote[] = "Start a new skin with File > New, open a definition or a page file with File > Open, "
                          "or drop a bitmap, a definition or a page file on this window.";

// Made in OnCreate before the first child, since MakeChild hands it to each one, and deleted in
// OnDestroy.
HFONT uiFont;                           // the system's message font for the list and the status line
HWND emptyText, emptyNew, emptyOpen;    // what the window offers while no file is open

// The gap between the screen view and the column of the bitmap and the
// problems is a splitter: dragged left, it gives the column (and the
// problems list, whose messages are long) the width the screen view gives up.
int chosenScreenWidth;                  // set by the splitter; 0 lets the layout choose
// True from the press on the splitter until the release or the loss of the mouse capture.
bool splitting;
int splitGrab;                          // the pointer's distance from the splitter's left edge

// Takes client coordinates of the main window. The right edge of a window rectangle lies just
// outside the window, so it is the gap's first column: with that edge at 500, x from 500 to 505 is
// on the splitter.
bool OnSplitter(int x, int y)
{
    RECT view;
    if (!screenView || !GetWindowRect(screenView, &view))
        return false;
    // GetWindowRect answers in screen coordinates, while the pointer's position comes in client
    // ones.
    POINT corner = {view.right, view.top};
    ScreenToClient(editorWindow, &corner);
    POINT bottom = {view.right, view.bottom};
    ScreenToClient(editorWindow, &bottom);
    return x >= corner.x && x < corner.x + kMargin && y >= corner.y && y < bottom.y;
}

// Needs the screen view to exist; OnPress calls it only after OnSplitter has found the view.
int SplitterLeft()
{
    RECT view;
    GetWindowRect(screenView, &view);
    POINT corner = {view.right, view.top};
    ScreenToClient(editorWindow, &corner);
    return corner.x;
}

LRESULT OnPress(int x, int y)
{
    if (!OnSplitter(x, y))
        return 0;
    splitting = true;
    // Keeping the distance makes the splitter stay under the same point of the pointer, where it
    // would otherwise jump on the first move.
    splitGrab = x - SplitterLeft();
    // With the capture, moves and the release still arrive when the pointer passes over the child
    // windows or leaves the editor.
    SetCapture(editorWindow);
    return 0;
}

LRESULT OnPointerMove(int x)
{
    if (!splitting)
        return 0;
    // The inverse of LayOutEditor's placing, where the view starts at kMargin. A press at 503 on a
    // splitter at 500 gives a grab of 3; a move to 453 then gives 453 - 3 - 6 = 444, and the view
    // ends at 450, the splitter's new left edge.
    chosenScreenWidth = x - splitGrab - kMargin;
    // The lower bound also keeps the width above 0, which would mean that the layout chooses. The
    // upper bounds are LayOutEditor's, as they depend on the window's size.
    if (chosenScreenWidth < kLeastScreenWidth)
        chosenScreenWidth = kLeastScreenWidth;
    LayOutEditor();
    return 0;
}

LRESULT OnRelease()
{
    // Only a capture taken by OnPress is given back. A release that ends no splitter drag does
    // nothing here.
    if (splitting)
        ReleaseCapture();
    splitting = false;
    return 0;
}

// Child windows pass this message to their parent first, with themselves in wParam; the comparison
// with window leaves their cursors to them. During a drag the sizing cursor stays even when the
// pointer is off the splitter.
LRESULT OnSetCursor(HWND window, WPARAM wParam, LPARAM lParam)
{
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    bool over = reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT && OnSplitter(at.x, at.y);
    if (!splitting && !over)
        return DefWindowProcA(window, WM_SETCURSOR, wParam, lParam);
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return TRUE;
}

HWND MakeChild(HWND parent, const char *className, const char *text, DWORD style, int id, DWORD exStyle = 0)
{
    // The size of 10 by 10 is a placeholder until LayOutEditor places the child. For a child
    // window the menu argument carries the control's id.
    HWND child = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), editorInstance, nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), FALSE);
    return child;
}

LRESULT OnCreate(HWND window)
{
    // Set here, not from the result of CreateWindowExA, because messages sent while the window is
    // being created already reach code that uses editorWindow.
    editorWindow = window;
    chosenScreenWidth = 0;
    splitting = false;
    NONCLIENTMETRICSA metrics = {};
    // The system call needs the structure's size filled in before it is made.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    uiFont = CreateFontIndirectA(&metrics.lfMessageFont);
    screenView = MakeChild(window, kScreenViewClass, "", WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, IDC_SCREEN_VIEW,
                           WS_EX_CLIENTEDGE);
    bitmapView = MakeChild(window, kBitmapViewClass, "", WS_HSCROLL | WS_VSCROLL, IDC_BITMAP_VIEW, WS_EX_CLIENTEDGE);
    panelWindow = MakeChild(window, kPanelClass, "", WS_CLIPCHILDREN | WS_CLIPSIBLINGS, IDC_PANEL);
    problemsList = MakeChild(window, WC_LISTBOXA, "", WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             IDC_PROBLEMS, WS_EX_CLIENTEDGE);
    mendButton = MakeChild(window, WC_BUTTONA, "&Mend", BS_PUSHBUTTON, IDC_MEND);
    mendAllButton = MakeChild(window, WC_BUTTONA, "Mend &all", BS_PUSHBUTTON, IDC_MEND_ALL);
    statusLine = MakeChild(window, WC_STATICA, "", SS_LEFTNOWORDWRAP | SS_NOPREFIX, IDC_STATUS);
    emptyText = MakeChild(window, WC_STATICA, kEmptyText, SS_LEFT | SS_NOPREFIX, IDC_EMPTY_TEXT);
    emptyNew = MakeChild(window, WC_BUTTONA, "&New skin from a bitmap...", BS_PUSHBUTTON | WS_TABSTOP, IDC_EMPTY_NEW);
    emptyOpen = MakeChild(window, WC_BUTTONA, "&Open a definition or page...", BS_PUSHBUTTON | WS_TABSTOP,
                          IDC_EMPTY_OPEN);
    DragAcceptFiles(window, TRUE);
    ShowProblems();
    return 0;
}

// Skips a child that does not exist and cuts negative sizes to 0, so LayOutEditor can subtract
// freely when the window is small.
void Place(HWND child, int x, int y, int width, int height)
{
    if (child)
        MoveWindow(child, x, y, width > 0 ? width : 0, height > 0 ? height : 0, TRUE);
}

LRESULT OnCommand(int id, int code, HWND control)
{
    // Menu commands and accelerator keys come with a null control. Testing for that first keeps
    // them from matching a handle that is null too.
    if (control && control == problemsList) {
        if (code == LBN_SELCHANGE)
            OnProblemChosen();
        return 0;
    }
    // The buttons take the ids of the menu commands that do the same, so both ways end in one
    // RunEditorCommand call.
    if (control && control == emptyNew)
        id = IDM_EDITOR_NEW;
    else if (control && control == emptyOpen)
        id = IDM_EDITOR_OPEN;
    else if (control && control == mendButton)
        id = IDM_EDITOR_MEND;
    else if (control && control == mendAllButton)
        id = IDM_EDITOR_MEND_ALL;
    RunEditorCommand(id);
    return 0;
}

LRESULT OnTimer(UINT_PTR timer)
{
    // The checker's reads refill the page model, which a drag holds: the
    // check waits for the release.
    if (timer == kCheckTimer && !ScreenDragInProgress())
        CheckNow();
    else if (timer == kLaunchTimer)
        OnLaunchTimer();
    return 0;
}

LRESULT OnClose()
{
    // Returning without the default handling is what keeps the window open after Cancel. The
    // handle is tested again because the question runs a message loop of its own, during which the
    // window may have gone.
    if (AskToSaveBefore("Save the changes before the editor closes?") && editorWindow)
        DestroyWindow(editorWindow);
    return 0;
}

LRESULT OnDestroy()
{
    // From here on the functions that test these handles see that there is no window, among them
    // those still returning from a dialog.
    editorWindow = screenView = bitmapView = panelWindow = nullptr;
    problemsList = mendButton = mendAllButton = statusLine = nullptr;
    emptyText = emptyNew = emptyOpen = nullptr;
    if (uiFont)
        DeleteObject(uiFont);
    uiFont = nullptr;
    // The quit message makes DispatchEditorMessages return false, which ends the loop in
    // RunSkinEditor.
    PostQuitMessage(0);
    return 0;
}

LRESULT CALLBACK EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:        return OnCreate(window);
    case WM_SIZE:          LayOutEditor(); return 0;
    case WM_COMMAND:       return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_INITMENUPOPUP: UpdateEditorMenu(reinterpret_cast<HMENU>(wParam)); return 0;
    case WM_DROPFILES:     OpenDroppedFile(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_TIMER:         return OnTimer(wParam);
    case WM_LBUTTONDOWN:   return OnPress(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_MOUSEMOVE:     return OnPointerMove(GET_X_LPARAM(lParam));
    case WM_LBUTTONUP:     return OnRelease();
    // Another window may take the capture before the button is released. The drag then ends with
    // the width it had reached, and later moves change nothing.
    case WM_CAPTURECHANGED: splitting = false; return 0;
    case WM_SETCURSOR:     return OnSetCursor(window, wParam, lParam);
    case WM_CLOSE:         return OnClose();
    case WM_DESTROY:       return OnDestroy();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterEditorClasses(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = EditorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    // The menu comes with the class, which is why StartEditor can pass a null menu when it creates
    // the window.
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_EDITOR_MENU);
    windowClass.lpszClassName = kEditorClassName;
    RegisterClassA(&windowClass);
    // The classes of the child views have to be registered before the main window is created,
    // since OnCreate makes the views at once.
    RegisterScreenView(instance);
    RegisterBitmapView(instance);
    RegisterPanel(instance);
}

// The file the command line names, or the new skin it asks for.
void OpenCommandLineFile(const char *commandLine)
{
    std::string bitmap;
    if (NewSkinAsked(commandLine, &bitmap)) {
        // Both branches return early only when something was opened, because opening leaves its
        // own note. A missing bitmap, a refusal or an empty command line all go on to the note for
        // an empty editor.
        if (bitmap.empty())
            MessageBoxA(editorWindow, "A new skin needs its bitmap: skinedit --new SKIN.bmp", kEditorTitle,
                        MB_OK | MB_ICONWARNING);
        else if (StartSkinFromBitmap(bitmap))
            return;
    } else {
        std::string path = PathFromCommandLine(commandLine);
        if (!path.empty() && OpenEditorFile(path))
            return;
    }
    ShowNote(kEmptyNote);
}

// A class name longer than the buffer is cut to 15 characters, which cannot equal "Edit", so the
// short buffer does no harm to the answer.
bool FocusIsTyping()
{
    char name[16] = "";
    HWND focus = GetFocus();
    return focus && GetClassNameA(focus, name, sizeof name) && lstrcmpiA(name, "Edit") == 0;
}

void InitialiseEditorControls()
{
    InitialiseCommonControls();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

} // namespace

// Run at each change of size and each move of the splitter. Widths are settled from left to right:
// first the screen view, then the column that takes what is left beside the panel of fixed width.
void LayOutEditor()
{
    if (!editorWindow)
        return;
    RECT client;
    GetClientRect(editorWindow, &client);
    int width = client.right, height = client.bottom;
    // The three margins lie above the views, between them and the status line, and below it. A
    // client height of 700 leaves 700 - 20 - 18 = 662.
    int viewsHeight = height - kStatusHeight - 3 * kMargin;
    int leftWidth = width - kPanelWidth - 3 * kMargin;
    SIZE content = ScreenViewContentSize();
    int bar = GetSystemMetrics(SM_CXVSCROLL) + 4;
    int screenWidth = content.cx + bar;
    // The splitter can only narrow the view; a choice wider than the content with its scroll bar
    // is passed over, as it would show empty space.
    if (chosenScreenWidth > 0 && chosenScreenWidth < screenWidth)
        screenWidth = chosenScreenWidth;
    // Applied last, so the bitmap's column wins over both the content and the splitter. With
    // leftWidth 700 the view gets at most 700 - 160 - 6 = 534, which leaves 700 - 534 - 6 = 160
    // for the column.
    if (screenWidth > leftWidth - kLeastBitmapWidth - kMargin)
        screenWidth = leftWidth - kLeastBitmapWidth - kMargin;
    int screenHeight = content.cy + bar < viewsHeight ? content.cy + bar : viewsHeight;
    Place(screenView, kMargin, kMargin, screenWidth, screenHeight);
    int columnX = 2 * kMargin + screenWidth, columnWidth = leftWidth - screenWidth - kMargin;
    // The problems block, its row of buttons included, sits at the foot of the column. With
    // viewsHeight 662 it starts at 6 + 662 - 150 = 518, and the bitmap view, 506 high from 6, ends
    // one margin above it.
    int problemsTop = kMargin + viewsHeight - kProblemsHeight;
    Place(bitmapView, columnX, kMargin, columnWidth, problemsTop - 2 * kMargin);
    Place(mendButton, columnX, problemsTop, kButtonWidth, kButtonHeight);
    Place(mendAllButton, columnX + kButtonWidth + kMargin, problemsTop, kButtonWidth, kButtonHeight);
    Place(problemsList, columnX, problemsTop + kButtonHeight + kMargin, columnWidth,
          kProblemsHeight - kButtonHeight - kMargin);
    Place(panelWindow, width - kPanelWidth - kMargin, kMargin, kPanelWidth, viewsHeight);
    Place(statusLine, kMargin, height - kStatusHeight - kMargin, width - 2 * kMargin, kStatusHeight);
    // The offer for an empty editor takes the screen view's place, two margins in from its left
    // and right edges. The two can share the area because ShowWhatTheEditorHolds shows only one of
    // them at a time.
    int offerX = 3 * kMargin, offerWidth = screenWidth - 4 * kMargin, offerY = 3 * kMargin;
    Place(emptyText, offerX, offerY, offerWidth, kOfferTextHeight);
    offerY += kOfferTextHeight + kMargin;
    Place(emptyNew, offerX, offerY, kOfferButtonWidth, kOfferButtonHeight);
    Place(emptyOpen, offerX, offerY + kOfferButtonHeight + kMargin, kOfferButtonWidth, kOfferButtonHeight);
    ShowWhatTheEditorHolds();
}

// Does not lay anything out, so it can be called alone after a document was opened, as StartEditor
// does.
void ShowWhatTheEditorHolds()
{
    if (!editorWindow)
        return;
    bool open = editor.source != SourceNothing;
    HWND shown[] = {emptyText, emptyNew, emptyOpen};
    for (HWND child : shown)
        if (child)
            ShowWindow(child, open ? SW_HIDE : SW_SHOW);
    if (screenView)
        ShowWindow(screenView, open ? SW_SHOW : SW_HIDE);
}

bool PretranslateEditorMessage(MSG &message)
{
    // While an edit field has the focus the smaller claim of typingKeys applies, chosen anew for
    // each message, so the table follows the focus without any switching elsewhere.
    HACCEL keys = FocusIsTyping() ? typingKeys : editorKeys;
    if (editorWindow && keys && TranslateAcceleratorA(editorWindow, keys, &message))
        return true;
    if (FinderDialogMessage(message))
        return true;
    // IsDialogMessageA gives the panel its dialog keys, such as Tab. It has already dealt with a
    // message for which it returns true, so the caller must not dispatch that one again.
    return panelWindow && IsDialogMessageA(panelWindow, &message);
}

// On false, what was already started is left as it is; RunSkinEditor then calls StopEditor to take
// it down.
bool StartEditor(HINSTANCE instance, const char *commandLine)
{
    editorInstance = instance;
    InitialiseEditorControls();
    // Comes before the engine and the window, whose creation already reads the state through the
    // layout.
    ResetEditorState();
    if (!StartEngine(instance))
        return false;
    if (!CreateScreenSurface())
        return false;
    RegisterEditorClasses(instance);
    editorKeys = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_EDITOR_KEYS));
    typingKeys = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_EDITOR_TYPING_KEYS));
    CreateWindowExA(WS_EX_ACCEPTFILES, kEditorClassName, kEditorTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                    CW_USEDEFAULT, CW_USEDEFAULT, kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
    // OnCreate has set the handle by now, so the result of the creation call is not needed.
    if (!editorWindow)
        return false;
    ShowWindow(editorWindow, SW_SHOW);
    LayOutEditor();
    UpdateWindow(editorWindow);
    // Opened only once the window is up, so that refusals and questions have an owner window and
    // the note a status line to appear in.
    OpenCommandLineFile(commandLine);
    RefreshPanel();
    ShowWhatTheEditorHolds();
    // The screen view is hidden while nothing is open, so the focus then goes to the button for a
    // new skin.
    SetFocus(editor.source != SourceNothing ? screenView : emptyNew);
    return true;
}

void StopEditor()
{
    // Also runs after a start that failed midway, when there may be no window. The window goes
    // first, while the surface and the engine that its views may still draw from exist.
    if (editorWindow && IsWindow(editorWindow))
        DestroyWindow(editorWindow);
    DestroyScreenSurface();
    StopEngine();
    ResetEditorState();
    // The window's teardown leaves its quit message, which a test or a
    // benchmark that ends the editor itself has no loop to take.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

namespace {

// Dispatches every message waiting; false once the quit message came.
bool DispatchEditorMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Messages behind the quit message stay in the queue; StopEditor later removes only
        // further quit messages.
        if (message.message == WM_QUIT)
            return false;
        if (PretranslateEditorMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

DWORD Shorter(DWORD a, DWORD b)
{
    return a < b ? a : b;
}

} // namespace

void PumpEditorMessages()
{
    // The tests and the benchmarks end the editor themselves: a quit message
    // is let go.
    while (!DispatchEditorMessages()) {
    }
}

// One turn waits for input, a watch handle or the time limit, then serves the watches, the
// messages and any settled file change, in that order. False means that the quit message came.
bool RunEditorLoopTurn(DWORD limit)
{
    HANDLE handles[kMaxSkinWatches];
    DWORD now = GetTickCount();
    int count = SkinWatchHandles(handles, kMaxSkinWatches, now);
    // MWMO_INPUTAVAILABLE makes the wait return for input that is already queued but was seen
    // before; without it such input could lie there until something new arrives. INFINITE is the
    // largest DWORD, so Shorter picks any real limit over it.
    DWORD woke = MsgWaitForMultipleObjectsEx(static_cast<DWORD>(count), handles,
                                             Shorter(limit, SkinWatchWaitLimit(now)), QS_ALLINPUT,
                                             MWMO_INPUTAVAILABLE);
    // A handle that has become invalid makes the wait fail at once. If it were kept, each turn
    // would fail the same way and the loop would spin.
    if (woke == WAIT_FAILED)
        DropBadSkinWatches();
    // The time is read again, since the wait may have lasted long after now was taken.
    ServiceSkinWatches(GetTickCount());
    if (!DispatchEditorMessages())
        return false;
    // Comes after the messages, so a mouse release that was waiting has ended its drag and no
    // longer holds the change back. After a quit message it is not reached, as the window is gone.
    TakeSettledFileChange(GetTickCount());
    return true;
}

int RunSkinEditor(HINSTANCE instance, const char *commandLine)
{
    if (!StartEditor(instance, commandLine)) {
        // StopEditor is needed here too, as StartEditor may have failed after the engine or the
        // screen surface was made.
        StopEditor();
        return 1;
    }
    while (RunEditorLoopTurn(INFINITE)) {
    }
    StopEditor();
    return 0;
}
