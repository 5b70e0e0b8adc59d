// The finder's window: the proposals, the choice of type and the taking.
#include "tools/skinedit/finder_window.h"

#include <cstdio>
#include <string>

#include "pages/page_model.h"
#include "render/skin_bitmap.h"
#include "tools/skinedit/bitmap_view.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

// Keeps a modeless dialog over a list of rectangles proposed as hot spots. FindAgain makes the
// list from the pixels on the skin surface and the hot spots of the open document; TakeProposals
// turns the chosen rows into hot spot lines and drops them from the list. ScreenMarksChanged
// follows each change of the list or its selection, so that the screen view can follow. The handle
// is set once CreateDialogParamA has returned and is null again from WM_DESTROY on, which is how
// the other functions know whether there is a window.
HWND finderWindow;

namespace {

// Row i of the list box stands for proposals[i], so while the window is open a change here has to
// be followed by FillList.
std::vector<ShapeRect> proposals;

// The types a proposal may be taken as, the first the one chosen at first.
const int32_t kTakenTypes[] = {
    TypeItem, TypeOptions, TypeExit, TypeCommand, TypePageLink, TypePimPopup, TypeMenuCommand,
    TypeSharedItem, TypeAppointments, TypeDate, TypeTodo, TypeOwner,
};
constexpr int kTakenTypeCount = sizeof kTakenTypes / sizeof kTakenTypes[0];

HWND Control(int id)
{
    return finderWindow ? GetDlgItem(finderWindow, id) : nullptr;
}

void SetNote(const std::string &text)
{
    SetDlgItemTextA(finderWindow, IDC_FINDER_NOTE, text.c_str());
}

// The base screen of the picture the skin surface holds, as the finder takes
// pixels: copied into a top-down 32-bit section, which gives every colour as
// the bitmap holds it.
bool BaseScreenPixels(std::vector<uint32_t> *pixels, int *width, int *height)
{
    SIZE size = SkinBitmapSize();
    // A bitmap smaller than the base screen is taken at its own size, so the copy does not reach
    // past its edge.
    int w = size.cx < kBaseScreenWidth ? size.cx : kBaseScreenWidth;
    int h = size.cy < kBaseScreenHeight ? size.cy : kBaseScreenHeight;
    if (w <= 0 || h <= 0 || !skinDC)
        return false;
    BITMAPINFO info = TopDownPixelsInfo(w, h);
    void *bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = section ? CreateCompatibleDC(nullptr) : nullptr;
    bool copied = false;
    if (dc) {
        HGDIOBJ oldBitmap = SelectObject(dc, section);
        copied = BitBlt(dc, 0, 0, w, h, static_cast<HDC>(skinDC), 0, 0, SRCCOPY) != 0;
        // GDI may still hold the BitBlt in its batch; the flush makes sure it is done before the
        // section's memory is read directly.
        GdiFlush();
        if (copied) {
            const uint32_t *from = static_cast<const uint32_t *>(bits);
            pixels->assign(from, from + static_cast<size_t>(w) * h);
            // The top byte of a 32-bit pixel carries no colour; clearing it makes equal colours
            // equal as numbers.
            for (uint32_t &pixel : *pixels)
                pixel &= 0x00FFFFFF;
        }
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, oldBitmap);
        DeleteDC(dc);
    }
    if (section)
        DeleteObject(section);
    *width = w;
    *height = h;
    return copied;
}

std::vector<ShapeRect> CoveredByHotSpots()
{
    std::vector<ShapeRect> covered;
    const DefinitionLayout &layout = editor.document.layout;
    for (int i = 0; i < layout.hotSpotCount; ++i) {
        const HotSpotLine &line = layout.lines[i];
        covered.push_back(ShapeRect{line.left, line.top, line.right, line.bottom});
    }
    return covered;
}

std::string ProposalText(size_t index, const ShapeRect &r)
{
    char text[96];
    // Rows count from 1: index 0 with 10,20,50,40 reads "1:  10,20,50,40   (40 x 20)".
    snprintf(text, sizeof text, "%u:  %d,%d,%d,%d   (%d x %d)", static_cast<unsigned>(index + 1), r.left, r.top,
             r.right, r.bottom, r.right - r.left, r.bottom - r.top);
    return text;
}

