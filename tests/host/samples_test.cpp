// The sample set through the real page loading: the generators write it into
// a fresh folder, and each page must come up with its own skin files, every
// hot spot and every piece the skin copies must lie where the bitmap has
// pixels, and the "More" item must lead into the second folder's shared items.
// The page writer's bytes are checked field by field for one page and list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#define SAMPLE_SKINS_WITHOUT_MAIN
#include "tools/make_samples.cpp"
#define SAMPLE_PAGES_WITHOUT_MAIN
#include "tools/make_sample_pages.cpp"

#include "pages/page_digits.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/text_buffer.h"
#include "tests/host/support/fake_skin_objects.h"
#include "tests/host/support/page_fixture.h"
#include "tools/skincheck/skincheck.h"

namespace {

// Checks the sample generators at two levels. The SampleSet tests write the generated files into a
// temporary folder, open pages through Show, and then read the state the loader leaves in globals
// such as menuPage, skinBitmapPath and pageOverlays; a later Show loads over that state, so each
// check belongs to the load just before it. The SamplePages tests leave the loader out: they look
// at the generators' results in memory at fixed offsets, or run the page writer twice over one
// folder. The small readers at the top serve both, for bitmap headers as well as page records.
uint32_t Little32(const std::string &bytes, size_t offset)
{
    uint32_t value = 0;
    // Goes from the highest byte down, so the byte at offset ends up lowest: F0 00 00 00 gives
    // 240. The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the
    // bytes already gathered.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    return value;
}

uint16_t Little16(const std::string &bytes, size_t offset)
{
    // Low byte first, so 01 00 reads as 1. Both casts are needed where char is signed, or a byte
    // from 0x80 up would spill ones into the other half.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// A text field as it lies in the file, up to its zero byte; and whether all
// the bytes after that zero are zero too.
std::string TextAt(const std::string &bytes, size_t offset, size_t size)
{
    std::string field = bytes.substr(offset, size);
    // With no zero byte in the field, find gives npos and the whole field comes back, so an
    // unterminated text shows up as one that is too long.
    return field.substr(0, field.find('\0'));
}

bool ZeroFilledAfterText(const std::string &bytes, size_t offset, size_t size)
{
    std::string field = bytes.substr(offset, size);
    size_t end = field.find('\0');
    // A field without a zero byte fails here, as there would be no room left for the terminator. A
    // field of zeros alone passes, with end at 0.
    return end != std::string::npos && field.find_first_not_of('\0', end) == std::string::npos;
}

// The result refers into files, so files must outlive it; the callers copy the bytes at once. A
// name that is not found fails the test but does not stop it, and the empty vector is static so
// that the reference stays valid after the return.
const std::vector<uint8_t> &FileNamed(const std::vector<sample_pages::OutputFile> &files, const std::string &name)
{
    for (const auto &file : files)
        if (file.name == name)
            return file.bytes;
    ADD_FAILURE() << "no file " << name;
    static const std::vector<uint8_t> none;
    return none;
}

// Fixture that puts the whole sample set on disk before each test and offers views of the loaded
// hot spots by type.
class SampleSet : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        for (const auto &file : sample_skins::SampleSkinFiles())
            WriteWholeFile(folder / file.name, std::string(file.bytes.begin(), file.bytes.end()));
        std::vector<sample_pages::OutputFile> pages;
        std::string error;
        // A fatal assertion here ends SetUp, and the test framework then skips the test body, so
        // no test runs on half a set.
        ASSERT_TRUE(sample_pages::SamplePageFiles(folder.Path(), &pages, &error)) << error;
        std::vector<std::string> done;
        // The slash is the separator used on the host's disk. False leaves pages that are already
        // there alone; the folder has none yet, so all are written.
        ASSERT_TRUE(sample_pages::WriteFiles(folder.Path(), '/', pages, false, &done, &error)) << error;
        // Emptied so that a bitmap path seen later comes from a page load.
        skinBitmapPath[0] = 0;
        // A page that names only the skin, as Load Skin leaves a new one, has
        // no files of its own in the set and shows the general ones.
        WriteWholeFile(folder / "page04.pmd", ReadWholeFile(folder / "page01.pmd").substr(0, 264));
    }

