// What another program may ask the window, with a registered message, because the system
// does not let it read this process's menu: the answer is 1 when "Show &Hints" is checked.
#pragma once

namespace daylit {

inline constexpr wchar_t Hints1CheckedQuery[] = L"Daylit.Hints1Checked";
inline constexpr wchar_t FormClassName[] = L"TfrmDaylit";

} // namespace daylit
