// The name of the page the editor shows is measured where the definition
// draws it, as the checker measures it: a name that runs off the screen is a
// problem of the definition's page name line, and moving the name clears it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/skinedit/win/editor_fixture.h"
#include "tools/skinedit/editor_state.h"

namespace {

const std::string kExit = "02,0,0,190,250,230,290,000,000";

std::vector<std::string> ListedProblems()
{
    std::vector<std::string> lines;
    int count = static_cast<int>(SendMessageA(problemsList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(SendMessageA(problemsList, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        SendMessageA(problemsList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(text.find('\0'));
        lines.push_back(text);
    }
    return lines;
}

class PageNameProblem : public EditorTest {};

TEST_F(PageNameProblem, ANameOffTheScreenIsListedAtThePageNameLineUntilItIsMoved)
{
    WriteBitmapFile(folder / "skin.bmp", SkinPicture(240, 320, RGB(30, 110, 170)));
    PutFile(folder / "skin.txt", DefinitionHead("000,000,128", "6C1,281", "198,004") + kExit + "*");
    PutFile(folder / "page01.pmd", PageFileBytes(folder / "skin.bmp", "Harbour"));
    ASSERT_TRUE(StartOn(folder / "page01.pmd"));
    ASSERT_EQ(editor.source, SourcePage);
    EXPECT_EQ(ListedProblems(),
              std::vector<std::string>{
                  "6:1: warning: the page name 'Harbour' (43 x 13 pixels with its shadow, at 198, 4 in the second "
                  "font 0x281) reaches past the 240 x 294 screen: its right edge 241 is 1 pixel past the screen's "
                  "width of 240; the handheld cuts it off there"});

    TypeIntoField(HeadNameX, "197");
    ASSERT_TRUE(RunEditorUntil([] { return !editor.checkDue; }));
    EXPECT_EQ(ListedProblems(),
              std::vector<std::string>{"No problems: the reader reads this file as it is written."});
}

// A bare definition is measured with the name of the page of its folder
// that loads it, which "Show in emulator" shows; with no such page it has no
// name to measure.
TEST_F(PageNameProblem, ABareDefinitionTakesTheNameOfThePageThatLoadsIt)
{
    WriteBitmapFile(folder / "skin.bmp", SkinPicture(240, 320, RGB(30, 110, 170)));
    PutFile(folder / "skin.txt", DefinitionHead("000,000,128", "6C1,281", "239,004") + kExit + "*");
    ASSERT_TRUE(StartOn(folder / "skin.txt"));
    EXPECT_EQ(ListedProblems(),
              std::vector<std::string>{"No problems: the reader reads this file as it is written."});
    StopTestEditor();

    PutFile(folder / "page01.pmd", PageFileBytes(folder / "skin.bmp", "A"));
    ASSERT_TRUE(StartOn(folder / "skin.txt"));
    ASSERT_EQ(editor.source, SourceDefinition);
    std::vector<std::string> listed = ListedProblems();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].rfind("6:1: warning: the page name 'A' (", 0), 0u) << listed[0];
}

} // namespace
