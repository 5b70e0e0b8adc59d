// The page renderer's command line.
#include "tools/pagerender/render_request.h"

#include <windows.h>

#include <cstring>

// Turns the argument array into a RenderRequest in two passes: ParseRenderArguments walks the
// arguments once, handing those that start with a dash to ReadOption, and then CheckRequest judges
// the finished request as a whole, so options and the page file may come in any order. Failure
// travels as a pointer to a constant message, null meaning that all is well, and the first message
// ends the work. The request keeps pointers into the argument array and copies no text, so that
// array must outlive it.
static const char kUsage[] =
    "usage: pagerender PAGEFILE.pmd -o OUT.png [options]\n"
    "       pagerender PAGEFILE.pmd --all -o OUT.png|FOLDER [options]\n"
    "\n"
    "Draws menu pages with the emulator's own drawing code into PNG files, as\n"
    "the emulated 240x294 screen shows each page once it is reached.\n"
    "\n"
    "  -o OUT.png|FOLDER  where the pictures go: OUT.png, with --all page NN\n"
    "                     to OUT-NN.png; or into FOLDER, each page under its\n"
    "                     page file's name with .png\n"
    "  --all              every page 01 to 19 of the page's folder that exists\n"
    "  --outlines         the hot spot outlines, each with \"index:type\"\n"
    "  --strip            the strip below the screen too (240x320)\n"
    "  --sheet SHEET.png  all drawn pages side by side, named below each\n"
    "  --pim PROFILE      today panels with PIM data: empty (nothing), full\n"
    "                     (ten of each), long (the longest owner and texts)\n"
    "  --problems         check each page's skin definition and page file as\n"
    "                     skincheck does: frame every hot spot with a problem\n"
    "                     (red error, orange warning), numbered, and list the\n"
    "                     numbered messages below the picture (and below each\n"
    "                     page of the sheet); print them too, and a closing\n"
    "                     line over every page checked\n"
    "  --help             this text\n"
    "\n"
    "No file but the pictures is created or changed.\n"
    "Exit codes: 0 drawn, 1 failed to start or to write, 2 usage,\n"
    "3 page file missing or unreadable. With --problems, once everything is\n"
    "drawn and written: skincheck's codes, 0 clean, 1 warnings, 2 errors,\n"
    "3 a file could not be read.\n";

void PrintUsage(FILE *to)
{
    fputs(kUsage, to);
}

static bool EndsWithPng(const char *path)
{
    size_t length = strlen(path);
    // More than four characters are required, which keeps path + length - 4 inside the string and
    // refuses a bare ".png". For "a.png" the length is 5 and the comparison starts at index 1;
    // case is ignored, so "A.PNG" passes too.
    return length > 4 && _stricmp(path + length - 4, ".png") == 0;
}

bool EndsWithSeparator(const char *path)
{
    size_t length = strlen(path);
    return length > 0 && (path[length - 1] == '\\' || path[length - 1] == '/');
}

bool NamesFolder(const char *path)
{
    // Tested before the disk is asked, so "out\" counts as a folder even when nothing of that name
    // exists yet.
    if (EndsWithSeparator(path))
        return true;
    DWORD attributes = GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // test a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The value that follows the option at arguments[*at], moving *at onto it;
// null when the option ends the line.
static const char *OptionValue(int count, char **arguments, int *at)
{
    if (*at + 1 >= count)
        return nullptr;
    // The index is left on the value, and the caller's loop then steps past it. The value is taken
    // as it stands, even when it begins with a dash.
    return arguments[++*at];
}

static bool IsOption(const char *argument, const char *name)
{
    // The whole argument must match, case included, so a joined form such as "--pim=full" is an
    // unknown option.
    return strcmp(argument, name) == 0;
}

// Reads the option at arguments[*at] and its value; the reason when it is
// not one, or its value is missing or wrong.
static const char *ReadOption(int count, char **arguments, int *at, RenderRequest *request)
{
    const char *option = arguments[*at];
    if (IsOption(option, "--all"))
        request->allPages = true;
    else if (IsOption(option, "--outlines"))
        request->outlines = true;
    else if (IsOption(option, "--strip"))
        request->withStrip = true;
    else if (IsOption(option, "--problems"))
        request->problems = true;
    else if (IsOption(option, "--help") || IsOption(option, "-h"))
        request->help = true;
    else if (IsOption(option, "-o")) {
        request->output = OptionValue(count, arguments, at);
        if (!request->output)
            return "-o needs a name";
    } else if (IsOption(option, "--sheet")) {
        request->sheet = OptionValue(count, arguments, at);
        if (!request->sheet)
            return "--sheet needs a name";
    } else if (IsOption(option, "--pim")) {
        const char *name = OptionValue(count, arguments, at);
        // A missing name and an unknown one share this message; the null test comes first so that
        // the lookup only gets a real string.
        if (!name || !PimProfileNamed(name, &request->pim))
            return "--pim takes empty, full or long";
    } else
        return "unknown option";
    return nullptr;
}

// The reason why a request cannot be carried out as it stands, or null.
static const char *CheckRequest(const RenderRequest &request)
{
    if (!request.pageFile)
        return "no page file";
    if (!request.output && !request.sheet)
        return "nothing to write: give -o or --sheet";
    // Either form will do, so an existing folder whose name lacks .png is accepted.
    if (request.output && !NamesFolder(request.output) && !EndsWithPng(request.output))
        return "-o must name a .png file or a folder";
    if (request.sheet && !EndsWithPng(request.sheet))
        return "--sheet must name a .png file";
    return nullptr;
}

bool ParseRenderArguments(int count, char **arguments, RenderRequest *request, const char **problem)
{
    *request = RenderRequest{};
    // Set after the reset above, which would otherwise wipe it; it stands unless --pim replaces
    // it.
    request->pim = PimSample;
    *problem = nullptr;
    for (int at = 0; at < count && !*problem; ++at) {
        const char *argument = arguments[at];
        // A lone "-" has nothing after the dash and is taken as the page file's name.
        if (argument[0] == '-' && argument[1])
            *problem = ReadOption(count, arguments, &at, request);
        else if (request->pageFile)
            *problem = "more than one page file";
        else
            request->pageFile = argument;
    }
    // Help needs neither page file nor output, so "--help" alone succeeds, though an unknown
    // option beside it still fails.
    if (!*problem && !request->help)
        *problem = CheckRequest(*request);
    return !*problem;
}
