// New skins, new pages and copies saved under another name.
#include "tools/skinedit/editor_new.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pages/bitmap_file.h"
#include "pages/page_digits.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/pagerender/linux_names.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/document_file.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/new_skin.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/status_line.h"

namespace {

// The guide's head puts the popup's title strip and close button in the
// spare area below the screen, down to this row.
constexpr int32_t kStarterSpareBottom = 344;

// For failures that the user must acknowledge; milder outcomes go to the status line through
// ShowNote. The box is owned by the main window, which waits for it.
void Tell(const std::string &text)
{
    MessageBoxShowingNames(editorWindow, text, kEditorTitle, MB_OK | MB_ICONWARNING);
}

// Reads the shared lastSaveFailure, so it has to be called right after the save that failed,
// before another save can replace the record.
std::string SaveFailureText(const std::string &what)
{
    char reason[256];
    DescribeFileError(lastSaveFailure.error, reason, sizeof reason);
    return what + "\n\nFile: " + lastSaveFailure.file + "\nReason: " + reason;
}

// Only backslashes separate folders here: C:\skins\harbour01.txt gives harbour01.txt, and a path
// without one is returned whole.
std::string BaseName(const std::string &path)
{
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The bitmap's layout as the emulator's reader takes its headers; false for
// a file that is no bitmap it shows.
bool ReadBitmapHead(const std::string &path, BitmapLayout *layout)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A missing file and a folder whose name ends in .bmp are both refused before anything is
    // read.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    std::string head;
    // Only the head is read, however large the picture is; the whole file's size is passed on
    // separately to the layout reader.
    if (!ReadFileBytes(path, head, kBitmapHeadSize))
        return false;
    return ReadBitmapLayout(reinterpret_cast<const uint8_t *>(head.data()), head.size(), size, layout);
}

// Why a file cannot be the bitmap of a new skin, or empty when it can.
std::string BitmapProblem(const std::string &bitmap, BitmapLayout *layout)
{
    // The tests go from name to presence to content, so the user is told the first thing that is
    // wrong. The layout is to be relied on only when the result is empty.
    if (!IsBitmapFileName(bitmap))
        return "A skin's bitmap is a file whose name ends in .bmp: the emulator finds it by the name of its "
               "definition.";
    if (!FileExists(bitmap.c_str()))
        return "It is not there.";
    if (!ReadBitmapHead(bitmap, layout))
        return "It is no bitmap that the emulator shows (a BMP file of 1 to 32 bits a pixel).";
    return "";
}

// Any answer but Yes counts as no, and the definition on disk is not touched in either case.
bool OfferToOpenInstead(const std::string &definition)
{
    std::string text = "A skin definition lies beside the bitmap already:\n\n" + definition +
                       "\n\nA new skin is never written over it. Open it instead?";
    return MessageBoxShowingNames(editorWindow, text, kEditorTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string StartedNote(const std::string &definition, const BitmapLayout &bitmap)
{
    std::string note = "Started " + definition + ": the skin guide's head and one exit button.";
    // A bitmap 320 rows high gets the warning, one of exactly 344 does not: the strip ends at that
    // row.
    if (bitmap.height < kStarterSpareBottom)
        note += " The popup's title strip and close button are placed below the screen (y 300 to 344), where "
                "the bitmap has no rows yet: make it 344 pixels high, or move them in the Head tab.";
    else
        note += " Drag on the screen to add hot spots.";
    return note;
}

// The bitmap that a page's definition finds beside it, by the emulator's
// search: its own, else the set's general one.
std::string BitmapNoteForPage(const std::string &definition)
{
    std::string own = BitmapBesideDefinition(definition);
    if (FileExists(own.c_str()))
        return "It shows " + BaseName(own) + ".";
    // The page digits stand just before the four characters of ".bmp", at six and five from the
    // end: harbour07.bmp becomes harbour00.bmp. This needs a numbered name, which the path of a
    // next page is.
    std::string general = own;
    general[general.size() - 6] = '0';
    general[general.size() - 5] = '0';
    if (FileExists(general.c_str()))
        return "It shows the set's general bitmap " + BaseName(general) + ".";
    return "No bitmap of its own or of the set lies beside it: the screen shows the program's default skin until " +
           BaseName(own) + " or " + BaseName(general) + " is there.";
}

// Empty when no file was chosen, which the caller takes as a quiet end.
std::string ChosenBitmap()
{
    OPENFILENAMEW choice = {};
    // The filter is a list of pairs that ends with two zeros; the literal's own terminator
    // supplies the second.
    choice.lpstrFilter = L"Skin bitmaps (*.bmp)\0*.bmp\0All files\0*.*\0";
    choice.lpstrTitle = L"New skin: choose its bitmap";
    choice.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    return ChosenFile(choice, "", false);
}

// The chooser starts on the document's own name; it adds ".txt" to a name
// typed without it, and asks before it names a file that is there.
std::string ChosenSaveName()
{
    OPENFILENAMEW choice = {};
    choice.lpstrFilter = L"Skin definitions (*.txt)\0*.txt\0All files\0*.*\0";
    choice.lpstrDefExt = L"txt";
    choice.lpstrTitle = L"Save the skin definition as";
    choice.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    return ChosenFile(choice, BaseName(editor.document.path), true);
}

} // namespace

// Checks the bitmap, makes a starter definition beside it and opens that. True only when a newly
// made definition was opened, or an existing one that the user agreed to open instead.
bool StartSkinFromBitmap(const std::string &given)
{
    std::string bitmap = FullPath(given);
    // Filled by BitmapProblem and kept until the end, where its height decides the wording of the
    // note.
    BitmapLayout layout = {};
    std::string problem = BitmapProblem(bitmap, &layout);
    if (!problem.empty()) {
        Tell("No new skin was started from this file:\n\n" + bitmap + "\n\n" + problem);
        return false;
    }
    std::string definition = DefinitionBesideBitmap(bitmap);
    // An existing definition is reported as its own outcome and not overwritten, so the user can
    // be offered that file.
    switch (MakeNewDefinition(definition, StarterDefinitionBytes())) {
    case NewDefinitionMade:
        break;
    case NewDefinitionExists:
        if (OfferToOpenInstead(definition))
            return OpenEditorFile(definition);
        ShowNote("No new skin: " + definition + " is there already and stays as it is.");
        return false;
    case NewDefinitionPathTooLong:
        Tell("No new skin was started: the definition's path would be longer than the 259 characters the "
             "emulator takes.\n\n" + definition);
        return false;
    case NewDefinitionNotSaved:
        Tell(SaveFailureText("The new skin's definition could not be made beside its bitmap."));
        return false;
    }
    // When opening fails, the definition just made stays on disk; a second try then finds it there
    // and offers to open it.
    if (!OpenEditorFile(definition))
        return false;
    ShowNote(StartedNote(definition, layout));
    return true;
}

void ChooseBitmapForNewSkin()
{
    // Asked before the chooser appears, so a user who cancels here has not picked a file for
    // nothing.
    if (!AskToSaveBefore("Save the changes before a new skin is started?"))
        return;
    std::string bitmap = ChosenBitmap();
    if (!bitmap.empty())
        StartSkinFromBitmap(bitmap);
}

// The menu's short form of the first tests in StartNextPage, which goes through them again to say
// which one failed.
bool CanStartNextPage()
{
    return editor.source != SourceNothing && !editor.showsDefaultSkin &&
           !NextPageDefinitionPath(editor.document.path).empty();
}

void StartNextPage()
{
    if (editor.source == SourceNothing)
        return;
    // Committed before the head is copied below, so the new page starts with the field's value
    // too.
    CommitPanelField();
    // A reference into the open document, not a copy: it reads differently once another file has
    // been opened.
    const std::string &current = editor.document.path;
    if (editor.showsDefaultSkin) {
        ShowNote("No new page: the page shows the program's default skin, which is no set of pages.");
        return;
    }
    std::string next = NextPageDefinitionPath(current);
    // An empty path has two causes, told apart by the name: a numbered skin has no free page left,
    // while any other name belongs to no set.
    if (next.empty()) {
        ShowNote(IsNumberedSkinPath(current.c_str(), current.size())
                     ? "No new page: every page after this one up to page 19 has its own definition."
                     : "No new page: " + BaseName(current) +
                           " is a single skin. A numbered set's files end in two page digits (harbour01.txt).");
        return;
    }
    // The head as the designer sees it now, saved or not.
    std::string bytes = NextPageDefinitionBytes(editor.document.bytes, editor.document.layout);
    if (bytes.empty()) {
        ShowNote("No new page: the head of " + BaseName(current) + " is not whole, so there is none to start from.");
        return;
    }
    // Asked only after the refusals above, so nobody is asked to save for a page that cannot be
    // started. The new page's bytes are built already and keep the edited head even if the changes
    // are then discarded.
    if (!AskToSaveBefore("Save the changes before the next page is started?"))
        return;
    // The path was free when it was looked up, but the question above can stay open for long, so a
    // file may have appeared there since.
    switch (MakeNewDefinition(next, bytes)) {
    case NewDefinitionMade:
        break;
    case NewDefinitionExists:
        ShowNote("No new page: " + next + " was made meanwhile by another program, and stays as it is.");
        return;
    case NewDefinitionPathTooLong:
        ShowNote("No new page: " + next + " is longer than the 259 characters the emulator takes.");
        return;
    case NewDefinitionNotSaved:
        Tell(SaveFailureText("The next page's definition could not be made."));
        return;
    }
    // Copied before OpenEditorFile replaces the document, because current would then name the new
    // page.
    std::string from = BaseName(current);
    if (OpenEditorFile(next))
        ShowNote("Started page " + std::to_string(PageNumberFromPath(next.c_str(), kPathSize)) + ", " + next +
                 ", with the head of " + from + ". " + BitmapNoteForPage(next));
}

bool SaveDocumentAs(const std::string &given)
{
    if (editor.source == SourceNothing)
        return false;
    CommitPanelField();
    std::string path = FullPath(given);
    // Compared without regard to case, as Windows names files: Harbour01.txt over harbour01.txt is
    // a plain save, not a copy.
    if (lstrcmpiA(path.c_str(), editor.document.path.c_str()) == 0)
        return SaveDocument();
    if (!TextFits(path.c_str(), kPathSize)) {
        Tell("Not saved: the path is longer than the 259 characters the emulator takes.\n\n" + path);
        return false;
    }
    // A definition under another name would be read by no page, and one
    // over a bitmap or a page file would destroy it.
    if (!IsDefinitionFileName(path)) {
        Tell("Not saved: a skin definition is saved as a .txt file, the name the emulator looks for beside "
             "its bitmap.\n\n" + path);
        return false;
    }
    // The save works on a copy with the new path, so a failure leaves the open document under its
    // old name with its changes.
    SkinDocument copy = editor.document;
    copy.path = path;
    if (!SaveDefinitionFile(copy)) {
        Tell(SaveFailureText("The skin definition could not be saved under the new name; no file was changed."));
        return false;
    }
    // The editing goes on with the copy, its history and selection kept.
    int selected = editor.selected;
    // Opening the new file replaces the document and its history, so both lists are set aside
    // first and put back after. They still fit, because the file holds the same bytes that were
    // being edited.
    std::vector<std::string> undoSteps = editor.document.undoSteps, redoSteps = editor.document.redoSteps;
    if (!OpenEditorFile(path))
        return false;
    editor.document.undoSteps = undoSteps;
    editor.document.redoSteps = redoSteps;
    // The index still names the same hot spot, as the table is unchanged; -1 stays no selection.
    SelectHotSpot(selected);
    std::string note = "Saved as " + path + "; the editing goes on there.";
    // A numbered skin gets no warning, since it may show its set's general bitmap when it has none
    // of its own.
    if (!FileExists(BitmapBesideDefinition(path).c_str()) && !IsNumberedSkinPath(path.c_str(), path.size()))
        note += " No " + BaseName(BitmapBesideDefinition(path)) + " lies beside it, so the emulator shows it on "
                "another bitmap.";
    ShowNote(note);
    return true;
}

void ChooseAndSaveAs()
{
    if (editor.source == SourceNothing)
        return;
    // Empty when the chooser was left without a name; nothing is saved then.
    std::string path = ChosenSaveName();
    if (!path.empty())
        SaveDocumentAs(path);
}

// True says only that the switch was given; whether the path after it is usable is not tested
// here. The bitmap argument is written only in that case.
bool NewSkinAsked(const char *commandLine, std::string *bitmap)
{
    std::string line = commandLine ? commandLine : "";
    size_t start = line.find_first_not_of(" \t");
    // The switch has to come first, after blanks at most; a null or blank command line gives
    // false.
    if (start == std::string::npos || line.compare(start, 5, "--new") != 0)
        return false;
    size_t after = start + 5;
    // The switch must be a whole word: "--new a.bmp" and a bare "--new" pass, while "--newer" does
    // not.
    if (after < line.size() && line[after] != ' ' && line[after] != '\t')
        return false;
    *bitmap = PathFromCommandLine(line.c_str() + after);
    return true;
}
