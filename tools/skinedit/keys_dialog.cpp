// The keys dialog: a dialog made from a template in memory with one button,
// whose text is drawn in two columns measured in its own font, so that no
// tab stop of a message box breaks the columns.
#include "tools/skinedit/keys_dialog.h"

#include <cstring>

namespace {

// Shows a text of keys and actions in a modal window that fits it. The text is split into lines,
// which travel with the title in a KeysDialog on the caller's stack; the dialog procedure reaches
// it through a pointer kept in the window. On initialisation the font and button are made, the
// columns measured and the window sized; painting later draws from those same measurements.
// Measuring and drawing must therefore use the same font, which is deleted only after the modal
// call returns.
constexpr int kMargin = 12;
constexpr int kIndent = 12;
constexpr int kColumnGap = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;

// The title and lines are set before the window exists; layout, font and button stay empty until
// OnInitDialog fills them.
struct KeysDialog {
    const char *title;
    std::vector<KeyLine> lines;
    KeysLayout layout;
    HFONT font;
    HWND button;
};

SIZE TextSize(HDC dc, const std::string &text)
{
    SIZE size = {0, 0};
    if (!text.empty())
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

HFONT MessageFont()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectA(&metrics.lfMessageFont);
}

// actionX counts from the margin, so the margin is added again here. The indent moves only the
// keys, so actions line up under headings and outside them alike.
void DrawLines(HDC dc, const KeysDialog &dialog)
{
    int y = kMargin;
    for (const KeyLine &line : dialog.lines) {
        int x = kMargin + (line.indented ? kIndent : 0);
        TextOutA(dc, x, y, line.keys.c_str(), static_cast<int>(line.keys.size()));
        if (!line.action.empty())
            TextOutA(dc, kMargin + dialog.layout.actionX, y, line.action.c_str(), static_cast<int>(line.action.size()));
        y += dialog.layout.lineHeight;
    }
}

void OnPaint(HWND window, const KeysDialog &dialog)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // The old font goes back before EndPaint, since the dialog's own font must not stay selected
    // in a device context when it is deleted.
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, dialog.font));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawLines(dc, dialog);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// Sizes the dialog to its text and the button below it, within the screen's
// work area, centred on its owner.
void FitToText(HWND window, KeysDialog &dialog)
{
    // A fresh device context carries the system font, so the dialog's font is selected first;
    // otherwise the columns would be measured for other glyphs than those drawn.
    HDC dc = GetDC(window);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, dialog.font));
    dialog.layout = LayOutKeys(dc, dialog.lines);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
    // Three margins down: above the text, between text and button, and below the button. A text of
    // 300 x 160 gives a client area of 324 x 220.
    RECT client = {0, 0, 2 * kMargin + dialog.layout.text.cx,
                   3 * kMargin + dialog.layout.text.cy + kButtonHeight};
    // The sizes so far are of the client area; this adds the caption and frame, which SetWindowPos
    // counts in.
    AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)));
    int width = client.right - client.left, height = client.bottom - client.top;
    RECT around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner)
        GetWindowRect(owner, &around);
    // A dialog larger than its owner may come out left of or above 0, and is then put at 0 so that
    // its caption can be reached.
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    SetWindowPos(window, nullptr, x > 0 ? x : 0, y > 0 ? y : 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The button is placed from the client area the window really got, not from the one asked for.
    RECT inside;
    GetClientRect(window, &inside);
    MoveWindow(dialog.button, (inside.right - kButtonWidth) / 2, inside.bottom - kMargin - kButtonHeight,
               kButtonWidth, kButtonHeight, FALSE);
}

INT_PTR OnInitDialog(HWND window, KeysDialog *dialog)
{
    // Only WM_INITDIALOG brings the pointer in lParam; WM_PAINT finds it here.
    SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    SetWindowTextA(window, dialog->title);
    dialog->font = MessageFont();
    // The id IDOK makes a click arrive as the WM_COMMAND that ends the dialog.
    dialog->button = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                                     kButtonWidth, kButtonHeight, window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
    SendMessageA(dialog->button, WM_SETFONT, reinterpret_cast<WPARAM>(dialog->font), FALSE);
    FitToText(window, *dialog);
    SetFocus(dialog->button);
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose the
    // control itself.
    return FALSE;
}