void FillList()
{
    HWND list = Control(IDC_FINDER_LIST);
    // This drops the selection along with the rows, so an old choice does not pass to a new
    // rectangle in the same row.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < proposals.size(); ++i)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ProposalText(i, proposals[i]).c_str()));
    // A button that is disabled with the focus would take the keys with it
    // (Esc, Tab, the buttons' letters): the focus goes to Close first.
    HWND focus = GetFocus();
    // WM_NEXTDLGCTL moves the focus as the dialog manager does and keeps the default button in
    // step, which a bare SetFocus would not.
    if (proposals.empty() && (focus == Control(IDC_FINDER_TAKE) || focus == Control(IDC_FINDER_TAKE_ALL)))
        SendMessageA(finderWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(IDCANCEL)), TRUE);
    EnableWindow(Control(IDC_FINDER_TAKE), !proposals.empty());
    EnableWindow(Control(IDC_FINDER_TAKE_ALL), !proposals.empty());
}

std::string CountNote()
{
    size_t n = proposals.size();
    if (n == 0)
        return "No shapes on the base screen that the hot spots do not cover already.";
    return std::to_string(n) + (n == 1 ? " shape" : " shapes")
        + " on the base screen that no hot spot covers, marked dashed. Choose those to take.";
}

// Runs the finder again over the picture and the hot spots as they stand.
void FindAgain()
{
    // Cleared before the pixels are read, so a failed read leaves an empty list and not the shapes
    // of an earlier picture.
    proposals.clear();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    bool read = BaseScreenPixels(&pixels, &width, &height);
    if (read) {
        std::vector<ShapeRect> covered = CoveredByHotSpots();
        FindShapes(pixels.data(), width, height, static_cast<size_t>(width), covered.data(), covered.size(),
                   &proposals);
    }
    FillList();
    SetNote(read ? CountNote() : "There is no skin bitmap to look at.");
    ScreenMarksChanged();
}

void FillTypes()
{
    HWND types = Control(IDC_FINDER_TYPE);
    for (int32_t type : kTakenTypes)
        SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TypeName(type).c_str()));
    SendMessageA(types, CB_SETCURSEL, 0, 0);
}

int32_t ChosenType()
{
    LRESULT at = SendMessageA(Control(IDC_FINDER_TYPE), CB_GETCURSEL, 0, 0);
    // The row is used as an index into kTakenTypes, so the combo box has to keep the order in
    // which FillTypes adds. CB_GETCURSEL gives -1 when nothing is chosen, and an item is taken
    // then.
    return at >= 0 && at < kTakenTypeCount ? kTakenTypes[at] : TypeItem;
}

// A hot spot line for the proposal: an item's defaults, of the type; a page
// link goes to the page after the one shown.
HotSpotLine LineFor(const ShapeRect &r, int32_t type)
{
    HotSpotLine line = NewItemLine(r.left, r.top, r.right, r.bottom);
    line.type = type;
    if (HasPageDigits(type)) {
        // Page 7 gives "08"; page 99 has no next page and links to 99 itself. The cap also keeps
        // the number to the two digits that fit the buffer.
        int next = editor.page + 1 < 100 ? editor.page + 1 : 99;
        char digits[3];
        snprintf(digits, sizeof digits, "%02d", next);
        line.pageDigits = digits;
    }
    return line;
}

std::vector<size_t> ChosenIndices(bool all)
{
    // The indices come out in rising order, which TakeProposals needs when it erases them.
    std::vector<size_t> chosen;
    for (size_t i = 0; i < proposals.size(); ++i)
        if (all || ProposalChosen(i))
            chosen.push_back(i);
    return chosen;
}

void PlaceBesideScreenView(HWND window)
{
    RECT view;
    if (!screenView || !GetWindowRect(screenView, &view))
        return;
    SetWindowPos(window, nullptr, view.right + 8, view.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR OnFinderCommand(int id, int code)
{
    switch (id) {
    case IDC_FINDER_TAKE:     TakeProposals(false); return TRUE;
    case IDC_FINDER_TAKE_ALL: TakeProposals(true); return TRUE;
    case IDC_FINDER_AGAIN:    FindAgain(); return TRUE;
    case IDCANCEL:            CloseFinder(); return TRUE;
    case IDC_FINDER_LIST:
        // The marks depend on which rows are selected, so a new selection has to reach the view. A
        // double click takes every selected row, not just the one under the mouse.
        if (code == LBN_SELCHANGE)
            ScreenMarksChanged();
        else if (code == LBN_DBLCLK)
            TakeProposals(false);
        return TRUE;
    }
    return FALSE;
}

INT_PTR OnFinderDestroy()
{
    // Cleanup hangs on WM_DESTROY and not on CloseFinder, so it also runs when the window goes
    // down with its owner. The handle is cleared before ScreenMarksChanged, so ProposalChosen no
    // longer asks a dying list box.
    finderWindow = nullptr;
    proposals.clear();
    ScreenMarksChanged();
    return TRUE;
}

INT_PTR CALLBACK FinderProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:    return OnFinderCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:    return window == finderWindow ? OnFinderDestroy() : FALSE;
    }
    return FALSE;
}

} // namespace

