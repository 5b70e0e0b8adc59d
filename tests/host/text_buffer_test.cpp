// Bounded text operations: nothing is written or read past a buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "pages/text_buffer.h"

namespace {

TEST(TextBuffer, CopyCutsAndAlwaysTerminates)
{
    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(CopyText(buffer, 6, "abcdefgh"), 5u);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(buffer[6], 'x') << "wrote past the buffer";
    EXPECT_EQ(CopyText(buffer, sizeof buffer, ""), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(CopyText(buffer, 0, "abc"), 0u);
}

TEST(TextBuffer, AppendCutsAtTheBuffer)
{
    char buffer[8] = "abc";
    EXPECT_EQ(AppendText(buffer, sizeof buffer, "defghij"), 7u);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(AppendText(buffer, sizeof buffer, "x"), 7u);
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(AppendText(unterminated, sizeof unterminated, "e"), 3u);
    EXPECT_STREQ(unterminated, "abc");
}

TEST(TextBuffer, LengthAndFitStayInsideTheField)
{
    const char field[4] = {'a', 'b', 'c', 'd'};   // no zero byte inside the field
    EXPECT_EQ(BoundedLength(field, sizeof field), 4u);
    EXPECT_FALSE(TextFits(field, sizeof field));
    EXPECT_TRUE(TextFits("abc", 4));
    EXPECT_FALSE(TextFits("abcd", 4));
}

} // namespace
