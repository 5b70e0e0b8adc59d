// Page loading: the skin file search, the bitmap that is loaded only when its
// name changes, and the item records read only once the skin is in place.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "pages/held_files.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files_fault.h"
#include "tests/host/support/fake_skin_objects.h"
#include "tests/host/support/page_fixture.h"

namespace {

// Puts page files, skin definitions and bitmaps into the test folder, calls LoadPage, and checks
// the page model that results. Control follows the loader: the page file's head names a skin, the
// search turns that into a definition and a bitmap, and the item records come last, since the
// definition decides which slots can take them. The state shared between loads is global, above
// all skinBitmapPath, which decides whether a bitmap is loaded again. Later tests save after a
// load to check which parts of the old file survive, and the last ones serve files from memory.
std::string Field(const std::string &text, size_t size)
{
    std::string field = text;
    field.resize(size, '\0');
    return field;
}

// Each item gets the kind bytes 1 and 0, which read back as KindFile. The first item starts at
// byte 296, so substr(296) on the result gives bare records that can be put into another image.
std::string PageBytes(const std::string &skin, const std::string &name,
                      const std::vector<std::pair<std::string, std::string>> &items)
{
    std::string bytes = std::string(4, '\0') + Field(skin, 260) + Field(name, 32);
    for (const auto &item : items)
        bytes += std::string("\x01\x00", 2) + Field(item.first, 260) + Field(item.second, 30);
    return bytes;
}

// A definition with `items` item hot spots and one options hot spot, and
// optionally bitmap digits.
std::string Definition(int items, const std::string &digits = "")
{
    std::string text = JoinCrLf({"000,000,000", "255,255,255", "000,000,128", "000", "000,000",
                                 "000,000", "000,000,000,000", "000,000,000,000,000,000"});
    // Each line brings its own line break in front, because the text so far ends without one. The
    // top edge moves down by ten per item, 010 for the first and 050 for the fifth, and substr
    // keeps the field at three digits.
    for (int i = 0; i < items; ++i)
        text += "\r\n00,0,1,010,0" + std::to_string(10 + i * 10).substr(0, 2) + ",060,080,000,000";
    text += "\r\n01,0,0,190,250,230,290,000,000";
    // The mark after the last hot spot tells what follows: * ends the definition there, while &
    // leads on to the bitmap digits and an overlay row, which then carries the closing *.
    text += digits.empty() ? "*" : "&\r\n" + digits + "\r\n000,000,000,000,000,000*";
    return text;
}

const std::string kBitmap = "BM fake bitmap";

class PageLoading : public PageFixture {
protected:
    // The page path and currentPage are set apart and have to agree, as the skin search takes its
    // digits from currentPage. An empty skinBitmapPath makes the first load see a new bitmap name.
    void SetUp() override
    {
        PageFixture::SetUp();
        SetPagePath(folder / "page03.pmd");
        skinBitmapPath[0] = 0;
        currentPage = 3;
    }
    void Put(const std::string &name, const std::string &bytes) { WriteWholeFile(folder / name, bytes); }
    std::string InFolder(const std::string &name) { return folder / name; }
};

TEST_F(PageLoading, SkinFileSearch)
{
    // The digits in the wanted name give way to the current page's, and then to 00. On page 3
    // blue07.txt leads to blue03.txt and, as that is missing, to blue00.txt. Only pages 1 to 19
    // have digits of their own, so page 20 gets blue00.bmp although blue20.bmp is there.
    const struct {
        const char *name;
        std::vector<std::string> files;
        int page;
        std::string wanted, found;
    } cases[] = {
        {"own page's definition", {"blue03.txt", "blue00.txt"}, 3, "blue00.txt", "blue03.txt"},
        {"general definition", {"blue00.txt"}, 3, "blue00.txt", "blue00.txt"},
        {"any name of the set", {"blue00.txt"}, 3, "blue07.txt", "blue00.txt"},
        {"page 12", {"blue12.bmp", "blue00.bmp"}, 12, "blue00.bmp", "blue12.bmp"},
        {"page 19", {"blue19.bmp"}, 19, "blue00.bmp", "blue19.bmp"},
        {"page 0 has no digits of its own", {"blue00.bmp"}, 0, "blue00.bmp", "blue00.bmp"},
        {"page 20 has no digits of its own", {"blue00.bmp", "blue20.bmp"}, 20, "blue00.bmp", "blue00.bmp"},
        {"single skin present", {"logo.bmp"}, 3, "logo.bmp", "logo.bmp"},
    };
    for (const auto &c : cases) {
        TempFolder skins;
        for (const std::string &f : c.files)
            WriteWholeFile(skins / f, "x");
        currentPage = static_cast<int16_t>(c.page);
        char path[kPathSize];
        CopyText(path, kPathSize, (skins / c.wanted).c_str());
        ResolveSkinFile(path);
        EXPECT_EQ(std::string(path), skins / c.found) << c.name;
    }
}

TEST_F(PageLoading, SearchEndsAtTheDefaultSkin)
{
    // The fallback keeps the extension of the wanted file, so one search serves definitions and
    // bitmaps alike. No default file is put into the folder here: the search gives its name
    // without needing it to exist.
    const struct {
        const char *name;
        std::string wanted, found;
    } cases[] = {
        {"numbered set missing", "C:\\nowhere\\blue00.txt", folder / "default00.txt"},
        {"single skin missing", "D:\\art\\logo.bmp", folder / "default00.bmp"},
        {"no skin stored", "xyz.txt", folder / "default00.txt"},
        {"too short to be numbered", "a.bmp", folder / "default00.bmp"},
    };
    for (const auto &c : cases) {
        char path[kPathSize];
        CopyText(path, kPathSize, c.wanted.c_str());
        ResolveSkinFile(path);
        EXPECT_EQ(std::string(path), c.found) << c.name;
    }
    // A program folder too long for the default's name keeps the name in bounds.
    CopyText(programDirectory, kPathSize, std::string(250, 'd').c_str());
    char path[kPathSize] = "C:\\nowhere\\blue00.txt";
    ResolveSkinFile(path);
    // The folder's 250 letters and the 13 of default00.txt do not fit a path buffer together. The
    // folder is then dropped as a whole, and the name is not cut.
    EXPECT_STREQ(path, "default00.txt");
}

TEST_F(PageLoading, LoadsDefinitionBitmapAndRecords)
{
    Put("page03.pmd", PageBytes(InFolder("blue00.bmp"), "Games", {{"C:\\a.exe", "A"}, {"C:\\b.exe", "B"}}));
    // The two definitions differ in their number of items so that the count shows which one was
    // read: blue03.txt gives three items and the options spot, four in all, where blue00.txt would
    // give two.
    Put("blue03.txt", Definition(3));
    Put("blue00.txt", Definition(1));
    Put("blue00.bmp", kBitmap);
    Put("blue03.bmp", kBitmap);
    LoadPage();
    EXPECT_EQ(std::string(skinDefinitionPath), InFolder("blue03.txt"));
    EXPECT_EQ(std::string(skinBitmapPath), InFolder("blue03.bmp"));
    EXPECT_STREQ(pageName, "Games");
    ASSERT_EQ(hotSpotCount, 4);
    EXPECT_EQ(menuPage->slots[0].kind, KindFile);
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\a.exe");
    EXPECT_STREQ(menuPage->slots[1].label, "B");
    EXPECT_EQ(menuPage->slots[2].kind, KindNone) << "no record for the third item";
    EXPECT_EQ(skinObjectLog.infoSheetShows, 1);
}

TEST_F(PageLoading, BitmapDigitsPickTheBitmapWithoutSearch)
{
    Put("page03.pmd", PageBytes(InFolder("blue00.bmp"), "", {}));
    // The digits win over the page's own bitmap: blue03.bmp is there and a search would find it,
    // but 01 names blue01.bmp.
    Put("blue03.txt", Definition(1, "01"));
    Put("blue01.bmp", kBitmap);
    Put("blue03.bmp", kBitmap);
    LoadPage();
    EXPECT_EQ(std::string(skinBitmapPath), InFolder("blue01.bmp"));

    Put("blue03.txt", Definition(1, "05"));   // digits naming no bitmap: no search either
    LoadPage();
    EXPECT_EQ(std::string(skinBitmapPath), InFolder("blue05.bmp"));
    // blue05.bmp is not the name held from the first load, so a load is asked for even though no
    // such file exists.
    EXPECT_EQ(skinObjectLog.bitmapLoads.size(), 2u);
}

TEST_F(PageLoading, SecondLoadReadsTheDefinitionAgainButNotTheBitmap)
{
    Put("page03.pmd", PageBytes(InFolder("blue00.bmp"), "", {{"C:\\a.exe", "A"}}));
    Put("blue00.txt", Definition(1));
    Put("blue00.bmp", kBitmap);
    LoadPage();
    EXPECT_EQ(hotSpotCount, 2);
    // Going from one item to five changes the count from 2 to 6, which only a fresh read of the
    // definition can give. The records are read again as well, so slot 0 still has its path.
    Put("blue00.txt", Definition(5));
    LoadPage();
    EXPECT_EQ(hotSpotCount, 6) << "the definition is read at every load";
    EXPECT_EQ(skinObjectLog.bitmapLoads.size(), 1u) << "the same bitmap name is not loaded again";
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\a.exe");
}

TEST_F(PageLoading, MissingPageFileIsMadeAndUsesTheDefaultSkin)
{
    Put("default00.txt", Definition(2));
    Put("default00.bmp", kBitmap);
    CopyText(pageName, kNameSize, "stale");
    LoadPage();
    EXPECT_TRUE(FileIsThere(pagePath));
    // The load only creates the missing file and writes no head into it. An empty file is a valid
    // page, read as one with no skin, name or items.
    EXPECT_EQ(ReadWholeFile(pagePath).size(), 0u);
    EXPECT_STREQ(pageName, "");
    EXPECT_EQ(std::string(skinDefinitionPath), InFolder("default00.txt"));
    EXPECT_EQ(std::string(skinBitmapPath), InFolder("default00.bmp"));
    EXPECT_EQ(hotSpotCount, 3);
    EXPECT_EQ(menuPage->slots[0].kind, KindNone);
}

// Everything a page load leaves in the page model, as bytes: the records
// (a slot's texts by where they lie in the text block, which a new
// allocation moves), the settings, and what the page code asked of the
// skin's drawing objects.
template <typename T> void AppendBytes(std::string &bytes, const T &value)
{
    // This copies the value as it lies in memory, so it suits plain numbers and handles. A struct
    // with padding could differ in bytes that mean nothing.
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

std::string ModelAfterLoad()
{
    std::string model;
    auto offset = [](const char *text) {
        // A slot without text gives -1, which no place inside the block can give, so it stays
        // distinct from a text at offset 0.
        return text ? static_cast<ptrdiff_t>(text - reinterpret_cast<const char *>(textBlock)) : ptrdiff_t{-1};
    };
    for (const HotSpot &spot : menuPage->slots) {
        // The slot's fields are added one by one to keep out any padding between them and the
        // addresses of its texts, which may differ between two equal loads.
        for (int32_t n : {spot.left, spot.top, spot.right, spot.bottom, spot.xLoc, spot.yLoc})
            AppendBytes(model, n);
        for (int16_t n : {spot.type, spot.icon, spot.animate, spot.kind})
            AppendBytes(model, n);
        AppendBytes(model, spot.iconHandle);
        AppendBytes(model, offset(spot.label));
        AppendBytes(model, offset(spot.path));
    }
    // The blocks go in whole, so bytes left behind a terminator count as a difference too. A save
    // writes full fields, and such bytes could end up in the file.
    model.append(reinterpret_cast<const char *>(textBlock), sizeof *textBlock);
    model.append(reinterpret_cast<const char *>(pageOverlays), sizeof *pageOverlays * kOverlayCount);
    model.append(reinterpret_cast<const char *>(pathBlock), sizeof *pathBlock);
    for (int16_t n : {hotSpotCount, currentPage, iconOffsetX, iconOffsetY, pageNameX, pageNameY, popupTitleSrcX,
                      popupTitleSrcY, closeUpSrcX, closeUpSrcY, closeDownSrcX, closeDownSrcY})
        AppendBytes(model, n);
    for (Colour c : {textColor, popupBackgroundColor})
        AppendBytes(model, c);
    for (FontCode c : {firstFontCode, secondFontCode})
        AppendBytes(model, c);
    for (int32_t n : {popupRect.left, popupRect.top, popupRect.right, popupRect.bottom})
        AppendBytes(model, n);
    // The dirty marks are reduced to set or not set, since their exact value carries no meaning
    // for the comparison.
    for (bool b : {pageRecordsRead, defaultSkinStandsIn, pageDirty != 0, listDirty != 0})
        AppendBytes(model, b);
    AppendBytes(model, itemsAssignedSinceLoad);
    // The length is given so that the whole buffers are taken; without it the strings would end at
    // the first zero and hide old tails.
    model += std::string(scratchPath, kPathSize) + std::string(namedSkinPath, kPathSize);
    // The line break keeps the paths apart, so that two different lists of loads cannot run
    // together into the same bytes.
    for (const std::string &load : skinObjectLog.bitmapLoads)
        model += load + '\n';
    for (FontCode code : skinObjectLog.fontCodes)
        AppendBytes(model, code);
    for (int n : {skinObjectLog.fontsCreated, skinObjectLog.brushesCreated, skinObjectLog.infoSheetShows})
        AppendBytes(model, n);
    return model;
}

// The first page that the Linux launcher writes for a user who has none:
// a zero head, "xyz.bmp" in the skin field and an empty name. The desktop
// types a file with bytes in it by its name, and an empty one as text; the
// emulator must read the two alike, and save them alike.
const std::string kWholeEmptyPage = std::string(4, '\0') + Field("xyz.bmp", 260) + std::string(32, '\0');

TEST_F(PageLoading, AWholeEmptyPageLoadsAndSavesAsAnEmptyFile)
{
    const struct {
        const char *name;
        bool defaultSkin;
    } cases[] = {
        {"with the default skin", true},
        {"without any skin", false},
    };
    for (const auto &c : cases) {
        std::string models[2], saved[2];
        for (int whole = 0; whole < 2; ++whole) {
            // Tearing down and setting up by hand gives each of the four runs a fresh model. The
            // framework has already called SetUp and will call TearDown at the end, so the calls
            // stay paired.
            TearDown();
            SetUp();
            if (c.defaultSkin) {
                Put("default00.txt", Definition(2));
                Put("default00.bmp", kBitmap);
            }
            Put("page03.pmd", whole ? kWholeEmptyPage : "");
            LoadPage();
            // The model is taken before the save, because a successful save clears pageDirty and
            // would hide a difference in it.
            models[whole] = ModelAfterLoad();
            ASSERT_TRUE(WritePageFile()) << c.name;
            saved[whole] = ReadWholeFile(pagePath);
            // The folder belongs to the fixture object and outlives the TearDown and SetUp above.
            // Left in place, the default skin would be found in the runs that are meant to have
            // none.
            std::remove(InFolder("default00.txt").c_str());
            std::remove(InFolder("default00.bmp").c_str());
        }
        EXPECT_EQ(kWholeEmptyPage.size(), 296u);
        // The models are compared inside EXPECT_TRUE, since EXPECT_EQ would print both of them,
        // mostly binary bytes, on a failure.
        EXPECT_TRUE(models[0] == models[1]) << c.name << ": the page model differs";
        EXPECT_EQ(saved[0], saved[1]) << c.name;
        EXPECT_EQ(std::string(pageName), "") << c.name;
        EXPECT_EQ(std::string(namedSkinPath), "xyz.bmp") << c.name;
    }
}

TEST_F(PageLoading, FailedBitmapLeavesTheItemsEmptyUntilTheDefinitionOpens)
{
    Put("page03.pmd", PageBytes(InFolder("logo.bmp"), "", {{"C:\\a.exe", "A"}}));
    Put("logo.txt", Definition(1));
    Put("logo.bmp", "not a bitmap");
    LoadPage();
    EXPECT_EQ(std::string(skinBitmapPath), InFolder("logo.bmp")) << "names the failed file";
    EXPECT_EQ(menuPage->slots[0].kind, KindNone);
    // The failed bitmap's name stayed in skinBitmapPath, so this load sees no new name and tries
    // no bitmap. With no failure in its way it goes on from the opened definition to the records.
    LoadPage();
    EXPECT_EQ(skinObjectLog.bitmapLoads.size(), 1u) << "the same name is not tried again";
    EXPECT_EQ(menuPage->slots[0].kind, KindFile) << "records follow a definition that opened";
}

TEST_F(PageLoading, RecordsFollowANewBitmapEvenWithoutADefinition)
{
    Put("page03.pmd", PageBytes(InFolder("logo.bmp"), "", {{"C:\\a.exe", "A"}, {"C:\\b.exe", "B"}}));
    Put("logo.txt", Definition(1));
    Put("logo.bmp", kBitmap);
    LoadPage();
    ASSERT_EQ(hotSpotCount, 2);
    // The definition goes away and a new bitmap is forced, as Update Skin does.
    std::remove((folder.Path().substr(0, folder.Path().size() - 1) + "/logo.txt").c_str());
    CopyText(skinBitmapPath, kPathSize, "?");
    LoadPage();
    // No definition can be opened now, so nothing replaces the slots of the first load. The new
    // bitmap alone is reason enough to read the records into them.
    EXPECT_EQ(hotSpotCount, 2) << "the earlier rectangles stay";
    EXPECT_EQ(menuPage->slots[0].type, TypeItem);
    EXPECT_EQ(menuPage->slots[0].kind, KindFile) << "the record follows the new bitmap";
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\a.exe");
    EXPECT_EQ(menuPage->slots[1].type, TypeItem);
    // The page has two records but only one item slot. The second record must not go into the
    // options slot, which has no buffers to take its texts.
    EXPECT_FALSE(IsItemSlot(menuPage->slots[1])) << "the options slot owns no texts";
    EXPECT_EQ(menuPage->slots[1].kind, KindNone);
}

TEST_F(PageLoading, UnopenablePageFileChangesOnlyTheName)
{
    CopyText(pageName, kNameSize, "stale");
    ResetFileFaults();
    // The first open after the reset is that of the page file. The name is cleared before it,
    // while everything about the skin comes after it and is left out.
    FailFileOperation(FileOpen, 1);
    LoadPage();
    EXPECT_STREQ(pageName, "");
    EXPECT_FALSE(FileIsThere(pagePath));
    EXPECT_EQ(skinObjectLog.infoSheetShows, 0);
    EXPECT_TRUE(skinObjectLog.bitmapLoads.empty());
}

TEST_F(PageLoading, FailingPageFileReadsKeepTheirDefaults)
{
    Put("page03.pmd", PageBytes(InFolder("logo.bmp"), "Games", {{"C:\\a.exe", "A"}}));
    Put("logo.txt", Definition(1));
    Put("logo.bmp", kBitmap);
    Put("default00.txt", Definition(1));
    // Reads 1 to 3 are the page file's head, skin path and name.
    const struct {
        // A failure in the head or the skin path leaves no usable skin, so the default's
        // definition is taken. By the third read the skin is known, and only the name is lost.
        int failingRead;
        std::string definition;
        const char *name;
    } cases[] = {
        {1, InFolder("default00.txt"), ""},
        {2, InFolder("default00.txt"), ""},
        {3, InFolder("logo.txt"), ""},
    };
    for (const auto &c : cases) {
        ResetFileFaults();
        FailFileOperation(FileRead, c.failingRead);
        // Without this, a later case could meet the bitmap name of the one before and skip the
        // load.
        skinBitmapPath[0] = 0;
        LoadPage();
        EXPECT_EQ(std::string(skinDefinitionPath), c.definition) << "read " << c.failingRead;
        EXPECT_STREQ(pageName, c.name) << "read " << c.failingRead;
    }
}

TEST_F(PageLoading, StoredSkinPathsOfAnyLengthStayInBounds)
{
    const struct {
        const char *name;
        std::string skin;
    } cases[] = {
        {"three characters", "abc"},
        {"one character", "a"},
        {"259 characters", std::string(255, 'p') + ".bmp"},
        {"unterminated field", std::string(260, 'u')},
    };
    Put("default00.txt", Definition(1));
    for (const auto &c : cases) {
        Put("page03.pmd", PageBytes(c.skin, "", {}));
        skinBitmapPath[0] = 0;
        LoadPage();
        // A length below kPathSize means that a terminator lies inside the buffer. The field of
        // 260 letters is the hard case, as it comes without one.
        EXPECT_LT(BoundedLength(skinDefinitionPath, kPathSize), kPathSize) << c.name;
        EXPECT_LT(BoundedLength(skinBitmapPath, kPathSize), kPathSize) << c.name;
    }
    Put("page03.pmd", PageBytes("abc", "", {}));
    LoadPage();
    EXPECT_EQ(std::string(skinDefinitionPath), InFolder("default00.txt")) << "read as xyz.bmp";
}

// A page file that ends inside its name or inside a record leaves nothing of
// what the buffers held before: only the bytes that came, and zeros.
TEST_F(PageLoading, TextsCutByTheFileEndKeepNoOldTail)
{
    Put("logo.txt", Definition(3));
    Put("logo.bmp", kBitmap);
    // The first page fills the name and three slots with long texts. The shorter ones that follow
    // can then show any old character that stays behind them.
    Put("page03.pmd", PageBytes(InFolder("logo.bmp"), "Games and Tools",
                                {{"C:\\apps\\first.exe", "First item"}, {"C:\\apps\\second.exe", "Second item"},
                                 {"C:\\apps\\third.exe", "Third item"}}));
    LoadPage();
    ASSERT_STREQ(pageName, "Games and Tools");
    ASSERT_STREQ(menuPage->slots[2].label, "Third item");

    std::string cutInName = PageBytes(InFolder("logo.bmp"), "", {}).substr(0, 264) + "Office";
    Put("page03.pmd", cutInName);
    LoadPage();
    // The file ends after 264 + 6 = 270 bytes. The whole field is compared, 6 letters and 26
    // zeros, since a plain string compare would stop before what is left of the old name.
    EXPECT_EQ(std::string(pageName, kNameSize), std::string("Office") + std::string(26, '\0'));

    std::string cutInRecord = PageBytes(InFolder("logo.bmp"), "Two", {{"C:\\x.exe", "X"}});
    // This record ends after its kind and four bytes of path. It still counts: the slot takes the
    // kind and the part of the path that came, and its label is all zeros.
    cutInRecord += std::string("\x01\x00", 2) + "C:\\y";
    Put("page03.pmd", cutInRecord);
    LoadPage();
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\x.exe");
    EXPECT_EQ(menuPage->slots[1].kind, KindFile);
    EXPECT_EQ(std::string(menuPage->slots[1].path, kPathSize), "C:\\y" + std::string(kPathSize - 4, '\0'));
    EXPECT_EQ(std::string(menuPage->slots[1].label, kLabelSize), std::string(kLabelSize, '\0'));
    // The third slot got no record at all, so the item it held from the first load has to go,
    // texts included.
    EXPECT_EQ(menuPage->slots[2].kind, KindNone);
    EXPECT_EQ(std::string(menuPage->slots[2].path, kPathSize), std::string(kPathSize, '\0'));
    EXPECT_EQ(std::string(menuPage->slots[2].label, kLabelSize), std::string(kLabelSize, '\0'));
}

// A page whose skin did not load was never read: a save of it keeps the
// records its file holds, except where something was assigned on it since.
TEST_F(PageLoading, RecordsNeverReadAreKeptBySaves)
{
    Put("logo.txt", Definition(3));
    Put("logo.bmp", kBitmap);
    Put("page01.pmd", PageBytes(InFolder("logo.bmp"), "One", {{"C:\\one.exe", "One"}, {"C:\\one2.exe", "One2"}}));
    SetPagePath(folder / "page01.pmd");
    LoadPage();
    ASSERT_STREQ(menuPage->slots[1].label, "One2");

    Put("broken.txt", Definition(3));
    Put("broken.bmp", "not a bitmap");
    // The page stores four records while its definition has three item slots. The save below must
    // therefore keep the fourth as well, which has no slot in the model.
    const std::string stored = PageBytes(InFolder("broken.bmp"), "Two",
                                         {{"C:\\two.exe", "Two"}, {"C:\\two2.exe", "Two2"},
                                          {"C:\\two3.exe", "Two3"}, {"C:\\extra.exe", "Extra"}});
    Put("page02.pmd", stored);
    SetPagePath(folder / "page02.pmd");
    LoadPage();
    // The failed bitmap stopped the load before the records, and this flag carries that on to the
    // save. Without it the empty slots would be written over the four stored items.
    ASSERT_FALSE(pageRecordsRead);
    EXPECT_STREQ(menuPage->slots[0].path, "") << "no text of page 1 stays";
    ASSERT_TRUE(WritePageFile());
    EXPECT_EQ(ReadWholeFile(folder / "page02.pmd"), stored);

    CopyText(menuPage->slots[1].path, kPathSize, "C:\\new.exe");
    CopyText(menuPage->slots[1].label, kLabelSize, "New");
    menuPage->slots[1].kind = KindFile;
    // This tells the save that slot 1 now holds something newer than the file. The other records
    // are still copied from the old file, as pageRecordsRead stays false.
    NoteAssignment(1);
    ASSERT_TRUE(WritePageFile());
    std::string expected = stored;
    // The second record starts at 296 + 292 = 588. The replacement is the single record of an
    // otherwise empty page image, taken from byte 296 on.
    expected.replace(296 + 292, 292, PageBytes("", "", {{"C:\\new.exe", "New"}}).substr(296));
    EXPECT_EQ(ReadWholeFile(folder / "page02.pmd"), expected);
}

// While the default skin stands in for a page's missing skin, a save keeps
// the skin the page names, and the records past the default's item slots;
// once the skin's files are back the page loads its own skin and items. A
// page that names no skin has none to keep and stores the default it shows.
TEST_F(PageLoading, ASkinThatStoodInIsNeverStored)
{
    // The default has one item slot and the page two records, so the second record has no place in
    // the model while the default is shown.
    Put("default00.txt", Definition(1));
    Put("default00.bmp", kBitmap);
    const struct {
        const char *name;
        std::string skin, skinFile, stored;
        bool keepsSecondRecord;
    } cases[] = {
        {"a single skin", InFolder("logo.bmp"), "logo", InFolder("logo.bmp"), true},
        {"a numbered skin", InFolder("blue00.bmp"), "blue03", InFolder("blue00.bmp"), true},
        {"no skin named", "", "", InFolder("default00.bmp"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = PageBytes(c.skin, "Games", {{"C:\\a.exe", "A"}, {"C:\\b.exe", "B"}});
        Put("page03.pmd", page);
        // The name is cleared so that each case loads the default's bitmap anew and does not
        // depend on the case before it.
        skinBitmapPath[0] = 0;
        LoadPage();
        ASSERT_EQ(std::string(skinBitmapPath), InFolder("default00.bmp"));
        ASSERT_STREQ(menuPage->slots[0].path, "C:\\a.exe");
        CopyText(menuPage->slots[0].label, kLabelSize, "Renamed");
        NoteAssignment(0);
        ASSERT_TRUE(WritePageFile());
        std::string expected = PageBytes(c.stored, "Games", {{"C:\\a.exe", "Renamed"}});
        // The second record starts at byte 588 of the old page. With a named skin standing by it
        // is carried over; without one the file ends after the first record.
        if (c.keepsSecondRecord)
            expected += page.substr(296 + 292);
        EXPECT_EQ(ReadWholeFile(pagePath), expected) << "the skin field or the record after the default's";

        if (c.skinFile.empty())
            continue;
        Put(c.skinFile + ".txt", Definition(2));
        Put(c.skinFile + ".bmp", kBitmap);
        // The page file still names its own skin, so putting the files back is enough. The second
        // slot is there again and gets B from the record that the save had kept.
        LoadPage();
        EXPECT_EQ(std::string(skinBitmapPath), InFolder(c.skinFile + ".bmp"));
        EXPECT_STREQ(menuPage->slots[0].label, "Renamed");
        EXPECT_STREQ(menuPage->slots[1].label, "B");
        // From here on the shown skin is the page's own and its resolved name is stored. For the
        // numbered skin the field changes from blue00.bmp to blue03.bmp.
        ASSERT_TRUE(WritePageFile());
        EXPECT_EQ(ReadWholeFile(pagePath).substr(4, 260), Field(InFolder(c.skinFile + ".bmp"), 260))
            << "the skin shown is stored once it is the page's own";
        std::remove(InFolder(c.skinFile + ".txt").c_str());
        std::remove(InFolder(c.skinFile + ".bmp").c_str());
    }
}

// A page that fell back to the default skin leaves its long path in
// skinBitmapPath; the next page's shorter one must not keep its tail, since
// a save writes the whole field.
TEST_F(PageLoading, SavedSkinFieldCarriesNothingOfALongerPathBefore)
{
    Put("logo.txt", Definition(1));
    Put("logo.bmp", kBitmap);
    Put("page03.pmd", PageBytes(InFolder("logo.bmp"), "Short", {}));
    // This path is far longer than that of logo.bmp, so a copy that only ended the shorter text
    // with a zero would leave d letters in the 260 bytes compared below.
    CopyText(skinBitmapPath, kPathSize, (InFolder("") + std::string(200, 'd') + "\\default00.bmp").c_str());
    LoadPage();
    ASSERT_EQ(std::string(skinBitmapPath), InFolder("logo.bmp"));
    ASSERT_TRUE(WritePageFile());
    EXPECT_EQ(ReadWholeFile(pagePath).substr(4, 260), Field(InFolder("logo.bmp"), 260));
}


// Files held in memory: page loading, the definition reader and the skin file
// search take the held bytes, the disk stays as it is, and a held page file
// that is not on disk is never made there.
TEST_F(PageLoading, HeldFilesAreReadInPlaceOfTheDiskAndLeaveItAlone)
{
    Put("blue00.txt", Definition(1));
    Put("blue00.bmp", kBitmap);
    Put("blue03.bmp", kBitmap);
    const std::string page = PageBytes(InFolder("blue00.bmp"), "Held", {{"C:\\a.exe", "A"}});
    // Four items give five hot spots, whereas blue00.txt on disk would give two, so the count
    // shows that the held definition was read.
    const std::string ownDefinition = Definition(4);
    ASSERT_TRUE(HoldFile(pagePath, page.data(), page.size()));
    // The name held is that of page 3's own definition, which the disk lacks. The search has to
    // look among the held files too, or it would settle for blue00.txt.
    ASSERT_TRUE(HoldFile(InFolder("blue03.txt").c_str(), ownDefinition.data(), ownDefinition.size()));
    EXPECT_TRUE(ModelFileExists(InFolder("blue03.txt").c_str()));
    char definition[kPathSize];
    ASSERT_TRUE(SkinDefinitionOfPage(pagePath, 3, definition));
    EXPECT_EQ(std::string(definition), InFolder("blue03.txt")) << "the search finds the held definition";
    EXPECT_STREQ(pageName, "") << "naming the definition reads no page name";
    LoadPage();
    EXPECT_EQ(std::string(skinDefinitionPath), InFolder("blue03.txt"));
    EXPECT_EQ(hotSpotCount, 5);
    EXPECT_STREQ(pageName, "Held");
    EXPECT_STREQ(menuPage->slots[0].path, "C:\\a.exe");
    EXPECT_FALSE(FileIsThere(pagePath)) << "a held page file is not made on disk";
    EXPECT_FALSE(FileIsThere(InFolder("blue03.txt")));

    // With both names released, the next load must depend on the disk alone: it finds no
    // blue03.txt and falls back to blue00.txt, and it needs a page file there.
    ReleaseHeldFile(InFolder("blue03.txt").c_str());
    ReleaseHeldFile(pagePath);
    EXPECT_FALSE(ModelFileExists(InFolder("blue03.txt").c_str()));
    const char *bytes = nullptr;
    size_t size = 0;
    EXPECT_FALSE(HeldFileBytes(pagePath, &bytes, &size));
    Put("page03.pmd", PageBytes(InFolder("blue00.bmp"), "Disk", {}));
    LoadPage();
    EXPECT_EQ(std::string(skinDefinitionPath), InFolder("blue00.txt"));
    EXPECT_STREQ(pageName, "Disk");
}

TEST_F(PageLoading, HeldFilesHaveBoundsAndReleasedOnesReadNothing)
{
    const std::string bytes = "0123456789";
    // A name of kPathSize characters leaves no room for its terminator and is refused. An empty
    // name is refused as well, and neither takes a place in the table.
    std::string tooLong(kPathSize, 'x');
    EXPECT_FALSE(HoldFile(tooLong.c_str(), bytes.data(), bytes.size()));
    EXPECT_FALSE(HoldFile("", bytes.data(), bytes.size()));
    std::vector<std::string> names;
    for (int i = 0; i < kHeldFileCount; ++i) {
        names.push_back(InFolder("held" + std::to_string(i) + ".txt"));
        EXPECT_TRUE(HoldFile(names.back().c_str(), bytes.data(), bytes.size())) << i;
    }
    EXPECT_FALSE(HoldFile(InFolder("one more.txt").c_str(), bytes.data(), bytes.size())) << "the table is full";
    // A name already held gets its bytes replaced and needs no free place, so this works even with
    // the table full. The file now holds 56789.
    EXPECT_TRUE(HoldFile(names[0].c_str(), bytes.data() + 5, 5)) << "a held name takes new bytes";

    FileHandle file = OpenModelFile(names[0].c_str(), false);
    ASSERT_NE(file, nullptr);
    char got[16] = {};
    size_t count = 0;
    ASSERT_TRUE(ReadModelFile(file, got, 3, &count));
    EXPECT_EQ(std::string(got, count), "567");
    ASSERT_TRUE(SeekModelFile(file, 1));
    // Reading from position 1 finds four bytes where sixteen were asked for. That is a success,
    // and count tells how many came.
    ASSERT_TRUE(ReadModelFile(file, got, sizeof got, &count));
    EXPECT_EQ(std::string(got, count), "6789");
    // Going back to the start first rules out that the read below finds nothing merely because the
    // position was at the end.
    ASSERT_TRUE(SeekModelFile(file, 0));
    ReleaseHeldFile(names[0].c_str());
    // The read succeeds with a count of 0, just as at the end of a file. A reader caught by a
    // release sees a short file and not an error, and the handle still has to be closed.
    ASSERT_TRUE(ReadModelFile(file, got, sizeof got, &count));
    EXPECT_EQ(count, 0u) << "an open handle of a released name reads nothing more";
    CloseModelFile(file);
    for (const std::string &name : names)
        ReleaseHeldFile(name.c_str());
    EXPECT_FALSE(FileIsThere(names[1]));
    EXPECT_EQ(OpenModelFile(names[1].c_str(), false), nullptr) << "released: the disk has no such file";
}

} // namespace
