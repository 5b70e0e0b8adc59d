// Laying page pictures out on a contact sheet.
#include "tools/pagerender/contact_sheet.h"

#include "pages/text_buffer.h"
#include "tools/pagerender/page_pictures.h"

// Composes page pictures that are already drawn into one new bitmap, a single row of equal columns
// with the picture on top, its name under it and, where the page has one, its list of problems at
// the bottom. ComposeSheet sizes the bitmap and lends it to a memory context while DrawSheet
// paints the columns from left to right. The pictures are only read and stay the caller's, as does
// the finished sheet.
static HFONT CreateNameFont()
{
    LOGFONTA font = {};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    CopyText(font.lfFaceName, sizeof font.lfFaceName, "Tahoma");
    return CreateFontIndirectA(&font);
}

static void CopyPicture(HDC sheet, HBITMAP picture, int x, int y, int height)
{
    HDC source = CreateCompatibleDC(sheet);
    // A bitmap can be in one context at a time, so the picture must be free here and is put back
    // out before the context goes.
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(source, picture));
    BitBlt(sheet, x, y, kPictureWidth, height, source, 0, 0, SRCCOPY);
    SelectObject(source, oldBitmap);
    DeleteDC(source);
}

static void WriteName(HDC sheet, const char *name, int x, int height)
{
    RECT band = {x, kSheetMargin + height, x + kPictureWidth, kSheetMargin + height + kSheetNameHeight};
    // DT_NOPREFIX keeps an ampersand in a file name from turning into an underline.
    DrawTextA(sheet, name, static_cast<int>(BoundedLength(name, kPathSize)), &band,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

static void DrawSheet(HDC sheet, const SheetPage *pages, int count, int height, RECT whole)
{
    FillRect(sheet, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = CreateNameFont();
    HFONT oldFont = static_cast<HFONT>(SelectObject(sheet, font));
    SetBkMode(sheet, TRANSPARENT);
    SetTextColor(sheet, RGB(0, 0, 0));
    for (int i = 0; i < count; ++i) {
        int x = kSheetMargin + i * (kPictureWidth + kSheetMargin);
        CopyPicture(sheet, pages[i].picture, x, kSheetMargin, height);
        WriteName(sheet, pages[i].name, x, height);
        if (pages[i].problems)
            CopyPicture(sheet, pages[i].problems, x, kSheetMargin + height + kSheetNameHeight,
                        pages[i].problemsHeight);
    }
    // GDI does not delete a font that is still selected, so the old one goes back first.
    SelectObject(sheet, oldFont);
    DeleteObject(font);
}

// Gives 0 when no page has a list, and the sheet then ends one margin below the names.
static int LongestList(const SheetPage *pages, int count)
{
    int longest = 0;
    for (int i = 0; i < count; ++i)
        if (pages[i].problems && pages[i].problemsHeight > longest)
            longest = pages[i].problemsHeight;
    return longest;
}

HBITMAP ComposeSheet(const SheetPage *pages, int count, int height)
{
    RECT whole = {0, 0, kSheetMargin + count * (kPictureWidth + kSheetMargin),
                  kSheetMargin + height + kSheetNameHeight + LongestList(pages, count) + kSheetMargin};
    HBITMAP sheet = CreatePictureBitmap(whole.right, whole.bottom);
    // Without a bitmap no context is made, so the one test of dc covers both failures.
    HDC dc = sheet ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
        if (sheet)
            DeleteObject(sheet);
        return nullptr;
    }
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, sheet));
    DrawSheet(dc, pages, count, height, whole);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return sheet;
}
