// What the emulator needs of the platform it runs on: the real Tahoma face
// for the skin fonts, and a crash that ends a test program at once.
#include <windows.h>

#include <gtest/gtest.h>

#include "pages/skin_objects.h"

namespace {

TEST(Platform, SkinFontsGetTheRealTahoma)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = static_cast<HFONT>(CreateSkinFont(0x6C0));
    ASSERT_NE(font, nullptr);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, oldFont);
    DeleteSkinFont(font);
    DeleteDC(dc);
    EXPECT_STREQ(face, "Tahoma") << "the Wine prefix lacks the Tahoma font";
    EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 14);
}

// Run on purpose by its own ctest entry, which expects the crash report.
TEST(CrashGuard, DISABLED_EndsTheProgramWithItsReport)
{
    volatile int *nowhere = nullptr;
    *nowhere = 1;
}

} // namespace
