// Our stand-in for the host's API library oziapi.dll, for the practice host. It exports the
// two functions Daylit imports (undecorated, through oziapi.def). Registering a callback
// starts a thread of the library's own with a hidden window; the practice host sends each
// report to that window, and the callback runs on that thread, never on the caller's, as a
// real host's library may do.

#include "OziAPIunit.h"
#include "PracticeNames.h"
#include "ReportWire.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <type_traits>

extern "C" int32_t __stdcall oziFindOzi();
extern "C" int32_t __stdcall oziMapDblClickON(TMapDblClickCallback callback);

static_assert(std::is_same_v<decltype(&oziFindOzi), TOziFindOzi>);
static_assert(std::is_same_v<decltype(&oziMapDblClickON), TOziMapDblClickON>);

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

std::atomic<TMapDblClickCallback> Callback{nullptr};

// Calls the callback as the host does: each text by the address of a variable holding its
// address, or by the form of null address the report asks for.
bool DeliverReport(const daylit::TPracticeReport& report) {
    const TMapDblClickCallback callback = Callback.load();
    if (callback == nullptr) {
        return false;
    }
    const char* nameText = report.EventName.Address == daylit::TTextAddress::Text
                               ? report.EventName.Text.c_str()
                               : nullptr;
    const char* zoneText = report.GridZone.Address == daylit::TTextAddress::Text
                               ? report.GridZone.Text.c_str()
                               : nullptr;
    const TOziTextAddress name =
        report.EventName.Address == daylit::TTextAddress::NullAddress ? nullptr : &nameText;
    const TOziTextAddress zone =
        report.GridZone.Address == daylit::TTextAddress::NullAddress ? nullptr : &zoneText;
    callback(name, 0, 0, report.Latitude, report.Longitude, zone, report.Easting, report.Northing);
    return true;
}

// TRUE when the report reached a registered callback.
LRESULT OnCopyData(const COPYDATASTRUCT& data) {
    if (data.dwData != daylit::PracticeReportTag) {
        return FALSE;
    }
    try {
        const auto report =
            daylit::DecodeReport(static_cast<const std::uint8_t*>(data.lpData), data.cbData);
        return DeliverReport(report) ? TRUE : FALSE;
    } catch (const std::exception& error) {
        OutputDebugStringA("oziapi stand-in: report refused: ");
        OutputDebugStringA(error.what());
        OutputDebugStringA("\n");
        return FALSE;
    }
}

LRESULT CALLBACK LinkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct TListenerStart {
    HANDLE Ready;
    bool Listening;
};

DWORD WINAPI ListenerThread(void* parameter) {
    auto* start = static_cast<TListenerStart*>(parameter);
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(&__ImageBase);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = LinkWindowProc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = daylit::PracticeLinkWindowClass;
    RegisterClassExW(&windowClass);
    const HWND window = CreateWindowExW(0, daylit::PracticeLinkWindowClass, L"", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, module, nullptr);
    start->Listening = window != nullptr;
    SetEvent(start->Ready); // from here on *start belongs to the caller again
    if (window == nullptr) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

std::atomic<bool> Listening{false};

BOOL CALLBACK StartListenerOnce(INIT_ONCE*, void*, void**) {
    TListenerStart start{CreateEventW(nullptr, TRUE, FALSE, nullptr), false};
    if (start.Ready == nullptr) {
        return TRUE;
    }
    const HANDLE thread = CreateThread(nullptr, 0, ListenerThread, &start, 0, nullptr);
    if (thread != nullptr) {
        WaitForSingleObject(start.Ready, INFINITE);
        CloseHandle(thread);
    }
    CloseHandle(start.Ready);
    Listening.store(start.Listening);
    return TRUE;
}

// Starts the listener on the first registration (never from DllMain, where starting a thread
// and waiting for it would deadlock on the loader lock); true while it listens.
bool StartListener() {
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    InitOnceExecuteOnce(&once, StartListenerOnce, nullptr, nullptr);
    return Listening.load();
}

} // namespace

// 0 while a practice host window exists, -1 when none does.
extern "C" int32_t __stdcall oziFindOzi() {
    return FindWindowW(daylit::PracticeHostWindowClass, nullptr) != nullptr ? 0 : -1;
}

// Registers (or, with a null callback, withdraws) the callback. 0 when reports can arrive,
// -1 when the listener could not be started.
extern "C" int32_t __stdcall oziMapDblClickON(TMapDblClickCallback callback) {
    Callback.store(callback);
    return StartListener() ? 0 : -1;
}
