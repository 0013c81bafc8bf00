/*
 * Converts text between UTF-16 and either UTF-8 or the system's ANSI code page. The public
 * functions just pick the code page; Widen and Narrow call the system twice, first to measure the
 * result and then to fill a string of that size.
 */
#include "WideText.h"

#include <windows.h>

namespace daylit {

namespace {

std::wstring Widen(UINT codePage, std::string_view text) {
    // The system call fails on a source length of zero, so empty text is answered before it.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // The length is passed because a view need not end in a null; the count returned then includes
    // no terminator either.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(UINT codePage, std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace

std::wstring WideFromUtf8(std::string_view text) {
    return Widen(CP_UTF8, text);
}

std::string Utf8FromWide(std::wstring_view text) {
    return Narrow(CP_UTF8, text);
}

std::wstring WideFromAnsiCodePage(std::string_view text) {
    return Widen(CP_ACP, text);
}

std::string AnsiCodePageFromWide(std::wstring_view text) {
    return Narrow(CP_ACP, text);
}

} // namespace daylit
