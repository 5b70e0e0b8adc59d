// The skin editor's program-wide state: the one document it holds and where
// it came from, what is selected and how the views show it, and the long-lived
// windows. One UI thread touches all of it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pagerender/pim_profiles.h"
#include "tools/skinedit/problems.h"
#include "tools/skinedit/skin_document.h"

enum EditorSource {
    SourceNothing,
    SourceDefinition,                   // a skin definition was opened
    SourcePage,                         // a page file, with the definition its page loads
};

// What a drag in the bitmap view places.
enum PickTarget {
    PickPressedImage,
    PickOverlay,
    PickPopupTitle,
    PickCloseUp,
    PickCloseDown,
};

struct EditorState {
    SkinDocument document;
    EditorSource source;
    std::string pagePath;               // the page file opened
    std::string pageBytes;              // its bytes, which page loading reads
    int16_t page;                       // the page shown: its overlay and its numbered skin files
    bool showsDefaultSkin;              // the page's own skin is missing: the emulator's default shows
    int selected;                       // hot spot index, -1 for none: the key of the selection
    std::vector<int> group;             // the others selected with it, in the order they were added
    int zoom;                           // 1 to 4
    bool outlines;
    bool labels;
    bool pressedLook;
    PimProfile pim;
    PickTarget pick;
    ProblemList problems;
    bool checkDue;                      // the bytes changed since the problems were found
};

extern EditorState editor;

extern HINSTANCE editorInstance;
extern HWND editorWindow;
extern HWND screenView;
extern HWND bitmapView;
extern HWND panelWindow;
extern HWND problemsList;
extern HWND mendButton;
extern HWND mendAllButton;
extern HWND statusLine;
extern HACCEL editorKeys;
extern HACCEL typingKeys;

extern const char kEditorClassName[];   // "SkinEditMain"
extern const char kEditorTitle[];       // "Skin Editor"

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;
constexpr int kScreenViewHeight = 320;  // the screen and the strip below it

// The selected hot spot's line as the reader read it, or null.
const HotSpotLine *SelectedLine();

// The selection, key first: selected and the group, within the table.
std::vector<int> SelectedHotSpots();

// Puts the state back as a fresh start has it: no document, nothing selected.
void ResetEditorState();
