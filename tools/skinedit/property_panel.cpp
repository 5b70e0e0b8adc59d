// The property panel's window, its controls and their messages.
#include "tools/skinedit/property_panel.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "pages/font_code.h"
#include "pages/page_model.h"
#include "pages/skin_objects.h"
#include "render/drop_shadow.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_view.h"

const char kPanelClass[] = "SkinEditPanel";

namespace {

constexpr int kTabsHeight = 26;
constexpr int kRowHeight = 26;
constexpr int kFieldHeight = 22;
constexpr int kChoiceDropHeight = 300;

HWND tabs;
// Both arrays are indexed by FieldTarget. An entry is null before the panel is made and after it
// is destroyed, and a label stays null for a field that has none beside it.
HWND controls[kFieldCount];
HWND labels[kFieldCount];
// The tab asked for; laidOutTab follows it in LayOutTab. It outlives the window, so a panel made
// again opens on the same tab.
PanelTab shownTab = TabHotSpot;
int laidOutTab = -1;                    // the tab whose fields are shown, -1 before the first
bool refreshing;                        // the panel writes its fields; their notifications are not edits
HFONT panelFont;                        // the system's message font, owned here

// A list picks the entry whose name begins with what is typed into it; the
// pick becomes an edit once the typing pauses, the list closes or the focus
// leaves, so that typing a name is one step.
constexpr UINT_PTR kTypedChoiceTimer = 1;
constexpr DWORD kTypingPause = 1000;    // milliseconds
WNDPROC comboProc;                      // the combo box class's own procedure
// One search serves all the lists, with the tick of its last character in typedAt.
std::string typedPrefix;
DWORD typedAt;
HWND typedControl;                      // the list whose pick is not an edit yet, or null

// Control ids run on from IDC_FIRST_PANEL_FIELD in FieldTarget order, so TargetOf needs only a
// subtraction. Check an id with IsFieldId before turning it back.
int FieldId(FieldTarget target)
{
    return IDC_FIRST_PANEL_FIELD + target;
}

bool IsFieldId(int id)
{
    return id >= IDC_FIRST_PANEL_FIELD && id < IDC_FIRST_PANEL_FIELD + kFieldCount;
}

FieldTarget TargetOf(int id)
{
    return static_cast<FieldTarget>(id - IDC_FIRST_PANEL_FIELD);
}

// The kinds whose text becomes an edit when the focus leaves or CommitPanelField is called. The
// others act on their own notifications.
bool IsTyped(FieldKind kind)
{
    return kind == FieldNumber || kind == FieldHexCode || kind == FieldText;
}

const char *ClassOf(FieldKind kind)
{
    switch (kind) {
    case FieldChoice: return WC_COMBOBOXA;
    case FieldCheck:
    case FieldButton: return WC_BUTTONA;
    case FieldNote:
    case FieldSwatch:
    case FieldPreview: return WC_STATICA;
    default: return WC_EDITA;
    }
}

// The styles must suit the class that ClassOf picks for the same kind. WS_VISIBLE is left out, so
// a field stays hidden until LayOutTab shows its tab.
DWORD StyleOf(FieldKind kind)
{
    DWORD style = WS_CHILD;
    switch (kind) {
    case FieldChoice: return style | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    case FieldCheck: return style | WS_TABSTOP | BS_AUTOCHECKBOX;
    case FieldButton: return style | WS_TABSTOP | BS_PUSHBUTTON;
    case FieldNote: return style | SS_LEFT;
    case FieldSwatch:
    case FieldPreview: return style | SS_OWNERDRAW;
    default: return style | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    }
}

// Row 0 starts at 34, below the tabs and a gap of 8; row 3 starts at 112.
int RowTop(int row)
{
    return kTabsHeight + 8 + row * kRowHeight;
}

void SetFont(HWND window)
{
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(panelFont), FALSE);
}

LRESULT CALLBACK ChoiceProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

