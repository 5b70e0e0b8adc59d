// Linux paths for the names on drive Z: in the texts a picture shows.
#include "tools/pagerender/linux_names.h"

#include <windows.h>

#include <cctype>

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

