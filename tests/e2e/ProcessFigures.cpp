/*
 * Measures a process from outside: its handles, GDI and USER objects, memory and windows.
 * MeasureProcess asks the per-process calls first and turns to the system-wide handle table when
 * the handle count fails or is zero. Windows are counted in two passes, one over top-level windows
 * and what lies inside them, one over message-only windows, both adding to the same TWindowCount.
 * FiguresText turns the result into one line of key=value pairs.
 */
#include "ProcessFigures.h"

#include <psapi.h>

#include <algorithm>
#include <vector>

namespace {

// ntdll's system handle table (SystemExtendedHandleInformation), which Wine keeps, unlike a
// process's own handle count.
struct TSystemHandleEntry {
    void* Object;
    ULONG_PTR UniqueProcessId;
    ULONG_PTR HandleValue;
    ULONG GrantedAccess;
    USHORT CreatorBackTraceIndex;
    USHORT ObjectTypeIndex;
    ULONG HandleAttributes;
    ULONG Reserved;
};

struct TSystemHandleTable {
    ULONG_PTR NumberOfHandles;
    ULONG_PTR Reserved;
    // The first of NumberOfHandles entries, which lie one after another in the query's buffer.
    TSystemHandleEntry Handles[1];
};

using TNtQuerySystemInformation = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
constexpr ULONG SystemExtendedHandleInformation = 64;
constexpr LONG StatusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

DWORD HandlesInSystemTable(DWORD processId) {
    const auto query = reinterpret_cast<TNtQuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) {
        return 0;
    }
    std::vector<unsigned char> buffer(1 << 16);
    LONG status = 0;
    for (;;) {
        ULONG needed = 0;
        status = query(SystemExtendedHandleInformation, buffer.data(),
                       static_cast<ULONG>(buffer.size()), &needed);
        // The table's size is not known beforehand and can grow between two calls, so the buffer
        // starts at 64 KB and at least doubles on a mismatch. Once it is above 256 MB the loop
        // gives up, with the mismatch still in status.
        if (status != StatusInfoLengthMismatch || buffer.size() > (1u << 28)) {
            break;
        }
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
    }
    // Error statuses are negative as a signed LONG, so the mismatch left by giving up also returns
    // 0 here.
    if (status < 0) {
        return 0;
    }
    const auto* table = reinterpret_cast<const TSystemHandleTable*>(buffer.data());
    DWORD count = 0;
    for (ULONG_PTR i = 0; i < table->NumberOfHandles; ++i) {
        count += table->Handles[i].UniqueProcessId == processId ? 1 : 0;
    }
    return count;
}

struct TWindowCount {
    DWORD ProcessId;
    int Count;
};

BOOL CALLBACK CountChild(HWND, LPARAM parameter) {
    // EnumChildWindows visits grandchildren and deeper windows by itself, so there is no recursion
    // here.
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
    // The window found last is passed back as the place to go on from; null starts at the first.
    while ((window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        count.Count += process == count.ProcessId ? 1 : 0;
    }
}

} // namespace

TProcessFigures MeasureProcess(HANDLE process, DWORD processId) {
    TProcessFigures figures;
    if (!GetProcessHandleCount(process, &figures.Handles) || figures.Handles == 0) {
        figures.Handles = HandlesInSystemTable(processId);
    }
    figures.GdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    figures.UserObjects = GetGuiResources(process, GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
        // PagefileUsage stands in when PrivateUsage comes back as zero. If the call fails, both
        // memory figures keep their initial 0.
        figures.PrivateBytes =
            memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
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
