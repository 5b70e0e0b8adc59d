// The keys dialog lays its list out in two columns that fit: every key ends
// before the column of what it does, and the dialog is as wide as its
// longest line and holds every line, on its own font.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "tools/skinedit/editor_commands.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/keys_dialog.h"

namespace {

TEST(KeysDialog, TheEditorsKeysStandInTwoColumnsThatHoldEveryLine)
{
    std::vector<KeyLine> lines = KeyLinesOf(EditorKeysText());
    ASSERT_GT(lines.size(), 20u);
    // A memory device context is enough here, since text is only measured and nothing is drawn.
    HDC dc = CreateCompatibleDC(nullptr);
    NONCLIENTMETRICSA metrics = {};
    // The structure's size has to be filled in before the call, which uses it to tell which form
    // of the structure it was given.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
    // The font must be selected before LayOutKeys runs, because text is measured in the context's
    // current font. The loop below measures in the same one.
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    KeysLayout layout = LayOutKeys(dc, lines);
    int keyed = 0;
    for (const KeyLine &line : lines) {
        SIZE keys = {}, action = {};
        GetTextExtentPoint32A(dc, line.keys.c_str(), static_cast<int>(line.keys.size()), &keys);
        GetTextExtentPoint32A(dc, line.action.c_str(), static_cast<int>(line.action.size()), &action);
        EXPECT_EQ(line.keys.find('\t'), std::string::npos) << line.keys;
        // Headings and blank lines have no second column, so they may run past actionX and are
        // held only to the full width.
        if (line.action.empty()) {
            EXPECT_LE(keys.cx, layout.text.cx) << line.keys;
            continue;
        }
        ++keyed;
        // An indented key starts 12 points in: one 80 points wide ends at 92, so the action column
        // has to start at 93 or later.
        EXPECT_LT(keys.cx + (line.indented ? 12 : 0), layout.actionX) << line.keys;
        EXPECT_LE(layout.actionX + action.cx, layout.text.cx) << line.action;
    }
    // Makes sure the column checks above really ran on a fair number of lines.
    EXPECT_GT(keyed, 15);
    // Blank lines take a full line of height too.
    EXPECT_EQ(layout.text.cy, layout.lineHeight * static_cast<int>(lines.size()));
    // A font must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
}

TEST(KeysDialog, ALineSplitsAtItsTabAndAHeadingHasNoAction)
{
    std::vector<KeyLine> lines = KeyLinesOf("On the screen:\n  click\tselect\n\nCtrl+Z, Ctrl+Y\tundo, redo\n");
    // The blank line in the middle counts as a line; the newline at the end does not start a
    // fifth.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].keys, "On the screen:");
    EXPECT_EQ(lines[0].action, "");
    // The two leading spaces become the flag and are no longer part of the key text.
    EXPECT_TRUE(lines[1].indented);
    EXPECT_EQ(lines[1].keys, "click");
    EXPECT_EQ(lines[1].action, "select");
    EXPECT_EQ(lines[2].keys, "");
    EXPECT_FALSE(lines[3].indented);
    EXPECT_EQ(lines[3].action, "undo, redo");
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name.
class KeysDialogShown : public EditorTest {};

TEST_F(KeysDialogShown, F1OpensItSizedToItsTextAndEnterClosesIt)
{
    ASSERT_TRUE(StartOn(""));
    RECT client = {};
    // The command does not return while the dialog is open, so the dialog is measured and closed
    // from within the step.
    bool closed = RunWithModalSteps([] { Command(IDM_EDITOR_KEYS_HELP); },
                                    {[&] {
                                         HWND dialog = OpenDialog(kEditorTitle);
                                         if (!dialog || !IsWindowVisible(dialog))
                                             return false;
                                         // The size is kept outside the step, since the window is
                                         // gone by the time it is checked.
                                         GetClientRect(dialog, &client);
                                         EXPECT_NE(GetDlgItem(dialog, IDOK), nullptr);
                                         // Posted rather than sent, so the step finishes before
                                         // the dialog closes.
                                         PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                         return true;
                                     }});
    EXPECT_TRUE(closed);
    // Wide enough for two columns of the list, and no wider than the screen.
    EXPECT_GT(client.right, 400);
    EXPECT_LE(client.right, GetSystemMetrics(SM_CXSCREEN));
    // Room for at least 20 lines of 12 points each, 240 in all.
    EXPECT_GT(client.bottom, 20 * 12);
}

} // namespace
