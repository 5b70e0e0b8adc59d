// Meaning checks of the hot spot table: types and styles, rectangles, the
// pressed image, overlaps, page links and the text pools.
#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/meaning.h"
#include "tools/skincheck/skin_files.h"
#include "tools/skincheck/walk.h"

namespace {

// Checks the hot spot table in two rounds. CheckHotSpots goes through the trusted hot spot lines,
// judges each one's styles, rectangle, pressed image and page link, and notes it as a CountedSpot.
// The overlap and pool checks then run over the collected list, since they compare hot spots with
// each other or count across the table. The list holds pointers into the reading, so the reading
// must stay in place while they are used.
struct CountedSpot {
    const ReaderLine *line;
    const HotSpot *spot;
    bool onScreen;                      // its rectangle passed CheckRectangle
};

bool IsKnownType(int16_t type)
{
    return (type >= TypeItem && type <= TypeSharedItem) || (type >= TypeAppointments && type <= TypeOwner)
        || type >= TypeExtended;
}

// The three tests are independent, so one hot spot can bring up to three messages, each tied to
// its own field.
void CheckStyles(Meaning &m, const ReaderLine &line, const HotSpot &spot)
{
    if (!IsKnownType(spot.type))
        Say(m, PieceNamed(line, "type"), SeverityWarning,
            "hot spot type " + std::to_string(spot.type)
                + " is none of 0 to 7, 30 to 33 and 50 up: it is accepted and does nothing");
    if (spot.animate < AnimateNone || spot.animate > AnimateSunkenEdge)
        Say(m, PieceNamed(line, "animate"), SeverityError,
            "animate " + std::to_string(spot.animate) + " is none of 0 (none), 1 (the bitmap's pixels), 2 (a sunken edge): the hot spot shows no "
                "pressed look");
    if (spot.icon < IconNone || spot.icon > IconSmallSecondFontLabel)
        Say(m, PieceNamed(line, "icon"), SeverityWarning,
            "icon " + std::to_string(spot.icon) + " is none of 0 to 5: an item shows a 16 x 16 icon and no label");
}

// Only a hot spot animated with the bitmap's pixels, and of a type below TypeAppointments, is held
// to the bitmap. The caller passes only rectangles that passed CheckRectangle.
void CheckPressedImage(Meaning &m, const ReaderLine &line, const HotSpot &spot)
{
    if (!m.bitmapKnown || spot.animate != AnimateSkinImage || spot.type >= TypeAppointments)
        return;
    // The pressed image has the size of the hot spot itself: left 10 and right 50 need 40 pixels
    // from xLoc onwards.
    int32_t width = spot.right - spot.left;
    int32_t height = spot.bottom - spot.top;
    if (!FitsBitmap(m.bitmap, spot.xLoc, spot.yLoc, width, height))
        Say(m, PieceNamed(line, "x loc"), SeverityError,
            "the pressed image (" + Area(width, height, spot.xLoc, spot.yLoc) + ") reaches past the skin bitmap ("
                + Size(m.bitmap) + ")");
}

// The comparisons are strict because right and bottom are exclusive: a hot spot from x 0 to 50 and
// one from 50 to 100 touch without sharing a pixel.
bool Overlap(const HotSpot &a, const HotSpot &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The press goes to the first hot spot in table order that holds the point.
void CheckOverlaps(Meaning &m, const std::vector<CountedSpot> &spots)
{
    // Each hot spot is compared only with those before it, so a pair is seen once and the later
    // one is reported as losing the press.
    for (size_t k = 0; k < spots.size(); ++k)
        for (size_t j = 0; j < k; ++j)
            if (spots[k].onScreen && spots[j].onScreen && Overlap(*spots[j].spot, *spots[k].spot)) {
                Say(m, PieceNamed(*spots[k].line, "left"), SeverityWarning,
                    "hot spot " + std::to_string(spots[k].line->index) + " overlaps hot spot "
                        + std::to_string(spots[j].line->index) + ", which takes the press where they meet");
                // One warning for a hot spot is enough: the search stops at the earliest one that
                // overlaps it.
                break;
            }
}

// Puts the link's digits into the name of each page file from the command line. Without such files
// nothing is checked.
void CheckLinkedPageFiles(Meaning &m, const ReadPiece *digits, const std::string &page)
{
    for (const std::string &pageFile : m.context.pageFiles) {
        std::string linked = WithPageDigits(pageFile, page.c_str());
        if (!FileExists(linked.c_str()))
            Say(m, digits, SeverityWarning,
                "page " + page + " has no page file (" + linked
                    + "): the emulator makes it empty, and it shows the default skin");
    }
}

void CheckPageLink(Meaning &m, const ReaderLine &line, const std::string &page)
{
    const ReadPiece *digits = PieceNamed(line, "page digits");
    // A link that is not exactly two digits names no page, and is left alone here.
    if (page.size() != 2 || !IsDigit(page[0]) || !IsDigit(page[1]))
        return;
    if (page == "00") {
        Say(m, digits, SeverityWarning, "the page link leads to page 00, the name of the shared list file");
        // Page 00 gets this one message; the checks for its bitmap and page file are not made.
        return;
    }
    const std::string &definition = m.context.definitionPath;
    std::string found;
    // Without a bitmap of its own the skin's variants are beside the point,
    // and a skin only named like a numbered one has been warned of.
    if (m.bitmapKnown && IsNumberedSkinName(definition) && !IsLoneNumberedName(definition)
        && !m.reading.model.result.hasBitmapDigits
        && !FindSkinFileForPage(WithExtension(definition, "bmp"), atoi(page.c_str()), &found))
        Say(m, digits, SeverityWarning,
            "the skin has no bitmap for page " + page + " ("
                + WithPageDigits(WithExtension(definition, "bmp"), page.c_str())
                + " or its 00 bitmap): that page shows the default skin");
    // Made whether or not the skin has a bitmap for the page, so one link can bring both warnings.
    CheckLinkedPageFiles(m, digits, page);
}

// Which pool a hot spot wanted an entry of and did not get: 'g' general,
// 's' shared, 0 none.
char MissingEntry(const ReaderLine &line, const HotSpot &spot, bool hasPath, bool hasLabel)
{
    // These types take both a path and a label entry, so lacking either one counts as missing.
    if (spot.type == TypeItem || spot.type == TypeCommand || spot.type == TypePageLink)
        return hasPath && hasLabel ? 0 : 'g';
    // A shared item is judged by its path alone.
    if (spot.type == TypeSharedItem)
        return hasPath ? 0 : 's';
    // The remaining types below TypeExtended take no entry from either pool.
    if (spot.type < TypeExtended)
        return 0;
    const ReadPiece *label = PieceNamed(line, "label part");
    const ReadPiece *path = PieceNamed(line, "path part");
    // An extended hot spot wants an entry only for a part that came with all three bytes; a part
    // that is absent or shorter asks for nothing, so its missing entry is no error.
    bool wanted = (label && label->bytes.size() == 3 && !hasLabel) || (path && path->bytes.size() == 3 && !hasPath);
    return wanted ? 'g' : 0;
}

// Gives one error for each pool, at the first hot spot that went without; the others are only
// counted. With three lacking, the message names the first and adds two more.
void ReportPool(Meaning &m, const std::vector<const ReaderLine *> &lacking, const char *pool)
{
    if (lacking.empty())
        return;
    std::string more = lacking.size() > 1 ? " (nor do " + Count(lacking.size() - 1, "more hot spot") + " after it)"
                                          : "";
    Say(m, PieceNamed(*lacking[0], "type"), SeverityError,
        std::string("the ") + pool + " are used up: hot spot " + std::to_string(lacking[0]->index) + " gets none"
            + more + ", so it can never be assigned and holds no text");
}

void CheckPools(Meaning &m, const std::vector<CountedSpot> &spots)
{
    const ReadModel &model = m.reading.model;
    std::vector<const ReaderLine *> general, shared;
    for (const CountedSpot &counted : spots) {
        // Safe as an index into the flags, because CheckHotSpots takes only lines below
        // hotSpotCount.
        int k = counted.line->index;
        char missing = MissingEntry(*counted.line, *counted.spot, model.hasPath[k], model.hasLabel[k]);
        if (missing == 'g')
            general.push_back(counted.line);
        else if (missing == 's')
            shared.push_back(counted.line);
    }
    ReportPool(m, general, "30 entries for items, commands, page buttons and extended labels");
    ReportPool(m, shared, "10 shared items");
}

} // namespace

void CheckHotSpots(Meaning &m)
{
    const ReadModel &model = m.reading.model;
    std::vector<CountedSpot> spots;
    for (const ReaderLine &line : m.reading.lines) {
        // A line at or past hotSpotCount was begun but not counted by the reader, so its slot is
        // not judged.
        if (line.kind != LineHotSpot || line.index >= model.hotSpotCount || !Trusted(m, line))
            continue;
        // A reference into the kept model, not a copy, since its address goes into the list below.
        const HotSpot &spot = model.slots[line.index];
        CheckStyles(m, line, spot);
        Rectangle rectangle = {spot.left, spot.top, spot.right, spot.bottom};
        bool onScreen = CheckRectangle(m, line, rectangle, "the hot spot");
        // The pressed image takes its size from the rectangle, so it is checked only when that is
        // sound.
        if (onScreen)
            CheckPressedImage(m, line, spot);
        // paths is empty for a slot without a path, so the flag is asked first.
        if (spot.type == TypePageLink && model.hasPath[line.index])
            CheckPageLink(m, line, model.paths[line.index]);
        // Hot spots with a bad rectangle are listed too, because the pool check must count them;
        // CheckOverlaps leaves them out by the flag.
        spots.push_back(CountedSpot{&line, &spot, onScreen});
    }
    CheckOverlaps(m, spots);
    CheckPools(m, spots);
}
