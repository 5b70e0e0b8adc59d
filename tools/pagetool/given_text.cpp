// Page names and labels as their fields store them.
#include "tools/pagetool/given_text.h"

#include "tools/pagetool/tool_paths.h"

bool GivenFieldText(const std::string &given, size_t size, const char *what, const char *holder,
                    const std::string &file, std::string *stored, ToolReport &report)
{
    std::string text, why;
    // Converted before it is measured, so that the length below counts the field's characters and
    // not the bytes given.
    if (!StoredTextOfGiven(what, given, &text, &why)) {
        Say(report, file, ToolError, why + "; nothing was written");
        return false;
    }
    // One byte is kept for the closing zero, so size must be at least 1: a field of 30 takes 29
    // characters uncut.
    if (text.size() > size - 1) {
        std::string cut = text.substr(0, size - 1);
        Say(report, file, ToolWarning,
            std::string(what) + " is " + std::to_string(text.size()) + " characters, and " + holder + " holds " +
                std::to_string(size - 1) + ": it is cut to '" + StoredText(cut.c_str(), size) + "'");
        text = cut;
    }
    *stored = text;
    return true;
}
