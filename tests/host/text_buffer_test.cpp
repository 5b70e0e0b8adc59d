// Bounded text operations: nothing is written or read past a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pages/text_buffer.h"

namespace {

// Checks the bounded text calls at the edges of their buffers: text that is too long, a size of
// zero and a field with no terminator. Buffers filled with 'x' and given a size smaller than their
// real one reveal a write past the limit.
TEST(TextBuffer, CopyCutsAndAlwaysTerminates)
{
    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    // Six bytes hold five characters and the zero, and the result counts only the characters kept.
    EXPECT_EQ(CopyText(buffer, 6, "abcdefgh"), 5u);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(buffer[6], 'x') << "wrote past the buffer";
    EXPECT_EQ(CopyText(buffer, sizeof buffer, ""), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(CopyText(buffer, 0, "abc"), 0u);
}

// A field saved whole must not carry the tail of a longer text it held.
TEST(TextBuffer, CopyAndAppendLeaveZerosBehindTheText)
{
    char field[12];
    memset(field, 'x', sizeof field);
    CopyText(field, 10, "long text");
    CopyText(field, 10, "ab");
    // The explicit length is needed, since a string built from the literal alone would stop at its
    // first zero.
    EXPECT_EQ(std::string(field, 10), std::string("ab\0\0\0\0\0\0\0\0", 10));
    AppendText(field, 10, "c");
    EXPECT_EQ(std::string(field, 10), std::string("abc\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(field[10], 'x') << "wrote past the field";
    ClearText(field, 10);
    EXPECT_EQ(std::string(field, 10), std::string(10, '\0'));
}

TEST(TextBuffer, AppendCutsAtTheBuffer)
{
    char buffer[8] = "abc";
    EXPECT_EQ(AppendText(buffer, sizeof buffer, "defghij"), 7u);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(AppendText(buffer, sizeof buffer, "x"), 7u);
    // With no zero in its four bytes, the field loses its last character to the terminator and
    // nothing is appended.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(AppendText(unterminated, sizeof unterminated, "e"), 3u);
    EXPECT_STREQ(unterminated, "abc");
}

TEST(TextBuffer, LengthAndFitStayInsideTheField)
{
    const char field[4] = {'a', 'b', 'c', 'd'};   // no zero byte inside the field
    EXPECT_EQ(BoundedLength(field, sizeof field), 4u);
    EXPECT_FALSE(TextFits(field, sizeof field));
    // The size must include the terminator: "abc" needs four bytes, "abcd" five.
    EXPECT_TRUE(TextFits("abc", 4));
    EXPECT_FALSE(TextFits("abcd", 4));
}

} // namespace
