// Skins started in the editor: from a bitmap named on the command line
// (--new), chosen with File > New or dropped on the empty window, the starter
// definition made beside the bitmap and opened, and a definition that is
// there never written over; the empty window's offer of New and Open; a
// numbered set's next page from the head of the page edited; and Save As,
// whose copy the editing goes on with.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_new.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/new_skin.h"
#include "tools/skinedit/status_line.h"

namespace {

const COLORREF kSea = RGB(14, 44, 84);

class NewSkinWindow : public EditorTest {
protected:
    // A bitmap with the spare area that the starter's head points into.
    std::string MakeBitmap(const std::string &name)
    {
        WriteBitmapFile(folder / name, SkinPicture(240, 344, kSea));
        return folder / name;
    }

    void ExpectStarterOpened(const std::string &definition)
    {
        EXPECT_EQ(FileBytesAt(definition), StarterDefinitionBytes());
        EXPECT_EQ(editor.source, SourceDefinition);
        EXPECT_EQ(editor.document.path, definition);
        EXPECT_EQ(editor.document.layout.hotSpotCount, 1);
        EXPECT_FALSE(DocumentChanged(editor.document));
        EXPECT_TRUE(IsWindowVisible(screenView));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(editorWindow, IDC_EMPTY_NEW)));
    }
};

// The message box that is open, its text and the button pressed.
ModalStep Answer(std::string *text, int button)
{
    return [text, button] {
        HWND box = OpenDialog(kEditorTitle);
        if (!box)
            return false;
        char said[1024] = "";
        GetDlgItemTextA(box, 0xFFFF, said, sizeof said);
        *text = said;
        SendMessageA(box, WM_COMMAND, button, 0);
        return true;
    };
}

ModalStep ChooseInChooser(const char *title, const std::string &path)
{
    return [title, path] {
        HWND chooser = OpenDialog(title);
        if (chooser)
            ConfirmChooserPath(chooser, path);
        return chooser != nullptr;
    };
}

TEST_F(NewSkinWindow, TheCommandLineStartsASkinBesideItsBitmap)
{
    std::string bitmap = MakeBitmap("harbour01.bmp");
    ASSERT_TRUE(StartOn("--new \"" + bitmap + "\""));
    ExpectStarterOpened(folder / "harbour01.txt");
    EXPECT_EQ(EditorTitleText(), "harbour01.txt - Skin Editor");
    EXPECT_NE(StatusText().find("Started"), std::string::npos) << StatusText();
    // The screen shows the bitmap, and the starter's exit button outlined.
    ClientPixels view = WindowPixels(screenView);
    EXPECT_EQ(view.At(60, 60), kSea);
    StopTestEditor();

    // A bitmap opened as a file starts its skin too: it is never read, and
    // so never saved, as a definition.
    std::string plain = MakeBitmap("plain.bmp");
    std::string bitmapBytes = FileBytesAt(plain);
    ASSERT_TRUE(StartOn(plain));
    ExpectStarterOpened(folder / "plain.txt");
    EXPECT_EQ(FileBytesAt(plain), bitmapBytes);
}

TEST_F(NewSkinWindow, TheCommandLineNeverWritesOverADefinitionThatIsThere)
{
    std::string bitmap = MakeBitmap("harbour01.bmp");
    std::string definition = folder / "harbour01.txt";
    std::string mine = TestDefinition({"00,0,1,010,010,060,060,000,000"});
    PutFile(definition, mine);
    std::string said;
    ASSERT_TRUE(RunWithModalSteps([&] { StartOn("--new " + bitmap); }, {Answer(&said, IDNO)}));
    EXPECT_NE(said.find(definition), std::string::npos) << said;
    EXPECT_EQ(FileBytesAt(definition), mine);
    EXPECT_EQ(editor.source, SourceNothing);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(editorWindow, IDC_EMPTY_NEW)));
    StopTestEditor();

    // Asked to open it instead, the editor opens it as it is.
    ASSERT_TRUE(RunWithModalSteps([&] { StartOn("--new " + bitmap); }, {Answer(&said, IDYES)}));
    EXPECT_EQ(editor.document.path, definition);
    EXPECT_EQ(editor.document.bytes, mine);
    EXPECT_EQ(FileBytesAt(definition), mine);
}

