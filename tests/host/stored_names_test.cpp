// Names outside ASCII between Linux and the page files: code page 1252 and
// UTF-8 both ways, and the Linux page tool storing what the emulator under
// Wine opens, showing the Linux name, and refusing with nothing written a
// name the code page cannot hold.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "platform/code_page_1252.h"
#include "platform/short_names_posix.h"
#include "tests/host/support/bitmap_file_bytes.h"
#include "tests/host/support/page_bytes.h"
#include "tests/host/support/page_fixture.h"
#include "tests/host/support/temp_folder.h"
#include "tests/host/support/tool_skin.h"
#include "tools/pagetool/pagetool.h"

namespace {

std::string Utf8Of(const std::string &stored)
{
    char out[64];
    EXPECT_TRUE(Utf8OfCodePageText(stored.data(), stored.size(), out, sizeof out));
    return out;
}

// As the page tool's JSON writes the names of these tests.
std::string InJson(const std::string &text)
{
    std::string json;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\xC3\xBC") == 0) {
            json += "\\u00FC";
            ++at;
        } else {
            json += text[at] == '\\' ? std::string("\\\\") : std::string(1, text[at]);
        }
    }
    return json;
}

TEST(CodePage1252, NamesGoBothWaysOrNameTheLackingCharacter)
{
    const struct {
        const char *utf8;
        const char *stored;             // null: refused
        const char *lacking;
    } cases[] = {
        {"Skins for you", "Skins for you", ""},
        {"f\xC3\xBCr", "f\xFCr", ""},
        {"\xE2\x82\xAC \xC5\x92 \xC5\xB8", "\x80 \x8C \x9F", ""},
        {"\xC2\x81", "\x81", ""},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", nullptr, "U+0141 (\xC5\x81)"},
        {"f\xC3\xBCr \xE6\x97\xA5\xE6\x9C\xAC", nullptr, "U+65E5 (\xE6\x97\xA5)"},
        {"\xF0\x9F\x98\x80", nullptr, "U+1F600"},
        {"f\xFCr", nullptr, "the byte 0xFC, which is no UTF-8"},
        {"\xC0\xAF", nullptr, "the byte 0xC0"},
    };
    for (const auto &c : cases) {
        std::string stored = "kept", lacking;
        bool taken = CodePageTextOfUtf8(c.utf8, &stored, &lacking);
        EXPECT_EQ(taken, c.stored != nullptr) << c.utf8;
        if (c.stored) {
            EXPECT_EQ(stored, c.stored) << c.utf8;
            EXPECT_EQ(Utf8Of(stored), c.utf8);
        } else {
            EXPECT_EQ(stored, "kept") << c.utf8;
            EXPECT_NE(lacking.find(c.lacking), std::string::npos) << lacking;
        }
    }
}

TEST(CodePage1252, EveryByteComesBackAndAShortBufferIsRefused)
{
    for (int byte = 1; byte < 256; ++byte) {
        std::string stored(1, static_cast<char>(byte)), back, lacking;
        ASSERT_TRUE(CodePageTextOfUtf8(Utf8Of(stored), &back, &lacking)) << byte;
        EXPECT_EQ(back, stored) << byte;
    }
    char out[4] = "xyz";
    EXPECT_FALSE(Utf8OfCodePageText("f\xFCr", 3, out, sizeof out));
    EXPECT_STREQ(out, "");
}

const struct {
    const char *folder;                 // UTF-8
    const char *stored;                 // in the page files; null: refused
} kFolders[] = {
    {"Skins for you", "Skins for you"},
    {"Skins f\xC3\xBCr dich", "Skins f\xFCr dich"},
    {"\xC5\x81\xC3\xB3" "d\xC5\xBA sk\xC3\xB3rki", nullptr},
    {"\xE6\x97\xA5\xE6\x9C\xAC", nullptr},
    {"f\xC3\xBCr \xC5\x81\xC3\xB3" "d\xC5\xBA", nullptr},
};

class StoredNames : public PageFixture {
protected:
    std::string Linux(const std::string &name) const { return Slashed(folder / name); }
    std::string Stored(const std::string &name) const { return OnDriveZ(folder / name); }
    int Run(std::vector<std::string> args)
    {
        report = ToolReport{};
        return RunPageTool(args, report);
    }
    void MakeSkinIn(const std::string &name)
    {
        std::filesystem::create_directories(Linux(name));
        WriteWholeFile(Linux(name + "/skin.txt"), ToolSkinDefinition());
        WriteWholeFile(Linux(name + "/skin.bmp"), BitmapFile(240, 400));
    }
    ToolReport report;
};

