// The commands of the editor.
#include "tools/skinedit/editor_commands.h"

#include <string>

#include "pages/page_model.h"
#include "tools/skinedit/bitmap_view.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_new.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/emulator_launch.h"
#include "tools/skinedit/finder_window.h"
#include "tools/skinedit/keys_dialog.h"
#include "tools/skinedit/problems_view.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

namespace {

// Turns command ids into calls that edit the document or change how it is shown, and keeps the
// menu's marks and greyed items in step. RunEditorCommand hands an id to a helper. The helpers
// that edit hot spots pass the outcome to TakeEditOutcome and move the selection only when the
// edit was made. The view helpers write a field of the shared editor state first and then tell the
// views that depend on it. UpdateEditorMenu reads that same state, and the helpers test several of
// its conditions again for themselves.
const char kKeys[] =
    "On the screen:\n"
    "  click\tselect the hot spot that takes the stylus there\n"
    "  click again\tthe next hot spot under the same pixel\n"
    "  Tab, Shift+Tab\tthe next or previous hot spot of the table\n"
    "  drag\tmove the selection; a handle resizes it\n"
    "  drag where none lies, or Ctrl+drag\tadd a hot spot\n"
    "  arrows\tmove by a pixel, with Shift by ten\n"
    "  Ctrl+arrows\tmove the right or bottom edge\n"
    "  Del, Ins\tdelete the selection, add a hot spot\n"
    "  PgUp, PgDn\tthe page before or after (overlays)\n"
    "  Esc\tend a drag without a change, or select nothing\n"
    "\n"
    "In the bitmap: drag the source that the Bitmap menu picks.\n"
    "\n"
    "Ctrl+Z, Ctrl+Y\tundo, redo\n"
    "Ctrl+N\ta new skin from its bitmap\n"
    "Ctrl+S, Ctrl+O\tsave, open\n"
    "Ctrl+D\tduplicate the selection\n"
    "Ctrl+F\tfind hot spots: the shapes the picture shows\n"
    "Ctrl+PgUp, Ctrl+PgDn\tmove the selection up or down the table\n"
    "Ctrl+1 to Ctrl+4\tzoom\n"
    "Ctrl+H, Ctrl+P\toutlines, the selection's pressed look\n"
    "F5\tread the bitmap and the page file again\n"
    "F9\tshow in the emulator\n";

} // namespace

// The same static text that the keys help command shows, so the pointer stays valid and is not to
// be freed. Nothing ties it to the command table: a changed key has to be written into it by hand.
const char *EditorKeysText()
{
    return kKeys;
}

