// The common open-file dialog with the system's three filter lists, used by
// the Assign Item dialog and the Load Skin command.
#include "dialogs/file_chooser.h"

#include <commdlg.h>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

// Each list is pairs of description and pattern, closed by the extra zero
// byte that ends the literal.
static const char kSkinFilter[] = "Skin (*00.bmp)\0*00.bmp\0";
static const char kAssignableFilter[] =
    "Any (*.*)\0*.*\0"
    "Program (*.exe)\0*.exe\0"
    "Web (*.html)\0*.html;*.htm\0"
    "Pelm Menu (*.pmd)\0*.pmd\0";

constexpr DWORD kChooserFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
static_assert(kChooserFlags == 0x00081800);
// Picking a shortcut among assignable items assigns the shortcut file itself.
constexpr DWORD kAssignableFlags = kChooserFlags | OFN_NODEREFERENCELINKS;
static_assert(kAssignableFlags == 0x00181800);

// The chooser is given the record without the three fields that later
// systems appended. That record is 76 bytes only in 32-bit builds; in 64-bit
// builds its pointers widen it to 136, and the chooser refuses any size other
// than that or the full record's.
static const DWORD kRecordSize = OPENFILENAME_SIZE_VERSION_400A;

// The folder the chooser opens in: the path cut at its last backslash, except
// one in the first character, so that "\Windows" stays whole and "C:\file.txt"
// gives "C:".
static void InitialFolder(const char *path, char *folder)
{
    size_t length = CopyText(folder, kPathSize, path);
    for (size_t i = length; i > 1; --i) {
        if (folder[i - 1] == '\\') {
            folder[i - 1] = 0;
            return;
        }
    }
}

bool ChooseFile(char *path, HWND owner, ChooserFilter filter, const char *title)
{
    char folder[kPathSize];
    InitialFolder(path, folder);
    path[0] = 0;

    OPENFILENAMEA record = {};
    record.lStructSize = kRecordSize;
    record.hwndOwner = owner;
    record.lpstrFilter = filter == FilterSkins ? kSkinFilter
                         : filter == FilterAssignable ? kAssignableFilter
                                                      : nullptr;
    record.nFilterIndex = 1;
    record.lpstrFile = path;
    record.nMaxFile = kPathSize;
    record.lpstrInitialDir = folder;
    record.lpstrTitle = title;
    record.Flags = filter == FilterAssignable ? kAssignableFlags : kChooserFlags;
    // Wine's chooser closed by WM_CLOSE, or ended by a quit message, reports
    // success with no file: that chose nothing.
    bool confirmed = GetOpenFileNameA(&record) != 0;
    path[kPathSize - 1] = 0;
    return confirmed && path[0] != 0;
}
