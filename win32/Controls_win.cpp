/*
 * Wraps calls on Windows controls. Every method works on the window behind the handle and changes
 * no member, which is why all are const. TControl covers text, font, place and measuring; the
 * combo box and date picker add their own messages. SendMessageW returns only once the message is
 * handled, so local buffers and structures can be passed by pointer.
 */
#include "Controls_win.h"

#include "WideText.h"

#include <commctrl.h>

namespace daylit {

void TControl::SetText(std::wstring_view text) const {
    // A view need not end in a zero, which SetWindowTextW relies on, hence the copy.
    const std::wstring value(text);
    SetWindowTextW(handle_, value.c_str());
}

void TControl::SetText(std::string_view utf8Text) const {
    SetText(std::wstring_view(WideFromUtf8(utf8Text)));
}

std::wstring TControl::Text() const {
    // One more than the length, for the closing zero; the resize then trims to the characters
    // really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TControl::SetFont(HFONT font) const {
    // The control does not take over the font, so it must outlive its use here.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void TControl::Resize(int width, int height) const {
    // SWP_NOMOVE makes the two zeros for the position ignored.
    SetWindowPos(handle_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::MoveTo(int left, int top, int width, int height) const {
    MoveWindow(handle_, left, top, width, height, TRUE);
}

int TControl::TextWidth(std::wstring_view text, HFONT font) const {
    const HDC dc = GetDC(handle_);
    // A fresh device context has the system font, so the text's own is selected to measure it, and
    // the previous one put back before the release.
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(handle_, dc);
    return extent.cx;
}

void TComboBox::Add(std::wstring_view text) const {
    const std::wstring item(text);
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void TComboBox::Select(int position) const {
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

int TComboBox::Selection() const {
    // Gives -1 (CB_ERR) when nothing is selected.
    return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetVisibleItems(int count) const {
    SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(count), 0);
}

void TDatePicker::SetDate(const SYSTEMTIME& date) const {
    SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
}

SYSTEMTIME TDatePicker::Date() const {
    SYSTEMTIME date{};
    SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    return date;
}

} // namespace daylit