// What create stores is the skin's name in the code page, which the emulator
// under Wine opens; show prints it as the Linux name, in the table and the
// JSON alike.
TEST_F(StoredNames, CreateStoresTheCodePageNameAndShowPrintsTheLinuxName)
{
    for (const auto &c : kFolders) {
        if (!c.stored)
            continue;
        SCOPED_TRACE(c.folder);
        MakeSkinIn(c.folder);
        std::string set = std::string(c.folder) + "/set";
        ASSERT_EQ(Run({"create", Linux(set), Linux(std::string(c.folder) + "/skin.bmp")}), 0) << report.err;
        std::string page = ReadWholeFile(Linux(set + "/page01.pmd"));
        std::string skin = Stored(std::string(c.stored) + "\\skin.bmp");
        ASSERT_GE(page.size(), 4 + skin.size());
        EXPECT_EQ(page.substr(4, skin.size() + 1), skin + std::string(1, '\0'));

        ASSERT_EQ(Run({"show", Linux(set + "/page01.pmd"), "--json"}), 0) << report.err;
        std::string linuxSkin = Linux(std::string(c.folder) + "/skin.bmp");
        EXPECT_NE(report.out.find("\"skin\": \"" + InJson(linuxSkin) + "\""), std::string::npos) << report.out;
        std::string windowsSkin = Stored(std::string(c.folder) + "\\skin.bmp");
        EXPECT_NE(report.out.find("\"skinStored\": \"" + InJson(windowsSkin) + "\""), std::string::npos)
            << report.out;

        ASSERT_EQ(Run({"assign", Linux(set + "/page01.pmd"), "1", "--file", linuxSkin}), 0) << report.err;
        ASSERT_EQ(Run({"show", Linux(set + "/page01.pmd")}), 0) << report.err;
        EXPECT_NE(report.out.find(linuxSkin), std::string::npos) << report.out;
        EXPECT_EQ(report.out.find("does not exist"), std::string::npos) << report.out;
    }
}

// A new name the code page cannot hold has no short form yet: it is
// refused with its character named and nothing written. One that exists is
// stored by the short form Wine gives it, all in the code page, and shown
// by its Linux name.
TEST_F(StoredNames, ANewNameOutsideTheCodePageIsRefusedAnExistingOneTakesItsShortForm)
{
    MakeSkinIn("plain");
    ASSERT_EQ(Run({"create", Linux("plain/set"), Linux("plain/skin.bmp")}), 0) << report.err;
    for (const auto &c : kFolders) {
        if (c.stored)
            continue;
        SCOPED_TRACE(c.folder);
        std::string page = ReadWholeFile(Linux("plain/set/page01.pmd"));
        EXPECT_EQ(Run({"create", Linux(c.folder), Linux("plain/skin.bmp")}), 2);
        EXPECT_NE(report.err.find("which page files cannot hold"), std::string::npos) << report.err;
        EXPECT_NE(report.err.find(" (\xC5\x81)"), report.err.find(" (\xE6\x97\xA5)")) << report.err;
        EXPECT_FALSE(std::filesystem::exists(Linux(c.folder)));

        std::filesystem::create_directories(Linux(c.folder));
        std::string notes = Linux(std::string(c.folder) + "/notes.txt");
        EXPECT_EQ(Run({"assign", Linux("plain/set/page01.pmd"), "1", "--file", notes + ".new\xC5\x81"}), 2);
        EXPECT_NE(report.err.find("U+0141 (\xC5\x81)"), std::string::npos) << report.err;
        EXPECT_EQ(ReadWholeFile(Linux("plain/set/page01.pmd")), page);

        WriteWholeFile(notes, "n");
        ASSERT_EQ(Run({"assign", Linux("plain/set/page01.pmd"), "1", "--file", notes}), 0) << report.err;
        std::string stored = ReadWholeFile(Linux("plain/set/page01.pmd")).substr(296 + 2, 260);
        stored.resize(stored.find('\0'));
        EXPECT_EQ(stored.find_first_of("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
                                       "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"
                                       "\xC3\xC5\xE6"),
                  std::string::npos)
            << stored;
        EXPECT_EQ(stored.substr(stored.size() - 10), "\\notes.txt") << stored;
        ASSERT_EQ(Run({"show", Linux("plain/set/page01.pmd")}), 0) << report.err;
        EXPECT_NE(report.out.find(notes), std::string::npos) << report.out;

        // Only the folder takes its short form: a file's own long name that
        // the code page holds stays, as the Windows programs keep it.
        std::string harbour = Linux(std::string(c.folder) + "/harbour01.txt");
        WriteWholeFile(harbour, "h");
        ASSERT_EQ(Run({"assign", Linux("plain/set/page01.pmd"), "1", "--file", harbour}), 0) << report.err;
        stored = ReadWholeFile(Linux("plain/set/page01.pmd")).substr(296 + 2, 260);
        stored.resize(stored.find('\0'));
        ASSERT_GT(stored.size(), 14u);
        EXPECT_EQ(stored.substr(stored.size() - 14), "\\harbour01.txt") << stored;
    }
}

