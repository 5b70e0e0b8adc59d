// Making a page set: everything is checked before the first file is written,
// then each page is written whole by the page writer, and the shared list is
// made empty as the emulator makes it.
#include "tools/pagetool/create_set.h"

#include <cstdio>
#include <vector>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/pagetool/given_text.h"
#include "tools/pagetool/loaded_file.h"
#include "tools/pagetool/saving.h"
#include "tools/pagetool/skin_choice.h"
#include "tools/pagetool/tool_paths.h"

namespace {

constexpr int kMostPages = 19;          // the pages a numbered skin has files for

struct SetPlan {
    char folder[kPathSize];             // stored, ending in a backslash
    SkinChoice skin;
    std::vector<std::string> names;     // one a page, cut to fit
};

std::vector<std::string> SplitNames(const std::string &names)
{
    std::vector<std::string> split;
    size_t start = 0;
    for (size_t comma; (comma = names.find(',', start)) != std::string::npos; start = comma + 1)
        split.push_back(names.substr(start, comma - start));
    split.push_back(names.substr(start));
    return split;
}

bool ReadPageCount(const ToolCommand &command, size_t names, int *pages, ToolReport &report)
{
    if (!command.pages.given) {
        *pages = names > 0 ? static_cast<int>(names) : 1;
        if (*pages > kMostPages) {
            Say(report, command.operands[0], ToolError,
                "--names gives " + std::to_string(names) + " names: a set has 1 to 19 pages");
            return false;
        }
        return true;
    }
    const std::string &text = command.pages.value;
    bool digits = !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
    *pages = digits ? std::stoi(text) : 0;
    if (*pages < 1 || *pages > kMostPages) {
        Say(report, command.operands[0], ToolError, "--pages " + text + ": a set has 1 to 19 pages");
        return false;
    }
    if (names > static_cast<size_t>(*pages)) {
        Say(report, command.operands[0], ToolError,
            "--names gives " + std::to_string(names) + " names for " + std::to_string(*pages) +
                (*pages == 1 ? " page" : " pages"));
        return false;
    }
    return true;
}

// The given names in the code page, cut to a page name's field, each cut
// said; "Page N" for the pages that have none. A name the code page cannot
// hold stops the set.
bool PlanNames(const ToolCommand &command, SetPlan &plan, ToolReport &report)
{
    std::vector<std::string> given = command.names.given ? SplitNames(command.names.value) : std::vector<std::string>{};
    int pages = 0;
    if (!ReadPageCount(command, given.size(), &pages, report))
        return false;
    bool named = true;
    for (int page = 1; page <= pages; ++page) {
        std::string name = page <= static_cast<int>(given.size()) ? given[page - 1] : "Page " + std::to_string(page);
        std::string what = "the name of page " + std::to_string(page), stored;
        named = GivenFieldText(name, kNameSize, what.c_str(), "a page name", command.operands[0], &stored, report) &&
                named;
        plan.names.push_back(stored);
    }
    return named;
}

bool PlanFolder(const std::string &given, SetPlan &plan, ToolReport &report)
{
    std::string why;
    if (!StoredPathOf(given, plan.folder, &why)) {
        Say(report, given, ToolError, why);
        return false;
    }
    DiskEntry entry = DiskEntryAt(plan.folder);
    if (entry == DiskFile || entry == DiskElsewhere) {
        Say(report, given, ToolError,
            entry == DiskFile ? "is a file, not a folder" : "lies on a drive that cannot be reached here");
        return false;
    }
    size_t length = BoundedLength(plan.folder, kPathSize);
    if (length > 0 && plan.folder[length - 1] != '\\')
        AppendText(plan.folder, kPathSize, "\\");
    // Every file of the set, and the temporary file of its save, has a name
    // of this length.
    if (!TextFits((std::string(plan.folder) + "page00.pmd").c_str(), kPathSize)) {
        Say(report, given, ToolError,
            "the folder's path is too long for its page files to fit a path field of " +
                std::to_string(kPathSize - 1) + " characters");
        return false;
    }
    return true;
}

std::string PageFileIn(const SetPlan &plan, int page)
{
    char name[24];                      // room for any int, which the compiler cannot rule out
    snprintf(name, sizeof name, "page%02d.pmd", page);
    return std::string(plan.folder) + name;
}

// Pages that are there already, refused unless --force; a folder in the
// place of a page or of the list is refused even then.
bool CheckExistingFiles(const ToolCommand &command, const SetPlan &plan, ToolReport &report)
{
    bool clear = true;
    for (int page = 0; page <= static_cast<int>(plan.names.size()); ++page) {
        std::string file = PageFileIn(plan, page);
        DiskEntry entry = DiskEntryAt(file.c_str());
        if (entry == DiskFolder) {
            Say(report, ShownPath(file.c_str()), ToolError, "is a folder, where a page file belongs");
            clear = false;
        } else if (entry == DiskFile && page > 0 && !command.force) {
            Say(report, ShownPath(file.c_str()), ToolError,
                "exists: create makes new pages only; give --force to make it again, without its items");
            clear = false;
        }
    }
    return clear;
}

std::string PagesWords(int first, int last)
{
    if (first == last)
        return "page " + std::to_string(first);
    return "pages " + std::to_string(first) + (last == first + 1 ? " and " : " to ") + std::to_string(last);
}

bool SameLack(const SkinLack &a, const SkinLack &b)
{
    return a.definitionMissing == b.definitionMissing && a.bitmapMissing == b.bitmapMissing;
}

// Every page's definition, found for that page's number, must be readable
// before anything is written. What the emulator will not find is said once
// for each run of pages that miss the same files: a single skin's pages all
// miss the same, a numbered skin's pages each find their own.
bool CheckSkin(const SetPlan &plan, ToolReport &report)
{
    const std::string &file = plan.skin.given;
    int pages = static_cast<int>(plan.names.size());
    std::vector<SkinLack> lacks(static_cast<size_t>(pages));
    for (int page = 1; page <= pages; ++page)
        if (!LookAtSkinForPage(plan.skin, static_cast<int16_t>(page), lacks[page - 1], report))
            return false;
    WarnOfHiddenSingleSkin(plan.skin, file, report);
    for (int first = 1, last; first <= pages; first = last + 1) {
        for (last = first; last < pages && SameLack(lacks[last], lacks[first - 1]);)
            ++last;
        WarnOfLack(plan.skin, lacks[first - 1], PagesWords(first, last), file, report);
    }
    return true;
}

bool WritePage(const SetPlan &plan, int page, ToolReport &report)
{
    CopyText(pagePath, kPathSize, PageFileIn(plan, page).c_str());
    // The page's own items, which CheckSkin found readable.
    LoadedFile skinOfPage{};
    ReadSkinOfPage(plan.skin.stored, static_cast<int16_t>(page), skinOfPage);
    CopyText(skinBitmapPath, kPathSize, plan.skin.stored);
    CopyText(pageName, kNameSize, plan.names[page - 1].c_str());
    // A page made again holds nothing of the file it replaces.
    pageRecordsRead = true;
    itemsAssignedSinceLoad = 0;
    return SavePage(report);
}

void MakeSharedList(const SetPlan &plan, ToolReport &report)
{
    std::string list = PageFileIn(plan, 0);
    if (DiskEntryAt(list.c_str()) == DiskFile) {
        Say(report, ShownPath(list.c_str()), ToolNote, "is kept as it is: it holds the folder's shared items");
        return;
    }
    SaveEmptyFile(list.c_str(), report);
}

} // namespace

void RunCreate(const ToolCommand &command, ToolReport &report)
{
    SetPlan plan{};
    if (!PlanFolder(command.operands[0], plan, report) || !ChooseSkin(command.operands[1], plan.skin, report) ||
        !PlanNames(command, plan, report) || !CheckExistingFiles(command, plan, report) || !CheckSkin(plan, report))
        return;
    uint32_t error = 0;
    if (!MakeFolders(plan.folder, &error)) {
        char why[256];
        DescribeFileError(error, why, sizeof why);
        Say(report, command.operands[0], ToolError, std::string("the folder cannot be made: ") + why);
        return;
    }
    for (int page = 1; page <= static_cast<int>(plan.names.size()); ++page)
        if (!WritePage(plan, page, report)) {
            if (page > 1)
                Say(report, command.operands[0], ToolNote, "the pages before it were made");
            return;
        }
    MakeSharedList(plan, report);
}
