// The command line of the skin checker and the dispatch of each file to the
// checks of its kind.
#include "tools/skincheck/skincheck.h"

#include <algorithm>

#include "tools/skincheck/definition_check.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/ruler.h"
#include "tools/skincheck/stored_files.h"

namespace {

const char kUsage[] =
    "usage: skincheck [--msvc] FILE...\n"
    "       skincheck --ruler FILE.txt...\n"
    "\n"
    "Checks skin definitions (.txt), page files (.pmd) and shared list files\n"
    "(the .pmd whose page digits are 00) the way the emulator reads them, and\n"
    "prints each problem as FILE:LINE:COLUMN: error|warning: message. In page\n"
    "and list files the column is the byte offset plus one. A run that finds\n"
    "no problem says so in one line: skincheck: N files checked, no problems.\n"
    "\n"
    "  --msvc    print FILE(LINE,COLUMN): error|warning: message instead\n"
    "  --ruler   print each line of a definition split into the fields the\n"
    "            reader takes: columns, raw characters and the value read,\n"
    "            and each hot spot as the info sheet shows it\n"
    "  --help    print this text\n"
    "\n"
    "Page files named together with a definition are used to check its page\n"
    "links. Exit code: 0 clean, 1 warnings only, 2 errors, 3 a file could not\n"
    "be read.\n";

struct CommandLine {
    bool help;
    bool ruler;
    OutputStyle style;
    std::vector<std::string> files;
    // Empty means that no unknown option was met; of several, the last one is kept.
    std::string wrong;                  // an option that is not known
};

CommandLine ParseCommandLine(const std::vector<std::string> &args)
{
    CommandLine line = {false, false, StyleCompiler, {}, ""};
    // Options may stand anywhere among the files and apply to the whole run. Apart from -h, an
    // argument with a single dash is taken as a file name, while "--" alone counts as an unknown
    // option.
    for (const std::string &arg : args) {
        if (arg == "--help" || arg == "-h")
            line.help = true;
        else if (arg == "--msvc")
            line.style = StyleMsvc;
        else if (arg == "--ruler")
            line.ruler = true;
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-')
            line.wrong = arg;
        else
            line.files.push_back(arg);
    }
    return line;
}

std::vector<std::string> PageFilesOf(const std::vector<std::string> &files)
{
    std::vector<std::string> pages;
    // Shared lists are left out, so the definitions are given only the files of actual pages, in
    // the order of the command line.
    for (const std::string &file : files)
        if (IsPageFileName(file) && !IsSharedListName(file))
            pages.push_back(file);
    return pages;
}

Report CheckFile(const std::string &file, const std::vector<std::string> &pageFiles)
{
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) {
        // Without bytes there are no line starts to find, so the plain record form serves for a
        // definition too; FormatReport prints no place for an unreadable file.
        Report report = BinaryReport(file);
        report.unreadable = true;
        return report;
    }
    // The name alone picks the check, not the content. Whatever is not a page file name is read as
    // a definition, whatever its extension.
    if (IsPageFileName(file)) {
        Report report = BinaryReport(file);
        if (IsSharedListName(file))
            CheckSharedList(bytes, report);
        else
            CheckPageFile(file, bytes, report);
        return report;
    }
    Report report = TextReport(file, bytes);
    CheckDefinition(bytes, SkinContext{file, pageFiles}, report);
    return report;
}

int PrintRulers(const std::vector<std::string> &files, std::string &out)
{
    // An unreadable file sets the code to 3 but does not stop the rulers of the files after it. A
    // page file only gets a line saying so and leaves the code alone.
    int code = 0;
    for (const std::string &file : files) {
        std::string bytes;
        if (!ReadFileBytes(file, bytes)) {
            out += file + ": error: the file cannot be read\n";
            code = 3;
        } else if (IsPageFileName(file)) {
            out += file + ": the ruler shows skin definitions only\n";
        } else {
            out += RulerOf(file, bytes);
        }
    }
    return code;
}

} // namespace

int RunSkinCheck(const std::vector<std::string> &args, std::string &out)
{
    CommandLine line = ParseCommandLine(args);
    // Help is answered before the other arguments are judged, so it prints the usage and returns 0
    // even beside an unknown option or with no file named.
    if (line.help) {
        out += kUsage;
        return 0;
    }
    // One unknown option stops the run before any file is opened, even when good file names stand
    // beside it. The code 3 is the same as for a file that cannot be read.
    if (!line.wrong.empty() || line.files.empty()) {
        std::string why = line.wrong.empty() ? std::string("no file to check") : "unknown option " + line.wrong;
        out += why + "\n\n" + kUsage;
        return 3;
    }
    // The ruler replaces the checks, so no reports are made and the chosen output style has no
    // effect on it.
    if (line.ruler)
        return PrintRulers(line.files, out);
    std::vector<Report> reports = CheckSkinFiles(line.files);
    out += FormatRun(reports, line.style, "skincheck");
    return ExitCodeOfRun(reports);
}

std::vector<Report> CheckSkinFiles(const std::vector<std::string> &files)
{
    // The page files are gathered from the whole command line before the first check, so a
    // definition is checked against them even when they are named after it.
    std::vector<std::string> pageFiles = PageFilesOf(files);
    std::vector<Report> reports;
    // There is one report for each name, in the order given; a file named twice is checked and
    // counted twice.
    for (const std::string &file : files)
        reports.push_back(CheckFile(file, pageFiles));
    return reports;
}

int ExitCodeOfRun(const std::vector<Report> &reports)
{
    // The highest code wins: one unreadable file gives 3 even if others have errors, and an error
    // in one file outweighs warnings elsewhere.
    int code = 0;
    for (const Report &report : reports)
        code = std::max(code, ExitCodeOf(report));
    return code;
}

std::string FormatRun(const std::vector<Report> &reports, OutputStyle style, const char *program)
{
    std::string text;
    for (const Report &report : reports)
        text += FormatReport(report, style);
    // Notes leave the code at 0, so a run may print notes and still end with this line. The count
    // covers every report: two files, one of them with a note, end in "2 files checked, no
    // problems".
    if (ExitCodeOfRun(reports) == 0)
        text += CleanRunLine(program, reports.size());
    return text;
}
