// The editor's program-wide state.
#include "tools/skinedit/editor_state.h"

EditorState editor;

HINSTANCE editorInstance;
// Null outside the life of the window: OnCreate sets it and OnDestroy clears it, so code that ran
// a modal loop tests it afterwards.
HWND editorWindow;
HWND screenView;
HWND bitmapView;
HWND panelWindow;
HWND problemsList;
HWND mendButton;
HWND mendAllButton;
HWND statusLine;
HACCEL editorKeys;
HACCEL typingKeys;

const char kEditorClassName[] = "SkinEditMain";
const char kEditorTitle[] = "Skin Editor";

// The pointer leads into the document's own table, so take it anew after the document changes.
const HotSpotLine *SelectedLine()
{
    const DefinitionLayout &layout = editor.document.layout;
    if (editor.selected < 0 || editor.selected >= layout.hotSpotCount)
        return nullptr;
    return &layout.lines[editor.selected];
}

// The group may hold indexes past the table's end or the key itself; both are skipped. With 6 hot
// spots, selected 2 and group 5, 2, 9, the result is 2, 5.
std::vector<int> SelectedHotSpots()
{
    std::vector<int> selection;
    int count = editor.document.layout.hotSpotCount;
    if (editor.selected < 0 || editor.selected >= count)
        return selection;
    selection.push_back(editor.selected);
    for (int index : editor.group)
        if (index >= 0 && index < count && index != editor.selected)
            selection.push_back(index);
    return selection;
}

// Leaves the window handles alone.
void ResetEditorState()
{
    editor.document = SkinDocument{};
    editor.source = SourceNothing;
    editor.pagePath.clear();
    editor.pageBytes.clear();
    editor.page = 1;
    editor.showsDefaultSkin = false;
    editor.selected = -1;
    editor.group.clear();
    editor.zoom = 2;
    editor.outlines = true;
    editor.labels = true;
    editor.pressedLook = false;
    editor.pim = PimSample;
    editor.pick = PickPressedImage;
    editor.problems = ProblemList{};
    editor.checkDue = false;
}
