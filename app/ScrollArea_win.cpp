/*
 * Lets a window smaller than its controls scroll over them. Attach must come first; Update then
 * measures the controls, sets both bars and moves to the position they allow, while Scroll and
 * Wheel turn user requests into new positions. Both paths end in ScrollTo, which moves the child
 * windows and records the offset in x_ and y_, and Update needs that offset to measure correctly.
 */
#include "ScrollArea_win.h"

#include <algorithm>
#include <cstdlib>

namespace daylit {

namespace {
constexpr int ScrollLine = 8;
} // namespace

void TScrollArea::Attach(HWND window, std::span<const HWND> controls) {
    window_ = window;
    // Only a view is kept, so the caller's array of handles must outlive its use here.
    controls_ = controls;
}

void TScrollArea::Update() {
    // Showing or hiding a bar resizes the client area, which can send WM_SIZE and lead back here
    // before the first call is done; the flag ends such a nested call.
    if (updating_ || window_ == nullptr) {
        return;
    }
    updating_ = true;
    int right = 0;
    int bottom = 0;
    for (const HWND control : controls_) {
        RECT bounds{};
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&bounds), 2);
        // Adding the offset undoes the scrolling: an edge at 240 scrolled by 30 is found at 210
        // and counts as 240 again.
        right = std::max(right, static_cast<int>(bounds.right) + x_);
        bottom = std::max(bottom, static_cast<int>(bounds.bottom) + y_);
    }
    // Decide from the client area the window would have without scroll bars, so that the
    // bars go away again once the window is large enough; one bar narrows the other
    // direction, so settle that twice.
    RECT client{};
    GetClientRect(window_, &client);
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int fullWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
    bool horizontal = false;
    bool vertical = false;
    // With 17-pixel bars, content of 240 by 306 and room for 250 by 300, the first pass wants only
    // the vertical bar. That leaves a width of 233, so the second pass adds the horizontal one.
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = right > fullWidth - (vertical ? barWidth : 0);
        vertical = bottom > fullHeight - (horizontal ? barHeight : 0);
    }
    SetScrollBar(SB_HORZ, right, fullWidth - (vertical ? barWidth : 0));
    SetScrollBar(SB_VERT, bottom, fullHeight - (horizontal ? barHeight : 0));
    // A changed range or page can make the system pull a bar's position back, so it is read again
    // and the content follows it.
    SCROLLINFO position{};
    position.cbSize = sizeof position;
    position.fMask = SIF_POS;
    GetScrollInfo(window_, SB_HORZ, &position);
    const int x = position.nPos;
    GetScrollInfo(window_, SB_VERT, &position);
    const int y = position.nPos;
    updating_ = false;
    ScrollTo(x, y);
}

// A page as large as the content hides the bar.
void TScrollArea::SetScrollBar(int bar, int content, int page) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    // The range includes both ends: 240 pixels of content run from 0 to 239.
    info.nMax = content - 1;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    SetScrollInfo(window_, bar, &info, TRUE);
}

void TScrollArea::ScrollTo(int x, int y) {
    if (x == x_ && y == y_) {
        return;
    }
    // The content moves against the scroll position: going from 0 to 8 shifts the controls by -8.
    ScrollWindowEx(window_, x_ - x, y_ - y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    x_ = x;
    y_ = y;
}

void TScrollArea::Scroll(int bar, int request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= ScrollLine;
        break;
    case SB_LINEDOWN:
        position += ScrollLine;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // This field holds the full 32-bit thumb position; the scroll message has only 16 bits for
        // it.
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
    GetScrollInfo(window_, bar, &info); // clamped to the range
    if (bar == SB_HORZ) {
        ScrollTo(info.nPos, y_);
    } else {
        ScrollTo(x_, info.nPos);
    }
}

void TScrollArea::Wheel(int delta) {
    // One notch forward is a delta of 120 and gives -3, so three SB_LINEUP steps of 8 pixels, 24
    // in all.
    const int lines = -delta / WHEEL_DELTA * 3;
    for (int i = 0; i < std::abs(lines); ++i) {
        Scroll(SB_VERT, lines > 0 ? SB_LINEDOWN : SB_LINEUP);
    }
}

} // namespace daylit
