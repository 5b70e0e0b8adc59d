// The skin checker's program: the page model's records for the reader, then
// the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/program_records.h"
#ifdef _WIN32
#include "platform/code_page_names.h"
#endif
#include "tools/skincheck/skincheck.h"

int main(int argc, char **argv)
{
    if (!AllocateProgramRecords()) {
        fputs("skincheck: out of memory\n", stderr);
        return 3;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
    std::string why;
    if (!CodePageArguments(&args, &why)) {
        TellNameProblem("skincheck", "skincheck", why, false);
        FreeProgramRecords();
        return 2;
    }
#endif
    std::string out;
    int code = RunSkinCheck(args, out);
    fwrite(out.data(), 1, out.size(), stdout);
    FreeProgramRecords();
    return code;
}