TEST_F(NewSkinWindow, WhatIsNoSkinBitmapStartsNoSkin)
{
    PutFile(folder / "notes.bmp", "not a bitmap");
    PutFile(folder / "picture.png", "\x89PNG");
    const std::string givens[] = {folder / "notes.bmp", folder / "picture.png", folder / "missing.bmp"};
    for (const std::string &given : givens) {
        SCOPED_TRACE(given);
        std::string said;
        ASSERT_TRUE(RunWithModalSteps([&] { StartOn("--new " + given); }, {Answer(&said, IDOK)}));
        EXPECT_NE(said.find(given), std::string::npos) << said;
        EXPECT_EQ(editor.source, SourceNothing);
        StopTestEditor();
    }
    for (const char *name : {"notes.txt", "picture.txt", "missing.txt"})
        EXPECT_EQ(GetFileAttributesA((folder / name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
}

TEST_F(NewSkinWindow, TheEmptyWindowOffersNewAndOpenAndFileNewAsksForTheBitmap)
{
    std::string bitmap = MakeBitmap("sky.bmp");
    ASSERT_TRUE(StartOn(""));
    HWND offerNew = GetDlgItem(editorWindow, IDC_EMPTY_NEW);
    HWND offerOpen = GetDlgItem(editorWindow, IDC_EMPTY_OPEN);
    EXPECT_TRUE(IsWindowVisible(offerNew));
    EXPECT_TRUE(IsWindowVisible(offerOpen));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(editorWindow, IDC_EMPTY_TEXT)));
    EXPECT_FALSE(IsWindowVisible(screenView));
    EXPECT_EQ(SendMessageA(problemsList, LB_GETCOUNT, 0, 0), 0) << "no problems are claimed of no file";

    // Open offers the open chooser; cancelled, nothing changes.
    ASSERT_TRUE(RunWithModalSteps([&] { SendMessageA(offerOpen, BM_CLICK, 0, 0); },
                                  {[] {
                                      HWND chooser = OpenDialog("Open a skin definition or a page file");
                                      if (chooser)
                                          SendMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
                                      return chooser != nullptr;
                                  }}));
    EXPECT_EQ(editor.source, SourceNothing);

    ASSERT_TRUE(RunWithModalSteps([&] { SendMessageA(offerNew, BM_CLICK, 0, 0); },
                                  {ChooseInChooser("New skin: choose its bitmap", bitmap)}));
    ExpectStarterOpened(folder / "sky.txt");

    // File > New from a document asks for the bitmap the same way.
    std::string other = MakeBitmap("other.bmp");
    ASSERT_TRUE(RunWithModalSteps([] { Command(IDM_EDITOR_NEW); },
                                  {ChooseInChooser("New skin: choose its bitmap", other)}));
    ExpectStarterOpened(folder / "other.txt");
}

TEST_F(NewSkinWindow, ADroppedBitmapStartsASkinAndADroppedDefinitionOpens)
{
    std::string bitmap = MakeBitmap("drop.bmp");
    ASSERT_TRUE(StartOn(""));
    SendMessageA(editorWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(bitmap)), 0);
    PumpEditorMessages();
    ExpectStarterOpened(folder / "drop.txt");
    StopTestEditor();

    PutFile(folder / "kept.txt", TestDefinition({"00,0,1,010,010,060,060,000,000"}));
    ASSERT_TRUE(StartOn(""));
    SendMessageA(editorWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(folder / "kept.txt")), 0);
    PumpEditorMessages();
    EXPECT_EQ(editor.document.path, folder / "kept.txt");
    EXPECT_EQ(GetFileAttributesA((folder / "kept.bmp").c_str()), INVALID_FILE_ATTRIBUTES);

    // On a document, a dropped bitmap still starts a skin, never reads as one.
    std::string second = MakeBitmap("second.bmp");
    SendMessageA(editorWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(second)), 0);
    PumpEditorMessages();
    ExpectStarterOpened(folder / "second.txt");
}

