// Text between the system's UTF-16 and the byte encodings Daylit meets: UTF-8 inside the
// program, and the ANSI code page the host library and the settings' zone text use.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The ANSI code page is the system's, as the host's texts come in it.
std::wstring WideFromAnsiCodePage(std::string_view text);
std::string AnsiCodePageFromWide(std::wstring_view text);

} // namespace daylit
