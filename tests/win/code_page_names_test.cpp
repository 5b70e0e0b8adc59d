// Names outside the Windows code page: what the conversion gives is a name
// the A functions open, the long name where the code page holds it, and a
// name that cannot be made is refused with its character named.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/code_page_names.h"
#include "tests/win/support/temp_tree.h"
#include "tools/pagerender/linux_names.h"

namespace {

std::wstring WideOf(const std::string &text, UINT codePage = CP_ACP)
{
    wchar_t wide[MAX_PATH * 2];
    int length = MultiByteToWideChar(codePage, 0, text.c_str(), -1, wide, MAX_PATH * 2);
    return length > 0 ? wide : L"";
}

bool OpensThroughA(const char *path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

class CodePageNames : public testing::Test {
protected:
    void SetUp() override
    {
        root = MakeTempTree("names");
        ASSERT_FALSE(root.empty());
    }
    // The tree's own removal goes by A names, which cannot name these.
    void TearDown() override
    {
        for (const std::wstring &folder : made) {
            DeleteFileW((folder + L"\\tide01.txt").c_str());
            RemoveDirectoryW(folder.c_str());
        }
        EXPECT_EQ(RemoveTempTree(root), "");
    }

    // A folder named folder (UTF-8) under the tree holding file "tide01.txt".
    std::wstring MakeFolderWithFile(const std::string &folder)
    {
        std::wstring path = WideOf(root) + WideOf(folder, CP_UTF8);
        EXPECT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << folder;
        made.push_back(path);
        std::wstring file = path + L"\\tide01.txt";
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE) << folder;
        CloseHandle(handle);
        return path;
    }
    std::string root;
    std::vector<std::wstring> made;
};

const struct {
    const char *folder;                 // UTF-8
    bool keepsLongName;                 // every character in code page 1252
} kFolders[] = {
    {"Skins for you", true},
    {"Skins f\xC3\xBCr dich", true},
    {"\xC5\x81\xC3\xB3""d\xC5\xBA sk\xC3\xB3rki", false},
    {"\xE6\x97\xA5\xE6\x9C\xAC", false},
    {"\xC5\x81\xC3\xB3""d\xC5\xBA \xE6\x97\xA5\xE6\x9C\xAC", false},
};

TEST_F(CodePageNames, AnExistingFileOpensByTheNameGiven)
{
    ASSERT_EQ(GetACP(), 1252u) << "the cases assume the prefix's code page";
    for (const auto &c : kFolders) {
        std::wstring file = MakeFolderWithFile(c.folder) + L"\\tide01.txt";
        char path[MAX_PATH] = "";
        std::string why;
        ASSERT_TRUE(CodePagePathOf(file.c_str(), path, sizeof path, &why)) << c.folder << ": " << why;
        EXPECT_TRUE(OpensThroughA(path)) << c.folder << " as " << path;
        EXPECT_EQ(WideOf(path) == file, c.keepsLongName) << c.folder << " as " << path;
    }
}

// A file whose own name the code page holds keeps it, and so do the
// folders above the one taken by its short form: a name made from it
// (harbour01.txt beside harbour01.bmp) and its page digits are the user's.
TEST_F(CodePageNames, OnlyThePartsTheCodePageLacksTakeTheirShortForms)
{
    for (const auto &c : kFolders) {
        std::wstring file = MakeFolderWithFile(c.folder) + L"\\harbour01.bmp";
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << c.folder;
        CloseHandle(handle);
        char path[MAX_PATH] = "";
        std::string why;
        bool named = CodePagePathOf(file.c_str(), path, sizeof path, &why);
        std::string name(path);
        DeleteFileW(file.c_str());
        ASSERT_TRUE(named) << c.folder << ": " << why;
        ASSERT_GT(name.size(), root.size() + 14);
        EXPECT_EQ(name.substr(0, root.size()), root) << c.folder;
        EXPECT_EQ(name.substr(name.size() - 14), "\\harbour01.bmp") << c.folder;
        EXPECT_EQ(name.find('\\', root.size()), name.size() - 14) << c.folder << " as " << name;
    }
}

std::string Utf8Of(const std::wstring &wide)
{
    char text[MAX_PATH * 4];
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text, sizeof text, nullptr, nullptr);
    return length > 0 ? text : "";
}