TEST_F(NewSkinWindow, NewPageStartsTheSetsNextFreePageFromTheHeadEdited)
{
    std::string head = DefinitionHead();
    PutFile(folder / "tide01.txt", head + "00,0,1,010,010,060,060,000,000\r\n02,0,0,190,250,230,290,000,000*");
    PutFile(folder / "tide03.txt", head + "02,0,0,190,250,230,290,000,000*");
    WriteBitmapFile(folder / "tide00.bmp", SkinPicture(240, 344, kSea));
    ASSERT_TRUE(StartOn(folder / "tide01.txt"));
    Command(IDM_EDITOR_NEW_PAGE);
    EXPECT_EQ(editor.document.path, folder / "tide02.txt");
    EXPECT_EQ(FileBytesAt(folder / "tide02.txt"), head + kStarterExitLine);
    EXPECT_NE(StatusText().find("tide00.bmp"), std::string::npos) << StatusText();

    // Page 3 has its own: the next is 4.
    Command(IDM_EDITOR_NEW_PAGE);
    EXPECT_EQ(editor.document.path, folder / "tide04.txt");

    // A single skin has no next page, and nothing is made.
    PutFile(folder / "plain.txt", head + "02,0,0,190,250,230,290,000,000*");
    ASSERT_TRUE(OpenEditorFile(folder / "plain.txt"));
    Command(IDM_EDITOR_NEW_PAGE);
    EXPECT_EQ(editor.document.path, folder / "plain.txt");
    EXPECT_NE(StatusText().find("single skin"), std::string::npos) << StatusText();
}

TEST_F(NewSkinWindow, SaveAsWritesACopyThatTheEditingGoesOnWith)
{
    std::string original = folder / "skin.txt";
    WriteBitmapFile(folder / "skin.bmp", SkinPicture(240, 300, kSea));
    PutFile(original, TestDefinition({"00,0,1,010,010,060,060,000,000", "02,0,0,190,250,230,290,000,000"}));
    std::string before = FileBytesAt(original);
    ASSERT_TRUE(StartOn(original));
    Click(20, 20);
    Key(VK_RIGHT);
    std::string edited = editor.document.bytes;
    ASSERT_NE(edited, before);

    std::string copy = folder / "copy.txt";
    ASSERT_TRUE(RunWithModalSteps([] { Command(IDM_EDITOR_SAVE_AS); },
                                  {ChooseInChooser("Save the skin definition as", copy)}));
    EXPECT_EQ(FileBytesAt(copy), edited);
    EXPECT_EQ(FileBytesAt(original), before) << "the file it came from stays as it was saved";
    EXPECT_EQ(editor.document.path, copy);
    EXPECT_EQ(EditorTitleText(), "copy.txt - Skin Editor");
    EXPECT_EQ(editor.selected, 0) << "the selection goes on";
    EXPECT_FALSE(editor.document.undoSteps.empty()) << "so does the history";

    Key(VK_DOWN);
    Command(IDM_EDITOR_SAVE);
    EXPECT_EQ(FileBytesAt(copy), editor.document.bytes);
    EXPECT_EQ(FileBytesAt(original), before);

    // Never over a bitmap or a page file: no page would read it there.
    std::string bitmapBytes = FileBytesAt(folder / "skin.bmp");
    for (const char *name : {"skin.bmp", "page01.pmd"}) {
        std::string said;
        ASSERT_TRUE(RunWithModalSteps([&] { EXPECT_FALSE(SaveDocumentAs(folder / name)); }, {Answer(&said, IDOK)}));
        EXPECT_NE(said.find(".txt"), std::string::npos) << said;
    }
    EXPECT_EQ(FileBytesAt(folder / "skin.bmp"), bitmapBytes);
    EXPECT_EQ(GetFileAttributesA((folder / "page01.pmd").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(editor.document.path, copy);
}

} // namespace
