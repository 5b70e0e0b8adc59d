// The program folder and first page rules of start-up.
#include "shell/startup_paths.h"

#include <cstring>

#include "pages/page_model.h"
#include "pages/text_buffer.h"

static const char kHandheldPrefix[] = "\\Program Disk";
static const char kHandheldFolder[] = "\\Nand Disk\\Program Files";
static const char kFirstPageName[] = "page01.pmd";

static const size_t kPrefixLength = sizeof kHandheldPrefix - 1;   // 13

// The handheld's name for the module, in rewritten (kPathSize bytes), when
// the rule applies and its result fits; otherwise the module's own name.
static const char *ApplyHandheldRule(const char *moduleName, char *rewritten)
{
    if (strncmp(moduleName, kHandheldPrefix, kPrefixLength) != 0)
        return moduleName;
    const char *rest = moduleName + kPrefixLength;
    if (strlen(kHandheldFolder) + strlen(rest) >= kPathSize)
        return moduleName;
    CopyText(rewritten, kPathSize, kHandheldFolder);
    AppendText(rewritten, kPathSize, rest);
    return rewritten;
}

void DeriveProgramDirectory(const char *moduleName, char *programDirectory)
{
    char rewritten[kPathSize];
    const char *name = ApplyHandheldRule(moduleName, rewritten);
    programDirectory[0] = 0;
    if (!name[0])
        return;
    // The first character is never taken as the folder's end.
    const char *lastSeparator = strrchr(name + 1, '\\');
    if (lastSeparator) {
        size_t folderLength = lastSeparator - name + 1;
        if (folderLength < kPathSize) {
            memcpy(programDirectory, name, folderLength);
            programDirectory[folderLength] = 0;
        }
    } else if (name[0] == '\\') {
        CopyText(programDirectory, kPathSize, "\\");
    }
}

// Windows hands a dropped file, or a path with a space typed in a console,
// over in double quotes. No file name can hold a quote, so every quote is
// taken out, as Windows' own argument rules take them out of one argument.
// False when what remains does not fit into unquoted (kPathSize bytes).
static bool WithoutQuotes(const char *commandLine, char *unquoted)
{
    size_t length = 0;
    for (const char *c = commandLine; *c; ++c) {
        if (*c == '"')
            continue;
        if (length + 1 >= kPathSize)
            return false;
        unquoted[length++] = *c;
    }
    unquoted[length] = 0;
    return true;
}

PageArgument ReadPageArgument(const char *commandLine, char *path)
{
    char unquoted[kPathSize];
    if (!WithoutQuotes(commandLine, unquoted))
        return PageArgumentTooLong;
    if (strlen(unquoted) <= 4)
        return NoPageArgument;
    CopyText(path, kPathSize, unquoted);
    return PageArgumentTaken;
}

void DeriveFirstPagePath(const char *commandLine, const char *programDirectory,
                         char *pagePath)
{
    if (ReadPageArgument(commandLine, pagePath) == PageArgumentTaken)
        return;
    if (strlen(programDirectory) + strlen(kFirstPageName) < kPathSize) {
        CopyText(pagePath, kPathSize, programDirectory);
        AppendText(pagePath, kPathSize, kFirstPageName);
    } else {
        CopyText(pagePath, kPathSize, kFirstPageName);
    }
}
