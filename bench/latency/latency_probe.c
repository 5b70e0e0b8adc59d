/* How long the emulator and the skin editor take to show what a user did,
 * measured from outside as the user meets it: an input event made with
 * XTEST, then the window's pixels read back with XGetImage until they are the
 * picture that the event leads to. One run measures one case: the press and
 * the release of a hot spot, a drag step in the editor, or a definition saved
 * by this program and shown by the emulator's live reload.
 *
 * Each case first learns its two pictures, untimed: it makes the change,
 * waits until the region has kept still, and takes what it shows, then makes
 * the change back and checks that the first picture comes back. Only the
 * pixels that differ between the two are looked at while timing, so that a
 * look costs little and the pointer's position or a clock elsewhere in the
 * window cannot count. A sample ends at the first look that shows every one
 * of those pixels as the learned picture has them: a paint half done does
 * not count.
 *
 *   latency_probe [options] press WINDOW X,Y REGION SAMPLES
 *   latency_probe [options] drag WINDOW X,Y DX,DY REGION SAMPLES
 *   latency_probe [options] reload WINDOW REGION TARGET FIRST SECOND QUIET_MS SAMPLES
 *
 * WINDOW is an X window id; points and REGION (WIDTHxHEIGHT+X+Y) are in its
 * coordinates. press presses and lets go at X,Y; drag presses at X,Y and
 * moves the pointer between there and DX,DY further, one step a sample, then
 * lets go where it pressed (a drag that ends where it began changes nothing).
 * reload replaces file TARGET with the content of FIRST or SECOND in turn, as
 * a program that saves through a temporary file beside it does, and counts
 * each sample from the replace, less QUIET_MS, the quiet period the reload
 * waits for after the last write.
 *
 * Options: --check prints what each change makes differ and no verdict (a
 * run under the tests, which is not timed); --budget-ms MS the p99 a case
 * must stay within (16.7 unless told); --poll-us US how long to sleep
 * between two looks (100 unless told; 0 looks without a pause). The exit code
 * is 0 when every sample was seen (and, without --check, each p99 is within
 * the budget), 1 when a p99 is over it, 2 when a change could not be seen.
 */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct {
    int x, y, width, height;
} Box;

/* The pixels of a box of the window, each as 0xRRGGBB. */
typedef struct {
    Box box;
    uint32_t *pixels;
} Picture;

/* The looks of a run: how long each took from the one before, and, for each
 * sample, the gap before the look that saw it (within which the change
 * really reached the screen). */
typedef struct {
    double *gaps;
    int count, capacity;
} Series;

typedef struct {
    Display *display;
    Window window;
    bool check;
    double budgetMs;
    long pollUs;
    Series seenGaps;     /* per sample: the gap before the look that saw the change */
    Series allGaps;      /* every gap between two looks while timing */
} Probe;

