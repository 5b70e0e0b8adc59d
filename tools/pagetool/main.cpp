// The page tool's program: the page model's records for the emulator's
// readers and writers, then the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/program_records.h"
#ifdef _WIN32
#include "platform/code_page_names.h"
#endif
#include "tools/pagetool/pagetool.h"

int main(int argc, char **argv)
{
    if (!AllocateProgramRecords()) {
        fputs("pagetool: error: out of memory\n", stderr);
        return 3;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
    std::string why;
    if (!CodePageArguments(&args, &why)) {
        TellNameProblem("pagetool: error", "pagetool", why, false);
        FreeProgramRecords();
        return 2;
    }
#endif
    ToolReport report{};
    int code = RunPageTool(args, report);
    fwrite(report.out.data(), 1, report.out.size(), stdout);
    fflush(stdout);
    fwrite(report.err.data(), 1, report.err.size(), stderr);
    FreeProgramRecords();
    return code;
}