    // What a page link or a tap on a page file does, from the shared list on.
    void Show(const std::string &path)
    {
        // The path has to be in pagePath first: the page number is worked out from it, and
        // ReadSharedList and LoadPage take no path of their own.
        CopyText(pagePath, kPathSize, path.c_str());
        ReadSharedList();
        currentPage = PageNumberFromPath(pagePath, kPathSize);
        LoadPage();
    }

    // Labels come in slot order, so a test can compare the whole list at once. A shared slot
    // without a file gives "(empty)" and not nothing, which keeps the later labels in their
    // places.
    std::vector<std::string> SharedLabels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < hotSpotCount; ++i)
            if (menuPage->slots[i].type == TypeSharedItem)
                labels.push_back(menuPage->slots[i].kind == KindFile ? menuPage->slots[i].label : "(empty)");
        return labels;
    }

    // Gives the first match in slot order, or null. The pointer leads into menuPage, so its
    // contents are good only until another page is loaded.
    const HotSpot *ItemWithPathEnding(const std::string &ending)
    {
        for (int i = 0; i < hotSpotCount; ++i) {
            const HotSpot &spot = menuPage->slots[i];
            // Slots of another type or kind get an empty path, which cannot match a nonempty
            // ending.
            std::string path = spot.type == TypeItem && spot.kind == KindFile ? spot.path : "";
            // The length is compared first because the unsigned subtraction would wrap round for a
            // path shorter than the ending.
            if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
                return &spot;
        }
        return nullptr;
    }

    // Counts item hot spots whether or not anything is assigned to them: page 1 has six, though
    // its last record is empty.
    int ItemSlots()
    {
        int count = 0;
        for (int i = 0; i < hotSpotCount; ++i)
            count += menuPage->slots[i].type == TypeItem;
        return count;
    }
};

// Definition and bitmap are expected apart from each other: page 3 takes its own definition but
// the general bitmap.
TEST_F(SampleSet, EachPageTakesItsOwnSkinFiles)
{
    // The file of page 4 stops at 264 bytes, after the 4 leading bytes and the 260 of the bitmap
    // path. It so has no name and no records, hence the empty name and the null label that skips
    // the record checks; its four items come from the general definition.
    const struct {
        const char *page;
        const char *definition, *bitmap, *name;
        int items;
        const char *firstLabel;
    } cases[] = {
        {"page01.pmd", "tide01.txt", "tide01.bmp", "Sea", 6, "Notepad"},
        {"page02.pmd", "tide02.txt", "tide02.bmp", "Sand", 6, "Calculator"},
        {"page03.pmd", "tide03.txt", "tide00.bmp", "Dusk", 4, "Notepad"},   // its bitmap digits 00
        {"page04.pmd", "tide00.txt", "tide00.bmp", "", 4, nullptr},
    };
    for (const auto &c : cases) {
        Show(folder / c.page);
        EXPECT_EQ(std::string(skinDefinitionPath), folder / c.definition) << c.page;
        EXPECT_EQ(std::string(skinBitmapPath), folder / c.bitmap) << c.page;
        EXPECT_NE(skinBitmap, nullptr) << c.page << ": the bitmap loads";
        EXPECT_STREQ(pageName, c.name) << c.page;
        EXPECT_EQ(ItemSlots(), c.items) << c.page;
        if (c.firstLabel) {
            // Six items make 296 + 292 * 6 = 2048 bytes, four make 1464.
            EXPECT_EQ(ReadWholeFile(folder / c.page).size(), 296u + 292u * static_cast<unsigned>(c.items))
                << c.page << ": one record for each item hot spot, as the emulator writes it";
            // Searched for by type, since shared items and other hot spots lie in the same array
            // and slot 0 need not be an item.
            const HotSpot *first = nullptr;
            for (int i = 0; i < hotSpotCount && !first; ++i)
                if (menuPage->slots[i].type == TypeItem)
                    first = &menuPage->slots[i];
            ASSERT_NE(first, nullptr) << c.page;
            EXPECT_EQ(first->kind, KindFile) << c.page;
            EXPECT_STREQ(first->label, c.firstLabel) << c.page;
        }
    }
    // The digits pin page 3 to the general bitmap: one of its own added later changes nothing.
    WriteWholeFile(folder / "tide03.bmp", ReadWholeFile(folder / "tide01.bmp"));
    Show(folder / "page03.pmd");
    EXPECT_EQ(std::string(skinBitmapPath), folder / "tide00.bmp");
}