bool UnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// What the reader of a window's text is shown for a name that the programs
// reach by its short form: the long name, in UTF-8, and under Wine the Linux
// path; the words around it, a sentence's full stop among them, stay.
TEST_F(CodePageNames, WindowTextsShowTheLongNameOfAShortForm)
{
    for (const auto &c : kFolders) {
        std::wstring file = MakeFolderWithFile(c.folder) + L"\\tide01.txt";
        char path[MAX_PATH] = "";
        std::string why;
        ASSERT_TRUE(CodePagePathOf(file.c_str(), path, sizeof path, &why)) << c.folder << ": " << why;
        std::string expected = Utf8Of(file);
        if (UnderWine() && (expected[0] == 'Z' || expected[0] == 'z')) {
            expected = expected.substr(2);
            for (char &ch : expected)
                ch = ch == '\\' ? '/' : ch;
        }
        EXPECT_EQ(ShownNames(std::string("Saved ") + path + "."), "Saved " + expected + ".") << c.folder;
        EXPECT_EQ(ShownNames(std::string("(") + path + ") r\xE9ussi"), "(" + expected + ") r\xC3\xA9ussi") << c.folder;
    }
    EXPECT_EQ(ShownNames("no such C:\\x\\AB~1\\y.txt"), "no such C:\\x\\AB~1\\y.txt");
}

// What a message box says is read off the box itself: a watcher finds it,
// takes its text and presses its button.
std::string TextOfMessageBoxShowing(const std::string &text)
{
    struct Watch {
        std::wstring seen;
    } watch;
    HANDLE watcher = CreateThread(
        nullptr, 0,
        [](LPVOID arg) -> DWORD {
            auto *w = static_cast<Watch *>(arg);
            for (int tries = 0; tries < 1000; ++tries) {
                HWND box = FindWindowW(L"#32770", L"names shown");
                if (box) {
                    wchar_t said[1024] = L"";
                    GetDlgItemTextW(box, 0xFFFF, said, 1024);
                    w->seen = said;
                    PostMessageW(box, WM_COMMAND, IDOK, 0);
                    return 0;
                }
                Sleep(10);
            }
            return 0;
        },
        &watch, 0, nullptr);
    MessageBoxShowingNames(nullptr, text, "names shown", MB_OK);
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    int length = WideCharToMultiByte(CP_UTF8, 0, watch.seen.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, watch.seen.c_str(), -1, &utf8[0], length, nullptr, nullptr);
    return utf8.c_str();
}

TEST_F(CodePageNames, AMessageBoxShowsTheLongNameOfAShortForm)
{
    const auto &c = kFolders[sizeof kFolders / sizeof kFolders[0] - 1];
    std::wstring file = MakeFolderWithFile(c.folder) + L"\\tide01.txt";
    char path[MAX_PATH] = "";
    std::string why;
    ASSERT_TRUE(CodePagePathOf(file.c_str(), path, sizeof path, &why)) << why;
    std::string said = TextOfMessageBoxShowing(std::string("File: ") + path);
    EXPECT_EQ(said, "File: " + ShownNames(path)) << c.folder;
    EXPECT_EQ(said.find('~'), std::string::npos) << said;
}

// A page to be made: its existing folder by its short form, its own name as
// given; a new name the code page cannot hold is refused, buffer untouched.
TEST_F(CodePageNames, ANewFileTakesItsFolderShortFormAndItsOwnName)
{
    for (const auto &c : kFolders) {
        std::wstring folder = MakeFolderWithFile(c.folder);
        std::wstring created = folder + L"\\new\\page01.pmd";
        char path[MAX_PATH] = "";
        std::string why;
        ASSERT_TRUE(CodePagePathOf(created.c_str(), path, sizeof path, &why)) << c.folder << ": " << why;
        std::string name(path);
        ASSERT_GT(name.size(), 15u);
        EXPECT_EQ(name.substr(name.size() - 15), "\\new\\page01.pmd") << c.folder;
        std::string parent = name.substr(0, name.size() - 15) + "\\tide01.txt";
        EXPECT_TRUE(OpensThroughA(parent.c_str())) << c.folder << " as " << path;

        std::wstring refused = folder + L"\\\x0141\x00F3" L"d\x017A.pmd";
        char untouched[MAX_PATH] = "kept";
        EXPECT_FALSE(CodePagePathOf(refused.c_str(), untouched, sizeof untouched, &why)) << c.folder;
        EXPECT_NE(why.find("\xC5\x81 (U+0141)"), std::string::npos) << why;
        EXPECT_STREQ(untouched, "kept");
    }
}

TEST_F(CodePageNames, ANameLongerThanItsBufferIsRefused)
{
    std::wstring file = MakeFolderWithFile("f\xC3\xBCr") + L"\\tide01.txt";
    char path[16] = "kept";
    std::string why;
    EXPECT_FALSE(CodePagePathOf(file.c_str(), path, sizeof path, &why));
    EXPECT_NE(why.find("15"), std::string::npos) << why;
    EXPECT_STREQ(path, "kept");
}

TEST_F(CodePageNames, ARelativeNameWithNoFolderIsRefusedByItsCharacter)
{
    char path[MAX_PATH] = "";
    std::string why;
    EXPECT_FALSE(CodePagePathOf(L"\x65E5\x672C.pmd", path, sizeof path, &why));
    EXPECT_NE(why.find("U+65E5"), std::string::npos) << why;
}

} // namespace
