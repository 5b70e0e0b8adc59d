// The editor's files: what it opens (a definition, a page file with the skin
// its page loads, a quoted path with spaces, a file dropped on it), every
// definition the build holds saved back byte for byte, the title's mark, and
// the question before unsaved changes are lost.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/page_model.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "platform/files.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"

namespace {

// MakeSkin writes this item line before the exit line. The page file test swaps the two for page
// 3, so the item's slot number tells which definition was loaded.
const std::string kItem = "00,0,1,010,010,060,060,000,000";
const std::string kExit = "02,0,0,190,250,230,290,000,000";

class Files : public EditorTest {
protected:
    // Joins folderPath and name as they stand, so folderPath has to end in a backslash. The path
    // returned is the definition's, not the bitmap's.
    std::string MakeSkin(const std::string &folderPath, const std::string &name)
    {
        WriteBitmapFile(folderPath + name + ".bmp", SkinPicture(240, 300, RGB(40, 40, 90)));
        PutFile(folderPath + name + ".txt", TestDefinition({kItem, kExit}));
        return folderPath + name + ".txt";
    }

    // Posts what the close box sends and answers the question with button.
    bool CloseAnswering(int button)
    {
        // SendMessageA does not come back until the close has been dealt with, question included,
        // so the answer has to come from a step run while the dialog is up.
        return RunWithModalSteps([] { SendMessageA(editorWindow, WM_CLOSE, 0, 0); },
                                 {[button] {
                                     // Without a dialog the step presses nothing and reports
                                     // false.
                                     HWND dialog = OpenDialog(kEditorTitle);
                                     if (!dialog)
                                         return false;
                                     SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
                                     return true;
                                 }});
    }
};

std::vector<std::string> BuildDefinitions()
{
    // Names are relative to the build folder, "samples/" included, so one name serves both for
    // reading the original and for placing the copy in the test's folder.
    std::vector<std::string> names = {"default00.txt"};
    WIN32_FIND_DATAA found;
    std::string samples = std::string(BUILD_DIR) + "/samples/";
    HANDLE search = FindFirstFileA((samples + "*.txt").c_str(), &found);
    // Without a match only default00.txt is returned. The caller's minimum of five names turns
    // that into a failure.
    if (search != INVALID_HANDLE_VALUE) {
        do
            names.push_back(std::string("samples/") + found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return names;
}

TEST_F(Files, EveryDefinitionTheBuildHoldsIsSavedBackByteForByte)
{
    std::vector<std::string> names = BuildDefinitions();
    ASSERT_GE(names.size(), 5u);
    // The copies keep their "samples/" prefix, so the subfolder must be there before PutFile
    // writes into it.
    CreateDirectoryA((folder / "samples").c_str(), nullptr);
    ASSERT_TRUE(StartOn(""));
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        std::string bytes = FileBytesAt(std::string(BUILD_DIR) + "/" + name);
        // Two empty strings would compare equal below and prove nothing.
        ASSERT_FALSE(bytes.empty());
        std::string copy = folder / name;
        PutFile(copy, bytes);
        ASSERT_TRUE(OpenEditorFile(copy));
        EXPECT_EQ(editor.source, SourceDefinition);
        // Nothing is edited between opening and saving, so any difference in the bytes would come
        // from the editor's own reading and writing.
        Command(IDM_EDITOR_SAVE);
        EXPECT_EQ(FileBytesAt(copy), bytes);
        EXPECT_EQ(EditorTitleText().find('*'), std::string::npos);
    }
}

TEST_F(Files, APageFileOpensTheDefinitionItsPageLoadsFromAQuotedPathWithSpaces)
{
    std::string spaced = folder / "my skins\\";
    CreateDirectoryA(spaced.c_str(), nullptr);
    MakeSkin(spaced, "tide00");
    // Page 3 of the numbered skin takes its own definition.
    PutFile(spaced + "tide03.txt", TestDefinition({kExit, kItem}));
    // The skin named here is tide00.bmp, yet tide03.txt is expected: the 3 comes from the file
    // name page03.pmd. The single record goes to the page's first item.
    PutFile(spaced + "page03.pmd", PageFileBytes(spaced + "tide00.bmp", "Three", {{KindFile, "C:\\a.txt", "A"}}));
    // A launcher may escape the quotes it puts around the path.
    EXPECT_EQ(PathFromCommandLine("\\\"Z:\\my skins\\a.txt\\\""), "Z:\\my skins\\a.txt");
    // Blanks stand outside the quotes and one inside the path; only the outer ones may be dropped.
    ASSERT_TRUE(StartOn("  \"" + spaced + "page03.pmd\" "));
    EXPECT_EQ(editor.source, SourcePage);
    EXPECT_EQ(editor.document.path, spaced + "tide03.txt");
    EXPECT_EQ(currentPage, 3);
    EXPECT_EQ(EditorTitleText(), "tide03.txt (page page03.pmd) - Skin Editor");
    // The page's record shows in its item, as the emulator shows it.
    EXPECT_EQ(menuPage->slots[1].kind, KindFile);
    // Slots count from 0 by definition line. tide03.txt has the exit first and the item second, so
    // the record lands in slot 1.
    EXPECT_STREQ(menuPage->slots[1].label, "A");

    SendMessageA(editorWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(spaced + "tide00.txt")), 0);
    PumpEditorMessages();
    EXPECT_EQ(editor.source, SourceDefinition);
    EXPECT_EQ(editor.document.path, spaced + "tide00.txt");
    EXPECT_EQ(menuPage->slots[0].kind, KindNone);
}

TEST_F(Files, ClosingWithUnsavedChangesAsksAndEachAnswerDoesWhatItSays)
{
    std::string path = MakeSkin(folder.path, "skin");
    std::string before = FileBytesAt(path);
    ASSERT_TRUE(StartOn(path));
    // The point (20, 20) lies in the item's rectangle, 10 to 60 both ways, so the click picks the
    // item and the arrow key changes its line.
    Click(20, 20);
    Key(VK_RIGHT);
    ASSERT_EQ(EditorTitleText()[0], '*');
    std::string edited = editor.document.bytes;

    // Cancel comes first because it keeps the window and the unsaved edit, which the next answer
    // then saves.
    ASSERT_TRUE(CloseAnswering(IDCANCEL));
    ASSERT_TRUE(editorWindow && IsWindow(editorWindow));
    EXPECT_EQ(FileBytesAt(path), before);

    ASSERT_TRUE(CloseAnswering(IDC_ASK_SAVE));
    EXPECT_EQ(editorWindow, nullptr);
    EXPECT_EQ(FileBytesAt(path), edited);
    StopTestEditor();

    // The second start opens the file as just saved. The discarded change is a new one, so the
    // file must still hold the bytes of the first edit.
    ASSERT_TRUE(StartOn(path));
    Click(20, 20);
    Key(VK_LEFT);
    ASSERT_TRUE(CloseAnswering(IDC_ASK_DISCARD));
    EXPECT_EQ(editorWindow, nullptr);
    EXPECT_EQ(FileBytesAt(path), edited);
}

TEST_F(Files, ASaveThatCannotBeMadeLeavesTheFileAndTheChangesAsTheyWere)
{
    std::string path = MakeSkin(folder.path, "skin");
    std::string before = FileBytesAt(path);
    ASSERT_TRUE(StartOn(path));
    Click(20, 20);
    Key(VK_RIGHT);
    // Another program holds the file open without sharing it.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The failed save is told in a modal box, which would hold the command up until a step answers
    // it.
    bool told = RunWithModalSteps([] { Command(IDM_EDITOR_SAVE); },
                                  {[] {
                                      HWND box = OpenDialog(kEditorTitle);
                                      if (!box)
                                          return false;
                                      SendMessageA(box, WM_COMMAND, IDOK, 0);
                                      return true;
                                  }});
    // The handle shares nothing, so it has to be closed before FileBytesAt can open the file for
    // the comparison.
    CloseHandle(held);
    EXPECT_TRUE(told);
    EXPECT_EQ(FileBytesAt(path), before);
    EXPECT_EQ(EditorTitleText()[0], '*');
    // The path with its last letter replaced, here skin.tx~, must not be left beside the
    // definition after the failed save.
    EXPECT_FALSE(FileExists((path.substr(0, path.size() - 1) + "~").c_str()));
}

} // namespace
