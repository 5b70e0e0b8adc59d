// The dispatch of the page tool's commands.
#include "tools/pagetool/pagetool.h"

#include "pages/safe_save.h"
#include "tools/pagetool/command_line.h"
#include "tools/pagetool/create_set.h"
#include "tools/pagetool/item_edits.h"
#include "tools/pagetool/listing.h"
#include "tools/pagetool/page_head.h"
#include "tools/pagetool/shown_text.h"

namespace {

// Commands return nothing: their output, diagnostics and exit code all travel back in the report.
typedef void (*CommandRun)(const ToolCommand &command, ToolReport &report);

struct CommandEntry {
    const char *verb;
    CommandRun run;
};

// The loop in RunPageTool does not stop at a match, so verbs must stay distinct; a verb absent
// here would run nothing and raise no error.
const CommandEntry kCommands[] = {
    {"create", RunCreate},
    {"show", RunShow},
    {"assign", RunAssign},
    {"clear", RunClear},
    {"move", RunMove},
    {"skin", RunSkin},
    {"name", RunName},
};

} // namespace

int RunPageTool(const std::vector<std::string> &args, ToolReport &report)
{
    ToolCommand command = ParseToolCommand(args);
    if (command.help) {
        report.out += std::string(kToolUsage) + "\n" + kToolHelp;
        return 0;
    }
    if (!command.wrong.empty()) {
        // Only the message is escaped: ShownText would turn the line breaks around it into \x0A.
        report.err += "pagetool: error: " + ShownText(command.wrong) + "\n" + kToolUsage;
        // Returned directly, leaving report.code unset, so callers must use the return value.
        return 2;
    }
    for (const CommandEntry &entry : kCommands)
        if (command.verb == entry.verb)
            entry.run(command, report);
    // The files a command read and saved are held until it is done.
    EndEditingHolds();
    return report.code;
}
