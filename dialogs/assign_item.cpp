// The Assign Item dialog: the hot spot's file or directory, chosen with "...",
// is written into the slot at once; closing the dialog stores the label.
#include "dialogs/assign_item.h"

#include "dialogs/base_name.h"
#include "dialogs/file_chooser.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

int16_t assignMode;

// The slot the open dialog works on.
static HotSpot *assignSpot;

static void ShowBaseName(HWND dialog, int control, const char *path, int stripExtension)
{
    char name[kBaseNameSize];
    ExtractBaseName(path, name, stripExtension);
    SetDlgItemTextA(dialog, control, name);
}

// The label is read through a copy so that a label filling its whole field
// is never read past it.
static void ShowLabel(HWND dialog, const char *label)
{
    char text[kLabelSize];
    CopyText(text, kLabelSize, label);
    SetDlgItemTextA(dialog, IDC_LABEL, text);
}

static INT_PTR OnAssignInit(HWND dialog, LPARAM mode)
{
    assignMode = static_cast<int16_t>(mode);
    SendDlgItemMessageA(dialog, IDC_LABEL, EM_LIMITTEXT, kLabelSize - 1, 0);
    // An empty slot still holds the texts of an earlier assignment.
    if (assignSpot->kind != KindNone) {
        ShowBaseName(dialog, IDC_FILE_NAME, assignSpot->path, 0);
        ShowLabel(dialog, assignSpot->label);
    }
    SetWindowTextA(dialog, assignMode == AssignDirectory ? "Assign Directory" : "Assign Item");
    return TRUE;
}

// The user picks any file inside the wanted directory; its folder remains.
static void CutAtLastBackslash(char *path)
{
    for (size_t i = BoundedLength(path, kPathSize); i > 0; --i) {
        if (path[i - 1] == '\\') {
            path[i - 1] = 0;
            return;
        }
    }
}

// The chooser is owned by the dialog, not by the main window: closing, the
// chooser enables its owner again, and the main window must stay disabled
// for as long as the dialog is open.
static void OnBrowse(HWND dialog)
{
    bool directory = assignMode == AssignDirectory;
    CopyText(scratchPath, kPathSize, assignSpot->path);
    bool chosen = ChooseFile(scratchPath, dialog, directory ? FilterAssignable : FilterNone, "Choose file");
    // A close of the main window while the chooser was open took the dialog
    // and the slot's records with it.
    if (!chosen || !IsWindow(dialog) || !textBlock)
        return;
    if (directory)
        CutAtLastBackslash(scratchPath);
    // Stays in the slot even when the dialog is then closed with an empty label.
    CopyText(assignSpot->path, kPathSize, scratchPath);
    ShowBaseName(dialog, IDC_FILE_NAME, assignSpot->path, 0);
    ShowBaseName(dialog, IDC_LABEL, assignSpot->path, 1);
}

// Enter and Escape alike store the label: there is no leaving the dialog
// without it.
static void OnClose(HWND dialog)
{
    char label[kLabelSize] = {};
    GetDlgItemTextA(dialog, IDC_LABEL, label, kLabelSize);
    CopyText(assignSpot->label, kLabelSize, label);
    EndDialog(dialog, assignSpot->label[0] ? 1 : 0);
}

static INT_PTR OnAssignCommand(HWND dialog, int command)
{
    switch (command) {
    case IDC_BROWSE: OnBrowse(dialog); return TRUE;
    case IDOK:       OnClose(dialog); return TRUE;
    case IDCANCEL:   OnClose(dialog); return TRUE;
    }
    return FALSE;
}

static INT_PTR CALLBACK AssignItemProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnAssignInit(dialog, lParam);
    case WM_COMMAND:    return OnAssignCommand(dialog, LOWORD(wParam));
    }
    return FALSE;
}

// A slot outside the page, or one of an assignable type that was given no
// text entries, has nowhere to keep an assignment.
static HotSpot *AssignableSlot(int16_t slot)
{
    if (!menuPage || slot < 0 || slot >= hotSpotCount || slot >= kSlotCount)
        return nullptr;
    HotSpot *spot = &menuPage->slots[slot];
    return spot->path && spot->label ? spot : nullptr;
}

INT_PTR AssignItemDialog(HWND owner, AssignMode mode, int16_t slot)
{
    HotSpot *spot = AssignableSlot(slot);
    if (!spot)
        return 0;
    assignSpot = spot;
    INT_PTR result =
        DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_ASSIGN_ITEM), owner, AssignItemProc, mode);
    assignSpot = nullptr;
    // A close of the main window while the dialog was open freed the slot.
    if (result == -1 || !menuPage)
        return 0;
    return spot->label[0] ? 1 : 0;
}
