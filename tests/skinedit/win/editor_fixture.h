// The skin editor started inside the test process on files made by the test,
// with its windows real and driven by the messages the system would send:
// presses, drags and keys on its views, its commands, its panel's fields.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/skinedit/win/test_skins.h"
#include "tools/skinedit/editor_window.h"
#include "tools/skinedit/panel_fields.h"

// A fresh folder of the test's own, removed whole afterwards.
struct TestFolder {
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;
    std::string operator/(const std::string &name) const { return path + name; }
    std::string path;                   // ends in a backslash
};


// Starts the editor with the command line, as its program would; true when
// it started. StopTestEditor ends it and takes its messages.
bool StartTestEditor(const std::string &commandLine);
void StopTestEditor();

// The pointer on the screen view at a screen pixel (at the centre of its
// square at the zoom).
void Press(int x, int y, WPARAM keys = MK_LBUTTON);
void MoveTo(int x, int y, WPARAM keys = MK_LBUTTON);
void Release(int x, int y);
void Click(int x, int y);
void Drag(int fromX, int fromY, int toX, int toY);
// A drag that starts at a point of the view itself (a handle).
void DragFromViewPoint(POINT from, int dx, int dy);

// A key on the screen view, with Shift or Ctrl held as asked.
void Key(int key, bool shift = false, bool control = false);

// A key held in the thread's keyboard state while the object lives, as the
// pointer's handlers read it (Alt during a drag).
struct HeldKey {
    explicit HeldKey(int key);
    ~HeldKey();
    HeldKey(const HeldKey &) = delete;
    HeldKey &operator=(const HeldKey &) = delete;
    int key;
};

void Command(int id);

// A drop of one file, as the shell hands it over with WM_DROPFILES.
HDROP DropOf(const std::string &path);

// Runs the editor's loop as its program runs it (the watch of its files
// included) until done, or until a generous deadline; true when done.
bool RunEditorUntil(const std::function<bool()> &done, DWORD deadlineMs = 20000);

// A typed field of the panel set to text and left; a list's entry chosen.
void TypeIntoField(FieldTarget target, const std::string &text);
void ChooseInField(FieldTarget target, int choice);


// A test with a folder of its own and the editor ended after it.
class EditorTest : public ::testing::Test {
protected:
    void TearDown() override { StopTestEditor(); }
    bool StartOn(const std::string &commandLine) { return StartTestEditor(commandLine); }

    TestFolder folder;
};