// The emulator under Wine stores a skin outside the code page by its short
// form: the tool reads that skin and shows its Linux name.
TEST_F(StoredNames, AShortFormStoredUnderWineIsShownByItsLinuxName)
{
    MakeSkinIn("\xC5\x81\xC3\xB3" "d\xC5\xBA sk\xC3\xB3rki");
    WriteWholeFile(Linux("page01.pmd"), PageHead(Stored("__D_~CVB\\skin.bmp"), "Short"));
    ASSERT_EQ(Run({"show", Linux("page01.pmd"), "--json"}), 0) << report.err;
    EXPECT_NE(report.out.find("\"skin\": \"" + InJson(Linux("")) + "\\u0141\\u00F3d\\u017A sk\\u00F3rki/skin.bmp\""),
              std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find("\"skinRead\": true"), std::string::npos) << report.out;
}

// The program with no locale at all stores the same bytes as with a UTF-8
// one: the names are UTF-8 whatever the locale says.
TEST_F(StoredNames, TheProgramStoresTheSameBytesWithAndWithoutALocale)
{
    MakeSkinIn("Skins f\xC3\xBCr dich");
    const char *locales[] = {"env -u LANG -u LC_ALL -u LC_CTYPE", "env LANG=C.UTF-8 LC_ALL=C.UTF-8"};
    std::vector<std::string> pages;
    for (const char *locale : locales) {
        std::string set = Linux("Skins f\xC3\xBCr dich/") + std::to_string(pages.size());
        std::string line = std::string(locale) + " '" PAGETOOL_EXE "' create '" + set + "' '" +
                           Linux("Skins f\xC3\xBCr dich/skin.bmp") + "' >/dev/null";
        int status = system(line.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << line;
        pages.push_back(ReadWholeFile(set + "/page01.pmd"));
    }
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_NE(pages[0].find("Skins f\xFC" "r dich\\skin.bmp"), std::string::npos);
}

} // namespace

namespace {

// The forms Wine 8 gave these names (GetShortPathNameW under Wine).
TEST(WineShortNames, AreMadeAsWineMakesThem)
{
    const struct {
        const char *name;
        const char *shortName;
    } cases[] = {
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA sk\xC3\xB3rki", "__D_~CVB"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "__~~~ONH"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x97\xA5\xE6\x9C\xAC", "__D_~25O"},
        {"Skins f\xC3\xBCr dich", "SKIN~XPG"},
        {"long name here.text", "LONG~HZZ.TEX"},
        {"sn.3770", "SN~~~EEO.377"},
    };
    for (const auto &c : cases) {
        char shortName[16];
        WineShortNameOf(c.name, shortName);
        EXPECT_STREQ(shortName, c.shortName) << c.name;
    }
}

// A stored short form names the long entry; one that names none, or a
// name that is there as it stands, stays.
TEST(WineShortNames, AStoredShortFormFindsItsLongName)
{
    TempFolder folder;
    std::string root = folder.Path().substr(0, folder.Path().size() - 1);
    std::filesystem::create_directories(root + "/\xC5\x81\xC3\xB3" "d\xC5\xBA sk\xC3\xB3rki/\xE6\x97\xA5\xE6\x9C\xAC");
    std::filesystem::create_directories(root + "/AB~~~XYZ");
    const struct {
        std::string path, found;
    } cases[] = {
        {root + "/__D_~CVB/__~~~ONH/page01.pmd",
         root + "/\xC5\x81\xC3\xB3" "d\xC5\xBA sk\xC3\xB3rki/\xE6\x97\xA5\xE6\x9C\xAC/page01.pmd"},
        {root + "/__d_~cvb", root + "/\xC5\x81\xC3\xB3" "d\xC5\xBA sk\xC3\xB3rki"},
        {root + "/AB~~~XYZ", root + "/AB~~~XYZ"},
        {root + "/__D_~QQQ/x", root + "/__D_~QQQ/x"},
    };
    for (const auto &c : cases) {
        char path[4096];
        snprintf(path, sizeof path, "%s", c.path.c_str());
        EXPECT_TRUE(WithLongNames(path, sizeof path)) << c.path;
        EXPECT_EQ(std::string(path), c.found);
    }
}

} // namespace