static const double kLearnTimeoutSeconds = 10.0;
static const double kSampleTimeoutSeconds = 5.0;

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void SleepSeconds(double seconds)
{
    if (seconds <= 0)
        return;
    struct timespec t = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static void Fail(const char *what)
{
    fprintf(stderr, "latency_probe: %s\n", what);
    exit(2);
}

static void Append(Series *series, double value)
{
    if (series->count == series->capacity) {
        int capacity = series->capacity ? series->capacity * 2 : 256;
        double *grown = realloc(series->gaps, (size_t)capacity * sizeof *grown);
        if (!grown)
            Fail("out of memory");
        series->gaps = grown;
        series->capacity = capacity;
    }
    series->gaps[series->count++] = value;
}

static int CompareDoubles(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

/* The nearest-rank percentile p (0 to 100) of sorted values. */
static double Percentile(const double *sorted, int count, double p)
{
    int rank = (int)ceil(p / 100.0 * count);
    if (rank < 1)
        rank = 1;
    return sorted[rank - 1];
}

/* ---- the window's pixels ---- */

static XImage *Look(Probe *probe, Box box)
{
    return XGetImage(probe->display, probe->window, box.x, box.y, (unsigned)box.width, (unsigned)box.height,
                     AllPlanes, ZPixmap);
}

static bool NativeOrder(const XImage *image)
{
    const uint16_t one = 1;
    bool little = *(const uint8_t *)&one == 1;
    return image->bits_per_pixel == 32 && (image->byte_order == LSBFirst) == little;
}

static uint32_t PixelOf(XImage *image, int x, int y)
{
    if (NativeOrder(image))
        return ((const uint32_t *)(image->data + (size_t)y * (size_t)image->bytes_per_line))[x] & 0xffffffu;
    return (uint32_t)XGetPixel(image, x, y) & 0xffffffu;
}

static Picture Take(Probe *probe, Box box)
{
    XImage *image = Look(probe, box);
    if (!image)
        Fail("the window's pixels cannot be read");
    Picture picture = {box, malloc((size_t)box.width * (size_t)box.height * sizeof(uint32_t))};
    if (!picture.pixels)
        Fail("out of memory");
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            picture.pixels[y * box.width + x] = PixelOf(image, x, y);
    XDestroyImage(image);
    return picture;
}

static bool SamePicture(const Picture *a, const Picture *b)
{
    return memcmp(a->pixels, b->pixels, (size_t)a->box.width * (size_t)a->box.height * sizeof(uint32_t)) == 0;
}

static bool Shows(XImage *image, const Picture *picture)
{
    const Box box = picture->box;
    for (int y = 0; y < box.height; ++y) {
        const uint32_t *want = picture->pixels + y * box.width;
        if (NativeOrder(image)) {
            const uint32_t *row = (const uint32_t *)(image->data + (size_t)y * (size_t)image->bytes_per_line);
            for (int x = 0; x < box.width; ++x)
                if ((row[x] & 0xffffffu) != want[x])
                    return false;
        } else {
            for (int x = 0; x < box.width; ++x)
                if (((uint32_t)XGetPixel(image, x, y) & 0xffffffu) != want[x])
                    return false;
        }
    }
    return true;
}

/* The part of picture `from` (whose box holds `box`) inside box. */
static Picture Crop(const Picture *from, Box box)
{
    Picture part = {box, malloc((size_t)box.width * (size_t)box.height * sizeof(uint32_t))};
    if (!part.pixels)
        Fail("out of memory");
    for (int y = 0; y < box.height; ++y)
        memcpy(part.pixels + y * box.width,
               from->pixels + (y + box.y - from->box.y) * from->box.width + (box.x - from->box.x),
               (size_t)box.width * sizeof(uint32_t));
    return part;
}

/* The smallest box that holds every pixel where a and b differ (in window
 * coordinates), and how many they are; a box of no width when none. */
static Box Difference(const Picture *a, const Picture *b, long *count)
{
    int left = a->box.width, top = a->box.height, right = -1, bottom = -1;
    *count = 0;
    for (int y = 0; y < a->box.height; ++y)
        for (int x = 0; x < a->box.width; ++x)
            if (a->pixels[y * a->box.width + x] != b->pixels[y * a->box.width + x]) {
                ++*count;
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                if (y > bottom) bottom = y;
            }
    if (right < 0)
        return (Box){a->box.x, a->box.y, 0, 0};
    return (Box){a->box.x + left, a->box.y + top, right - left + 1, bottom - top + 1};
}

/* What the region shows once it has kept still for `quiet` seconds; with a
 * picture `from`, once it has first shown something else than that, so that
 * a change slower than the quiet period is waited for rather than missed. */
static Picture Learn(Probe *probe, Box region, double quiet, const Picture *from, const char *what)
{
    double start = Now();
    Picture last = Take(probe, region);
    while (from && SamePicture(&last, from)) {
        if (Now() - start > kLearnTimeoutSeconds) {
            fprintf(stderr, "latency_probe: %s: the window never changed\n", what);
            exit(2);
        }
        SleepSeconds(0.002);
        free(last.pixels);
        last = Take(probe, region);
    }
    double still = Now();
    for (;;) {
        SleepSeconds(0.002);
        Picture now = Take(probe, region);
        double t = Now();
        if (!SamePicture(&now, &last)) {
            free(last.pixels);
            last = now;
            still = t;
        } else {
            free(now.pixels);
        }
        if (t - still >= quiet)
            return last;
        if (t - start > kLearnTimeoutSeconds) {
            fprintf(stderr, "latency_probe: %s: the window never kept still\n", what);
            exit(2);
        }
    }
}

/* Looks until box shows picture; returns the time of the look that saw it,
 * or a negative number when it did not within kSampleTimeoutSeconds. */
static double WaitFor(Probe *probe, const Picture *picture, double since)
{
    double before = since;
    for (;;) {
        XImage *image = Look(probe, picture->box);
        double t = Now();
        if (!image)
            Fail("the window's pixels cannot be read");
        bool seen = Shows(image, picture);
        XDestroyImage(image);
        Append(&probe->allGaps, t - before);
        if (seen) {
            Append(&probe->seenGaps, t - before);
            return t;
        }
        before = t;
        if (t - since > kSampleTimeoutSeconds)
            return -1;
        SleepSeconds((double)probe->pollUs * 1e-6);
    }
}

/* ---- input ---- */

static void PointerTo(Probe *probe, int x, int y)
{
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(probe->display, probe->window, DefaultRootWindow(probe->display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(probe->display, -1, rootX, rootY, CurrentTime);
    XFlush(probe->display);
}

static void Button(Probe *probe, bool down)
{
    XTestFakeButtonEvent(probe->display, 1, down, CurrentTime);
    XFlush(probe->display);
}

/* ---- results ---- */

typedef struct {
    const char *name;
    double *ms;
    int count;
} Result;

static Result NewResult(const char *name, int samples)
{
    Result result = {name, calloc((size_t)samples, sizeof(double)), 0};
    if (!result.ms)
        Fail("out of memory");
    return result;
}

static void Record(Result *result, double ms, const char *what, int sample)
{
    if (ms < 0) {
        fprintf(stderr, "latency_probe: %s: sample %d never showed the change within %.0f s\n", what, sample + 1,
                kSampleTimeoutSeconds);
        exit(2);
    }
    result->ms[result->count++] = ms;
}

/* Prints the row of one case: samples, p50, p99 and max in milliseconds and,
 * unless checking, the verdict against the budget; false when over it. */
static bool PrintRow(const Probe *probe, Result *result)
{
    qsort(result->ms, (size_t)result->count, sizeof(double), CompareDoubles);
    double p50 = Percentile(result->ms, result->count, 50), p99 = Percentile(result->ms, result->count, 99);
    double max = result->ms[result->count - 1];
    bool within = p99 <= probe->budgetMs;
    printf("%-44s %7d %8.2f %8.2f %8.2f", result->name, result->count, p50, p99, max);
    if (probe->check)
        printf("   (checked, not timed)\n");
    else
        printf(" %8.1f   %s\n", probe->budgetMs, within ? "ok" : "OVER");
    return probe->check || within;
}

/* The measurement's own resolution: how far apart the looks were while
 * timing, above all the one before each look that saw a change, and the
 * clock's grain. */
static void PrintResolution(Probe *probe)
{
    struct timespec grain;
    clock_getres(CLOCK_MONOTONIC, &grain);
    Series *seen = &probe->seenGaps, *all = &probe->allGaps;
    qsort(seen->gaps, (size_t)seen->count, sizeof(double), CompareDoubles);
    qsort(all->gaps, (size_t)all->count, sizeof(double), CompareDoubles);
    printf("  resolution: looks %.3f ms apart (median of %d; p99 %.3f, max %.3f); each change came within"
           " the gap before the look that saw it: median %.3f, max %.3f ms; clock grain %ld ns\n",
           Percentile(all->gaps, all->count, 50) * 1e3, all->count,
           Percentile(all->gaps, all->count, 99) * 1e3, all->gaps[all->count - 1] * 1e3,
           Percentile(seen->gaps, seen->count, 50) * 1e3, seen->gaps[seen->count - 1] * 1e3,
           (long)grain.tv_sec * 1000000000L + grain.tv_nsec);
}

/* Says, when checking, what a change makes differ; fails when nothing. */
static Box Changed(const Probe *probe, const Picture *before, const Picture *after, const char *what)
{
    long count;
    Box box = Difference(before, after, &count);
    if (count == 0) {
        fprintf(stderr, "latency_probe: %s changes nothing in the region looked at\n", what);
        exit(2);
    }
    if (probe->check)
        printf("%s: %ld pixels change within %dx%d+%d+%d of the region\n", what, count, box.width, box.height,
               box.x - before->box.x, box.y - before->box.y);
    return box;
}

static void Expect(const Picture *a, const Picture *b, const char *what)
{
    if (!SamePicture(a, b)) {
        fprintf(stderr, "latency_probe: %s\n", what);
        exit(2);
    }
}

/* ---- the cases ---- */

static const double kTapHoldSeconds = 0.03;
static const double kBetweenSeconds = 0.06;

static bool MeasurePress(Probe *probe, int x, int y, Box region, int samples)
{
    PointerTo(probe, x, y);
    SleepSeconds(0.1);
    Picture released = Learn(probe, region, 0.2, NULL, "before the press");
    /* Short of the hold that opens the item's menu. */
    Button(probe, true);
    Picture pressed = Learn(probe, region, 0.15, &released, "the press");
    Button(probe, false);
    Picture again = Learn(probe, region, 0.2, &pressed, "the release");
    Expect(&released, &again, "the release does not give back the picture from before the press");
    Box box = Changed(probe, &released, &pressed, "press");
    Picture up = Crop(&released, box), down = Crop(&pressed, box);

    Result press = NewResult("press", samples), release = NewResult("release", samples);
    for (int i = 0; i < samples; ++i) {
        SleepSeconds(kBetweenSeconds);
        double t = Now();
        Button(probe, true);
        Record(&press, (WaitFor(probe, &down, t) - t) * 1e3, "press", i);
        SleepSeconds(kTapHoldSeconds);
        t = Now();
        Button(probe, false);
        Record(&release, (WaitFor(probe, &up, t) - t) * 1e3, "release", i);
    }
    bool within = PrintRow(probe, &press);
    within = PrintRow(probe, &release) && within;
    return within;
}

static bool MeasureDrag(Probe *probe, int x, int y, int dx, int dy, Box region, int samples)
{
    PointerTo(probe, x, y);
    SleepSeconds(0.1);
    Button(probe, true);
    SleepSeconds(0.1);
    /* The first steps pick the hot spot up and make the editor's drag
     * paths warm; then the two places are learned, each twice. */
    for (int round = 0; round < 3; ++round)
        for (int step = 0; step <= 10; ++step) {
            int s = round % 2 ? 10 - step : step;
            PointerTo(probe, x + dx * s / 10, y + dy * s / 10);
            SleepSeconds(0.01);
        }
    PointerTo(probe, x, y);
    Picture home = Learn(probe, region, 0.2, NULL, "the drag back");
    PointerTo(probe, x + dx, y + dy);
    Picture moved = Learn(probe, region, 0.2, &home, "the drag step");
    PointerTo(probe, x, y);
    Picture homeAgain = Learn(probe, region, 0.2, &moved, "the drag back");
    Expect(&home, &homeAgain, "a drag back to where it began does not give back its picture");
    PointerTo(probe, x + dx, y + dy);
    Picture movedAgain = Learn(probe, region, 0.2, &homeAgain, "the drag step");
    Expect(&moved, &movedAgain, "the same drag step does not give the same picture twice");
    Box box = Changed(probe, &home, &moved, "drag step");
    Picture there = Crop(&moved, box), back = Crop(&home, box);

    Result step = NewResult("editor drag step, zoom 2", samples);
    for (int i = 0; i < samples; ++i) {
        SleepSeconds(kBetweenSeconds / 2);
        bool out = i % 2 == 1;   /* the pointer is at the moved place now */
        double t = Now();
        PointerTo(probe, out ? x : x + dx, out ? y : y + dy);
        Record(&step, (WaitFor(probe, out ? &back : &there, t) - t) * 1e3, "drag step", i);
    }
    PointerTo(probe, x, y);
    if (samples % 2)
        free(Learn(probe, region, 0.2, &moved, "the drag back").pixels);
    Button(probe, false);
    return PrintRow(probe, &step);
}

static char *ReadWhole(const char *path, size_t *size)
{
    FILE *file = fopen(path, "rb");
    if (!file) {
        fprintf(stderr, "latency_probe: cannot read %s: %s\n", path, strerror(errno));
        exit(2);
    }
    char *bytes = NULL;
    size_t length = 0, capacity = 0;
    for (;;) {
        if (length == capacity) {
            capacity = capacity ? capacity * 2 : 65536;
            char *grown = realloc(bytes, capacity);
            if (!grown)
                Fail("out of memory");
            bytes = grown;
        }
        size_t got = fread(bytes + length, 1, capacity - length, file);
        length += got;
        if (got == 0)
            break;
    }
    fclose(file);
    *size = length;
    return bytes;
}

/* Puts bytes in place of target as a saving program does: all of them into a
 * temporary file beside it, which then replaces it in one rename. Returns
 * the time the rename was done. */
static double Replace(const char *target, const char *bytes, size_t size)
{
    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.%ld~", target, (long)getpid()) >= (int)sizeof temporary)
        Fail("the definition's path is too long");
    int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        fprintf(stderr, "latency_probe: cannot write %s: %s\n", temporary, strerror(errno));
        exit(2);
    }
    size_t done = 0;
    while (done < size) {
        ssize_t wrote = write(fd, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            unlink(temporary);
            Fail("the definition could not be written");
        }
        done += (size_t)wrote;
    }
    close(fd);
    if (rename(temporary, target) != 0) {
        unlink(temporary);
        Fail("the definition could not be replaced");
    }
    return Now();
}

static bool MeasureReload(Probe *probe, Box region, const char *target, const char *firstPath,
                          const char *secondPath, double quietMs, int samples)
{
    size_t firstSize, secondSize;
    char *first = ReadWhole(firstPath, &firstSize), *second = ReadWhole(secondPath, &secondSize);
    /* The reload waits for the quiet period, and at most its latest. */
    const double settle = (quietMs + 450) * 1e-3;
    Replace(target, first, firstSize);
    Picture before = Learn(probe, region, settle, NULL, "the first definition");
    Replace(target, second, secondSize);
    Picture after = Learn(probe, region, settle, &before, "the second definition");
    Replace(target, first, firstSize);
    Picture beforeAgain = Learn(probe, region, settle, &after, "the first definition again");
    Expect(&before, &beforeAgain, "the first definition saved again does not give back its picture");
    Box box = Changed(probe, &before, &after, "save to screen");
    Picture shownFirst = Crop(&before, box), shownSecond = Crop(&after, box);

    Result reload = NewResult("save to screen, beyond the quiet period", samples);
    for (int i = 0; i < samples; ++i) {
        SleepSeconds(kBetweenSeconds);
        bool toSecond = i % 2 == 0;
        double t = toSecond ? Replace(target, second, secondSize) : Replace(target, first, firstSize);
        double seen = WaitFor(probe, toSecond ? &shownSecond : &shownFirst, t);
        Record(&reload, seen < 0 ? -1 : (seen - t) * 1e3 - quietMs, "save to screen", i);
    }
    /* The file is left as the first definition, as it was given. */
    return PrintRow(probe, &reload);
}

/* ---- the command line ---- */

static int IntOf(const char *text, const char *what)
{
    char *end;
    errno = 0;
    long value = strtol(text, &end, 0);
    if (errno || end == text || *end || value < 0 || value > 1000000) {
        fprintf(stderr, "latency_probe: %s is no number: %s\n", what, text);
        exit(2);
    }
    return (int)value;
}

static void PairOf(const char *text, int *a, int *b, const char *what)
{
    if (sscanf(text, "%d,%d", a, b) != 2) {
        fprintf(stderr, "latency_probe: %s is not X,Y: %s\n", what, text);
        exit(2);
    }
}

/* REGION as WIDTHxHEIGHT+X+Y, cut to the window's own area. */
static Box BoxOf(Probe *probe, const char *text)
{
    Box box;
    if (sscanf(text, "%dx%d+%d+%d", &box.width, &box.height, &box.x, &box.y) != 4) {
        fprintf(stderr, "latency_probe: the region is not WIDTHxHEIGHT+X+Y: %s\n", text);
        exit(2);
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(probe->display, probe->window, &attributes))
        Fail("no such window");
    if (box.x < 0) box.width += box.x, box.x = 0;
    if (box.y < 0) box.height += box.y, box.y = 0;
    if (box.x + box.width > attributes.width) box.width = attributes.width - box.x;
    if (box.y + box.height > attributes.height) box.height = attributes.height - box.y;
    if (box.width <= 0 || box.height <= 0)
        Fail("the region lies outside the window");
    return box;
}

static void Usage(void)
{
    fprintf(stderr, "usage: latency_probe [--check] [--budget-ms MS] [--poll-us US] press WINDOW X,Y REGION SAMPLES\n"
                    "       latency_probe [options] drag WINDOW X,Y DX,DY REGION SAMPLES\n"
                    "       latency_probe [options] reload WINDOW REGION TARGET FIRST SECOND QUIET_MS SAMPLES\n");
    exit(2);
}

int main(int argc, char **argv)
{
    Probe probe = {0};
    probe.budgetMs = 16.7;
    probe.pollUs = 100;
    int at = 1;
    for (; at < argc && strncmp(argv[at], "--", 2) == 0; ++at) {
        if (strcmp(argv[at], "--check") == 0)
            probe.check = true;
        else if (strcmp(argv[at], "--budget-ms") == 0 && at + 1 < argc)
            probe.budgetMs = atof(argv[++at]);
        else if (strcmp(argv[at], "--poll-us") == 0 && at + 1 < argc)
            probe.pollUs = IntOf(argv[++at], "--poll-us");
        else
            Usage();
    }
    if (at + 2 > argc)
        Usage();
    const char *kind = argv[at];
    if (IntOf(argv[argc - 1], "SAMPLES") < 1)
        Fail("SAMPLES must be 1 or more");
    char **args = argv + at + 1;
    int count = argc - at - 1;

    probe.display = XOpenDisplay(NULL);
    if (!probe.display)
        Fail("cannot open the display");
    int event, error, major, minor;
    if (!XTestQueryExtension(probe.display, &event, &error, &major, &minor))
        Fail("the display has no XTEST");
    probe.window = (Window)strtoul(args[0], NULL, 0);

    bool within;
    if (strcmp(kind, "press") == 0 && count == 4) {
        int x, y;
        PairOf(args[1], &x, &y, "the point");
        within = MeasurePress(&probe, x, y, BoxOf(&probe, args[2]), IntOf(args[3], "SAMPLES"));
    } else if (strcmp(kind, "drag") == 0 && count == 5) {
        int x, y, dx, dy;
        PairOf(args[1], &x, &y, "the point");
        PairOf(args[2], &dx, &dy, "the step");
        within = MeasureDrag(&probe, x, y, dx, dy, BoxOf(&probe, args[3]), IntOf(args[4], "SAMPLES"));
    } else if (strcmp(kind, "reload") == 0 && count == 7) {
        within = MeasureReload(&probe, BoxOf(&probe, args[1]), args[2], args[3], args[4],
                               IntOf(args[5], "QUIET_MS"), IntOf(args[6], "SAMPLES"));
    } else {
        Usage();
    }
    PrintResolution(&probe);
    XCloseDisplay(probe.display);
    return within ? 0 : 1;
}
