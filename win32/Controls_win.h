// Thin wrappers of the child controls, so that a handler says what it does to a control
// rather than which message it sends it. They hold the control's handle, never own it: the
// control goes with its parent window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace daylit {

class TControl {
  public:
    TControl() = default;
    explicit TControl(HWND handle) : handle_(handle) {}

    HWND Handle() const { return handle_; }

    void SetText(std::wstring_view text) const;
    void SetText(std::string_view utf8Text) const;
    std::wstring Text() const;
    void SetFont(HFONT font) const;
    void Resize(int width, int height) const;
    void MoveTo(int left, int top, int width, int height) const;
    // The width the text takes in the given font.
    int TextWidth(std::wstring_view text, HFONT font) const;

  private:
    HWND handle_ = nullptr;
};

class TComboBox : public TControl {
  public:
    using TControl::TControl;

    void Add(std::wstring_view text) const;
    void Select(int position) const; // -1: nothing selected
    int Selection() const;
    void SetVisibleItems(int count) const;
};

class TDatePicker : public TControl {
  public:
    using TControl::TControl;

    void SetDate(const SYSTEMTIME& date) const;
    SYSTEMTIME Date() const;
};

} // namespace daylit