void CreateField(HWND panel, const PanelField &field)
{
    int top = RowTop(field.row);
    // A combo box's height includes its dropped list. Other fields fill their rows less the gap of
    // 4 between rows: one row gives 22, three give 74.
    int height = field.kind == FieldChoice ? kChoiceDropHeight : field.rows * kRowHeight - (kRowHeight - kFieldHeight);
    const char *text = field.kind == FieldButton || field.kind == FieldCheck ? field.label : "";
    HWND control = CreateWindowExA(0, ClassOf(field.kind), text, StyleOf(field.kind), field.x, top, field.width,
                                   height, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(FieldId(field.target))),
                                   editorInstance, nullptr);
    SetFont(control);
    controls[field.target] = control;
    // The order of the names matters: CommitField passes on the index of the entry, not its text.
    for (const std::string &name : ChoiceNames(field.target))
        SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (field.kind == FieldChoice) {
        // The list's messages go through ChoiceProc first. All the lists are of one class and
        // share its procedure, so the first one replaced is kept for all of them.
        WNDPROC own = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChoiceProc)));
        if (!comboProc)
            comboProc = own;
    }
    if (field.labelWidth > 0 && field.label[0] && field.kind != FieldCheck && field.kind != FieldButton) {
        // The label ends 6 pixels left of its field: a field at 100 with a label 60 wide has it
        // from 34 to 94. Buttons and check boxes carry their label as their own text instead.
        HWND label = CreateWindowExA(0, WC_STATICA, field.label, WS_CHILD | SS_RIGHT, field.x - field.labelWidth - 6,
                                     top + 3, field.labelWidth, kFieldHeight - 4, panel,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FIRST_PANEL_LABEL + field.target)),
                                     editorInstance, nullptr);
        SetFont(label);
        labels[field.target] = label;
    }
}

void CreateTabs(HWND panel)
{
    tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, kPanelWidth,
                           kTabsHeight, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PANEL_TABS)),
                           editorInstance, nullptr);
    SetFont(tabs);
    // Tabs are inserted in PanelTab order, since OnNotify and ShowPanelTab take the tab control's
    // index as the PanelTab value.
    for (int tab = 0; tab < kPanelTabCount; ++tab) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char *>(kTabNames[tab]);
        SendMessageA(tabs, TCM_INSERTITEMA, tab, reinterpret_cast<LPARAM>(&item));
    }
}

LRESULT OnCreate(HWND panel)
{
    NONCLIENTMETRICSA metrics = {};
    // Windows reads the structure's size from cbSize, so it must be set before the call.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // The font comes before the tabs and fields, as each of them is given it when it is made.
    panelFont = CreateFontIndirectA(&metrics.lfMessageFont);
    CreateTabs(panel);
    for (const PanelField &field : kPanelFields)
        CreateField(panel, field);
    return 0;
}

LRESULT OnDestroy()
{
    // Without this reset a panel made again would take its tab for laid out and leave every field
    // hidden. The child controls outlive this message; a list that still tries to commit finds a
    // null control in CommitField and makes no edit.
    laidOutTab = -1;
    for (int i = 0; i < kFieldCount; ++i)
        controls[i] = labels[i] = nullptr;
    tabs = nullptr;
    if (panelFont)
        DeleteObject(panelFont);
    panelFont = nullptr;
    return 0;
}

std::string TextOf(HWND control)
{
    char text[kPathSize + 8] = "";
    GetWindowTextA(control, text, sizeof text);
    return text;
}

// Only the tab's fields are shown; each field is told only what changed,
// since every edit brings the panel up to date.
void LayOutTab()
{
    if (laidOutTab == shownTab)
        return;
    laidOutTab = shownTab;
    for (const PanelField &field : kPanelFields) {
        int show = field.tab == shownTab ? SW_SHOWNA : SW_HIDE;
        if (controls[field.target])
            ShowWindow(controls[field.target], show);
        if (labels[field.target])
            ShowWindow(labels[field.target], show);
    }
}

// Fields of other tabs are skipped, as ShowPanelTab refreshes the panel when their tab comes up.
void ShowField(const PanelField &field)
{
    HWND control = controls[field.target];
    if (!control || field.tab != shownTab)
        return;
    FieldState state = FieldStateOf(field.target);
    if ((IsWindowEnabled(control) != FALSE) != state.enabled)
        EnableWindow(control, state.enabled);
    // A disabled list shows no entry: -1 clears its selection.
    int choice = state.enabled ? state.choice : -1;
    WPARAM check = state.text == "1" ? BST_CHECKED : BST_UNCHECKED;
    switch (field.kind) {
    case FieldChoice:
        if (SendMessageA(control, CB_GETCURSEL, 0, 0) != choice)
            SendMessageA(control, CB_SETCURSEL, choice, 0);
        break;
    case FieldCheck:
        if (static_cast<WPARAM>(SendMessageA(control, BM_GETCHECK, 0, 0)) != check)
            SendMessageA(control, BM_SETCHECK, check, 0);
        break;
    case FieldButton: break;
    case FieldSwatch:
    // The control keeps nothing to compare with, so it is redrawn each time. No erasing is asked
    // for, because OnDrawItem fills the whole box.
    case FieldPreview: InvalidateRect(control, nullptr, FALSE); break;
    default:
        // Setting the text of an edit control moves its caret to the start, so text that is
        // already right is left alone.
        if (TextOf(control) != state.text)
            SetWindowTextA(control, state.text.c_str());
    }
}

