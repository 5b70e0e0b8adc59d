// The Fill dialog.
#include "tools/skinedit/fill_dialog.h"

#include <cctype>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/layout_aids.h"

namespace {

// Runs a modal dialog over a FillQuestion on AskFillGrid's stack: its address goes through
// DialogBoxParamA to FillProc, which keeps it in DWLP_USER and fills the fields from it. OK sends
// the fields through TakeNumbers and GridProblem, and only a grid that passes is written to the
// question and closes the dialog. The numbers accepted last stay here while the program runs, so
// the next question starts from them; a cancelled one leaves them as they were.
FillGrid asked = {3, 2, 4};

struct FillQuestion {
    RECT area;
    FillGrid grid;
};

bool ReadNumber(HWND dialog, int id, int *value)
{
    // GetDlgItemInt returns 0 both for a field that reads 0 and for one it cannot read; only ok
    // tells them apart. On failure *value keeps what it had.
    BOOL ok = FALSE;
    int number = static_cast<int>(GetDlgItemInt(dialog, id, &ok, TRUE));
    if (ok)
        *value = number;
    return ok;
}

// Why the numbers make no grid for the area, or empty when they do.
std::string GridProblem(const FillQuestion &question, const FillGrid &grid)
{
    std::vector<LayoutRect> cells;
    std::string why;
    const RECT &a = question.area;
    if (!FillCells(LayoutRect{a.left, a.top, a.right, a.bottom}, grid.columns, grid.rows, grid.gap, cells, why))
    {
        why[0] = static_cast<char>(toupper(static_cast<unsigned char>(why[0])));
        return why + ".";
    }
    // With 36 hot spots in a table of 40 the room is 4: a grid of 4 cells passes, one of 6 is
    // refused.
    int room = kMaxHotSpots - editor.document.layout.hotSpotCount;
    if (static_cast<int>(cells.size()) > room)
        return "The table has room for " + std::to_string(room) + " more hot spots, not "
            + std::to_string(cells.size()) + ": a table holds at most 40.";
    return "";
}

void Say(HWND dialog, const std::string &text)
{
    SetDlgItemTextA(dialog, IDC_FILL_PROBLEM, text.c_str());
}

bool TakeNumbers(HWND dialog, FillQuestion &question)
{
    // A copy takes the fields, so refused numbers never reach the question.
    FillGrid grid = question.grid;
    if (!ReadNumber(dialog, IDC_FILL_COLUMNS, &grid.columns) || !ReadNumber(dialog, IDC_FILL_ROWS, &grid.rows)
        || !ReadNumber(dialog, IDC_FILL_GAP, &grid.gap)) {
        Say(dialog, "Columns, rows and the gap are whole numbers.");
        return false;
    }
    std::string problem = GridProblem(question, grid);
    if (!problem.empty()) {
        Say(dialog, problem);
        return false;
    }
    question.grid = grid;
    return true;
}

void ShowQuestion(HWND dialog, const FillQuestion &question)
{
    const RECT &a = question.area;
    std::string text = "Fill the rectangle " + std::to_string(a.left) + "," + std::to_string(a.top) + " to "
        + std::to_string(a.right) + "," + std::to_string(a.bottom) + " (" + std::to_string(a.right - a.left) + " x "
        + std::to_string(a.bottom - a.top) + " pixels) with items, row by row:";
    SetDlgItemTextA(dialog, IDC_FILL_TEXT, text.c_str());
    SetDlgItemInt(dialog, IDC_FILL_COLUMNS, question.grid.columns, TRUE);
    SetDlgItemInt(dialog, IDC_FILL_ROWS, question.grid.rows, TRUE);
    SetDlgItemInt(dialog, IDC_FILL_GAP, question.grid.gap, TRUE);
    // The limit counts characters, a minus sign included, so typing reaches from -999 to 9999.
    for (int id : {IDC_FILL_COLUMNS, IDC_FILL_ROWS, IDC_FILL_GAP})
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 4, 0);
}

INT_PTR CALLBACK FillProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that come before WM_INITDIALOG has stored the pointer; that case therefore
    // reads lParam instead.
    FillQuestion *question = reinterpret_cast<FillQuestion *>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        ShowQuestion(dialog, *reinterpret_cast<FillQuestion *>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && question && TakeNumbers(dialog, *question))
            EndDialog(dialog, IDOK);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

} // namespace

bool AskFillGrid(HWND owner, const RECT &area, FillGrid *grid)
{
    FillQuestion question = {area, asked};
    INT_PTR answer = DialogBoxParamA(editorInstance, MAKEINTRESOURCEA(IDD_EDITOR_FILL), owner, FillProc,
                                     reinterpret_cast<LPARAM>(&question));
    // The dialog runs its own message loop, so the editor's window or its document may be gone by
    // the time it returns; the answer is then dropped.
    if (answer != IDOK || !editorWindow || !IsWindow(editorWindow) || editor.source == SourceNothing)
        return false;
    asked = question.grid;
    *grid = question.grid;
    return true;
}
