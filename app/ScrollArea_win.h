// The window's scrolling: the controls keep their places, and when the window is smaller
// than they need, scroll bars let the user reach the rest.
#pragma once

#include <windows.h>

#include <span>

namespace daylit {

class TScrollArea {
  public:
    // The window whose client area scrolls, and the controls whose extent is its content.
    void Attach(HWND window, std::span<const HWND> controls);

    // Shows, hides and sizes the bars for the content and the window's size now.
    void Update();
    // A scroll bar's request (SB_LINEUP ...) on SB_HORZ or SB_VERT.
    void Scroll(int bar, int request);
    void Wheel(int delta);

  private:
    void SetScrollBar(int bar, int content, int page);
    void ScrollTo(int x, int y);

    HWND window_ = nullptr;
    std::span<const HWND> controls_;
    int x_ = 0;
    int y_ = 0;
    bool updating_ = false;
};

} // namespace daylit
