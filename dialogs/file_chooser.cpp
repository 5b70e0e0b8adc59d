// The common open-file dialog with the system's three filter lists, used by
// the Assign Item dialog and the Load Skin command.
#include "dialogs/file_chooser.h"

#include <commdlg.h>

#include <string>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/code_page_names.h"

// Each list is pairs of description and pattern, closed by the extra zero
// byte that ends the literal.
static const wchar_t kSkinFilter[] = L"Skin (*00.bmp)\0*00.bmp\0";
static const wchar_t kAssignableFilter[] =
    L"Any (*.*)\0*.*\0"
    L"Program (*.exe)\0*.exe\0"
    L"Web (*.html)\0*.html;*.htm\0"
    L"Pelm Menu (*.pmd)\0*.pmd\0";

constexpr DWORD kChooserFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
static_assert(kChooserFlags == 0x00081800);
// Picking a shortcut among assignable items assigns the shortcut file itself.
constexpr DWORD kAssignableFlags = kChooserFlags | OFN_NODEREFERENCELINKS;
static_assert(kAssignableFlags == 0x00181800);

// The chooser is given the record without the three fields that later
// systems appended. That record is 76 bytes only in 32-bit builds; in 64-bit
// builds its pointers widen it to 136, and the chooser refuses any size other
// than that or the full record's. The chooser is the wide one: the A chooser
// hands back a name outside the code page with look-alike characters, which
// name another file or none.
static const DWORD kRecordSize = OPENFILENAME_SIZE_VERSION_400W;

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

static std::wstring WideOf(const char *text)
{
    wchar_t wide[kPathSize];
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, kPathSize);
    return length > 0 ? std::wstring(wide) : std::wstring();
}

// The chosen name as the A functions and the page file hold it; a name with
// none is said to the user and chooses nothing.
static bool TakeChosenName(const wchar_t *chosen, char *path, HWND owner)
{
    std::string why;
    if (CodePagePathOf(chosen, path, kPathSize, &why))
        return true;
    std::wstring text = L"This file cannot be used: ";
    wchar_t reason[kPathSize * 4];
    int length = MultiByteToWideChar(CP_UTF8, 0, why.c_str(), -1, reason, kPathSize * 4);
    text += length > 0 ? reason : L"its name is outside the Windows code page";
    MessageBoxW(owner, text.c_str(), L"File name", MB_OK | MB_ICONWARNING);
    return false;
}

bool ChooseFile(char *path, HWND owner, ChooserFilter filter, const char *title)
{
    char folder[kPathSize];
    InitialFolder(path, folder);
    path[0] = 0;
    std::wstring wideFolder = WideOf(folder), wideTitle = title ? WideOf(title) : L"";
    wchar_t chosen[kPathSize] = L"";

    OPENFILENAMEW record = {};
    record.lStructSize = kRecordSize;
    record.hwndOwner = owner;
    record.lpstrFilter = filter == FilterSkins ? kSkinFilter
                         : filter == FilterAssignable ? kAssignableFilter
                                                      : nullptr;
    record.nFilterIndex = 1;
    record.lpstrFile = chosen;
    record.nMaxFile = kPathSize;
    record.lpstrInitialDir = wideFolder.c_str();
    record.lpstrTitle = title ? wideTitle.c_str() : nullptr;
    record.Flags = filter == FilterAssignable ? kAssignableFlags : kChooserFlags;
    // Wine's chooser closed by WM_CLOSE, or ended by a quit message, reports
    // success with no file: that chose nothing.
    bool confirmed = GetOpenFileNameW(&record) != 0;
    chosen[kPathSize - 1] = 0;
    return confirmed && chosen[0] != 0 && TakeChosenName(chosen, path, owner);
}
