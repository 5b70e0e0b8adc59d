// The editor's files changed by other programs while it has them open: a
// definition saved by a text editor is read again at once when no edit is
// pending (the selection kept) and after a question when one is; a save
// never replaces what another program saved without asking; the editor's own
// saves are no outside change; a bitmap saved by a paint program shows in
// both views. The editor's loop runs as its program runs it, and every check
// waits for what it looks at.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/page_model.h"
#include "shell/skin_watch.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_view.h"
#include "tools/skinedit/status_line.h"

namespace {

const std::string kFirst = "00,0,1,010,010,060,060,000,000";
const std::string kSecond = "00,0,1,070,010,120,060,000,000";
const std::string kThird = "00,0,1,130,010,180,060,000,000";
const std::string kThirdMoved = "00,0,1,130,020,180,070,000,000";
const std::string kExit = "02,0,0,190,250,230,290,000,000";

const COLORREF kSkin = RGB(40, 40, 90);
const COLORREF kRepainted = RGB(200, 120, 30);

std::string Definition()
{
    return TestDefinition({kFirst, kSecond, kThird, kExit});
}

std::string Moved()
{
    return TestDefinition({kFirst, kSecond, kThirdMoved, kExit});
}

// How other programs save: over the file in place, or through a file of
// their own that then takes its name.
enum SaveManner { InPlace, ThroughRename };

void SaveOutside(const std::string &path, const std::string &bytes, SaveManner manner)
{
    if (manner == InPlace) {
        PutFile(path, bytes);
        return;
    }
    std::string temporary = path + ".new";
    PutFile(temporary, bytes);
    MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

BOOL CALLBACK AddStaticText(HWND child, LPARAM lParam)
{
    char name[16] = "";
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Static") == 0)
        *reinterpret_cast<std::string *>(lParam) += WindowTextOf(child);
    return TRUE;
}

std::string BoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, AddStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Answers the editor's question that says `saying` with button.
ModalStep Answer(int button, const std::string &saying)
{
    return [button, saying] {
        HWND box = OpenDialog(kEditorTitle);
        if (!box)
            return false;
        EXPECT_NE(BoxText(box).find(saying), std::string::npos) << BoxText(box);
        SendMessageA(GetDlgItem(box, button), BM_CLICK, 0, 0);
        return true;
    };
}

bool Marked()
{
    return EditorTitleText()[0] == '*';
}

bool StatusSays(const std::string &text)
{
    return StatusText().find(text) != std::string::npos;
}

class OutsideChanges : public EditorTest {
protected:
    void SetUp() override
    {
        WriteBitmapFile(bitmap, SkinPicture(240, 300, kSkin));
        PutFile(path, Definition());
    }

    // Starts on the definition with the third hot spot selected.
    void StartSelectingTheThird()
    {
        ASSERT_TRUE(StartOn(path));
        Click(150, 30);
        ASSERT_EQ(editor.selected, 2);
    }

    // Starts on the definition with an edit of the first hot spot pending.
    void StartWithAnEdit()
    {
        ASSERT_TRUE(StartOn(path));
        Click(30, 30);
        Key(VK_RIGHT);
        ASSERT_TRUE(Marked());
        edited = editor.document.bytes;
    }

    std::string path = folder / "skin.txt";
    std::string bitmap = folder / "skin.bmp";
    std::string edited;
};

TEST_F(OutsideChanges, WithNoEditPendingTheFileIsReadAgainAndTheSelectionKept)
{
    for (SaveManner manner : {InPlace, ThroughRename}) {
        SCOPED_TRACE(manner == InPlace ? "in place" : "through a rename");
        PutFile(path, Definition());
        StartSelectingTheThird();
        // Saved at once, in the second the editor read it, at the same size.
        SaveOutside(path, Moved(), manner);
        ASSERT_TRUE(RunEditorUntil([] { return editor.document.bytes == Moved(); }));
        EXPECT_EQ(editor.selected, 2);
        EXPECT_EQ(menuPage->slots[2].top, 20);
        EXPECT_FALSE(Marked());
        EXPECT_TRUE(StatusSays("again")) << StatusText();

        // A table without the selected hot spot selects none.
        std::string shorter = TestDefinition({kFirst, kExit});
        SaveOutside(path, shorter, manner);
        ASSERT_TRUE(RunEditorUntil([&] { return editor.document.bytes == shorter; }));
        EXPECT_EQ(editor.selected, -1);
        EXPECT_EQ(hotSpotCount, 2);

        // What the editor held before is one undo away, as an edit to save.
        Command(IDM_EDITOR_UNDO);
        EXPECT_EQ(editor.document.bytes, Moved());
        EXPECT_TRUE(Marked());
        EXPECT_EQ(FileBytesAt(path), shorter);
        StopTestEditor();
    }
}

TEST_F(OutsideChanges, WithEditsPendingKeepingThemLeavesTheFileAndASaveAsksFirst)
{
    StartWithAnEdit();
    SaveOutside(path, Moved(), InPlace);
    EXPECT_TRUE(RunWithModalSteps([] { RunEditorUntil([] { return StatusSays("Kept the changes"); }); },
                                  {Answer(IDNO, "Another program changed the skin definition")}));
    EXPECT_EQ(editor.document.bytes, edited);
    EXPECT_TRUE(Marked());
    EXPECT_EQ(editor.selected, 0);
    EXPECT_EQ(FileBytesAt(path), Moved());

    // The save that replaces what the other program wrote is the user's choice.
    EXPECT_TRUE(RunWithModalSteps([] { Command(IDM_EDITOR_SAVE); }, {Answer(IDYES, "Save over it?")}));
    EXPECT_EQ(FileBytesAt(path), edited);
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(StatusSays("Saved")) << StatusText();
}

TEST_F(OutsideChanges, WithEditsPendingReadingAgainDropsThemAndUndoBringsThemBack)
{
    StartWithAnEdit();
    SaveOutside(path, Moved(), ThroughRename);
    EXPECT_TRUE(RunWithModalSteps([] { RunEditorUntil([] { return editor.document.bytes == Moved(); }); },
                                  {Answer(IDYES, "Read the file again")}));
    EXPECT_EQ(editor.document.bytes, Moved());
    EXPECT_FALSE(Marked());
    EXPECT_EQ(editor.selected, 0);
    EXPECT_EQ(menuPage->slots[2].top, 20);
    EXPECT_EQ(FileBytesAt(path), Moved());

    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, edited);
    EXPECT_TRUE(Marked());
}

// A save straight after the other program's, before the watch took it in:
// with no edit pending, the save would only put back what the editor read.
TEST_F(OutsideChanges, ASaveAfterAnOutsideChangeAsksAndEachAnswerDoesWhatItSays)
{
    struct Case {
        const char *name;
        bool removed;
        int answer;
    };
    const Case cases[] = {
        {"changed, not saved over", false, IDNO},
        {"changed, saved over", false, IDYES},
        {"removed, not saved again", true, IDNO},
        {"removed, saved again", true, IDYES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(path, Definition());
        ASSERT_TRUE(StartOn(path));
        if (c.removed)
            ASSERT_TRUE(DeleteFileA(path.c_str()));
        else
            SaveOutside(path, Moved(), InPlace);
        EXPECT_TRUE(RunWithModalSteps([] { Command(IDM_EDITOR_SAVE); },
                                      {Answer(c.answer, c.removed ? "removed the skin definition"
                                                                  : "changed the skin definition")}));
        bool saved = c.answer == IDYES;
        std::string left = c.removed ? "" : Moved();
        EXPECT_EQ(FileBytesAt(path), saved ? Definition() : left);
        EXPECT_EQ(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, saved || !c.removed);
        EXPECT_TRUE(StatusSays(saved ? "Saved" : "Not saved")) << StatusText();
        StopTestEditor();
    }
}

TEST_F(OutsideChanges, TheEditorsOwnSaveIsNoOutsideChange)
{
    StartWithAnEdit();
    Command(IDM_EDITOR_SAVE);
    ASSERT_EQ(FileBytesAt(path), edited);
    // The watch sees the save, lets it settle and takes it for what it is,
    // with no question (which the modal driver would have had to end).
    bool seen = false, settled = false;
    EXPECT_TRUE(RunWithModalSteps(
        [&] {
            seen = RunEditorUntil(SkinChangeSeen);
            settled = RunEditorUntil([] { return !SkinChangeSeen(); });
        },
        {}));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(settled);
    EXPECT_TRUE(StatusSays("Saved")) << StatusText();
    EXPECT_FALSE(Marked());
    EXPECT_EQ(editor.selected, 0);
    // The history is the editor's own still, and a second save asks nothing.
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, Definition());
    EXPECT_TRUE(RunWithModalSteps([] { Command(IDM_EDITOR_SAVE); }, {}));
    EXPECT_EQ(FileBytesAt(path), Definition());
}

TEST_F(OutsideChanges, TheViewsFollowTheBitmapSavedUnderThemAndThePendingEditStays)
{
    StartWithAnEdit();
    Command(IDM_EDITOR_ZOOM_1);
    Command(IDM_EDITOR_OUTLINES);
    // A point of the skin that no frame or item covers, in both views.
    const int x = 100, y = 150;
    POINT onScreen = ScreenToView(x, y);
    auto bitmapPixel = [&] { return WindowPixels(bitmapView).At(x, y); };
    auto screenPixel = [&] { return WindowPixels(screenView).At(onScreen.x, onScreen.y); };
    ASSERT_EQ(bitmapPixel(), kSkin);
    ASSERT_EQ(screenPixel(), kSkin);

    WriteBitmapFile(bitmap, SkinPicture(240, 300, kRepainted));
    EXPECT_TRUE(RunEditorUntil([&] { return bitmapPixel() == kRepainted; }));
    EXPECT_TRUE(RunEditorUntil([&] { return screenPixel() == kRepainted; }));
    EXPECT_EQ(editor.document.bytes, edited);
    EXPECT_TRUE(Marked());
    EXPECT_EQ(FileBytesAt(path), Definition());
}

} // namespace
