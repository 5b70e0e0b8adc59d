// Resource and command ids, shared by the resource script and the code.
#pragma once

// Menus and their commands
#define IDR_MENU                 125   // popups "PIM", "FILE", "Items", "Opts"
#define IDM_SAVE_CHANGES         40007
#define IDM_CLEAR                40015
#define IDM_CANCEL               40016
#define IDM_ASSIGN_FILE          40018
#define IDM_ADD_DIRECTORY        40025
#define IDM_DELETE               40026
#define IDM_SHOW_HOTSPOTS        40033
#define IDM_SETTINGS_INFO        40035 // no entry; reaches the window from outside
#define IDM_LOAD_SKIN            40036
#define IDM_MENU_COMMAND         40037 // posted by a menu command hot spot
#define IDM_ORIGINAL_SIZE        40043
#define IDM_ALTERNATE_SIZE       40044
#define IDM_SHOW_PIM_POPUP       40045
#define IDM_ASSIGN_DIRECTORY     40046
#define IDM_RENAME               40047
#define IDM_ADD_SHORTCUT         40048
#define IDM_COPY                 40050
#define IDM_PASTE                40051
#define IDM_PASTE_DELETE         40052
#define IDM_PASTE_SHORTCUT       40053
#define IDM_REPAINT_CHANGED      40054 // no entry
#define IDM_REPAINT_SELECTED     40058 // no entry
#define IDM_UPDATE_SKIN          40059 // no entry

#define POPUP_ITEMS              2     // positions of the popups in IDR_MENU
#define POPUP_OPTIONS            3

// Emulator buttons of the main window
#define IDC_UPDATE_SKIN          1000
#define IDC_LOAD_SKIN            1001
#define IDC_OPTIONS_MENU         1002
#define IDC_HOT_SPOTS            1003
#define IDC_OPEN_BITMAP          1004
#define IDC_OPEN_DEFINITION      1005

// The popup window's close button
#define IDC_POPUP_CLOSE          500

// Dialogs and their controls
#define IDD_ASSIGN_ITEM          119
#define IDC_BROWSE               1000
#define IDC_FILE_NAME            1046
#define IDC_LABEL                1048

#define IDD_SETTINGS_INFO        120
#define IDC_PAGE_NAME            1047
#define IDC_PAGE_FILE            1051
#define IDC_SKIN_FILE            1052

#define IDC_NO_ID                -1    // labels that are never addressed

// Icons and bitmaps
#define IDI_PROGRAM              100   // the program's own; below every other icon id
#define IDB_PIM_IMAGES           123   // eleven 12 x 12 pictures on pure blue
#define IDI_FOLDER_LARGE         127
#define IDI_FOLDER_SMALL         128
#define IDI_FILE_LARGE           129
#define IDI_FILE_SMALL           130
