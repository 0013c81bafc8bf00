// The practice host's window: a world map that reports a double-clicked point to every
// registered Daylit, with a status line below it.
#pragma once

#include <windows.h>

namespace daylit {

// Creates and shows the window; the message loop ends when it is closed. Null on failure.
HWND CreatePracticeWindow(HINSTANCE instance, int showCommand);

} // namespace daylit
