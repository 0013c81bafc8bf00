#include "ProcessFigures.h"

#include <psapi.h>

namespace {

struct TWindowCount {
    DWORD ProcessId;
    int Count;
};

BOOL CALLBACK CountChild(HWND, LPARAM parameter) {
    ++reinterpret_cast<TWindowCount*>(parameter)->Count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM parameter) {
    auto* count = reinterpret_cast<TWindowCount*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == count->ProcessId) {
        ++count->Count;
        EnumChildWindows(window, CountChild, parameter);
    }
    return TRUE;
}

// Message-only windows (the host library's listener) are not top-level windows.
void CountMessageOnlyWindows(TWindowCount& count) {
    HWND window = nullptr;
    while ((window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        count.Count += process == count.ProcessId ? 1 : 0;
    }
}

} // namespace

TProcessFigures MeasureProcess(HANDLE process, DWORD processId) {
    TProcessFigures figures;
    GetProcessHandleCount(process, &figures.Handles);
    figures.GdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    figures.UserObjects = GetGuiResources(process, GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
        figures.PrivateBytes = memory.PrivateUsage;
        figures.WorkingSet = memory.WorkingSetSize;
    }
    TWindowCount windows{processId, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    CountMessageOnlyWindows(windows);
    figures.Windows = windows.Count;
    return figures;
}

std::string FiguresText(const TProcessFigures& figures) {
    return "handles=" + std::to_string(figures.Handles) +
           " gdi=" + std::to_string(figures.GdiObjects) +
           " user=" + std::to_string(figures.UserObjects) +
           " private_kb=" + std::to_string(figures.PrivateBytes / 1024) +
           " working_set_kb=" + std::to_string(figures.WorkingSet / 1024) +
           " windows=" + std::to_string(figures.Windows);
}
