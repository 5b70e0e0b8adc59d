// The program folder and first page rules of start-up, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "pages/page_model.h"
#include "shell/startup_paths.h"

namespace {

// One row of the folder table. The string members own their text, so rows can be built from
// computed lengths as well as literals.
struct FolderCase {
    const char *name;
    std::string module;
    // Expected result: it keeps its closing backslash, or is empty when there is no folder to
    // give.
    std::string folder;
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// A module name of exactly `length` characters: \<a...>\emu.exe
std::string ModuleOfLength(size_t length)
{
    // The tail takes 8 characters and the leading backslash 1, so `length` must be at least 9;
    // below that the unsigned subtraction wraps round.
    std::string tail = "\\emu.exe";
    return "\\" + Repeat('a', length - 1 - tail.size()) + tail;
}

// The folder of a module name: everything up to its last backslash.
std::string FolderOf(const std::string &module)
{
    // Without a backslash, rfind gives npos, and npos + 1 wraps to 0, so the result is empty.
    return module.substr(0, module.rfind('\\') + 1);
}

TEST(ProgramDirectory, FollowsTheFolderRules)
{
    const std::string handheld = "\\Nand Disk\\Program Files";
    const std::string prefix = "\\Program Disk";
    // The rewrite turns 13 characters into 24.
    std::string rest258 = "\\" + Repeat('b', 227) + "\\e.exe";   // rewritten: 258 characters
    // Unrewritten, this path has 13 + 236 = 249 characters and fits, so the case expects the
    // folder under the old prefix.
    std::string rest260 = "\\" + Repeat('b', 229) + "\\e.exe";   // rewritten: 260 characters
    // In the 13-character case the "s" of "Disks" lies past the compared part and survives right
    // after the new prefix.
    const FolderCase cases[] = {
        {"handheld rule", "\\Program Disk\\Menu\\emu.exe", handheld + "\\Menu\\"},
        {"rule is case-sensitive", "\\program disk\\Menu\\emu.exe", "\\program disk\\Menu\\"},
        {"only 13 characters compared", "\\Program Disks\\emu.exe", handheld + "s\\"},
        {"drive letter path", "C:\\Emu\\Menu\\emu.exe", "C:\\Emu\\Menu\\"},
        {"root folder", "\\emu.exe", "\\"},
        {"no backslash at all", "emu.exe", ""},
        {"empty module name", "", ""},
        {"rewrite of 258 characters", prefix + rest258, FolderOf(handheld + rest258)},
        {"rewrite past 259 is not made", prefix + rest260, FolderOf(prefix + rest260)},
        {"folder of 259 characters", ModuleOfLength(266), FolderOf(ModuleOfLength(266))},
        {"folder of 260 characters", ModuleOfLength(267), ""},
        {"module of 300 characters", ModuleOfLength(300), ""},
    };
    // Pins the helper's arithmetic: 266 less the 7 of "emu.exe" is 259, so the next case, 267,
    // lands exactly one past the limit.
    EXPECT_EQ(FolderOf(ModuleOfLength(266)).size(), 259u);
    for (const FolderCase &c : cases) {
        char folder[kPathSize];
        // With no terminator left in the buffer, an expected empty folder matches only if the call
        // itself writes one.
        memset(folder, 'x', sizeof folder);
        DeriveProgramDirectory(c.module.c_str(), folder);
        EXPECT_EQ(folder, c.folder) << c.name;
    }
}

// `folder` is an input here, and `page` is the expected result.
struct PageCase {
    const char *name;
    std::string commandLine;
    std::string folder;
    std::string page;
};

TEST(FirstPagePath, FollowsTheCommandLineRules)
{
    std::string folder = "C:\\Menu\\";
    std::string long259 = "C:\\" + Repeat('p', 250) + "01.pmd";          // 259 characters
    // The default name page01.pmd adds 10 characters: 249 + 10 = 259 still fits, while a folder of
    // 250 gives 260 and the bare name is expected.
    std::string folder249 = "C:\\" + Repeat('f', 245) + "\\";             // 249 characters
    std::string folder250 = "C:\\" + Repeat('f', 246) + "\\";
    // Both length limits apply after the quotes are removed: "a.pm" in quotes is 6 characters but
    // counts as 4, and 261 with quotes counts as 259.
    const PageCase cases[] = {
        {"empty command line", "", folder, folder + "page01.pmd"},
        {"4 characters", "a.pm", folder, folder + "page01.pmd"},
        {"5 characters taken verbatim", "a.pmd", folder, "a.pmd"},
        {"surrounding quotes taken out", "\"C:\\Pages\\page05.pmd\"", folder, "C:\\Pages\\page05.pmd"},
        {"quotes around a path with a space", "\"C:\\My Pages\\page05.pmd\"", folder, "C:\\My Pages\\page05.pmd"},
        {"a space kept without quotes", "C:\\My Pages\\page05.pmd", folder, "C:\\My Pages\\page05.pmd"},
        {"quotes around part of the path", "C:\\\"My Pages\"\\page05.pmd", folder, "C:\\My Pages\\page05.pmd"},
        {"a lone quote", "\"C:\\Pages\\page05.pmd", folder, "C:\\Pages\\page05.pmd"},
        {"quotes around 4 characters", "\"a.pm\"", folder, folder + "page01.pmd"},
        {"quotes around nothing", "\"\"", folder, folder + "page01.pmd"},
        {"259 characters in quotes fit", "\"" + long259 + "\"", folder, long259},
        {"259 characters fit", long259, folder, long259},
        {"260 characters refused", long259 + "x", folder, folder + "page01.pmd"},
        {"300 characters refused", Repeat('q', 300), folder, folder + "page01.pmd"},
        {"empty folder", "", "", "page01.pmd"},
        {"default of 259 characters", "", folder249, folder249 + "page01.pmd"},
        {"default past 259 characters", "", folder250, "page01.pmd"},
    };
    for (const PageCase &c : cases) {
        char page[kPathSize];
        memset(page, 'x', sizeof page);
        DeriveFirstPagePath(c.commandLine.c_str(), c.folder.c_str(), page);
        // The comparison is by text, and a mismatch doesn't stop the loop, so the name tells which
        // rows failed.
        EXPECT_EQ(page, c.page) << c.name;
    }
}

} // namespace
