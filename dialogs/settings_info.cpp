// The Settings Info dialog: renames the page and shows the names of the page
// file and the skin bitmap in use.
#include "dialogs/settings_info.h"

#include "dialogs/base_name.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

static void ShowBaseName(HWND dialog, int control, const char *path)
{
    char name[kBaseNameSize];
    ExtractBaseName(path, name, 0);
    SetDlgItemTextA(dialog, control, name);
}

// The name is shown through a copy so that a name filling its whole field is
// never read past it.
static INT_PTR OnSettingsInit(HWND dialog)
{
    char name[kNameSize];
    CopyText(name, kNameSize, pageName);
    SendDlgItemMessageA(dialog, IDC_PAGE_NAME, EM_LIMITTEXT, kNameSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_PAGE_NAME, name);
    ShowBaseName(dialog, IDC_PAGE_FILE, pagePath);
    ShowBaseName(dialog, IDC_SKIN_FILE, skinBitmapPath);
    return TRUE;
}

// Enter and Escape alike keep the name; it reaches the page file only when
// the page is written for another reason, so nothing is marked changed.
static void OnSettingsClose(HWND dialog)
{
    char name[kNameSize] = {};
    GetDlgItemTextA(dialog, IDC_PAGE_NAME, name, kNameSize);
    CopyText(pageName, kNameSize, name);
    EndDialog(dialog, 1);
}

static INT_PTR OnSettingsCommand(HWND dialog, int command)
{
    switch (command) {
    case IDOK:     OnSettingsClose(dialog); return TRUE;
    case IDCANCEL: OnSettingsClose(dialog); return TRUE;
    }
    return FALSE;
}

static INT_PTR CALLBACK SettingsInfoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return OnSettingsInit(dialog);
    case WM_COMMAND:    return OnSettingsCommand(dialog, LOWORD(wParam));
    }
    return FALSE;
}

INT_PTR SettingsInfoDialog(HWND owner)
{
    // Without the path block there is no name to edit.
    if (pageName && pagePath && skinBitmapPath)
        DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_SETTINGS_INFO), owner, SettingsInfoProc, 0);
    return 1;
}
