// Storing a page's skin through StoreSkinInPages, as Load Skin does, and its
// name through the page writer, as the Settings Info dialog's name reaches
// the file.
#include "tools/pagetool/page_head.h"

#include <cstring>

#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "tools/pagetool/given_text.h"
#include "tools/pagetool/loaded_file.h"
#include "tools/pagetool/saving.h"
#include "tools/pagetool/skin_choice.h"
#include "tools/pagetool/tool_paths.h"
#include "tools/skincheck/stored_files.h"

namespace {

// A page, not a list, whose path can be stored, and no folder in its place.
bool ChoosePage(const std::string &given, ToolReport &report)
{
    if (!IsPageFileNamed(given) || IsSharedListName(given)) {
        const char *why = IsPageFileNamed(given)
            ? "is a shared list, which has no skin and no name"
            : "is not a page file name: page files end in two page digits and .pmd (page03.pmd)";
        Say(report, given, ToolError, why);
        return false;
    }
    std::string why;
    if (!StoredPathOf(given, pagePath, &why)) {
        Say(report, given, ToolError, why);
        return false;
    }
    if (DiskEntryAt(pagePath) == DiskFolder) {
        Say(report, given, ToolError, "is a folder, not a page file");
        return false;
    }
    return true;
}

// A set is stored whole or not at all, but for a replace that failed after
// every page was made whole: then the pages placed before it are named.
void ReportStoredSkin(int stored, bool numbered, ToolReport &report)
{
    if (!numbered) {
        ReportSave(stored == 1, pagePath, report);
        return;
    }
    char pageFile[kPathSize];
    if (stored < kSkinSetPages) {
        ReportSave(false, lastSaveFailure.file, report);
        for (int page = 1; page <= stored; ++page) {
            PageFileNameFor(page, pageFile);
            SayWritten(report, ShownPath(pageFile));
        }
        Say(report, ShownPath(lastSaveFailure.file), ToolNote,
            stored == 0 ? "no page of the set was changed"
                        : "the pages before it carry the new skin; it and those after it keep theirs");
        return;
    }
    for (int page = 1; page <= kSkinSetPages; ++page) {
        PageFileNameFor(page, pageFile);
        SayWritten(report, ShownPath(pageFile));
    }
}

} // namespace

void RunSkin(const ToolCommand &command, ToolReport &report)
{
    SkinChoice skin{};
    if (!ChoosePage(command.operands[0], report) || !ChooseSkin(command.operands[1], skin, report))
        return;
    int16_t page = PageNumberFromPath(pagePath, kPathSize);
    if (!CheckSkinForPage(skin, page, command.operands[0], report))
        return;
    // The writer makes the numbered name itself, in the buffer it is given.
    char chosen[kPathSize];
    CopyText(chosen, kPathSize, skin.chosen);
    ReportStoredSkin(StoreSkinInWholeSet(chosen), skin.numbered, report);
}

void RunName(const ToolCommand &command, ToolReport &report)
{
    std::string name;
    LoadedFile loaded;
    if (!ChoosePage(command.operands[0], report) || !LoadFile(command.operands[0], loaded, report) ||
        !GivenFieldText(command.operands[1], kNameSize, "the name", "a page name", command.operands[0], &name,
                        report))
        return;
    CopyText(pageName, kNameSize, name.c_str());
    SavePage(report);
}
