// Inputs the fuzz targets found that the readers or page loading mishandled,
// each kept as a case so that the fault stays fixed.
#include <gtest/gtest.h>

#include <string>

#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "tests/host/support/page_fixture.h"
#include "tests/shared/page_invariants.h"

namespace {

std::string PageNaming(const std::string &skin)
{
    std::string bytes = std::string(4, '\0') + skin;
    bytes.resize(4 + 260 + 32, '\0');
    return bytes;
}

std::string DefinitionWithDigits(const std::string &digits)
{
    return JoinCrLf({"000,000,000", "255,255,255", "000,000,128", "000", "000,000", "000,000",
                     "000,000,000,000", "000,000,000,000,000,000",
                     "00,0,1,010,010,060,080,000,000&", digits, "000,000,000,000,000,000*"});
}

class FuzzFindings : public PageFixture {};

// A bitmap digits line holding a zero byte once cut the bitmap name short, so
// that skinBitmapPath (what the bitmap's Open button hands the shell) no
// longer ended in "bmp". Such digits are not used: the bitmap is searched
// for as if the definition gave none.
TEST_F(FuzzFindings, BitmapDigitsWithAZeroByteKeepTheBitmapName)
{
    const struct {
        const char *name;
        std::string digits;
        const char *bitmap;
    } cases[] = {
        {"both zero", std::string("\0\0", 2), "blue00.bmp"},
        {"first zero", std::string("\0" "1", 2), "blue00.bmp"},
        {"second zero", std::string("0\0", 2), "blue00.bmp"},
        {"real digits still count", "01", "blue01.bmp"},
    };
    SetPagePath(folder / "page03.pmd");
    currentPage = 3;
    WriteWholeFile(folder / "page03.pmd", PageNaming(folder / "blue00.bmp"));
    WriteWholeFile(folder / "blue00.bmp", "BM");
    WriteWholeFile(folder / "blue01.bmp", "BM");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(folder / "blue00.txt", DefinitionWithDigits(c.digits));
        skinBitmapPath[0] = 0;
        LoadPage();
        EXPECT_EQ(std::string(skinBitmapPath), folder / c.bitmap);
        EXPECT_EQ(BrokenPageInvariant(), "");
    }
}

}  // namespace
