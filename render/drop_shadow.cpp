// Drop-shadow text of the emulated screen.
#include "render/drop_shadow.h"

#include "pages/font_code.h"

// Draws text with an optional shadow chosen by its font code: the shadow goes first, one pixel
// right and down, so that the text in textColor covers it. The margin and reach are worked out
// from the font height.
static const COLORREF kShadowColours[] = {0, RGB(0, 0, 0), RGB(255, 255, 255)};

static bool ShadowColour(FontCode code, COLORREF &colour)
{
    ShadowMode mode = ShadowModeOf(code);
    if (mode == ShadowNone)
        return false;
    // The mode is the index, so the table must keep the order of ShadowMode.
    colour = kShadowColours[mode];
    return true;
}

void DrawShadowTextAt(HDC dc, int x, int y, const char *text, size_t length, FontCode code)
{
    COLORREF shadow;
    if (ShadowColour(code, shadow)) {
        SetTextColor(dc, shadow);
        ExtTextOutA(dc, x + 1, y + 1, 0, nullptr, text, static_cast<UINT>(length), nullptr);
    }
    SetTextColor(dc, textColor);
    ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

int DrawShadowTextInBox(HDC dc, const char *text, size_t length, RECT box, UINT format,
                        FontCode code)
{
    COLORREF shadow;
    if (ShadowColour(code, shadow)) {
        // Shifting a copy leaves box in place for the text itself.
        RECT shadowBox = box;
        OffsetRect(&shadowBox, 1, 1);
        SetTextColor(dc, shadow);
        DrawTextA(dc, text, static_cast<int>(length), &shadowBox, format);
    }
    SetTextColor(dc, textColor);
    return DrawTextA(dc, text, static_cast<int>(length), &box, format);
}

int GlyphMargin(FontCode code)
{
    int size = -FontShapeOfCode(code).height;
    return (size < 0 ? -size : size) + 2;
}

RECT ShadowTextReach(int x, int y, FontCode code)
{
    int margin = GlyphMargin(code);
    int size = margin - 2;
    // With height -16 the margin is 18, so y = 20 gives top 2 and bottom 20 + 32 + 18 = 70; the
    // text's length is not known here, so the right edge stays open.
    return RECT{x - margin, y - margin, kOpenEdge, y + 2 * size + margin};
}
