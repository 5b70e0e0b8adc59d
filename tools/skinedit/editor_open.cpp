// Opening files and asking before changes are lost.
#include "tools/skinedit/editor_open.h"

#include <commdlg.h>

#include <cstring>

#include "pages/page_digits.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "platform/code_page_names.h"
#include "tools/pagerender/linux_names.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/document_file.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_engine.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_new.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/finder_window.h"
#include "tools/skinedit/editor_watch.h"
#include "tools/skinedit/held_bytes.h"
#include "tools/skinedit/new_skin.h"
#include "tools/skinedit/status_line.h"

namespace {

// Page files are a few kilobytes; past this a file is no page file.
constexpr size_t kLargestPageFile = 1u << 20;

// An open gathers its findings here, and OpenEditorFile copies them into editor only once
// everything has succeeded, so a refused file leaves the document as it was. For a definition,
// pagePath and pageBytes stay empty, and the copy then clears those of a page opened before.
struct Opened {
    SkinDocument document;
    EditorSource source;
    std::string pagePath;
    std::string pageBytes;
    int16_t page;
    bool showsDefaultSkin;
};

void Refuse(const std::string &path, const std::string &why)
{
    std::string text = "The file cannot be opened:\n\n" + path + "\n\n" + why;
    MessageBoxShowingNames(editorWindow, text, kEditorTitle, MB_OK | MB_ICONWARNING);
}

// The default case covers OpenedFile too, so the empty text is no sign of a failure without a
// reason.
std::string OpenProblem(OpenResult result)
{
    switch (result) {
    case OpenMissing: return "It is not there, or it cannot be read.";
    case OpenTooLarge: return "It is larger than any skin definition (1 MB).";
    case OpenPathTooLong: return "Its path is longer than the 259 characters the emulator takes.";
    default: return "";
    }
}

// The definition the page loads, as its page load finds it in the bytes read.
std::string DefinitionOfPage(const std::string &page, const std::string &bytes)
{
    // Nothing below uses held by name. It has to live until SkinDefinitionOfPage returns, so that
    // the lookup works on the bytes already read and not on a file that may have changed since.
    HeldBytes held(page, bytes);
    char definition[kPathSize] = "";
    SkinDefinitionOfPage(page.c_str(), PageNumberFromPath(page.c_str(), kPathSize), definition);
    return definition;
}

bool OpenPage(const std::string &path, Opened &opened)
{
    // Tested before the file is read, against the same kPathSize that bounds the page number's
    // reading below.
    if (!TextFits(path.c_str(), kPathSize)) {
        Refuse(path, OpenProblem(OpenPathTooLong));
        return false;
    }
    // One byte past the limit is asked for, so that a file of 1,048,577 bytes can be told from one
    // of exactly 1,048,576, which is still taken.
    if (!ReadFileBytes(path, opened.pageBytes, kLargestPageFile + 1) || opened.pageBytes.size() > kLargestPageFile) {
        Refuse(path, "It is not there, it cannot be read, or it is no page file.");
        return false;
    }
    std::string definition = DefinitionOfPage(path, opened.pageBytes);
    // The page's own fields are filled in only after its definition has opened; the refusal names
    // both files, since the user chose the page and may not know which definition it loads.
    OpenResult result = OpenDefinitionFile(opened.document, definition);
    if (result != OpenedFile) {
        Refuse(path, "Its page loads the skin definition " + definition + ", which cannot be opened. "
                         + OpenProblem(result));
        return false;
    }
    char fallback[kPathSize];
    DefaultDefinitionPath(fallback);
    opened.source = SourcePage;
    opened.pagePath = path;
    opened.page = PageNumberFromPath(path.c_str(), kPathSize);
    // Compared without regard to case. A page whose lookup ended on the program's default
    // definition is marked here, and OpenedNote then tells the user which skin is being edited.
    opened.showsDefaultSkin = lstrcmpiA(definition.c_str(), fallback) == 0;
    return true;
}

} // namespace

