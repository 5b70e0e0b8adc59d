// The editor's list of keys and pointer actions, shown in two columns: what
// to press, and what it does, each column as wide as its longest entry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One line of the list: a heading (no action) or a key with what it does.
struct KeyLine {
    std::string keys;
    std::string action;                 // empty for a heading
    bool indented;                      // under the heading before it
};

// The list's text, lines ended by "\n", a tab between a key and its action
// and two spaces before a line under a heading, made into lines.
std::vector<KeyLine> KeyLinesOf(const char *text);

// Where the columns stand for the lines in the font selected into dc.
struct KeysLayout {
    int lineHeight;
    int actionX;                        // the left edge of the second column
    SIZE text;                          // what every line takes, from the margin
};
KeysLayout LayOutKeys(HDC dc, const std::vector<KeyLine> &lines);

// Shows the list as a modal dialog owned by owner, titled title, until it is
// closed.
void ShowKeysDialog(HWND owner, const char *title, const char *text);
