// Which standard icon a message box shows. Another process's icon handle cannot be read,
// so the icon is told by its pixels on the screen, compared with each standard icon drawn
// here over the same background.
#pragma once

#include <windows.h>

#include <string>

// "stop", "warning", "information" or "question"; "none" when the box has no icon control,
// and "unknown" for any other picture (Wine's box without an icon shows its text there).
std::string MessageBoxIcon(HWND box);
