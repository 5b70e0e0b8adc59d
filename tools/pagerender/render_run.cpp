// The page renderer's run: checking the page, finding the set, drawing each
// page and writing the pictures and the sheet.
#include "tools/pagerender/render_run.h"

#include <cstdio>
#include <cstring>

#include "dialogs/base_name.h"
#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/pagerender/contact_sheet.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/pagerender/page_problems.h"
#include "tools/pagerender/png_file.h"
#include "tools/pagerender/problem_marks.h"

constexpr int kLastSetPage = 19;

struct PageSet {
    int count;
    char paths[kLastSetPage][kPathSize];
};

struct DrawnPages {
    int count;
    SheetPage pages[kLastSetPage];
    int checkCode;                      // the checker's, over all pages checked
    ProblemTally tally;                 // over all pages checked
};

// The page's full path; false when it does not fit a path buffer.
static bool FullPagePath(const char *given, char *path)
{
    DWORD length = GetFullPathNameA(given, kPathSize, path, nullptr);
    return length > 0 && length < kPathSize;
}

static bool PageIsReadable(const char *path)
{
    FileHandle file = OpenForReading(path, false);
    if (!file)
        return false;
    CloseFile(file);
    return true;
}

// The pages of the set named like pagePath with page digits 01 to 19 that
// exist, or pagePath alone.
static void FindPages(bool allPages, PageSet *set)
{
    set->count = 0;
    if (!allPages) {
        CopyText(set->paths[set->count++], kPathSize, pagePath);
        return;
    }
    for (int page = 1; page <= kLastSetPage; ++page) {
        char *path = set->paths[set->count];
        if (PageFileNameFor(page, path) && FileExists(path))
            ++set->count;
    }
}

// The page's name, or its file's name when it has none.
static void NameShownPage(char *name)
{
    if (BoundedLength(pageName, kNameSize) > 0)
        CopyText(name, kPathSize, pageName);
    else
        ExtractBaseName(pagePath, name, 0);
}

// The shown page's problems, printed, framed on its picture and listed for
// below it. False when there is no memory for the list.
static bool MarkProblems(SheetPage &page, DrawnPages *drawn)
{
    PageProblems found = CheckShownPage();
    fputs(found.printed.c_str(), stdout);
    if (found.code > drawn->checkCode)
        drawn->checkCode = found.code;
    drawn->tally = AddTallies(drawn->tally, found.tally);
    FrameProblemSpots(page.picture, found);
    page.problems = DrawProblemList(found, &page.problemsHeight);
    return page.problems != nullptr;
}

static bool DrawPages(const RenderRequest &request, const PageSet &set, DrawnPages *drawn)
{
    int height = request.withStrip ? kPictureWithStripHeight : kPictureHeight;
    for (int i = 0; i < set.count; ++i) {
        ShowPage(set.paths[i]);
        SheetPage &page = drawn->pages[drawn->count];
        page.picture = DrawShownPage(height, request.outlines);
        if (!page.picture)
            return false;
        NameShownPage(page.name);
        ++drawn->count;
        if (request.problems && !MarkProblems(page, drawn))
            return false;
    }
    return true;
}

// Where the picture of the page goes: into -o's folder under the page file's
// name, beside -o's name with "-NN" for a set, or -o itself. False when the
// name does not fit a path buffer.
static bool OutputNameFor(const RenderRequest &request, const char *page, char *name)
{
    int written;
    if (NamesFolder(request.output)) {
        char base[kBaseNameSize];
        ExtractBaseName(page, base, 1);
        written = snprintf(name, kPathSize, "%s%s%s.png", request.output,
                           EndsWithSeparator(request.output) ? "" : "\\", base);
    } else if (request.allPages) {
        int stem = static_cast<int>(strlen(request.output)) - 4;   // without ".png"
        written = snprintf(name, kPathSize, "%.*s-%02d.png", stem, request.output,
                           PageNumberFromPath(page, kPathSize));
    } else {
        written = snprintf(name, kPathSize, "%s", request.output);
    }
    return written > 0 && written < static_cast<int>(kPathSize);
}

