// How the practice host, its map and the stand-in library's listeners find one another.
#pragma once

#include <cstdint>

namespace daylit {

// The practice host's main window: oziFindOzi reports the host as running while one exists.
inline constexpr const wchar_t* PracticeHostWindowClass = L"DaylitPracticeHost";
// The map inside it, which takes the double-clicks.
inline constexpr const wchar_t* PracticeMapWindowClass = L"DaylitPracticeMap";
// The hidden message-only window each registered client's stand-in library listens with.
inline constexpr const wchar_t* PracticeLinkWindowClass = L"DaylitPracticeLink";

// WM_COPYDATA's dwData for a position report ("DLPR").
inline constexpr std::uintptr_t PracticeReportTag = 0x444C5052;

} // namespace daylit
