// The short display form of a path: last component, 29 characters at most,
// the extension stripped only when its dot lies within those characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/base_name.h"
#include "pages/page_model.h"

namespace {

// Runs ExtractBaseName into a buffer with guard bytes after its 30 bytes.
std::string BaseName(const char *source, int stripExtension)
{
    char output[kBaseNameSize + 2];
    memset(output, 'x', sizeof output);
    ExtractBaseName(source, output, stripExtension);
    EXPECT_EQ(output[kBaseNameSize], 'x') << "wrote past the output";
    EXPECT_EQ(output[kBaseNameSize + 1], 'x') << "wrote past the output";
    return std::string(output, strnlen(output, kBaseNameSize));
}

TEST(BaseName, LastComponentWithAndWithoutExtension)
{
    const struct {
        const char *source;
        const char *kept;
        const char *stripped;
    } cases[] = {
        {"", "", ""},
        {"note.txt", "note.txt", "note"},
        {"C:\\Data\\Letters\\note.txt", "note.txt", "note"},
        {"\\Windows", "Windows", "Windows"},
        {"C:\\Data\\Letters", "Letters", "Letters"},
        {"C:\\Data\\Letters.old", "Letters.old", "Letters"},
        {"C:\\Data\\archive.tar.gz", "archive.tar.gz", "archive.tar"},
        {"C:\\Data\\.profile", ".profile", ""},
        {"C:\\Data\\", "", ""},
        // 29 characters are kept; the only dot lies beyond them.
        {"C:\\x\\abcdefghijklmnopqrstuvwxyz0123456789.txt", "abcdefghijklmnopqrstuvwxyz012",
         "abcdefghijklmnopqrstuvwxyz012"},
        // The cut comes first: the last dot among the 29 ends the label.
        {"C:\\x\\Quarterly.Report.For.The.Board.pdf", "Quarterly.Report.For.The.Boar",
         "Quarterly.Report.For.The"},
        // The dot in the 30th byte falls to the terminator, not to the stripping.
        {"C:\\x\\abcdefghijklmnopqrstuvwxyz012.c", "abcdefghijklmnopqrstuvwxyz012",
         "abcdefghijklmnopqrstuvwxyz012"},
        {"C:\\x\\abcdefghijklmnopqrstuvwxyz.ab", "abcdefghijklmnopqrstuvwxyz.ab", "abcdefghijklmnopqrstuvwxyz"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BaseName(c.source, 0), c.kept) << "kept: \"" << c.source << '"';
        EXPECT_EQ(BaseName(c.source, 1), c.stripped) << "stripped: \"" << c.source << '"';
    }
}

TEST(BaseName, RestOfTheOutputIsZeroFilled)
{
    char output[kBaseNameSize];
    memset(output, 'x', sizeof output);
    ExtractBaseName("C:\\Data\\note.txt", output, 0);
    EXPECT_STREQ(output, "note.txt");
    for (int i = 8; i < kBaseNameSize; ++i)
        EXPECT_EQ(output[i], 0) << "byte " << i;
}

// A path buffer whose 260 bytes hold no zero byte: nothing past it is read
// (the buffer is its own allocation, so the sanitizer sees any overread).
TEST(BaseName, UnterminatedPathIsReadWithinItsField)
{
    std::vector<char> source(kPathSize, 'a');
    EXPECT_EQ(BaseName(source.data(), 0), std::string(29, 'a'));

    source[kPathSize - 10] = '\\';
    source[kPathSize - 4] = '.';
    EXPECT_EQ(BaseName(source.data(), 0), "aaaaa.aaa");
    EXPECT_EQ(BaseName(source.data(), 1), "aaaaa");

    source[kPathSize - 1] = '\\';
    EXPECT_EQ(BaseName(source.data(), 0), "");
}

} // namespace
