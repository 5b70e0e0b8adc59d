// Entry of the page renderer, a command-line program that draws menu pages
// with the emulator's own drawing code into PNG files.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/code_page_names.h"

#include "tools/pagerender/render_request.h"
#include "tools/pagerender/render_run.h"

int main()
{
    std::vector<std::string> arguments;
    std::string why;
    if (!CodePageArguments(&arguments, &why)) {
        TellNameProblem("pagerender", "pagerender", why, false);
        return ExitUsage;
    }
    std::vector<char *> words;
    for (std::string &argument : arguments)
        words.push_back(argument.data());
    RenderRequest request;
    const char *problem = nullptr;
    if (!ParseRenderArguments(static_cast<int>(words.size()), words.data(), &request, &problem)) {
        fprintf(stderr, "pagerender: %s\n\n", problem);
        PrintUsage(stderr);
        return ExitUsage;
    }
    if (request.help) {
        PrintUsage(stdout);
        return ExitDrawn;
    }
    return RunRender(GetModuleHandleA(nullptr), request);
}