void ShowFinder()
{
    if (editor.source == SourceNothing)
        return;
    if (!finderWindow) {
        finderWindow = CreateDialogParamA(editorInstance, MAKEINTRESOURCEA(IDD_EDITOR_FINDER), editorWindow,
                                          FinderProc, 0);
        if (!finderWindow) {
            ShowNote("The finder's window could not be made.");
            return;
        }
        // Control works through finderWindow, which is still null during WM_INITDIALOG; the types
        // are therefore filled in here. Both steps run for a new window only, so a later call
        // keeps the chosen type and the window's place.
        FillTypes();
        PlaceBesideScreenView(finderWindow);
    }
    FindAgain();
    ShowWindow(finderWindow, SW_SHOW);
    SetActiveWindow(finderWindow);
}

void CloseFinder()
{
    // DestroyWindow sends WM_DESTROY before it returns, so the handle and the proposals are
    // already cleared afterwards.
    if (finderWindow)
        DestroyWindow(finderWindow);
}

const std::vector<ShapeRect> &ListedProposals()
{
    return proposals;
}

bool ProposalChosen(size_t index)
{
    HWND list = Control(IDC_FINDER_LIST);
    // LB_GETSEL gives a positive value for a selected row, 0 for another and -1 on an error, hence
    // the test for more than 0.
    return list && index < proposals.size() && SendMessageA(list, LB_GETSEL, index, 0) > 0;
}

bool TakeProposals(bool all)
{
    if (!finderWindow || editor.source == SourceNothing)
        return false;
    std::vector<size_t> chosen = ChosenIndices(all);
    if (chosen.empty()) {
        SetNote("Choose the shapes to take in the list, or take all of them.");
        return false;
    }
    int count = editor.document.layout.hotSpotCount;
    // With 38 hot spots of 40 the room is 2, and three chosen shapes are refused as a whole. The
    // room is never negative, since the cast to size_t below would turn that into a huge number.
    int room = count < kMaxHotSpots ? kMaxHotSpots - count : 0;
    if (chosen.size() > static_cast<size_t>(room)) {
        MessageBeep(MB_ICONWARNING);
        SetNote("A page holds at most 40 hot spots: " + std::to_string(room) + " more fit, and "
                + std::to_string(chosen.size()) + " are chosen. Choose fewer.");
        return false;
    }
    int32_t type = ChosenType();
    std::vector<HotSpotLine> lines;
    for (size_t i : chosen)
        lines.push_back(LineFor(proposals[i], type));
    std::string done = "Added " + std::to_string(lines.size()) + (lines.size() == 1 ? " hot spot" : " hot spots")
        + " from the picture as " + TypeName(type) + ".";
    // All the lines go in as one edit; when it is refused, the list and its selection stay as they
    // were.
    if (!TakeEditOutcome(AddHotSpotLines(editor.document, lines), done))
        return false;
    // Erasing runs from the back so that the indices still to come stay right: for rows 1 and 3,
    // erasing 1 first would move the other to 2.
    for (size_t n = chosen.size(); n-- > 0;)
        proposals.erase(proposals.begin() + static_cast<std::ptrdiff_t>(chosen[n]));
    FillList();
    SetNote(proposals.empty() ? "Every shape found is a hot spot now." : CountNote());
    // count was read before the edit, so as an index it names the first line added.
    SelectHotSpot(count);
    ScreenMarksChanged();
    return true;
}

bool FinderDialogMessage(MSG &message)
{
    // IsDialogMessageA also dispatches a message it handles, so after true the caller must not
    // translate or dispatch it again.
    return finderWindow && IsDialogMessageA(finderWindow, &message);
}
