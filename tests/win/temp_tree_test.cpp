// The tests' own folders: each is new, and its removal takes everything the
// test put in it, even while the process works inside it, and nothing else.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win/support/painted_skin.h"
#include "tests/win/support/temp_tree.h"

namespace {

// Checks that a tree from MakeTempTree goes away whole while its neighbour stays. One test makes
// two folders, fills the first with nested, empty and read-only entries, removes it while working
// inside it, then tries paths that must be refused before it removes the second.
bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(TempTree, RemovesEverythingItHoldsAndNothingElse)
{
    std::string tree = MakeTempTree("tree");
    std::string other = MakeTempTree("tree");
    ASSERT_NE(tree, "");
    ASSERT_NE(other, "");
    EXPECT_NE(tree, other);
    EXPECT_FALSE(CreateDirectoryA(tree.c_str(), nullptr)) << "made new: it is there now";

    std::string deep = tree + "skins\\old\\";
    ASSERT_TRUE(CreateDirectoryA((tree + "skins").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((tree + "empty").c_str(), nullptr));
    WriteFileBytes(tree + "page01.pmd", "x");
    WriteFileBytes(deep + "locked.bmp", "x");
    ASSERT_TRUE(SetFileAttributesA((deep + "locked.bmp").c_str(), FILE_ATTRIBUTE_READONLY));
    WriteFileBytes(other + "kept.txt", "x");

    char before[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof before, before);
    // The deepest folder becomes the working folder, so the removal has to leave it before it can
    // delete it and the folders above it.
    ASSERT_TRUE(SetCurrentDirectoryA(deep.c_str()));
    EXPECT_EQ(RemoveTempTree(tree), "");
    EXPECT_FALSE(Exists(tree));
    char after[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_STREQ(after, before) << "the working folder goes back to where it was at the start";

    // This path begins with the prefix and ends in a backslash, so only the search for ".." turns
    // it away.
    EXPECT_NE(RemoveTempTree(other + "..\\"), "") << "the temporary folder itself is no test's";
    EXPECT_NE(RemoveTempTree(""), "");
    EXPECT_TRUE(Exists(other + "kept.txt"));
    EXPECT_EQ(RemoveTempTree(other), "");
    EXPECT_FALSE(Exists(other));
}

} // namespace
