// Linux paths for the names on drive Z: in the texts a picture shows, and
// long names for the texts of windows.
#include "tools/pagerender/linux_names.h"

#include <windows.h>

#include <cctype>
#include <cwctype>
#include <vector>

// Wine is recognised by an export that its ntdll has and the Windows one lacks; only then are
// names rewritten, in a single pass over the text.
static bool RunningUnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::string WithLinuxNames(const std::string &text)
{
    if (!RunningUnderWine())
        return text;
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // A letter or digit before the Z means it ends a longer word, not a drive.
        bool startsName = (text[i] == 'Z' || text[i] == 'z') && i + 2 < text.size() && text[i + 1] == ':'
            && text[i + 2] == '\\' && (i == 0 || !isalnum(static_cast<unsigned char>(text[i - 1])));
        if (!startsName) {
            shown += text[i];
            continue;
        }
        // The search starts past the drive's own colon, which would otherwise end the name at
        // once.
        size_t end = text.find_first_of(":*?\"<>|\r\n", i + 2);
        if (end == std::string::npos)
            end = text.size();
        for (size_t k = i + 2; k < end; ++k)
            shown += text[k] == '\\' ? '/' : text[k];
        i = end - 1;
    }
    return shown;
}

namespace {

const wchar_t kNotInNames[] = L":*?\"<>|\r\n";

std::wstring WideOf(const std::string &text, UINT codePage)
{
    int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::string Utf8Of(const std::wstring &wide)
{
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                     nullptr);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], length, nullptr,
                            nullptr);
    return text;
}

// The last part of the long name of full, or empty when the system has none.
std::wstring LongLastPart(const std::wstring &full)
{
    std::vector<wchar_t> buffer(32768);
    DWORD length = GetLongPathNameW(full.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size())
        return L"";
    std::wstring found(buffer.data(), length);
    return found.substr(found.find_last_of(L'\\') + 1);
}

// A name on a drive with each short part given as its long name. A part
// that ends a sentence keeps its dots after it.
std::wstring WithLongParts(const std::wstring &name)
{
    std::wstring done = name.substr(0, 2);
    for (size_t at = 3; at <= name.size();) {
        size_t end = name.find(L'\\', at);
        if (end == std::wstring::npos)
            end = name.size();
        std::wstring part = name.substr(at, end - at), dots;
        while (!part.empty() && part.back() == L'.') {
            dots += L'.';
            part.pop_back();
        }
        std::wstring longPart = part.find(L'~') != std::wstring::npos ? LongLastPart(done + L"\\" + part) : L"";
        done += L"\\" + (longPart.empty() ? part : longPart) + dots;
        at = end + 1;
    }
    return done;
}

bool StartsName(const std::wstring &text, size_t i)
{
    return i + 2 < text.size() && iswalpha(text[i]) && text[i] < 128 && text[i + 1] == L':' && text[i + 2] == L'\\' &&
           (i == 0 || !iswalnum(text[i - 1]));
}

} // namespace

std::string ShownNames(const std::string &text)
{
    std::wstring wide = WideOf(text, CP_ACP), shown;
    bool wine = RunningUnderWine();
    for (size_t i = 0; i < wide.size(); ++i) {
        if (!StartsName(wide, i)) {
            shown += wide[i];
            continue;
        }
        size_t end = wide.find_first_of(kNotInNames, i + 2);
        if (end == std::wstring::npos)
            end = wide.size();
        std::wstring name = WithLongParts(wide.substr(i, end - i));
        if (wine && (name[0] == L'Z' || name[0] == L'z')) {
            name = name.substr(2);
            for (wchar_t &c : name)
                if (c == L'\\')
                    c = L'/';
        }
        shown += name;
        i = end - 1;
    }
    return Utf8Of(shown);
}

void SetWindowTextUtf8(HWND window, const std::string &text)
{
    if (WindowTextUtf8(window) == text)
        return;
    std::wstring wide = WideOf(text, CP_UTF8);
    if (IsWindowUnicode(window)) {
        SetWindowTextW(window, wide.c_str());
        return;
    }
    // The procedure of a window made with the A functions would get the
    // text in the code page; the default procedure keeps it whole (the
    // caption drawn anew with it), and the window then draws it anew.
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    InvalidateRect(window, nullptr, TRUE);
}

std::string WindowTextUtf8(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(window, text.data(), length + 1);
    return Utf8Of(std::wstring(text.data(), got > 0 ? got : 0));
}

int MessageBoxShowingNames(HWND owner, const std::string &text, const char *title, UINT flags)
{
    std::wstring wideText = WideOf(ShownNames(text), CP_UTF8);
    std::wstring wideTitle = WideOf(title, CP_ACP);
    return MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), flags);
}