// The digits count only when the whole name is that of a numbered skin: page number 7 gives 7,
// while 0 or 20 gives 1, as does a name that is not numbered.
int ServedPage(const std::string &definition)
{
    int page = PageNumberFromPath(definition.c_str(), kPathSize);
    bool numbered = IsNumberedSkinPath(definition.c_str(), definition.size());
    return numbered && page >= 1 && page <= 19 ? page : 1;
}

namespace {

// The counterpart of OpenPage for a definition named directly: no page chose it, so
// showsDefaultSkin is false even when the file is the default skin.
bool OpenDefinition(const std::string &path, Opened &opened)
{
    OpenResult result = OpenDefinitionFile(opened.document, path);
    if (result != OpenedFile) {
        Refuse(path, OpenProblem(result));
        return false;
    }
    opened.source = SourceDefinition;
    opened.page = static_cast<int16_t>(ServedPage(path));
    opened.showsDefaultSkin = false;
    return true;
}

// Takes the flags and problems from editor, not from its argument, so it must run after the new
// document is in place and checked. A file with mends gets the first remark about problems only,
// even when serious ones are there too.
std::string OpenedNote(const std::string &path)
{
    std::string note = "Opened " + path + ".";
    if (editor.showsDefaultSkin)
        note += " The page's own skin is missing: it shows the program's default skin, which is what is edited.";
    if (!editor.problems.plan.mends.empty())
        note += " The reader takes this file otherwise than it may look: see the problems below.";
    else if (HasSeriousProblem(editor.problems))
        note += " The checker finds problems: see the list below.";
    return note;
}

// Any command ends the dialog with its control's id as the answer. Escape arrives as IDCANCEL,
// which AskToSaveBefore takes as a refusal to go on.
INT_PTR CALLBACK AskProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_ASK_TEXT, reinterpret_cast<const char *>(lParam));
        return TRUE;
    case WM_COMMAND:
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

// A Windows path holds no quote, so every quote is taken out, with the
// backslash that a launcher may have put before it to escape it.
std::string PathFromCommandLine(const char *commandLine)
{
    std::string line = commandLine ? commandLine : "";
    std::string path;
    for (size_t i = 0; i < line.size(); ++i) {
        // Only a backslash directly before a quote is dropped, so the separators inside a path
        // stay: \"C:\my skins\a.txt\" gives C:\my skins\a.txt.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"')
            continue;
        if (line[i] != '"')
            path += line[i];
    }
    // Trimming follows the removal of the quotes, so blanks just inside them go as well. A line of
    // nothing but blanks and quotes gives an empty path, which the caller takes as no file named.
    size_t start = path.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    size_t end = path.find_last_not_of(" \t");
    return path.substr(start, end - start + 1);
}

// GetFullPathNameA returns 0 on failure and, when the buffer is too small, the size it needs, so a
// length below the buffer's size is the sign that full holds the whole path.
std::string FullPath(const std::string &path)
{
    char full[kPathSize];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full) : path;
}

// The length test keeps the pointer to the last four characters inside the string. Case does not
// matter, so PAGE01.PMD counts as well.
bool IsPageFileName(const std::string &path)
{
    return path.size() >= 4 && lstrcmpiA(path.c_str() + path.size() - 4, ".pmd") == 0;
}

bool OpenEditorFile(const std::string &given)
{
    std::string path = FullPath(given);
    // A bitmap read as a definition, and saved, would be lost: a bitmap
    // named is the start of its skin.
    if (IsBitmapFileName(path))
        return StartSkinFromBitmap(path);
    Opened opened = {};
    bool done = IsPageFileName(path) ? OpenPage(path, opened) : OpenDefinition(path, opened);
    if (!done) {
        ShowDocumentChanged();
        return false;
    }
    // Proposals for the picture of the document before.
    CloseFinder();
    editor.document = opened.document;
    editor.source = opened.source;
    editor.pagePath = opened.pagePath;
    editor.pageBytes = opened.pageBytes;
    editor.page = opened.page;
    editor.showsDefaultSkin = opened.showsDefaultSkin;
    // The old index pointed into the former document's table of hot spots and would pick an
    // unrelated one in the new table.
    editor.selected = -1;
    ShowDocumentChanged();
    CheckNow();
    // The watch takes its file names from the page model's paths, so it is set only after the new
    // document has been put in place.
    WatchEditorFiles();
    ShowNote(OpenedNote(editor.document.path));
    return true;
}

