// Hostile and broken skin definitions, one table, as the emulator's own
// table of bad inputs hands them over and more: each opens in the editor
// without a crash, its problems are listed (a broken one with at least one
// error or warning), the page model keeps its invariants, and an edit, its undo and a
// save still do exactly what they say.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "tests/shared/full_definition.h"
#include "tests/shared/page_invariants.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/modal_driver.h"
#include "tools/skinedit/status_line.h"
#include "tools/skinedit/definition_edits.h"
#include "tools/skinedit/editor_changes.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_open.h"
#include "tools/skinedit/editor_state.h"

namespace {

// The head alone, without any hot spot line, so that a row can add a table of its own directly
// after it.
std::string Head()
{
    return FirstLines(8);
}

// The form takes left, top, right and bottom, in that order, of cells 40 pixels wide and high, six
// to a row. Index 7 gives 40, 40, 80, 80. The last line ends in the table's end mark instead of a
// line break; a count of 0 gives an empty string without the mark.
std::string Lines(int count, const char *form)
{
    std::string table;
    for (int i = 0; i < count; ++i) {
        char line[64];
        snprintf(line, sizeof line, form, (i % 6) * 40, (i / 6) * 40, (i % 6) * 40 + 40, (i / 6) * 40 + 40);
        table += line;
        table += i + 1 < count ? "\r\n" : "*";
    }
    return table;
}

std::string WithLf(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

struct Hostile {
    std::string name;
    std::string bytes;
    // False would skip only the demand for an error or warning; the other checks run for a row
    // either way.
    bool broken;                        // the checker must warn or say it is wrong
};

std::vector<Hostile> HostileFiles()
{
    // The order matters, because one row is filled in by its index further down. The row with zero
    // bytes passes its length of 31, since a plain literal would end at the first zero and lose
    // the rest of the line.
    std::vector<Hostile> rows = {
        {"an empty file", "", true},
        {"one byte", "0", true},
        {"LF line ends", WithLf(FirstLines(kFullLineCount)), true},
        {"a byte-order mark", "\xEF\xBB\xBF" + FirstLines(kFullLineCount), true},
        {"41 hot spot lines", Head() + Lines(41, "01,0,0,%03d,%03d,%03d,%03d,000,000"), true},
        {"31 items", Head() + Lines(31, "00,0,1,%03d,%03d,%03d,%03d,000,000"), true},
        {"11 shared items", Head() + Lines(11, "07,0,1,%03d,%03d,%03d,%03d,000,000"), true},
        {"every byte there is", std::string(), true},
        {"zero bytes in the fields", Head() + std::string("00,0,1,0\0\0,010,060,060,000,000*", 31), true},
        {"a command whose quote never comes", Head() + "03,0,0,010,010,050,050,000,000,\"" + std::string(600, 'c'), true},
        {"a command of 300 characters", Head() + "03,0,0,010,010,050,050,000,000,\"" + std::string(300, 'c') + "\"*", true},
        {"& on a line of its own", Head() + "02,0,0,190,250,230,290,000,000\r\n&\r\n01\r\n000,100,040,110,000,300*", true},
        {"bitmap digits without their CR", Head() + "02,0,0,190,250,230,290,000,000&\r\n01", true},
        {"25 overlay rows", Head() + "02,0,0,190,250,230,290,000,000&\r\n" + WithLf(std::string()) +
                                [] {
                                    std::string rows;
                                    // Rows 0 to 23 end in a line break and row 24 in the end mark,
                                    // so the number of rows is what is unusual here, not how the
                                    // table ends.
                                    for (int i = 0; i < 25; ++i)
                                        rows += std::string("000,100,040,110,000,300") + (i < 24 ? "\r\n" : "*");
                                    return rows;
                                }(),
         true},
        {"a font line of four characters", FirstLines(3) + "0021\r\n" + FirstLines(8).substr(FirstLines(4).size())
                                               + "02,0,0,190,250,230,290,000,000*",
         true},
        {"a table of one end mark", Head() + "*", true},
        {"extended parts with no commas", Head() + "50,0,0,000,000,240,024,000,000abc&Clk*", true},
    };
    // Index 7 is the row "every byte there is"; a row put in above it would shift this. The
    // counter is an int because a byte could never reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c)
        rows[7].bytes += static_cast<char>(c);
    for (int row = 0; row < 2 * kFullLineCount; ++row) {
        int cut = row / 2;
        bool inside = row % 2 == 1;
        rows.push_back({"cut " + std::string(inside ? "inside line " : "after line ") + std::to_string(cut),
                        CutDefinition(cut, inside), true});
    }
    return rows;
}

class HostileDefinitions : public EditorTest {};

// Counts what the list box really shows, to be held against the problems the editor keeps in
// memory.
int ListedProblems()
{
    return static_cast<int>(SendMessageA(problemsList, LB_GETCOUNT, 0, 0));
}


// One editor takes all the files in turn, so whatever a bad file leaves behind also meets the next
// one. Each gets a file name of its own from the row number.
TEST_F(HostileDefinitions, OpenWithoutACrashListTheirProblemsAndStillEditUndoAndSave)
{
    WriteBitmapFile(folder / "skin.bmp", SkinPicture(240, 320, RGB(30, 140, 90)));
    ASSERT_TRUE(StartOn(""));
    int row = 0;
    for (const Hostile &hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.name);
        std::string path = folder / ("skin" + std::to_string(row++) + ".txt");
        PutFile(path, hostile.bytes);
        ASSERT_TRUE(OpenEditorFile(path));
        // Opening may not tidy anything: zero bytes, lone line feeds and a missing end mark stay
        // in the document as they were read.
        EXPECT_EQ(editor.document.bytes, hostile.bytes);
        EXPECT_EQ(BrokenPageInvariant(), "");
        int problems = static_cast<int>(editor.problems.problems.size());
        // With no problems the list still holds one entry, so an empty result counts as 1.
        EXPECT_EQ(ListedProblems(), problems > 0 ? problems : 1);
        if (hostile.broken) {
            EXPECT_TRUE(HasSeriousProblem(editor.problems)) << "no error or warning listed";
        }
        // Only a reading out of step is said to be one.
        EXPECT_EQ(StatusText().find("otherwise than it may look") != std::string::npos,
                  !editor.problems.plan.mends.empty())
            << StatusText();
        // Whatever the file, an edit is made or refused, and undone exactly.
        EditOutcome outcome = AddHotSpotLine(editor.document, editor.document.layout.hotSpotCount,
                                             NewItemLine(1, 1, 9, 9));
        // The edit is handed over for made and refused alike. A refusal skips the save and the
        // undo, and the check after the branch then shows that nothing was changed.
        TakeEditOutcome(outcome, "Added.");
        if (outcome.result == EditMade) {
            Command(IDM_EDITOR_SAVE);
            EXPECT_EQ(FileBytesAt(path), editor.document.bytes);
            Command(IDM_EDITOR_UNDO);
        }
        // Compared with the document and not the file: the undo comes after the save, so the file
        // on disk still holds the added line.
        EXPECT_EQ(editor.document.bytes, hostile.bytes);
        EXPECT_EQ(BrokenPageInvariant(), "");
    }
}

TEST_F(HostileDefinitions, AFileTooLargeOrAFolderIsRefusedAndTheDocumentStays)
{
    std::string path = folder / "skin.txt";
    PutFile(path, FirstLines(kFullLineCount));
    // 1048577 bytes, one more than a mebibyte.
    PutFile(folder / "huge.txt", std::string((1u << 20) + 1, '0'));
    // A folder with the ending of a definition, so that its name alone does not give it away.
    CreateDirectoryA((folder / "folder.txt").c_str(), nullptr);
    ASSERT_TRUE(StartOn(path));
    // Too large, a folder, not there at all, and a name of 300 characters, which is beyond the 260
    // of MAX_PATH.
    for (const std::string &other : {folder / "huge.txt", folder / "folder.txt", folder / "none.txt",
                                      folder.path + std::string(300, 'x') + ".txt"}) {
        SCOPED_TRACE(other);
        // The refusal is told in a modal box, so the open does not return until the step has
        // closed it. The result is true only if the box came up; that the open failed is checked
        // inside the call.
        bool refused = RunWithModalSteps([&other] { EXPECT_FALSE(OpenEditorFile(other)); },
                                         {[] {
                                             HWND box = OpenDialog(kEditorTitle);
                                             if (box)
                                                 SendMessageA(box, WM_COMMAND, IDOK, 0);
                                             return box != nullptr;
                                         }});
        EXPECT_TRUE(refused);
        EXPECT_EQ(editor.document.path, path);
        // The document's layout and the page model's own count must both still be those of the
        // first file; a refusal that came too late could have changed one and not the other.
        EXPECT_EQ(editor.document.layout.hotSpotCount, 6);
        EXPECT_EQ(hotSpotCount, 6);
    }
}

} // namespace

