// Saving through the page file and shared list writers, and the words for
// a save that failed.
#include "tools/pagetool/saving.h"

#include <string>

#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/shared_list.h"
#include "platform/files.h"
#include "tools/pagetool/tool_paths.h"

bool ReportSave(bool saved, const char *target, ToolReport &report)
{
    if (saved) {
        SayWritten(report, ShownPath(target));
        return true;
    }
    char why[256];
    DescribeFileError(lastSaveFailure.error, why, sizeof why);
    // What the save itself knows, not a look at the disk afterwards, where
    // another program may have made or changed the file meanwhile.
    std::string left = lastSaveFailure.targetWasThere ? "the file is left as it was" : "nothing was made";
    if (lastSaveFailure.temporaryLeft[0])
        left += ", but its temporary file " + ShownPath(lastSaveFailure.temporaryLeft) + " could not be removed";
    Say(report, ShownPath(lastSaveFailure.file), ToolError, std::string("cannot be saved: ") + why + "; " + left);
    return false;
}

bool SavePage(ToolReport &report)
{
    return ReportSave(WritePageFile(), pagePath, report);
}

bool SaveSharedList(ToolReport &report)
{
    bool saved = WriteSharedList();
    MakeSharedListName();
    return ReportSave(saved, scratchPath, report);
}

bool SaveEmptyFile(const char *path, ToolReport &report)
{
    SafeSave save;
    bool saved = BeginSafeSave(save, path) && FinishSafeSave(save, false);
    return ReportSave(saved, path, report);
}
