// Window procedure of the popup window: the title strip and close button cut
// from the skin, the title and the placeholder line of appointments.
#include "dialogs/pim_popup.h"

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/drop_shadow.h"
#include "render/popup_brush.h"
#include "resources/resource_ids.h"

HWND popupWindow;

constexpr size_t kPopupTitleSize = 80;
constexpr int kTitleStripWidth = 240;
constexpr int kTitleStripHeight = 20;
constexpr int kTextLeft = 3;
constexpr int kTitleRightMargin = 25;   // keeps the title clear of the close button
constexpr int kLineTop = 25;
constexpr int kCloseLeft = 124;
constexpr int kCloseSize = 20;
constexpr DWORD kCloseButtonStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER;

static const char kPopupLine[] = "Appointments shown here";

static char popupTitle[kPopupTitleSize];
// Taken from the skin that was loaded when the popup was made, and kept
// through later skin loads; only its right edge is used.
static PopupRect popupTitleRect;
static HWND popupCloseButton;

void ShowPimPopup()
{
    ShowWindow(popupWindow, SW_SHOW);
    InvalidateRect(popupWindow, nullptr, FALSE);
    UpdateWindow(popupWindow);
}

void TakePopupTitle()
{
    CopyText(popupTitle, sizeof popupTitle, "PIM/Dir Popup");
    popupTitleRect = popupRect;
}

static LRESULT OnPopupCreate(HWND window)
{
    TakePopupTitle();
    popupCloseButton = CreateWindowExA(0, "BUTTON", "5", kCloseButtonStyle, kCloseLeft, 0,
                                       kCloseSize, kCloseSize, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_POPUP_CLOSE)),
                                       GetModuleHandleA(nullptr), nullptr);
    return 0;
}

// The title's rectangle is where its shadow goes; the title itself lies one
// pixel left of and above it, so that the shadow falls right of and below.
static void DrawPopupTitle(HDC dc)
{
    RECT titleBox = {kTextLeft - 1, -1, popupTitleRect.right - kTitleRightMargin - 1,
                     kTitleStripHeight - 1};
    DrawShadowTextInBox(dc, popupTitle, BoundedLength(popupTitle, sizeof popupTitle), titleBox,
                        kTitleFormat, secondFontCode);
}

static void DrawPopupContent(HDC dc, const RECT &client)
{
    FillRect(dc, &client, popupBrush);
    BitBlt(dc, 0, 0, kTitleStripWidth, kTitleStripHeight, static_cast<HDC>(skinDC),
           popupTitleSrcX, popupTitleSrcY, SRCCOPY);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor);
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, static_cast<HFONT>(secondFont)));
    DrawPopupTitle(dc);
    SetTextColor(dc, textColor);
    TextOutA(dc, kTextLeft, kLineTop, kPopupLine, sizeof kPopupLine - 1);
    SelectObject(dc, oldFont);
}

static LRESULT OnPopupPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    DrawPopupContent(dc, client);
    EndPaint(window, &paint);
    return 0;
}

static LRESULT OnPopupMeasureItem(LPARAM lParam)
{
    MEASUREITEMSTRUCT *item = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
    if (item->CtlID != IDC_POPUP_CLOSE)
        return 0;
    item->itemWidth = kCloseSize;
    item->itemHeight = kCloseSize;
    return TRUE;
}

static void DrawCloseButton(HDC dc, const RECT &box, bool pressed)
{
    int srcX = pressed ? closeDownSrcX : closeUpSrcX;
    int srcY = pressed ? closeDownSrcY : closeUpSrcY;
    BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top,
           static_cast<HDC>(skinDC), srcX, srcY, SRCCOPY);
}

static LRESULT OnPopupDrawItem(HWND window, WPARAM wParam, LPARAM lParam)
{
    const DRAWITEMSTRUCT *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
    if (item->CtlID != IDC_POPUP_CLOSE)
        return DefWindowProcA(window, WM_DRAWITEM, wParam, lParam);
    DrawCloseButton(item->hDC, item->rcItem, (item->itemState & ODS_SELECTED) != 0);
    return TRUE;
}

void ComposePopup(HDC dc, const RECT &client)
{
    DrawPopupContent(dc, client);
    DrawCloseButton(dc, RECT{kCloseLeft, 0, kCloseLeft + kCloseSize, kCloseSize}, false);
}

// The popup lies over the emulated screen, which the main window paints
// again once the popup is gone.
static LRESULT OnPopupCommand(HWND window, int id)
{
    if (id != IDC_POPUP_CLOSE)
        return 0;
    ShowWindow(window, SW_HIDE);
    HWND parent = GetParent(window);
    InvalidateRect(parent, nullptr, FALSE);
    UpdateWindow(parent);
    return 0;
}

// The popup owns its background brush and frees it when it goes.
static LRESULT OnPopupDestroy()
{
    if (popupBrush)
        DeleteObject(popupBrush);
    popupBrush = nullptr;
    popupCloseButton = nullptr;
    PostQuitMessage(0);
    return 0;
}

LRESULT CALLBACK PimPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:      return OnPopupCreate(window);
    case WM_PAINT:       return OnPopupPaint(window);
    case WM_MEASUREITEM: return OnPopupMeasureItem(lParam);
    case WM_DRAWITEM:    return OnPopupDrawItem(window, wParam, lParam);
    case WM_COMMAND:     return OnPopupCommand(window, LOWORD(wParam));
    case WM_DESTROY:     return OnPopupDestroy();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
