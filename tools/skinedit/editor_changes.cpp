// Bringing the editor up to date after a change of its document.
#include "tools/skinedit/editor_changes.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "pages/safe_save.h"
#include "platform/files.h"
#include "tools/pagerender/linux_names.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/bitmap_view.h"
#include "tools/skinedit/document_file.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/editor_watch.h"
#include "tools/skinedit/emulator_launch.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/problems_view.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

namespace {

std::string BaseName(const std::string &path)
{
    // Either separator ends the folder part, whichever comes last: "skins\main/blue.pmd" gives
    // "blue.pmd".
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void KeepSelectionInTable()
{
    int count = editor.document.layout.hotSpotCount;
    if (editor.selected >= count)
        editor.selected = count - 1;
    std::vector<int> kept;
    for (int index : editor.group)
        if (index >= 0 && index < count && index != editor.selected)
            kept.push_back(index);
    editor.group = editor.selected >= 0 ? kept : std::vector<int>();
}

// The page files of the page's folder, whose links the checker follows.
std::vector<std::string> PageFilesBeside()
{
    std::vector<std::string> pages;
    if (editor.source != SourcePage)
        return pages;
    // For a path without a backslash, npos + 1 wraps round to 0, so the folder is empty and the
    // search runs in the current directory.
    std::string folder = editor.pagePath.substr(0, editor.pagePath.find_last_of('\\') + 1);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.pmd").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return pages;
    // FindFirstFileA has already filled found with the first match, so it is taken before the next
    // one is asked for.
    do
        pages.push_back(folder + found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return pages;
}

// The name of the page that shows the document, as page loading reads it:
// the page file opened, or the one of the definition's folder that loads it,
// which "Show in emulator" shows. A definition with no page shows no name.
std::string ShownPageName()
{
    std::string bytes;
    std::string page = editor.source == SourcePage ? std::string() : PageFileOfDocument();
    if (editor.source == SourcePage)
        bytes = editor.pageBytes;
    else if (page.empty() || !ReadFileBytes(page, bytes, kPageRecordsOffset))
        return "";
    if (bytes.size() <= kPageNameOffset)
        return "";
    const char *name = bytes.data() + kPageNameOffset;
    size_t room = std::min(bytes.size() - kPageNameOffset, static_cast<size_t>(kNameSize - 1));
    return std::string(name, BoundedLength(name, room));
}

} // namespace

bool TakeEditOutcome(const EditOutcome &outcome, const std::string &done)
{
    switch (outcome.result) {
    case EditMade:
        ShowDocumentChanged();
        ShowNote(done);
        return true;
    case EditUnchanged:
        return false;
    // The document's bytes stand as they were, so the views need nothing; the panel is refreshed
    // because it may still show the refused value.
    default:
        MessageBeep(MB_ICONWARNING);
        ShowNote("Not done: " + outcome.why + ".");
        RefreshPanel();
        return false;
    }
}

void ShowDocumentChanged()
{
    KeepSelectionInTable();
    FillPageModel();
    WatchFollowsDocument();
    ScreenChanged();
    BitmapViewChanged();
    RefreshPanel();
    UpdateTitle();
    ShowWhatTheEditorHolds();
    editor.checkDue = true;
    if (editorWindow)
        SetTimer(editorWindow, kCheckTimer, kCheckDelayMs, nullptr);
}

void SelectHotSpot(int index)
{
    editor.selected = index >= 0 && index < editor.document.layout.hotSpotCount ? index : -1;
    editor.group.clear();
    ScreenChanged();
    BitmapViewChanged();
    RefreshPanel();
}

void SelectHotSpots(const std::vector<int> &selection)
{
    SelectHotSpot(selection.empty() ? -1 : selection.front());
    if (editor.selected < 0)
        return;
    editor.group.assign(selection.begin() + 1, selection.end());
    KeepSelectionInTable();
    size_t count = SelectedHotSpots().size();
    if (count > 1)
        ShowNote(std::to_string(count) + " hot spots selected; hot spot " + std::to_string(editor.selected)
                 + ", the first, has the handles and gives its size.");
}

void CheckNow()
{
    if (editorWindow)
        KillTimer(editorWindow, kCheckTimer);
    editor.checkDue = false;
    if (editor.source == SourceNothing)
        return;
    editor.problems = FindProblems(editor.document.path, editor.document.bytes, PageFilesBeside(), ShownPageName());
    // The checker's runs of the reader leave their reading in the page model.
    FillPageModel();
    ScreenChanged();
    ShowProblems();
}

bool SaveDocument()
{
    if (editor.source == SourceNothing)
        return false;
    CommitPanelField();
    if (!MaySaveOverFile()) {
        ShowNote("Not saved: " + editor.document.path + " stays as another program left it.");
        return false;
    }
    if (SaveDefinitionFile(editor.document)) {
        UpdateTitle();
        ShowNote("Saved " + editor.document.path + ".");
        return true;
    }
    char reason[256];
    DescribeFileError(lastSaveFailure.error, reason, sizeof reason);
    char text[1024];
    snprintf(text, sizeof text,
             "The skin definition could not be saved; the file keeps what it held.\n\nFile: %s\nReason: %s",
             lastSaveFailure.file, reason);
    MessageBoxShowingNames(editorWindow, text, kEditorTitle, MB_OK | MB_ICONWARNING);
    return false;
}

std::string EditorTitleText()
{
    if (editor.source == SourceNothing)
        return kEditorTitle;
    std::string name = BaseName(ShownNames(editor.document.path));
    if (editor.source == SourcePage)
        name += " (page " + BaseName(ShownNames(editor.pagePath)) + ")";
    return (DocumentChanged(editor.document) ? "*" : "") + name + " - " + kEditorTitle;
}

void UpdateTitle()
{
    if (editorWindow)
        SetWindowTextUtf8(editorWindow, EditorTitleText());
}
