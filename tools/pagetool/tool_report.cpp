// The page tool's diagnostics and exit code.
#include "tools/pagetool/tool_report.h"

#include "tools/pagetool/shown_text.h"

// Output and diagnostics gather as text in one ToolReport, while its code keeps the worst severity
// raised so far for Failed to test.
const char *SeverityWord(ToolSeverity severity)
{
    switch (severity) {
    case ToolNote:    return "note";
    case ToolWarning: return "warning";
    // ToolUnreadable lands here too: it prints as "error" and differs from ToolError in its code,
    // 3 against 2.
    default:          return "error";
    }
}

static int CodeFor(ToolSeverity severity)
{
    switch (severity) {
    case ToolNote:    return 0;
    case ToolWarning: return 1;
    case ToolError:   return 2;
    default:          return 3;
    }
}

void RaiseCode(ToolReport &report, ToolSeverity severity)
{
    // Reads the old code, so it must be set before the first call; a warning (1) after an error
    // leaves 2.
    if (CodeFor(severity) > report.code)
        report.code = CodeFor(severity);
}

void Say(ToolReport &report, const std::string &file, ToolSeverity severity, const std::string &message)
{
    report.err += ShownText(file) + ": " + SeverityWord(severity) + ": " + ShownText(message) + "\n";
    RaiseCode(report, severity);
}

void SayWritten(ToolReport &report, const std::string &file)
{
    report.out += "wrote " + ShownText(file) + "\n";
}

bool Failed(const ToolReport &report)
{
    // A warning's 1 stays below the limit.
    return report.code >= 2;
}
