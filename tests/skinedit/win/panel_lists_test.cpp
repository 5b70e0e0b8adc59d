// The panel's lists and number fields as a designer uses them: a list picks
// by the names typed into it, an open list makes one edit when it closes
// whatever its arrows went through, and a number field takes the focus with
// its text selected. Each edit is counted as a step of the history.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pages/page_model.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/property_panel.h"
#include "tools/skinedit/screen_view.h"

namespace {

const std::string kItem = "00,1,1,010,010,060,060,000,300";
const std::string kExit = "02,0,0,190,250,230,290,000,000";

std::string TypeOfLineShown()
{
    HWND type = PanelFieldControl(HotType);
    char name[64] = "";
    SendMessageA(type, CB_GETLBTEXT, SendMessageA(type, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(name));
    return name;
}

void TypeKeys(HWND control, const std::string &keys)
{
    for (char key : keys)
        SendMessageA(control, WM_CHAR, static_cast<unsigned char>(key), 0);
    PumpEditorMessages();
}

class PanelLists : public EditorTest {
protected:
    void SetUp() override
    {
        SkinPicture picture(240, 320, RGB(30, 110, 170));
        WriteBitmapFile(folder / "skin.bmp", picture);
        PutFile(path, TestDefinition({kItem, kExit}));
        ASSERT_TRUE(StartOn(path));
        Click(30, 30);
        ASSERT_EQ(editor.selected, 0);
        ASSERT_EQ(TypeOfLineShown(), "Item");
    }

    size_t Steps() const { return editor.document.undoSteps.size(); }

    std::string path = folder / "skin.txt";
};

TEST_F(PanelLists, TheTypeListPicksByTheNameTypedAsOneEdit)
{
    HWND type = PanelFieldControl(HotType);
    SetFocus(type);
    size_t before = Steps();
    // "p" picks "Page link", "po" goes on to "Popup"; no edit while typing.
    TypeKeys(type, "po");
    EXPECT_EQ(TypeOfLineShown(), "Popup");
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(editor.document.layout.lines[0].type, TypeItem);
    // The pause after the typing makes the pick the edit.
    ASSERT_TRUE(RunEditorUntil([&] { return Steps() != before; }, 5000));
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(editor.document.layout.lines[0].type, TypePimPopup);

    // Case does not matter, and leaving the list ends the typing at once.
    TypeKeys(type, "SHA");
    EXPECT_EQ(TypeOfLineShown(), "Shared item");
    SetFocus(screenView);
    PumpEditorMessages();
    EXPECT_EQ(Steps(), before + 2);
    EXPECT_EQ(editor.document.layout.lines[0].type, TypeSharedItem);

    // The same letter again goes on to the next name that begins with it.
    SetFocus(type);
    TypeKeys(type, "e");
    EXPECT_EQ(TypeOfLineShown(), "Exit");
    TypeKeys(type, "e");
    EXPECT_EQ(TypeOfLineShown(), "Extended 50");
    // A letter that continues no name starts a new search: "ed" is none,
    // so "d" gives "Date".
    TypeKeys(type, "d");
    EXPECT_EQ(TypeOfLineShown(), "Date");
    SetFocus(screenView);
    PumpEditorMessages();
    EXPECT_EQ(Steps(), before + 3);
    EXPECT_EQ(editor.document.layout.lines[0].type, TypeDate);
}

TEST_F(PanelLists, AnOpenListMakesOneEditWhenItCloses)
{
    HWND type = PanelFieldControl(HotType);
    SetFocus(type);
    size_t before = Steps();
    SendMessageA(type, CB_SHOWDROPDOWN, TRUE, 0);
    PumpEditorMessages();
    ASSERT_TRUE(SendMessageA(type, CB_GETDROPPEDSTATE, 0, 0));
    for (int down = 0; down < 4; ++down)
        SendMessageA(type, WM_KEYDOWN, VK_DOWN, 0);
    PumpEditorMessages();
    EXPECT_EQ(TypeOfLineShown(), "Page link");
    EXPECT_EQ(Steps(), before) << "the arrows in an open list make no edit";
    SendMessageA(type, CB_SHOWDROPDOWN, FALSE, 0);
    PumpEditorMessages();
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(editor.document.layout.lines[0].type, TypePageLink);

    // Opened and closed on the same entry, it makes none.
    SendMessageA(type, CB_SHOWDROPDOWN, TRUE, 0);
    PumpEditorMessages();
    SendMessageA(type, CB_SHOWDROPDOWN, FALSE, 0);
    PumpEditorMessages();
    EXPECT_EQ(Steps(), before + 1);

    // An arrow on a closed list is an edit at once, as before.
    SendMessageA(type, WM_KEYDOWN, VK_DOWN, 0);
    PumpEditorMessages();
    EXPECT_EQ(Steps(), before + 2);
    EXPECT_EQ(editor.document.layout.lines[0].type, TypePimPopup);
}

TEST_F(PanelLists, ANumberFieldTakesTheFocusWithItsTextSelected)
{
    for (FieldTarget target : {HotLeft, HotBottom, HotXLoc}) {
        HWND field = PanelFieldControl(target);
        SetFocus(screenView);
        PumpEditorMessages();
        SendMessageA(field, EM_SETSEL, 1, 1);
        SetFocus(field);
        PumpEditorMessages();
        DWORD start = 0, end = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << target;
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthA(field))) << target;
        EXPECT_GT(end, 0u) << target;
    }
}

} // namespace