INT_PTR CALLBACK KeysDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that come before WM_INITDIALOG, hence the test before painting.
    KeysDialog *dialog = reinterpret_cast<KeysDialog *>(GetWindowLongPtrA(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(window, reinterpret_cast<KeysDialog *>(lParam));
    case WM_PAINT:      if (dialog) OnPaint(window, *dialog); return TRUE;
    case WM_COMMAND:
        // Esc and the caption's close box arrive as IDCANCEL, so they close the dialog as the
        // button does.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(window, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// A template of no controls: the dialog makes its one button itself, and
// sizes itself to its text.
struct alignas(4) EmptyTemplate {
    // Windows reads the menu, class and title straight after the header: zero words there mean no
    // menu, the standard dialog class and no title. The template must start on a DWORD boundary.
    DLGTEMPLATE head;
    WORD menu;
    WORD windowClass;
    WCHAR title[2];
};

} // namespace

// A line "  Ctrl+S", tab, "Save" becomes an indented entry with keys "Ctrl+S" and action "Save".
// Null gives no lines, a newline at the very end adds none, and a blank line between others stays
// as an empty heading.
std::vector<KeyLine> KeyLinesOf(const char *text)
{
    std::vector<KeyLine> lines;
    const char *at = text ? text : "";
    while (*at) {
        const char *end = std::strchr(at, '\n');
        std::string line = end ? std::string(at, end) : std::string(at);
        at = end ? end + 1 : at + line.size();
        KeyLine key = {};
        key.indented = line.compare(0, 2, "  ") == 0;
        if (key.indented)
            line.erase(0, 2);
        size_t tab = line.find('\t');
        // Without a tab the position is npos and substr takes the whole line, which makes it a
        // heading. Only the first tab splits.
        key.keys = line.substr(0, tab);
        if (tab != std::string::npos)
            key.action = line.substr(tab + 1);
        lines.push_back(key);
    }
    return lines;
}

// Headings do not push the second column out, but they can widen the whole text. With the widest
// key at 60 and indented, actionX is 60 + 12 + 16 = 88; a widest action of 200 makes 288, and a
// heading of 310 would make the text 310 wide.
KeysLayout LayOutKeys(HDC dc, const std::vector<KeyLine> &lines)
{
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    KeysLayout layout = {static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading), 0, {0, 0}};
    int widestHeading = 0, widestAction = 0;
    for (const KeyLine &line : lines) {
        int keys = TextSize(dc, line.keys).cx + (line.indented ? kIndent : 0);
        if (line.action.empty())
            widestHeading = keys > widestHeading ? keys : widestHeading;
        else
            layout.actionX = keys > layout.actionX ? keys : layout.actionX;
        int action = TextSize(dc, line.action).cx;
        widestAction = action > widestAction ? action : widestAction;
    }
    layout.actionX += kColumnGap;
    layout.text.cx = layout.actionX + widestAction > widestHeading ? layout.actionX + widestAction : widestHeading;
    layout.text.cy = layout.lineHeight * static_cast<int>(lines.size());
    return layout;
}

void ShowKeysDialog(HWND owner, const char *title, const char *text)
{
    KeysDialog dialog = {title, KeyLinesOf(text), {}, nullptr, nullptr};
    EmptyTemplate form = {};
    form.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Only a starting size, in dialog units; FitToText replaces it before the dialog is shown.
    form.head.cx = 100;
    form.head.cy = 50;
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &form.head, owner, KeysDialogProc,
                            reinterpret_cast<LPARAM>(&dialog));
    // The button uses this font too, so it is deleted only once the window is gone. It is still
    // null if the dialog could not be created.
    if (dialog.font)
        DeleteObject(dialog.font);
}