namespace {

TEST_F(HostileDefinitions, AProblemChosenSelectsItsLineAndItsMendIsOneEdit)
{
    std::string clean = FirstLines(kFullLineCount);
    std::string slipped = clean;
    // Fifteen characters become fourteen, so everything after the lost zero stands one place too
    // early and the reader falls out of step. If the text were not in the definition, replace
    // would throw and end the test.
    slipped.replace(slipped.find("070,030,120,080"), 15, "70,030,120,080");
    std::string path = folder / "skin.txt";
    PutFile(path, slipped);
    ASSERT_TRUE(StartOn(path));
    int drift = -1;
    // Takes the first problem that has a mend; a negative mend marks one without.
    for (size_t i = 0; i < editor.problems.problems.size(); ++i)
        if (editor.problems.problems[i].mend >= 0 && drift < 0)
            drift = static_cast<int>(i);
    ASSERT_GE(drift, 0);
    EXPECT_NE(StatusText().find("otherwise than it may look"), std::string::npos) << StatusText();
    // Nothing is chosen yet, so the button for a single mend is off, while the one for all of them
    // needs no choice.
    EXPECT_FALSE(IsWindowEnabled(mendButton));
    EXPECT_TRUE(IsWindowEnabled(mendAllButton));
    SendMessageA(problemsList, LB_SETCURSEL, drift, 0);
    // LB_SETCURSEL does not tell the parent window, so the notice that a user's click would cause
    // is sent by hand.
    SendMessageA(editorWindow, WM_COMMAND, MAKEWPARAM(IDC_PROBLEMS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(problemsList));
    PumpEditorMessages();
    EXPECT_EQ(editor.selected, 2) << "the slip lies in hot spot 2's line";
    EXPECT_NE(StatusText().find(ProblemText(editor.problems.problems[drift])), std::string::npos)
        << "the chosen message is shown whole: " << StatusText();
    EXPECT_TRUE(IsWindowEnabled(mendButton));
    SendMessageA(editorWindow, WM_COMMAND, MAKEWPARAM(IDC_MEND, BN_CLICKED), reinterpret_cast<LPARAM>(mendButton));
    PumpEditorMessages();
    // The slip was a zero left out: the checker puts it back.
    EXPECT_EQ(editor.document.bytes, clean);
    // The mend counts as one step of the history, so the single undo below must bring the slip
    // back.
    EXPECT_EQ(editor.document.undoSteps.size(), 1u);
    EXPECT_FALSE(HasSeriousProblem(editor.problems) && editor.problems.plan.mends.size() > 0);
    Command(IDM_EDITOR_UNDO);
    EXPECT_EQ(editor.document.bytes, slipped);
}

} // namespace

namespace {

// Page files as broken as the emulator's bad-input table has them: each
// opens the definition its page loads (the program's own skin where it names
// none that is there), or, when the page loads a definition that is not
// there at all, is refused with a message; never a crash. Nothing is saved:
// the definition may be the program's own.
enum PageOutcome {
    // The skin the page itself names, here skin.txt in the test's folder; the next value stands
    // for the program's default.
    OpensOwnSkin,
    OpensDefaultSkin,
    Refused,
};

TEST_F(HostileDefinitions, BrokenPageFilesOpenTheDefinitionTheirPageLoads)
{
    PutFile(folder / "skin.txt", FirstLines(kFullLineCount));
    WriteBitmapFile(folder / "skin.bmp", SkinPicture(240, 320, RGB(30, 140, 90)));
    std::string skin = folder / "skin.bmp";
    std::string unterminated = PageFileBytes("", "Page");
    // Fills the 260 bytes of the path from offset 4 without an end mark. The length stays the
    // same, so what follows in the page file keeps its place.
    unterminated.replace(4, 260, std::string(260, 's'));
    // The cuts are chosen by the path field, which covers bytes 4 to 263: 3 bytes hold none of it,
    // 40 bytes hold at most its first 36 characters, and 400 bytes hold it whole, so that page
    // still finds its skin.
    const struct {
        const char *name;
        std::string bytes;
        PageOutcome outcome;
    } rows[] = {
        {"page file of 0 bytes", "", OpensDefaultSkin},
        {"page file of 3 bytes", std::string(3, '\0'), OpensDefaultSkin},
        // A name cut short has no extension for the search to keep: the
        // page loads "default00" with the cut name's last four characters,
        // which no file has.
        {"page file cut inside its skin path", PageFileBytes(skin, "Page").substr(0, 40), Refused},
        {"page file whose skin path fills its field", unterminated, Refused},
        {"page file with a record cut short",
         PageFileBytes(skin, "Page", {{KindFile, "C:\\a.txt", "A"}}).substr(0, 400), OpensOwnSkin},
        {"page file of a megabyte", PageFileBytes(skin, "Page") + std::string(1000000, '\x7f'), OpensOwnSkin},
    };
    ASSERT_TRUE(StartOn(folder / "skin.txt"));
    int row = 0;
    for (const auto &page : rows) {
        SCOPED_TRACE(page.name);
        // The digit is joined to "page0", so the six rows become page01 to page06; a tenth row
        // would no longer have a number of two digits.
        std::string path = folder / ("page0" + std::to_string(++row) + ".pmd");
        PutFile(path, page.bytes);
        bool opened = false, told = false;
        // Where the page opens, no box ever comes and the step never succeeds. The result of the
        // run is therefore ignored, and the two flags tell what happened.
        RunWithModalSteps([&] { opened = OpenEditorFile(path); },
                          {[&told] {
                              HWND box = OpenDialog(kEditorTitle);
                              if (box)
                                  SendMessageA(box, WM_COMMAND, IDOK, 0);
                              // An assignment, not a comparison: it notes that the box was seen
                              // and ends the step with the same value.
                              return told = box != nullptr;
                          }},
                          5000);
        EXPECT_EQ(opened, page.outcome != Refused);
        EXPECT_EQ(told, page.outcome == Refused);
        if (opened) {
            EXPECT_EQ(editor.source, SourcePage);
            // Compares two truths, so it also fails when skin.txt is opened for a page that should
            // have led to the default.
            EXPECT_EQ(editor.document.path == folder / "skin.txt", page.outcome == OpensOwnSkin)
                << editor.document.path;
            EXPECT_EQ(editor.showsDefaultSkin, page.outcome == OpensDefaultSkin);
        }
        EXPECT_EQ(BrokenPageInvariant(), "");
        // Opening only reads: even a damaged page file must keep its bytes.
        EXPECT_EQ(FileBytesAt(path), page.bytes);
    }
}

} // namespace
