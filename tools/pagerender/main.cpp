// Entry of the page renderer, a command-line program that draws menu pages
// with the emulator's own drawing code into PNG files.
#include <windows.h>

#include <cstdio>

#include "tools/pagerender/render_request.h"
#include "tools/pagerender/render_run.h"

int main(int argc, char **argv)
{
    RenderRequest request;
    const char *problem = nullptr;
    if (!ParseRenderArguments(argc - 1, argv + 1, &request, &problem)) {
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
