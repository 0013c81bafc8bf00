// What a running program holds, read from outside: the figures a soak watches for growth.
#pragma once

#include <windows.h>

#include <string>

struct TProcessFigures {
    DWORD Handles = 0;
    DWORD GdiObjects = 0;  // GetGuiResources; Wine does not count them (0)
    DWORD UserObjects = 0; // likewise
    SIZE_T PrivateBytes = 0;
    SIZE_T WorkingSet = 0;
    int Windows = 0; // the program's windows, top-level and child: USER objects Wine can show
};

TProcessFigures MeasureProcess(HANDLE process, DWORD processId);

// "handles=.. gdi=.. user=.. private_kb=.. working_set_kb=.. windows=.."
std::string FiguresText(const TProcessFigures& figures);
