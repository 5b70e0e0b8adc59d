// Names in the Windows code page: the system's wide names made into names
// the A functions open, through the short form where the code page falls
// short.
#include "platform/code_page_names.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace {

// Long enough for any name Windows hands out.
constexpr DWORD kLongNameSize = 32768;

bool CodePageIsUtf8()
{
    return GetACP() == CP_UTF8;
}

// The code-page bytes of wide; false when a character has none. No best-fit
// mapping: "Ł" must not become "L", which names a look-alike file.
bool ToCodePage(const std::wstring &wide, std::string *bytes)
{
    bytes->clear();
    if (wide.empty())
        return true;
    bool utf8 = CodePageIsUtf8();
    DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL *used = utf8 ? nullptr : &usedDefault;
    int length = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, nullptr, used);
    if (size <= 0 || usedDefault)
        return false;
    bytes->resize(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, flags, wide.data(), length, bytes->data(), size, nullptr, used);
    return !usedDefault;
}

std::string Utf8Of(const std::wstring &wide)
{
    if (wide.empty())
        return "";
    int length = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
    return text;
}

std::wstring WideOfUtf8(const std::string &text)
{
    if (text.empty())
        return L"";
    int length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(size > 0 ? static_cast<size_t>(size) : 0, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

// The first character of wide that the code page lacks, a surrogate pair
// taken whole, and its code point.
std::wstring FirstLackingCharacter(const std::wstring &wide, unsigned *codePoint)
{
    std::string ignored;
    for (size_t at = 0; at < wide.size(); ++at) {
        size_t count = IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() ? 2 : 1;
        std::wstring character = wide.substr(at, count);
        if (!ToCodePage(character, &ignored)) {
            *codePoint = count == 2 ? 0x10000 + ((wide[at] - 0xD800u) << 10) + (wide[at + 1] - 0xDC00u)
                                    : static_cast<unsigned>(wide[at]);
            return character;
        }
        at += count - 1;
    }
    *codePoint = 0;
    return L"";
}

std::string LackingCharacterWhy(const std::wstring &part, const std::wstring &whole)
{
    unsigned codePoint = 0;
    std::wstring character = FirstLackingCharacter(part, &codePoint);
    char code[16];
    snprintf(code, sizeof code, "U+%04X", codePoint);
    return "the name " + Utf8Of(whole) + " has the character " + Utf8Of(character) + " (" + code +
           "), which the Windows code page does not hold, and it does not exist yet, so it has no short "
           "form either";
}

bool ShortFormOf(const std::wstring &wide, std::wstring *shortForm)
{
    DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return false;
    shortForm->assign(size, L'\0');
    DWORD length = GetShortPathNameW(wide.c_str(), shortForm->data(), size);
    if (length == 0 || length >= size)
        return false;
    shortForm->resize(length);
    return true;
}

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The last separator of wide that has a folder before it; npos when none.
size_t LastFolderSeparator(const std::wstring &wide)
{
    size_t at = wide.find_last_of(L"\\/");
    while (at != std::wstring::npos && at > 0 && IsSeparator(wide[at - 1]))
        --at;
    return at == 0 ? std::wstring::npos : at;
}

std::string NoShortNamesWhy(const std::wstring &whole)
{
    return "the name " + Utf8Of(whole) +
           " has characters that the Windows code page does not hold, and its volume keeps no short names for "
           "them";
}

// Only the parts that the code page cannot hold are taken by their short
// forms: a file keeps its own name in a folder reached by its short form,
// so that a name made from it (harbour01.txt beside harbour01.bmp) and the
// page digits in it are the ones the user gave.
bool CodePageNameOf(const std::wstring &wide, const std::wstring &whole, std::string *name, std::string *why)
{
    if (ToCodePage(wide, name))
        return true;
    size_t separator = LastFolderSeparator(wide);
    std::wstring shortForm;
    if (separator == std::wstring::npos) {
        if (ShortFormOf(wide, &shortForm) && ToCodePage(shortForm, name))
            return true;
        *why = ShortFormOf(wide, &shortForm) ? NoShortNamesWhy(whole) : LackingCharacterWhy(wide, whole);
        return false;
    }
    std::string rest;
    if (!ToCodePage(wide.substr(separator), &rest)) {
        if (!ShortFormOf(wide, &shortForm)) {
            *why = LackingCharacterWhy(wide.substr(separator), whole);
            return false;
        }
        size_t shortSeparator = shortForm.find_last_of(L"\\/");
        if (shortSeparator == std::wstring::npos || !ToCodePage(shortForm.substr(shortSeparator), &rest)) {
            *why = NoShortNamesWhy(whole);
            return false;
        }
    }
    if (!CodePageNameOf(wide.substr(0, separator), whole, name, why))
        return false;
    *name += rest;
    return true;
}

bool CodePageNameOf(const std::wstring &wide, std::string *name, std::string *why)
{
    return CodePageNameOf(wide, wide, name, why);
}

// The command line after the program's name, by the rule WinMain's command
// line follows: a quoted name runs to its closing quote, another to the
// first blank, and the blanks after it are skipped.
std::wstring WideCommandTail()
{
    const wchar_t *line = GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

std::wstring WithoutQuotes(const std::wstring &line)
{
    std::wstring path;
    for (wchar_t c : line)
        if (c != L'"')
            path += c;
    size_t start = path.find_first_not_of(L" \t");
    size_t end = path.find_last_not_of(L" \t");
    return start == std::wstring::npos ? L"" : path.substr(start, end - start + 1);
}

// The A functions make relative names full with the working folder, which
// they convert with look-alike characters where the code page lacks one:
// "Łódź" becomes "Lódz", another folder. The working folder is taken by its
// short form then, so that a relative name on the command line names the
// file it names. Where it has none, it stays, and so does the look-alike
// risk for relative names only.
void TakeWorkingFolderInCodePage()
{
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return;
    std::wstring folder(size, L'\0');
    DWORD length = GetCurrentDirectoryW(size, folder.data());
    if (length == 0 || length >= size)
        return;
    folder.resize(length);
    std::string name;
    if (ToCodePage(folder, &name))
        return;
    std::wstring shortForm;
    if (ShortFormOf(folder, &shortForm) && ToCodePage(shortForm, &name))
        SetCurrentDirectoryW(shortForm.c_str());
}

} // namespace

bool CodePagePathOf(const wchar_t *wide, char *path, size_t size, std::string *why)
{
    std::string name;
    if (!CodePageNameOf(wide, &name, why))
        return false;
    if (name.size() >= size) {
        *why = "the name " + Utf8Of(wide) + " is " + std::to_string(name.size()) +
               " characters long in the Windows code page, more than the " + std::to_string(size - 1) +
               " it may have";
        return false;
    }
    memcpy(path, name.c_str(), name.size() + 1);
    return true;
}

bool CodePageCommandTail(std::string *tail, std::string *why, const wchar_t *option)
{
    TakeWorkingFolderInCodePage();
    std::wstring line = WideCommandTail();
    if (ToCodePage(line, tail))
        return true;
    std::wstring lead = option ? option : L"";
    size_t length = lead.size();
    bool led = length > 0 && line.compare(0, length, lead) == 0 &&
               (line.size() == length || line[length] == L' ' || line[length] == L'\t');
    std::string leadBytes, name;
    if (!led)
        return CodePageNameOf(WithoutQuotes(line), tail, why);
    if (!ToCodePage(lead + L" ", &leadBytes) || !CodePageNameOf(WithoutQuotes(line.substr(length)), &name, why))
        return false;
    *tail = leadBytes + name;
    return true;
}

bool CodePageArguments(std::vector<std::string> *arguments, std::string *why)
{
    TakeWorkingFolderInCodePage();
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) {
        *why = "the command line could not be read";
        return false;
    }
    arguments->clear();
    bool named = true;
    for (int i = 1; i < count && named; ++i) {
        std::string argument;
        named = CodePageNameOf(words[i], &argument, why);
        arguments->push_back(argument);
    }
    LocalFree(words);
    return named;
}

bool CodePageModuleName(void *module, char *name, size_t size, std::string *why)
{
    static wchar_t wide[kLongNameSize];
    DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), wide, kLongNameSize);
    if (length == 0 || length >= kLongNameSize) {
        *why = "the program's own file name could not be read";
        return false;
    }
    return CodePagePathOf(wide, name, size, why);
}

static void WriteErrorLine(const std::string &text)
{
    // A console shows wide text as it is; a pipe gets UTF-8, which the
    // launchers on Linux pass on as they read it.
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(err, &mode)) {
        std::wstring wide = WideOfUtf8(text);
        WriteConsoleW(err, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    fwrite(text.data(), 1, text.size(), stderr);
    fflush(stderr);
}

void TellNameProblem(const char *program, const char *title, const std::string &why, bool windowed)
{
    WriteErrorLine(std::string(program) + ": " + why + "\n");
    if (windowed) {
        std::wstring message = WideOfUtf8(why), caption = WideOfUtf8(title);
        MessageBoxW(nullptr, message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
    }
}