// With Save chosen, the result is that of the save itself, so a save that fails or is declined
// also stops the caller. Every answer but Save and Don't Save counts as Cancel, and so does a
// dialog that could not be shown.
bool AskToSaveBefore(const char *question)
{
    if (editor.source == SourceNothing || !DocumentChanged(editor.document))
        return true;
    INT_PTR answer = DialogBoxParamA(editorInstance, MAKEINTRESOURCEA(IDD_EDITOR_ASK_SAVE), editorWindow, AskProc,
                                     reinterpret_cast<LPARAM>(question));
    if (answer == IDC_ASK_SAVE)
        return SaveDocument();
    return answer == IDC_ASK_DISCARD;
}

// The user is told of the failure here, so the callers just give up without a message of their
// own.
bool CodePageNameOfChosen(const wchar_t *chosen, char *path)
{
    std::string why;
    if (CodePagePathOf(chosen, path, kPathSize, &why))
        return true;
    TellNameProblem("skinedit", "Skin editor", why, true);
    return false;
}

// The wide chooser: the A one hands back a name outside the code page with
// look-alike characters.
std::string ChosenFile(OPENFILENAMEW choice, const std::string &startName, bool saving)
{
    wchar_t chosen[kPathSize] = L"";
    // A start name that cannot be converted, for instance because it is too long, is dropped, and
    // the chooser opens with an empty name instead of part of one.
    if (!startName.empty() && MultiByteToWideChar(CP_ACP, 0, startName.c_str(), -1, chosen, kPathSize) == 0)
        chosen[0] = L'\0';
    // choice is the function's own copy, so these fields do not reach the caller's structure. The
    // buffer chosen serves both ways: it gives the start name and receives the result.
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = editorWindow;
    choice.lpstrFile = chosen;
    choice.nMaxFile = kPathSize;
    bool taken = saving ? GetSaveFileNameW(&choice) : GetOpenFileNameW(&choice);
    char path[kPathSize] = "";
    // The chooser runs its own message loop, in which the editor's window may be destroyed;
    // OnDestroy then sets editorWindow to null and the choice is dropped.
    if (taken && editorWindow && CodePageNameOfChosen(chosen, path))
        return path;
    return "";
}

void ChooseAndOpen()
{
    if (!AskToSaveBefore("Save the changes before another file is opened?"))
        return;
    OPENFILENAMEW choice = {};
    // The filter is a list of label and pattern pairs that ends with an empty string; the
    // literal's own final zero supplies that end.
    choice.lpstrFilter = L"Skin definitions and page files (*.txt, *.pmd)\0*.txt;*.pmd\0All files\0*.*\0";
    choice.lpstrTitle = L"Open a skin definition or a page file";
    choice.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    std::string path = ChosenFile(choice, "", false);
    if (!path.empty())
        OpenEditorFile(path);
}

void OpenDroppedFile(HDROP drop)
{
    wchar_t dropped[kPathSize] = L"";
    UINT length = DragQueryFileW(drop, 0, dropped, kPathSize);
    // The drop handle is released as soon as the name is copied, so none of the returns and
    // questions below has to care for it.
    DragFinish(drop);
    if (length == 0 || length >= kPathSize)
        return;
    char path[kPathSize] = "";
    if (!CodePageNameOfChosen(dropped, path))
        return;
    // A bitmap is the start of a skin, never a definition to read.
    if (IsBitmapFileName(path)) {
        // OpenEditorFile would pass a bitmap on to StartSkinFromBitmap as well; the branch is here
        // so that the question speaks of a new skin.
        if (AskToSaveBefore("Save the changes before a new skin is started?"))
            StartSkinFromBitmap(path);
        return;
    }
    if (AskToSaveBefore("Save the changes before the dropped file is opened?"))
        OpenEditorFile(path);
}