void CommitField(FieldTarget target)
{
    // The table is indexed by target, so kPanelFields must stay in FieldTarget order.
    const PanelField &field = kPanelFields[target];
    HWND control = controls[target];
    // While RefreshPanel writes the fields, their notifications come back here and must not turn
    // into edits.
    if (refreshing || !control || !IsWindowEnabled(control))
        return;
    switch (field.kind) {
    case FieldChoice: {
        // The pending pick is forgotten before the edit is made, so that a timer or a loss of
        // focus during the edit cannot commit it a second time.
        if (typedControl == control) {
            KillTimer(control, kTypedChoiceTimer);
            typedControl = nullptr;
        }
        LRESULT choice = SendMessageA(control, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives -1 when no entry is selected, and then there is nothing to apply.
        if (choice >= 0)
            ApplyField(target, std::to_string(choice));
        break;
    }
    case FieldCheck:
        ApplyField(target, SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0");
        break;
    case FieldButton: PressFieldButton(target); break;
    default:
        if (IsTyped(field.kind))
            ApplyField(target, TextOf(control));
    }
    // The fields are read back whatever became of the edit, so the panel shows the state the
    // editor holds and not merely what was typed.
    RefreshPanel();
}

LRESULT OnCommand(int id, int code)
{
    // The dialog manager sends Enter as IDOK and Escape as IDCANCEL. Enter commits the focused
    // field; Escape refreshes the panel, which writes the held value over text not yet committed.
    if (id == IDOK) {
        CommitPanelField();
        return 0;
    }
    if (id == IDCANCEL) {
        RefreshPanel();
        return 0;
    }
    if (!IsFieldId(id))
        return 0;
    FieldTarget target = TargetOf(id);
    FieldKind kind = kPanelFields[target].kind;
    HWND control = controls[target];
    // A number takes the focus with its text selected, so that typing
    // replaces it; posted, since a click places the caret after the focus.
    if ((kind == FieldNumber || kind == FieldHexCode) && code == EN_SETFOCUS && control)
        PostMessageA(control, EM_SETSEL, 0, -1);
    // An open list shows each entry the arrows reach; only the one it
    // closes on is an edit.
    bool listOpen = kind == FieldChoice && control && SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0);
    // A closed list commits on each change of selection. An open one waits for CBN_CLOSEUP and
    // commits the entry selected then, even if it is the old one.
    bool taken = (kind == FieldChoice && code == CBN_SELCHANGE && !listOpen) || (kind == FieldChoice && code == CBN_CLOSEUP)
        || (IsTyped(kind) && code == EN_KILLFOCUS) || ((kind == FieldButton || kind == FieldCheck) && code == BN_CLICKED);
    if (taken)
        CommitField(target);
    return 0;
}

// The names are plain ASCII: case is folded by hand.
bool BeginsWith(const std::string &name, const std::string &prefix)
{
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // A shorter name is refused first, which keeps name[i] in range below.
    if (name.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (fold(name[i]) != fold(prefix[i]))
            return false;
    return true;
}

std::string EntryText(HWND control, int index)
{
    char text[128] = "";
    // A bad index gives CB_ERR, which is negative. CB_GETLBTEXT is told no buffer size, so an
    // entry of 128 characters or more reads as empty and no typed letter finds it.
    LRESULT length = SendMessageA(control, CB_GETLBTEXTLEN, index, 0);
    if (length < 0 || length >= static_cast<LRESULT>(sizeof text))
        return "";
    SendMessageA(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// The first entry from index first on (going round) whose name begins with
// prefix, or -1.
int EntryBeginningWith(HWND control, const std::string &prefix, int first)
{
    int count = static_cast<int>(SendMessageA(control, CB_GETCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
        // With 5 entries and first 4 the order is 4, 0, 1, 2, 3; a first of 5, one past the last,
        // starts at 0. The second remainder keeps a negative first in range. An empty list never
        // gets here, so count is not 0.
        int index = ((first + k) % count + count) % count;
        if (BeginsWith(EntryText(control, index), prefix))
            return index;
    }
    return -1;
}

// "sh" picks "Shared item"; the same letter again goes on to the next entry
// that begins with it; a letter that continues no name starts a new search.
void PickByTyping(HWND control, char typed)
{
    DWORD now = GetTickCount();
    // The difference is unsigned, so it stays right when the tick count wraps round to 0.
    if (now - typedAt > kTypingPause)
        typedPrefix.clear();
    typedAt = now;
    int current = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    std::string longer = typedPrefix + typed;
    // True for "ss", but not for a lone "s" or for "sh". With the entries "None", "Shared item"
    // and "Skin", "s" picks "Shared item" and a second "s" searches on from index 2 and picks
    // "Skin".
    bool sameLetter = longer.find_first_not_of(typed) == std::string::npos && longer.size() > 1;
    int found = sameLetter ? -1 : EntryBeginningWith(control, longer, 0);
    if (found >= 0) {
        typedPrefix = longer;
    } else {
        // After "sh", an "x" that continues no name leaves just "x" as the prefix, searched from
        // the top. With no entry selected current is -1, so current + 1 also starts at the top.
        typedPrefix = sameLetter ? longer : std::string(1, typed);
        found = EntryBeginningWith(control, std::string(1, typed), sameLetter ? current + 1 : 0);
    }
    // The selection stays where it was, and the next letter begins a new search.
    if (found < 0) {
        typedPrefix.clear();
        return;
    }
    if (found != current)
        SendMessageA(control, CB_SETCURSEL, found, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so OnCommand never hears of this pick. typedControl and
    // the timer are what carry it to CommitTypedChoice; setting the timer again restarts the pause
    // from the latest letter.
    typedControl = control;
    SetTimer(control, kTypedChoiceTimer, kTypingPause, nullptr);
}

void CommitTypedChoice(HWND control)
{
    // The timer, the loss of focus and CommitPanelField all lead here. Whichever comes first makes
    // the edit, and the rest find nothing pending.
    if (typedControl != control)
        return;
    // A window timer repeats until it is killed. With the list open, typedControl stays set until
    // CBN_CLOSEUP brings CommitField.
    KillTimer(control, kTypedChoiceTimer);
    typedPrefix.clear();
    // An open list makes its edit when it closes.
    if (!SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0))
        CommitField(TargetOf(GetDlgCtrlID(control)));
}

LRESULT CALLBACK ChoiceProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        // A space belongs to a search already begun, as in "shared i"; otherwise the combo box
        // gets it. Control characters go there too, while characters taken here never reach the
        // class's own search.
        if (wParam > ' ' || (wParam == ' ' && !typedPrefix.empty())) {
            PickByTyping(control, static_cast<char>(wParam));
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kTypedChoiceTimer) {
            CommitTypedChoice(control);
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        // The pick is committed first, then the message still goes on to the combo box's own
        // procedure.
        CommitTypedChoice(control);
        break;
    case WM_DESTROY:
        if (typedControl == control)
            typedControl = nullptr;
        break;
    }
    return CallWindowProcA(comboProc, control, message, wParam, lParam);
}

LRESULT OnNotify(const NMHDR *notice)
{
    // The tab control sends this for the user's choice, not for TCM_SETCURSEL, so ShowPanelTab
    // does not call itself through it.
    if (notice->idFrom == IDC_PANEL_TABS && notice->code == TCN_SELCHANGE)
        ShowPanelTab(static_cast<PanelTab>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)));
    return 0;
}

void DrawSwatch(const DRAWITEMSTRUCT &item, int line)
{
    const int32_t *rgb = editor.document.layout.headValues.colours[line];
    // Only the low byte of each part is shown: 300 is drawn as 44.
    HBRUSH brush = CreateSolidBrush(RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF));
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    FrameRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

std::string FontDescription(FontCode code)
{
    SkinFontShape shape = FontShapeOfCode(code);
    static const char *const kShadows[] = {"no shadow", "black shadow", "white shadow"};
    char text[96];
    // The height is printed with its sign turned, so -13 with weight 700 reads "13 px, 700, no
    // shadow". The shadow mode indexes kShadows and must be 0 to 2.
    snprintf(text, sizeof text, "%d px, %d%s, %s", -shape.height, shape.weight, shape.italic ? ", italic" : "",
             kShadows[ShadowModeOf(code)]);
    return text;
}

// The face the code decodes to, made by the emulator's own font factory and
// drawn with its shadow rule in the skin's text colour, on grey so that
// either shadow shows.
void DrawFontPreview(const DRAWITEMSTRUCT &item, FontCode code)
{
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    HFONT font = static_cast<HFONT>(CreateSkinFont(code));
    HFONT oldFont = static_cast<HFONT>(SelectObject(item.hDC, font));
    int oldMode = SetBkMode(item.hDC, TRANSPARENT);
    COLORREF oldColour = GetTextColor(item.hDC);
    const char sample[] = "Page Abc 123";
    // The length leaves out the terminating zero, so 12 characters are drawn.
    DrawShadowTextAt(item.hDC, box.left + 4, box.top + 2, sample, sizeof sample - 1, code);
    SelectObject(item.hDC, panelFont);
    SetTextColor(item.hDC, RGB(255, 255, 255));
    std::string description = FontDescription(code);
    // The description takes the lowest 16 pixels of the box, in the panel's font and in white,
    // whatever the skin's colour is.
    RECT line = {box.left + 4, box.bottom - 16, box.right, box.bottom};
    DrawTextA(item.hDC, description.c_str(), -1, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(item.hDC, oldColour);
    SetBkMode(item.hDC, oldMode);
    // The DC goes back with the font, mode and colour it came with. GDI objects must not be
    // deleted while selected, so the sample's font is out of the DC before it is deleted.
    SelectObject(item.hDC, oldFont);
    DeleteSkinFont(font);
}

LRESULT OnDrawItem(const DRAWITEMSTRUCT *item)
{
    if (!IsFieldId(static_cast<int>(item->CtlID)))
        return FALSE;
    FieldTarget target = TargetOf(static_cast<int>(item->CtlID));
    // The background is painted before anything else, so with no document open the field is a
    // blank box and the layout's colours are not read.
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (editor.source == SourceNothing)
        return TRUE;
    // Each lookup gives a negative number for a target that is not of its sort, and then nothing
    // is drawn for it.
    int line = ColourLineOf(target);
    if (line >= 0)
        DrawSwatch(*item, line);
    int code = PreviewedFontCode(target);
    if (code >= 0)
        DrawFontPreview(*item, static_cast<FontCode>(code));
    return TRUE;
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:   return OnCreate(window);
    case WM_DESTROY:  return OnDestroy();
    case WM_COMMAND:  return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:   return OnNotify(reinterpret_cast<const NMHDR *>(lParam));
    case WM_DRAWITEM: return OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

// Must run before a window of kPanelClass is created. The background is a system brush, which the
// program does not delete.
void RegisterPanel(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PanelProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kPanelClass;
    RegisterClassA(&windowClass);
}

void RefreshPanel()
{
    if (!panelWindow || !tabs)
        return;
    // Showing, hiding and filling fields can send notifications, such as EN_KILLFOCUS, that would
    // otherwise commit a half-updated field.
    refreshing = true;
    LayOutTab();
    for (const PanelField &field : kPanelFields)
        ShowField(field);
    refreshing = false;
}

// Commits what is typed in the focused field without waiting for the focus to leave it. Only a
// direct child of the panel counts; a list is committed only if it has a typed pick pending.
void CommitPanelField()
{
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != panelWindow)
        return;
    int id = GetDlgCtrlID(focus);
    if (IsFieldId(id) && IsTyped(kPanelFields[TargetOf(id)].kind))
        CommitField(TargetOf(id));
    else if (focus == typedControl)
        CommitTypedChoice(focus);
}

void ShowPanelTab(PanelTab tab)
{
    // The screen frames the page's overlay while its tab is shown.
    if (tab != shownTab)
        ScreenChanged();
    shownTab = tab;
    // A tab the user clicked is already selected; one chosen by code has to be marked here. Before
    // the panel exists only shownTab changes, and the first refresh lays that tab out.
    if (tabs && SendMessageA(tabs, TCM_GETCURSEL, 0, 0) != tab)
        SendMessageA(tabs, TCM_SETCURSEL, tab, 0);
    RefreshPanel();
}

PanelTab ShownPanelTab()
{
    return shownTab;
}

// Null for a target out of range, and for every target while there is no panel.
HWND PanelFieldControl(FieldTarget target)
{
    return target >= 0 && target < kFieldCount ? controls[target] : nullptr;
}
