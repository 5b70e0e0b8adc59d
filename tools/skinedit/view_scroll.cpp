// The scroll bars of the editor's picture views.
#include "tools/skinedit/view_scroll.h"

namespace {

constexpr int kScrollStep = 16;

} // namespace

void SetViewScrollBar(HWND view, int bar, int content, int page, LONG &position)
{
    int most = content - page;
    // Content that fits the page pins position at 0. Otherwise content 1000 and page 300 allow 0
    // to 700, so 750 becomes 700.
    position = most <= 0 ? 0 : position > most ? most : position < 0 ? 0 : position;
    // The range's end is inclusive, hence content - 1.
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, content - 1, static_cast<UINT>(page),
                       static_cast<int>(position), 0};
    SetScrollInfo(view, bar, &info, TRUE);
}

bool TakeScrollRequest(HWND view, int bar, WPARAM wParam, LONG &position)
{
    SCROLLINFO info = {sizeof info, SIF_ALL};
    GetScrollInfo(view, bar, &info);
    switch (LOWORD(wParam)) {
    // Steps may leave the range here; SetViewScrollBar brings position back.
    case SB_LINEUP: position -= kScrollStep; return true;
    case SB_LINEDOWN: position += kScrollStep; return true;
    case SB_PAGEUP: position -= static_cast<LONG>(info.nPage); return true;
    case SB_PAGEDOWN: position += static_cast<LONG>(info.nPage); return true;
    case SB_THUMBTRACK:
    // Read from nTrackPos because wParam carries only 16 bits of the thumb's position.
    case SB_THUMBPOSITION: position = info.nTrackPos; return true;
    }
    return false;
}
