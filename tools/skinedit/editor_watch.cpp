// Following the editor's files as other programs save them.
#include "tools/skinedit/editor_watch.h"

#include <cstring>
#include <string>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "shell/shell_state.h"
#include "shell/skin_watch.h"
#include "tools/pagerender/linux_names.h"
#include "tools/skinedit/bitmap_view.h"
#include "tools/skinedit/document_file.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_pointer.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

namespace {

// The bitmap the watch was last pointed at.
char watchedBitmap[kPathSize];

// The skin watch looks at the files that skinDefinitionPath and
// skinBitmapPath name, which the page model's filling leaves naming the
// document's definition and its bitmap.
void WatchFilesAsRead(bool bitmapRead)
{
    WatchSkinFiles(bitmapRead);
    CopyText(watchedBitmap, kPathSize, skinBitmapPath);
}

// A drag would lose its hold on what it moves, and a modal loop (a question,
// the chooser) has the user's attention: the change waits for their end.
bool EditorIsFree()
{
    return editorWindow && IsWindowEnabled(editorWindow) && !ScreenDragInProgress() && !BitmapDragInProgress();
}

bool AskYesNo(const std::string &text)
{
    return MessageBoxShowingNames(editorWindow, text, kEditorTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

bool AskToReadAgain()
{
    return AskYesNo("Another program changed the skin definition:\n\n" + editor.document.path +
                    "\n\nThe changes made here are not saved. Read the file again and drop them?\n\n"
                    "Yes reads the file again (Undo brings the changes back). No keeps the changes here; "
                    "a save then asks before it replaces the file.");
}

void ReadDefinitionAgain(const std::string &onDisk)
{
    const std::string &path = editor.document.path;
    if (onDisk.size() > kLargestDefinition) {
        ShowNote("Another program changed " + path +
                 ", which is now larger than any skin definition (1 MB): the editor keeps what it read.");
        return;
    }
    int selected = editor.selected;
    TakeFileBytes(editor.document, onDisk);
    // The hot spot of the same place in the table, if the table still has it.
    editor.selected = selected < editor.document.layout.hotSpotCount ? selected : -1;
    ShowDocumentChanged();
    ShowNote("Read " + path + " again: another program changed it.");
}

void FollowDefinitionOnDisk()
{
    std::string onDisk;
    if (DefinitionOnDisk(editor.document, onDisk) != DiskChanged)
        return;
    // A field half typed is an edit too.
    CommitPanelField();
    bool editsLost = DocumentChanged(editor.document) && onDisk != editor.document.bytes;
    if (editsLost && !AskToReadAgain()) {
        if (editorWindow)
            ShowNote("Kept the changes made here; " + editor.document.path +
                     " holds what another program saved, and a save asks before it replaces it.");
        return;
    }
    // Anything may have happened while the question was open: the file is
    // read as it stands after it.
    if (!editorWindow || DefinitionOnDisk(editor.document, onDisk) != DiskChanged)
        return;
    ReadDefinitionAgain(onDisk);
}

void FollowBitmapOnDisk()
{
    ReloadSkinBitmap();
    ScreenChanged();
    BitmapViewChanged();
}

bool AskToSaveOver(bool removed)
{
    const std::string &path = editor.document.path;
    if (removed)
        return AskYesNo("Another program removed the skin definition since the editor read it:\n\n" + path +
                        "\n\nSave it again?");
    return AskYesNo("Another program changed the skin definition since the editor read it:\n\n" + path +
                    "\n\nSave over it? What the other program saved is then lost.");
}

} // namespace

void WatchEditorFiles()
{
    WatchFilesAsRead(true);
}

void WatchFollowsDocument()
{
    // The definition is noted as it stands and the new bitmap as never read:
    // the change that shows settles at once, and its look at the bytes finds
    // any change of the definition that the noting passed over.
    if (editor.source != SourceNothing && strcmp(watchedBitmap, skinBitmapPath) != 0)
        WatchFilesAsRead(false);
}

void TakeSettledFileChange(DWORD now)
{
    if (!SkinChangeSettled(now) || !EditorIsFree())
        return;
    if (editor.source == SourceNothing) {
        StopWatchingSkin();
        return;
    }
    // Noted before the reads, so that a write after them is a change again.
    WatchFilesAsRead(true);
    FollowBitmapOnDisk();
    FollowDefinitionOnDisk();
}

bool MaySaveOverFile()
{
    std::string onDisk;
    DiskState state = DefinitionOnDisk(editor.document, onDisk);
    // A file that another program holds so that it cannot be read now is
    // left to the save, which says why it cannot replace it.
    if (state == DiskAsRead || state == DiskUnreadable)
        return true;
    if (state == DiskChanged && onDisk == editor.document.bytes)
        return true;
    return AskToSaveOver(state == DiskMissing) && editorWindow;
}
