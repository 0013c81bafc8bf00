#include "LocaleSeparators_win.h"

#include "WideText.h"

#include <windows.h>

#include <string>

namespace daylit {

namespace {

// The setting's first character (a surrogate pair stays whole) in UTF-8, or the fallback.
std::string FirstCharacterOf(LCTYPE setting, const char* fallback) {
    wchar_t text[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, setting, text, 16);
    if (length <= 1 || text[0] == L'\0') {
        return fallback;
    }
    const std::size_t units = IS_HIGH_SURROGATE(text[0]) && IS_LOW_SURROGATE(text[1]) ? 2 : 1;
    const std::string utf8 = Utf8FromWide(std::wstring_view(text, units));
    return utf8.empty() ? std::string(fallback) : utf8;
}

} // namespace

TLocaleSeparators UserLocaleSeparators() {
    return TLocaleSeparators{FirstCharacterOf(LOCALE_SDECIMAL, "."),
                             FirstCharacterOf(LOCALE_STIME, ":")};
}

} // namespace daylit