namespace {

// True for a page file and for a bare definition alike; code that needs one of the two compares
// editor.source itself.
bool HasDocument()
{
    return editor.source != SourceNothing;
}

// One body for both directions: true takes a step back, false a step forward.
void Undo(bool undo)
{
    // The panel's field is committed before the history is touched, so the step is taken from the
    // document with that field in it.
    CommitPanelField();
    // With no step to take, the views are left alone and only the status line speaks.
    if (!(undo ? UndoEdit(editor.document) : RedoEdit(editor.document))) {
        ShowNote(undo ? "Nothing to undo." : "Nothing to redo.");
        return;
    }
    ShowDocumentChanged();
    ShowNote(undo ? "Undone." : "Redone.");
}

// A new hot spot of 40 x 40 at the middle of the screen, last in the table so
// that it takes no press from the hot spots there.
void AddHotSpot()
{
    if (!HasDocument())
        return;
    // The count before the edit is the index after the last entry: with hot spots 0 to 4 the new
    // one becomes 5. It is read first because the edit raises the count.
    int at = editor.document.layout.hotSpotCount;
    // Left, top, right, bottom: 140 - 100 and 167 - 127 both give 40, centred on (120, 147).
    HotSpotLine line = NewItemLine(100, 127, 140, 167);
    if (TakeEditOutcome(AddHotSpotLine(editor.document, at, line), "Added hot spot " + std::to_string(at) + "."))
        SelectHotSpot(at);
}

void DuplicateSelection()
{
    if (editor.selected < 0)
        return;
    // The copy is expected right behind its original: duplicating 3 selects 4, and the former 4
    // becomes 5.
    int copy = editor.selected + 1;
    if (TakeEditOutcome(DuplicateHotSpotLine(editor.document, editor.selected),
                        "Duplicated hot spot " + std::to_string(editor.selected) + "."))
        SelectHotSpot(copy);
}

void DeleteSelection()
{
    if (editor.selected < 0)
        return;
    int index = editor.selected;
    // The count is read after the deletion. Of five hot spots, deleting 2 keeps index 2, now the
    // former 3; deleting 4 leaves a count of 4, so 3 is selected. If none were left, index - 1
    // would give -1, no selection.
    if (TakeEditOutcome(DeleteHotSpotLine(editor.document, index), "Deleted hot spot " + std::to_string(index) + "."))
        SelectHotSpot(index < editor.document.layout.hotSpotCount ? index : index - 1);
}

void MoveSelection(int delta)
{
    if (editor.selected < 0)
        return;
    // Not checked against the table's ends here; it is used for the selection only once the move
    // is reported as made.
    int to = editor.selected + delta;
    if (TakeEditOutcome(MoveHotSpotLine(editor.document, editor.selected, delta),
                        "Hot spot " + std::to_string(editor.selected) + " is now hot spot " + std::to_string(to) + "."))
        SelectHotSpot(to);
}

// The new zoom is stored before the views are told, since they work from editor.zoom.
void Zoom(int zoom)
{
    editor.zoom = zoom;
    ScreenZoomChanged();
    BitmapViewChanged();
    // Sent with a size of 0 by 0 only to have the main window lay out its children again, so its
    // WM_SIZE handler must not take the size from the message.
    SendMessageA(editorWindow, WM_SIZE, 0, 0);
}

// Takes the field of the editor state by reference, so the flip is seen by the views and by the
// menu's marks.
void Toggle(bool &flag)
{
    flag = !flag;
    ScreenChanged();
}

// The page model is filled again before the redraw because FillPageModel applies the PIM data as
// its last step.
void ShowPim(PimProfile profile)
{
    editor.pim = profile;
    FillPageModel();
    ScreenChanged();
}

void StepPage(int step)
{
    // A page file takes its page number from its own path, so stepping makes sense for a bare
    // definition only.
    if (editor.source != SourceDefinition)
        return;
    int page = editor.page + step;
    // Pages run from 1 to kOverlayCount without wrapping: a step back from page 1 does nothing.
    if (page < 1 || page > kOverlayCount)
        return;
    editor.page = static_cast<int16_t>(page);
    // No bytes changed, but the page model takes its current page from editor.page and has to be
    // filled again.
    ShowDocumentChanged();
    ShowNote("Showing page " + std::to_string(page) + ".");
}

// The target matters to dragging in the bitmap, so the screen view is not redrawn.
void Pick(PickTarget target)
{
    editor.pick = target;
    BitmapViewChanged();
}

void Reload()
{
    if (!HasDocument())
        return;
    // Leaves the definition's bytes as they are in the editor, so unsaved edits survive; the page
    // model is filled again within this call.
    ReloadBitmapAndPage();
    ScreenChanged();
    BitmapViewChanged();
    ShowNote("Read the bitmap and the page file again.");
}

void Check(HMENU menu, int id, bool on)
{
    CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void Enable(HMENU menu, int id, bool on)
{
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

} // namespace

void RunEditorCommand(int id)
{
    // A command would change the table under the pointer's drag.
    if (ScreenDragInProgress())
        return;
    // An id that is not listed falls out of the switch without effect.
    switch (id) {
    case IDM_EDITOR_NEW:             ChooseBitmapForNewSkin(); return;
    case IDM_EDITOR_NEW_PAGE:        StartNextPage(); return;
    case IDM_EDITOR_OPEN:            ChooseAndOpen(); return;
    case IDM_EDITOR_SAVE:            SaveDocument(); return;
    case IDM_EDITOR_SAVE_AS:         ChooseAndSaveAs(); return;
    case IDM_EDITOR_RELOAD:          Reload(); return;
    // Posted, not sent, so the window closes only after this command has returned.
    case IDM_EDITOR_EXIT:            PostMessageA(editorWindow, WM_CLOSE, 0, 0); return;
    case IDM_EDITOR_UNDO:            Undo(true); return;
    case IDM_EDITOR_REDO:            Undo(false); return;
    case IDM_EDITOR_ADD:             AddHotSpot(); return;
    case IDM_EDITOR_DUPLICATE:       DuplicateSelection(); return;
    case IDM_EDITOR_DELETE:          DeleteSelection(); return;
    case IDM_EDITOR_MOVE_UP:         MoveSelection(-1); return;
    case IDM_EDITOR_MOVE_DOWN:       MoveSelection(1); return;
    case IDM_EDITOR_MEND:            MendChosenProblem(); return;
    case IDM_EDITOR_MEND_ALL:        MendAllProblems(); return;
    case IDM_EDITOR_FIND_HOT_SPOTS:  ShowFinder(); return;
    case IDM_EDITOR_ZOOM_1:          Zoom(1); return;
    case IDM_EDITOR_ZOOM_2:          Zoom(2); return;
    case IDM_EDITOR_ZOOM_3:          Zoom(3); return;
    case IDM_EDITOR_ZOOM_4:          Zoom(4); return;
    case IDM_EDITOR_OUTLINES:        Toggle(editor.outlines); return;
    case IDM_EDITOR_LABELS:          Toggle(editor.labels); return;
    case IDM_EDITOR_PRESSED:         Toggle(editor.pressedLook); return;
    case IDM_EDITOR_PIM_SAMPLE:      ShowPim(PimSample); return;
    case IDM_EDITOR_PIM_EMPTY:       ShowPim(PimEmpty); return;
    case IDM_EDITOR_PIM_FULL:        ShowPim(PimFull); return;
    case IDM_EDITOR_PIM_LONG:        ShowPim(PimLong); return;
    case IDM_EDITOR_PAGE_PREVIOUS:   StepPage(-1); return;
    case IDM_EDITOR_PAGE_NEXT:       StepPage(1); return;
    case IDM_EDITOR_PICK_PRESSED:    Pick(PickPressedImage); return;
    case IDM_EDITOR_PICK_OVERLAY:    Pick(PickOverlay); return;
    case IDM_EDITOR_PICK_TITLE:      Pick(PickPopupTitle); return;
    case IDM_EDITOR_PICK_CLOSE_UP:   Pick(PickCloseUp); return;
    case IDM_EDITOR_PICK_CLOSE_DOWN: Pick(PickCloseDown); return;
    case IDM_EDITOR_SHOW_EMULATOR:   ShowInEmulator(); return;
    case IDM_EDITOR_KEYS_HELP:       ShowKeysDialog(editorWindow, kEditorTitle, kKeys); return;
    }
}

void UpdateEditorMenu(HMENU menu)
{
    bool open = HasDocument();
    bool selected = editor.selected >= 0;
    int count = editor.document.layout.hotSpotCount;
    Enable(menu, IDM_EDITOR_SAVE, open);
    Enable(menu, IDM_EDITOR_SAVE_AS, open);
    Enable(menu, IDM_EDITOR_NEW_PAGE, CanStartNextPage());
    Enable(menu, IDM_EDITOR_UNDO, !editor.document.undoSteps.empty());
    Enable(menu, IDM_EDITOR_REDO, !editor.document.redoSteps.empty());
    Enable(menu, IDM_EDITOR_ADD, open && count < kMaxHotSpots);
    Enable(menu, IDM_EDITOR_DUPLICATE, selected && count < kMaxHotSpots);
    // The last hot spot cannot be deleted from the menu: the item needs at least two.
    Enable(menu, IDM_EDITOR_DELETE, selected && count > 1);
    Enable(menu, IDM_EDITOR_MOVE_UP, selected && editor.selected > 0);
    // With five hot spots, index 4 is the last and 4 + 1 < 5 fails, so the item is greyed.
    Enable(menu, IDM_EDITOR_MOVE_DOWN, selected && editor.selected + 1 < count);
    Enable(menu, IDM_EDITOR_MEND_ALL, !editor.problems.plan.mends.empty());
    Enable(menu, IDM_EDITOR_FIND_HOT_SPOTS, open);
    Enable(menu, IDM_EDITOR_SHOW_EMULATOR, open);
    // Relies on consecutive ids: zoom 3 marks IDM_EDITOR_ZOOM_1 + 2, which is IDM_EDITOR_ZOOM_3. A
    // wider zoom range needs ids that follow on.
    for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom)
        Check(menu, IDM_EDITOR_ZOOM_1 + zoom - 1, editor.zoom == zoom);
    Check(menu, IDM_EDITOR_OUTLINES, editor.outlines);
    Check(menu, IDM_EDITOR_LABELS, editor.labels);
    Check(menu, IDM_EDITOR_PRESSED, editor.pressedLook);
    // The profile is added to the first id, so the enum has to start at 0 and keep the order of
    // the IDM_EDITOR_PIM ids.
    for (int profile = PimSample; profile <= PimLong; ++profile)
        Check(menu, IDM_EDITOR_PIM_SAMPLE + profile, editor.pim == profile);
    // The pick targets are tied to their ids in the same way; a target put in the middle would
    // shift the marks after it.
    for (int target = PickPressedImage; target <= PickCloseDown; ++target)
        Check(menu, IDM_EDITOR_PICK_PRESSED + target, editor.pick == target);
    // The same bounds as in StepPage, so an enabled item has a page to go to.
    Enable(menu, IDM_EDITOR_PAGE_PREVIOUS, editor.source == SourceDefinition && editor.page > 1);
    Enable(menu, IDM_EDITOR_PAGE_NEXT, editor.source == SourceDefinition && editor.page < kOverlayCount);
}