static bool SaveOne(HBITMAP picture, const char *name)
{
    if (!SavePicturePng(picture, name)) {
        fprintf(stderr, "pagerender: cannot write %s\n", name);
        return false;
    }
    printf("%s\n", name);
    return true;
}

// The page's picture, grown downwards by the list of its problems when it
// has one.
static bool SavePage(const SheetPage &page, int height, const char *name)
{
    if (!page.problems)
        return SaveOne(page.picture, name);
    HBITMAP grown = StackPictures(page.picture, height, page.problems, page.problemsHeight);
    bool saved = grown && SaveOne(grown, name);
    if (grown)
        DeleteObject(grown);
    return saved;
}

static bool SavePictures(const RenderRequest &request, const PageSet &set, const DrawnPages &drawn)
{
    int height = request.withStrip ? kPictureWithStripHeight : kPictureHeight;
    for (int i = 0; i < drawn.count; ++i) {
        char name[kPathSize];
        if (!OutputNameFor(request, set.paths[i], name)) {
            fprintf(stderr, "pagerender: output name too long for %s\n", set.paths[i]);
            return false;
        }
        if (!SavePage(drawn.pages[i], height, name))
            return false;
    }
    return true;
}

static bool SaveSheet(const RenderRequest &request, const DrawnPages &drawn)
{
    int height = request.withStrip ? kPictureWithStripHeight : kPictureHeight;
    HBITMAP sheet = ComposeSheet(drawn.pages, drawn.count, height);
    bool saved = sheet && SaveOne(sheet, request.sheet);
    if (sheet)
        DeleteObject(sheet);
    return saved;
}

static int DrawAndSave(const RenderRequest &request, const PageSet &set)
{
    DrawnPages drawn = {};
    ApplyPimProfile(request.pim);
    bool done = DrawPages(request, set, &drawn);
    done = done && (!request.output || SavePictures(request, set, drawn));
    done = done && (!request.sheet || SaveSheet(request, drawn));
    for (int i = 0; i < drawn.count; ++i) {
        DeleteObject(drawn.pages[i].picture);
        if (drawn.pages[i].problems)
            DeleteObject(drawn.pages[i].problems);
    }
    if (drawn.tally.pages > 0)
        fputs(ClosingLine(drawn.tally).c_str(), stdout);
    if (!done)
        return ExitFailed;
    return request.problems ? drawn.checkCode : ExitDrawn;
}

// The surface starts on the set's first page, as the emulator's start-up
// does, so that page 01 is drawn as start-up shows it.
static int DrawOnSurface(HINSTANCE instance, const RenderRequest &request, const char *page)
{
    PageSet set = {};
    if (!PreparePageSurface(instance, page)) {
        fprintf(stderr, "pagerender: out of memory\n");
        return ExitFailed;
    }
    FindPages(request.allPages, &set);
    if (set.count == 0)
        CopyText(set.paths[set.count++], kPathSize, page);
    if (!OpenPageSurface(instance, set.paths[0])) {
        fprintf(stderr, "pagerender: the drawing surface could not be made\n");
        return ExitFailed;
    }
    return DrawAndSave(request, set);
}

static int RunOnPage(HINSTANCE instance, const RenderRequest &request, const char *page)
{
    int code = DrawOnSurface(instance, request, page);
    ClosePageSurface();
    return code;
}

int RunRender(HINSTANCE instance, const RenderRequest &request)
{
    char page[kPathSize];
    if (!FullPagePath(request.pageFile, page) || !PageIsReadable(page)) {
        fprintf(stderr, "pagerender: cannot read the page file %s\n", request.pageFile);
        return ExitUnreadablePage;
    }
    return RunOnPage(instance, request, page);
}