// Box of a hot spot or of a piece copied from the skin.
struct Area {
    // Right and bottom lie just outside the box, so the width is right - left.
    int32_t left, top, right, bottom;
};

// Edges may touch, but an inner box of no width or height fails, so coordinates that were never
// filled in do not pass as inside.
bool Inside(Area inner, Area outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

// The comparisons are strict, so boxes that merely share an edge, such as 0 to 10 and 10 to 20, do
// not overlap.
bool Overlap(Area a, Area b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(SampleSet, EverythingTheSkinsCopyLiesInTheirBitmaps)
{
    const Area screen{0, 0, kScreenWidth, kScreenHeight};
    for (const char *page : {"page01.pmd", "page02.pmd", "page03.pmd", "page04.pmd"}) {
        Show(folder / page);
        std::string bitmap = ReadWholeFile(skinBitmapPath);
        // The two headers of a bitmap file take 14 + 40 = 54 bytes. More than that means pixels
        // follow, and that the width at 18 and the height at 22 can be read.
        ASSERT_GT(bitmap.size(), 54u) << page;
        // Below the screen is the spare area, where the pieces the skin copies live.
        const Area spare{0, kScreenHeight, static_cast<int32_t>(Little32(bitmap, 18)),
                         static_cast<int32_t>(Little32(bitmap, 22))};
        // Turns a corner and a size into a box: (0, 320, 240, 20) becomes 0, 320, 240, 340.
        auto piece = [](int32_t x, int32_t y, int32_t width, int32_t height) {
            return Area{x, y, x + width, y + height};
        };
        EXPECT_TRUE(Inside(piece(popupTitleSrcX, popupTitleSrcY, 240, 20), spare)) << page << ": popup title";
        EXPECT_TRUE(Inside(piece(closeUpSrcX, closeUpSrcY, 20, 20), spare)) << page << ": close button";
        EXPECT_TRUE(Inside(piece(closeDownSrcX, closeDownSrcY, 20, 20), spare)) << page << ": close button down";
        for (int i = 0; i < hotSpotCount; ++i) {
            const HotSpot &spot = menuPage->slots[i];
            const Area box{spot.left, spot.top, spot.right, spot.bottom};
            EXPECT_TRUE(Inside(box, screen)) << page << ": hot spot " << i;
            if (spot.animate == AnimateSkinImage) {
                // The skin gives only the corner of a pressed image; its size is that of the hot
                // spot it covers.
                EXPECT_TRUE(Inside(piece(spot.xLoc, spot.yLoc, box.right - box.left, box.bottom - box.top), spare))
                    << page << ": pressed image of hot spot " << i;
            }
            // Taking only earlier slots compares each pair once and no hot spot with itself.
            for (int j = 0; j < i; ++j) {
                const HotSpot &other = menuPage->slots[j];
                EXPECT_FALSE(Overlap(box, Area{other.left, other.top, other.right, other.bottom}))
                    << page << ": hot spots " << j << " and " << i;
            }
        }
        // Only page 3 shares its bitmap with pages that must not show its mark.
        const PageOverlay &overlay = pageOverlays[currentPage - 1];
        // An overlay whose right is not beyond its left counts as none. Pages are numbered from 1
        // and the overlays from 0, hence the - 1 above.
        EXPECT_EQ(overlay.right > overlay.left, currentPage == 3) << page << ": overlay";
        if (overlay.right > overlay.left) {
            Area to{overlay.left, overlay.top, overlay.right, overlay.bottom};
            EXPECT_TRUE(Inside(to, screen)) << page << ": overlay";
            // The source is measured with the size of the target, as the overlay has no size of
            // its own for it.
            EXPECT_TRUE(Inside(piece(overlay.srcX, overlay.srcY, to.right - to.left, to.bottom - to.top), spare))
                << page << ": overlay source";
        }
    }
}

TEST_F(SampleSet, LinkByPathShowsTheSecondFolderSharedItems)
{
    const std::vector<std::string> firstList = {"Notes", "Console", "Files"};
    Show(folder / "page01.pmd");
    EXPECT_EQ(SharedLabels(), firstList);

    // The first item that links to a page; the next check pins down which one it is.
    const HotSpot *more = ItemWithPathEnding(".pmd");
    ASSERT_NE(more, nullptr);
    // Folder and rest are joined directly because Path() already ends in a separator.
    EXPECT_EQ(std::string(more->path), folder.Path() + "more\\page01.pmd");
    // Show takes a std::string, so the path is copied out of the slot before the load can
    // overwrite it.
    Show(more->path);
    EXPECT_STREQ(pageName, "More");
    EXPECT_EQ(SharedLabels(), (std::vector<std::string>{"Registry", "Tasks", "Help"}));
    EXPECT_EQ(std::string(skinBitmapPath), folder / "tide01.bmp") << "the same skin, from the first folder";

    Show(folder.Path() + "more\\page02.pmd");
    EXPECT_EQ(SharedLabels(), (std::vector<std::string>{"Registry", "Tasks", "Help"})) << "every page of the folder";
    EXPECT_EQ(std::string(skinBitmapPath), folder / "tide02.bmp");

    // The ending alone would also fit more\page01.pmd; the name "Sea" and the first list below
    // prove that the link leads back to the first folder.
    const HotSpot *back = ItemWithPathEnding("page01.pmd");
    ASSERT_NE(back, nullptr);
    Show(back->path);
    EXPECT_STREQ(pageName, "Sea");
    EXPECT_EQ(SharedLabels(), firstList);
}

TEST_F(SampleSet, SkinsAndPagesPassTheChecker)
{
    std::vector<std::string> files;
    // Only definitions are taken from the skin files. The length test keeps the subtraction from
    // wrapping for very short names.
    for (const auto &file : sample_skins::SampleSkinFiles())
        if (file.name.size() > 4 && file.name.compare(file.name.size() - 4, 4, ".txt") == 0)
            files.push_back(folder / file.name);
    for (const char *page : {"page00.pmd", "page01.pmd", "page02.pmd", "page03.pmd"})
        files.push_back(folder / page);
    std::string report;
    // The report is printed on failure, so the checker's own findings explain a result other than
    // 0.
    EXPECT_EQ(RunSkinCheck(files, report), 0) << report;
}

TEST(SamplePages, PageFileAndSharedListBytes)
{
    std::vector<sample_pages::OutputFile> files;
    std::string error;
    // The folder is given with its trailing separator here, while other tests give it without one.
    // Nothing is written to disk.
    ASSERT_TRUE(sample_pages::SamplePageFiles("C:\\Menu\\", &files, &error)) << error;
    std::vector<uint8_t> raw = FileNamed(files, "page01.pmd");
    std::string page(raw.begin(), raw.end());
    // The head is 4 + 260 + 32 = 296 bytes, then come six records of 292.
    ASSERT_EQ(page.size(), 296u + 292u * 6u);
    EXPECT_EQ(page.substr(0, 4), std::string(4, '\0'));
    EXPECT_EQ(TextAt(page, 4, 260), "C:\\Menu\\tide00.bmp") << "one separator, whatever the folder ends in";
    EXPECT_TRUE(ZeroFilledAfterText(page, 4, 260));
    EXPECT_EQ(TextAt(page, 264, 32), "Sea");
    EXPECT_TRUE(ZeroFilledAfterText(page, 264, 32));
    // Picked to cover each kind: 1 for a file, 2 for a folder and 0 for an empty record, whose
    // texts must be empty too.
    const struct {
        int record;
        uint16_t kind;
        const char *path, *label;
    } records[] = {
        {0, 1, "C:\\Windows\\notepad.exe", "Notepad"},
        {2, 2, "C:\\Windows", "Windows"},
        {4, 1, "C:\\Menu\\more\\page01.pmd", "More"},
        {5, 0, "", ""},
    };
    for (const auto &r : records) {
        // A record is 2 bytes of kind, 260 of path and 30 of label. Record 4 starts at 296 + 1168
        // = 1464, with its path at 1466 and its label at 1726.
        size_t at = 296 + 292 * static_cast<size_t>(r.record);
        EXPECT_EQ(Little16(page, at), r.kind) << "record " << r.record;
        EXPECT_EQ(TextAt(page, at + 2, 260), r.path) << "record " << r.record;
        EXPECT_TRUE(ZeroFilledAfterText(page, at + 2, 260)) << "record " << r.record;
        EXPECT_EQ(TextAt(page, at + 262, 30), r.label) << "record " << r.record;
        EXPECT_TRUE(ZeroFilledAfterText(page, at + 262, 30)) << "record " << r.record;
    }

    raw = FileNamed(files, "more\\page00.pmd");
    std::string list(raw.begin(), raw.end());
    // 40 bytes of head and ten entries of 290, which are path and label with no kind before them.
    ASSERT_EQ(list.size(), 2940u);
    EXPECT_EQ(list.substr(0, 40), std::string(40, '\0'));
    EXPECT_EQ(TextAt(list, 40, 260), "C:\\Windows\\regedit.exe");
    EXPECT_EQ(TextAt(list, 300, 30), "Registry");
    // The third entry starts at 40 + 580 = 620, and its label 260 further on, at 880.
    EXPECT_EQ(TextAt(list, 40 + 290 * 2 + 260, 30), "Help");
    // Runs to the end of the file, so this also shows that nothing follows the tenth entry.
    EXPECT_EQ(list.substr(40 + 290 * 3), std::string(290 * 7, '\0')) << "entries 3 to 9 are empty";
}

TEST(SamplePages, FolderTooLongForThePathFieldsIsRefused)
{
    // The longest path the set stores is the folder and "\more\page01.pmd".
    const struct {
        // Counts the whole folder path, "C:\" included. The stored tail is 16 characters long, so
        // 243 gives 259 and leaves one byte for the zero, while 244 fills all 260 and leaves none.
        size_t folderLength;
        bool fits;
    } cases[] = {{259 - 16, true}, {260 - 16, false}, {300, false}};
    for (const auto &c : cases) {
        std::vector<sample_pages::OutputFile> files;
        std::string error;
        std::string folder = "C:\\" + std::string(c.folderLength - 3, 'f');
        EXPECT_EQ(sample_pages::SamplePageFiles(folder, &files, &error), c.fits) << c.folderLength;
        // An error text must come with a refusal and must not come with a success.
        EXPECT_EQ(error.empty(), c.fits) << c.folderLength;
    }
}

} // namespace

// The page writer run again, as the README tells a user after moving the
// folder, keeps what was assigned since; a missing page is written again,
// and --force writes every page anew.
TEST(SamplePages, ASecondRunKeepsWhatWasAssigned)
{
    TempFolder folder;
    std::vector<sample_pages::OutputFile> files;
    std::string error;
    ASSERT_TRUE(sample_pages::SamplePageFiles(folder.Path(), &files, &error)) << error;
    std::vector<std::string> done;
    ASSERT_TRUE(sample_pages::WriteFiles(folder.Path(), '/', files, false, &done, &error)) << error;
    ASSERT_EQ(done.size(), files.size());
    const std::string written = ReadWholeFile(folder / "page01.pmd");
    std::string assigned = written;
    // Fills record 5, the empty one, with kind 1, a path of 260 characters and no label. The parts
    // add up to 292, so the file keeps its length. The explicit 2 is needed because a plain C
    // string would end at its zero byte.
    assigned.replace(296 + 5 * 292, 292, std::string("\x01\x00", 2) + std::string(260, 'x') + std::string(30, '\0'));
    WriteWholeFile(folder / "page01.pmd", assigned);
    ASSERT_TRUE(DeleteFileAt((folder / "page02.pmd").c_str()));

    // Cleared so that the count below covers this run alone.
    done.clear();
    ASSERT_TRUE(sample_pages::WriteFiles(folder.Path(), '/', files, false, &done, &error)) << error;
    EXPECT_EQ(ReadWholeFile(folder / "page01.pmd"), assigned);
    EXPECT_TRUE(FileIsThere(folder / "page02.pmd"));
    int wrote = 0;
    // Only lines that begin with "wrote " are counted, whatever else the writer reports.
    for (const std::string &line : done)
        wrote += line.compare(0, 6, "wrote ") == 0;
    EXPECT_EQ(wrote, 1) << "only the missing page";

    done.clear();
    // True is the force flag: page 1 goes back to its first bytes and the assignment is gone.
    ASSERT_TRUE(sample_pages::WriteFiles(folder.Path(), '/', files, true, &done, &error)) << error;
    EXPECT_EQ(ReadWholeFile(folder / "page01.pmd"), written);
}
