// Collecting, placing and printing the problems of one checked file.
#include "tools/skincheck/report.h"

#include <algorithm>

Report TextReport(const std::string &file, const std::string &bytes)
{
    // The first line start is 0 even for an empty file; PlaceOf steps back one entry from its
    // search result and needs that entry to exist.
    Report report = {file, false, true, {0}, {}};
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A CR LF pair is one line end. Stepping i onto the LF makes the next start fall after it:
        // "a\r\nb" gives the starts 0 and 3, with no empty line between them.
        bool crLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (crLf)
            ++i;
        if (crLf || bytes[i] == '\n' || bytes[i] == '\r')
            report.lineStarts.push_back(static_cast<uint32_t>(i + 1));
    }
    return report;
}

Report BinaryReport(const std::string &file)
{
    return Report{file, false, false, {0}, {}};
}

static const char *SeverityWord(Severity severity)
{
    switch (severity) {
    case SeverityError:   return "error";
    case SeverityWarning: return "warning";
    default:              return "note";
    }
}

void AddDiagnostic(Report &report, uint32_t offset, Severity severity, const std::string &message, int slot)
{
    // The slot is not compared, so a repeat found for another hot spot is dropped and the first
    // one's slot stays.
    for (const Diagnostic &known : report.diagnostics)
        if (known.offset == offset && known.severity == severity && known.message == message)
            return;
    report.diagnostics.push_back(Diagnostic{offset, severity, message, slot});
}

void PlaceOf(const Report &report, uint32_t offset, int *line, int *column)
{
    const std::vector<uint32_t> &starts = report.lineStarts;
    size_t index = 0;
    if (report.byLines)
        index = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
    *line = static_cast<int>(index) + 1;
    *column = static_cast<int>(offset - starts[index]) + 1;
}

static std::string Place(const Report &report, uint32_t offset, OutputStyle style)
{
    int line = 0;
    int column = 0;
    PlaceOf(report, offset, &line, &column);
    std::string at = std::to_string(line) + (style == StyleMsvc ? "," : ":") + std::to_string(column);
    return style == StyleMsvc ? report.file + "(" + at + ")" : report.file + ":" + at;
}

std::vector<Diagnostic> SortedDiagnostics(const Report &report)
{
    std::vector<Diagnostic> sorted = report.diagnostics;
    // The sort is stable, so problems at the same offset keep the order in which the checks added
    // them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Diagnostic &a, const Diagnostic &b) { return a.offset < b.offset; });
    return sorted;
}

std::string FormatDiagnostic(const Report &report, const Diagnostic &diagnostic, OutputStyle style)
{
    return Place(report, diagnostic.offset, style) + ": " + SeverityWord(diagnostic.severity) + ": "
        + diagnostic.message;
}

std::string FormatReport(const Report &report, OutputStyle style)
{
    if (report.unreadable)
        return report.file + ": error: the file cannot be read\n";
    std::string text;
    for (const Diagnostic &d : SortedDiagnostics(report))
        text += FormatDiagnostic(report, d, style) + "\n";
    return text;
}

std::string CleanRunLine(const char *program, size_t count)
{
    return std::string(program) + ": " + std::to_string(count) + (count == 1 ? " file" : " files")
        + " checked, no problems\n";
}

int ExitCodeOf(const Report &report)
{
    if (report.unreadable)
        return 3;
    int code = 0;
    // The worst severity decides, not the number of problems; notes count as 0, so a report
    // holding only notes exits like an empty one.
    for (const Diagnostic &d : report.diagnostics)
        code = std::max(code, d.severity == SeverityError ? 2 : d.severity == SeverityWarning ? 1 : 0);
    return code;
}
