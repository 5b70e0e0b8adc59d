// Filling the problems list and acting on its choices.
#include "tools/skinedit/problems_view.h"

#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/status_line.h"

namespace {

// The selected row as an index into the problems, or -1. With no problems the list may still hold
// its "No problems" row; choosing it gives 0, which is not below the count of 0, so it counts as
// no choice.
int ChosenProblem()
{
    LRESULT chosen = problemsList ? SendMessageA(problemsList, LB_GETCURSEL, 0, 0) : LB_ERR;
    int count = static_cast<int>(editor.problems.problems.size());
    return chosen == LB_ERR || chosen >= count ? -1 : static_cast<int>(chosen);
}

// The single mend depends on the chosen row, but mending all depends on the plan alone: it stays
// available with nothing selected.
void EnableMends()
{
    int chosen = ChosenProblem();
    bool one = chosen >= 0 && editor.problems.problems[chosen].mend >= 0;
    if (mendButton)
        EnableWindow(mendButton, one);
    if (mendAllButton)
        EnableWindow(mendAllButton, !editor.problems.plan.mends.empty());
}

// The list scrolls across as far as its longest message reaches, in its own
// font, so that every message can be read in the list.
void ScrollToLongestProblem()
{
    HDC dc = GetDC(problemsList);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(problemsList, WM_GETFONT, 0, 0));
    // A null font means that the list draws in the system font, which a fresh DC already holds.
    HFONT oldFont = font ? static_cast<HFONT>(SelectObject(dc, font)) : nullptr;
    int widest = 0;
    int count = static_cast<int>(SendMessageA(problemsList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[1024] = "";
        LRESULT length = SendMessageA(problemsList, LB_GETTEXTLEN, i, 0);
        // LB_GETTEXT is told no buffer size, so the length is checked first: 1023 characters are
        // the most that fit with the terminator.
        if (length <= 0 || length >= static_cast<LRESULT>(sizeof text))
            continue;
        SendMessageA(problemsList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, static_cast<int>(length), &size);
        widest = size.cx > widest ? size.cx : widest;
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    ReleaseDC(problemsList, dc);
    SendMessageA(problemsList, LB_SETHORIZONTALEXTENT, widest + 8, 0);
}

} // namespace

void ShowProblems()
{
    if (!problemsList)
        return;
    SendMessageA(problemsList, WM_SETREDRAW, FALSE, 0);
    SendMessageA(problemsList, LB_RESETCONTENT, 0, 0);
    // Row i must stay problem i, since ChosenProblem uses the row number as the index. A sorting
    // list box would break that.
    for (const Problem &problem : editor.problems.problems) {
        std::string text = ProblemText(problem) + (problem.mend >= 0 ? "   [can be mended]" : "");
        SendMessageA(problemsList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (editor.problems.problems.empty() && editor.source != SourceNothing)
        SendMessageA(problemsList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("No problems: the reader reads this file as it is written."));
    ScrollToLongestProblem();
    SendMessageA(problemsList, WM_SETREDRAW, TRUE, 0);
    // Changes made while redrawing was off are not painted by themselves. The reset also dropped
    // the selection, so the buttons are set anew after it.
    InvalidateRect(problemsList, nullptr, TRUE);
    EnableMends();
}

// The list is narrower than most messages, so the chosen one is shown whole
// in the status line, which spans the window.
void OnProblemChosen()
{
    EnableMends();
    int chosen = ChosenProblem();
    if (chosen < 0)
        return;
    GoToProblem(chosen);
    ShowNote(ProblemText(editor.problems.problems[chosen]));
}

// An index out of range, or an offset for which the layout finds no line, leaves the selection,
// page and tab as they are.
void GoToProblem(int index)
{
    if (index < 0 || index >= static_cast<int>(editor.problems.problems.size()))
        return;
    LayoutLineKind kind = LayoutHead;
    int line = 0;
    if (!LineAtOffset(editor.document.layout, editor.problems.problems[index].offset, &kind, &line))
        return;
    switch (kind) {
    case LayoutHotSpot: SelectHotSpot(line); ShowPanelTab(TabHotSpot); break;
    case LayoutHead: ShowPanelTab(TabHead); break;
    case LayoutBitmapDigits: ShowPanelTab(TabOverlays); break;
    case LayoutOverlay:
        if (editor.source == SourceDefinition && editor.page != line + 1) {
            editor.page = static_cast<int16_t>(line + 1);
            ShowDocumentChanged();
        }
        ShowPanelTab(TabOverlays);
        break;
    }
}

void MendChosenProblem()
{
    int chosen = ChosenProblem();
    if (chosen < 0 || editor.problems.problems[chosen].mend < 0)
        return;
    // Only this mend is applied, to the document's present bytes. The problems are checked again
    // only when the edit is taken, because an edit can shift the offsets that the old list and
    // plan hold.
    const DriftMend &mend = editor.problems.plan.mends[editor.problems.problems[chosen].mend];
    if (TakeEditOutcome(ReplaceAllBytes(editor.document, WithMend(editor.document.bytes, mend)),
                        "Mended: " + mend.message + "."))
        CheckNow();
}

void MendAllProblems()
{
    if (editor.problems.plan.mends.empty())
        return;
    // The plan already holds the bytes with its mends made, so they go in as one replacement and
    // not one after another. One mend reads "Mended 1 slip.", three "Mended 3 slips."
    size_t count = editor.problems.plan.mends.size();
    if (TakeEditOutcome(ReplaceAllBytes(editor.document, editor.problems.plan.mendedBytes),
                        "Mended " + std::to_string(count) + (count == 1 ? " slip." : " slips.")))
        CheckNow();
}
