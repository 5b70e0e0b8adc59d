// Resource and control ids of the skin editor, named once for its resource
// script and its code. The emulator's own ids (resources/resource_ids.h) are
// linked into the editor too, for the emulator inside it, and lie below these.
#pragma once

// Menus and accelerators.
#define IDR_EDITOR_MENU             300
#define IDR_EDITOR_KEYS             301
#define IDR_EDITOR_TYPING_KEYS      302  // the keys that work while a field is typed in

// Commands of the menu and the keys.
#define IDM_EDITOR_OPEN             41001
#define IDM_EDITOR_SAVE             41002
#define IDM_EDITOR_RELOAD           41003
#define IDM_EDITOR_EXIT             41004
#define IDM_EDITOR_NEW              41005
#define IDM_EDITOR_NEW_PAGE         41006
#define IDM_EDITOR_SAVE_AS          41007
#define IDM_EDITOR_UNDO             41010
#define IDM_EDITOR_REDO             41011
#define IDM_EDITOR_ADD              41012
#define IDM_EDITOR_DUPLICATE        41013
#define IDM_EDITOR_DELETE           41014
#define IDM_EDITOR_MOVE_UP          41015
#define IDM_EDITOR_MOVE_DOWN        41016
#define IDM_EDITOR_MEND             41017
#define IDM_EDITOR_MEND_ALL         41018
#define IDM_EDITOR_FIND_HOT_SPOTS   41019
#define IDM_EDITOR_ZOOM_1           41020
#define IDM_EDITOR_ZOOM_2           41021
#define IDM_EDITOR_ZOOM_3           41022
#define IDM_EDITOR_ZOOM_4           41023
#define IDM_EDITOR_OUTLINES         41030
#define IDM_EDITOR_LABELS           41031
#define IDM_EDITOR_PRESSED          41032
#define IDM_EDITOR_PIM_SAMPLE       41040
#define IDM_EDITOR_PIM_EMPTY        41041
#define IDM_EDITOR_PIM_FULL         41042
#define IDM_EDITOR_PIM_LONG         41043
#define IDM_EDITOR_PAGE_PREVIOUS    41050
#define IDM_EDITOR_PAGE_NEXT        41051
#define IDM_EDITOR_PICK_PRESSED     41060
#define IDM_EDITOR_PICK_OVERLAY     41061
#define IDM_EDITOR_PICK_TITLE       41062
#define IDM_EDITOR_PICK_CLOSE_UP    41063
#define IDM_EDITOR_PICK_CLOSE_DOWN  41064
#define IDM_EDITOR_SHOW_EMULATOR    41070
#define IDM_EDITOR_KEYS_HELP        41080

// The question before unsaved changes are lost.
#define IDD_EDITOR_ASK_SAVE         310
#define IDC_ASK_TEXT                1301
#define IDC_ASK_SAVE                1302
#define IDC_ASK_DISCARD             1303

// The finder's window: the shapes found on the picture, to be taken as hot spots.
#define IDD_EDITOR_FINDER           311
#define IDC_FINDER_NOTE             1311
#define IDC_FINDER_LIST             1312
#define IDC_FINDER_TYPE             1313
#define IDC_FINDER_TAKE             1314
#define IDC_FINDER_TAKE_ALL         1315
#define IDC_FINDER_AGAIN            1316

// Child windows of the main window.
#define IDC_SCREEN_VIEW             1401
#define IDC_BITMAP_VIEW             1402
#define IDC_PANEL                   1403
#define IDC_PROBLEMS                1404
#define IDC_STATUS                  1405
#define IDC_MEND                    1406
#define IDC_MEND_ALL                1407
#define IDC_EMPTY_TEXT              1408  // what an editor with no file open says
#define IDC_EMPTY_NEW               1409
#define IDC_EMPTY_OPEN              1410

// Controls of the property panel: the tabs, then one id per field, the first
// field's id plus the field's place in the table (tools/skinedit/panel_fields.h),
// and the labels beside them.
#define IDC_PANEL_TABS              1500
#define IDC_FIRST_PANEL_FIELD       1510
#define IDC_FIRST_PANEL_LABEL       1700
