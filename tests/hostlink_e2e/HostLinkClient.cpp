// A stand-in for Daylit's side of the host link, for the end-to-end tests under Wine: it loads
// oziapi.dll from its own folder with LoadOziApi, registers MapDblClickEntry, and writes each
// report it gets to a file, from its main thread, as the window will show it.
//
//   HostLinkClient find OUT             write oziFindOzi's result
//   HostLinkClient listen OUT COUNT     register, then write COUNT reports (or time out)
//   HostLinkClient load FOLDER OUT      write LoadOziApi's outcome for FOLDER
//   HostLinkClient dblclick LAT LON OUT double-click the practice map there; write the report
//                                       that should arrive, in the form listen writes it
//   HostLinkClient close OUT            close the practice host and wait until it has gone
//   HostLinkClient entry OUT            call MapDblClickEntry directly: handler registration,
//                                       the copy, and failures to copy (memory running out)

#include "MapDblClickEntry.h"
#include "MapGrid.h"
#include "OziAPIFunc.h"
#include "PracticeNames.h"
#include "PracticeReport.h"

#include <windows.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Memory that runs out on demand: the next FailingAllocations allocations throw.
std::atomic<int> FailingAllocations{0};

void* operator new(std::size_t size) {
    if (FailingAllocations.load() > 0) {
        --FailingAllocations;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr UINT WM_POSITION_REPORT = WM_APP + 1;
constexpr UINT WM_REPORT_FAILURE = WM_APP + 2;
constexpr UINT ListenTimeoutMilliseconds = 60000;

std::string Number(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Text(const std::optional<std::string>& text) {
    return text ? *text : "(null)";
}

std::string ReportLine(const std::optional<std::string>& name, double latitude, double longitude,
                       const std::optional<std::string>& zone, double easting, double northing) {
    return "report name=" + Text(name) + " lat=" + Number(latitude) + " lon=" + Number(longitude) +
           " zone=" + Text(zone) + " easting=" + Number(easting) + " northing=" + Number(northing);
}

void Append(const std::string& file, const std::string& line) {
    if (FILE* out = std::fopen(file.c_str(), "ab")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}

std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// What the listening client shares between its main thread and the library's thread.
struct TListener {
    HWND Window = nullptr;
    DWORD MainThread = 0;
    std::string OutFile;
    int Wanted = 0;
    int Received = 0;
};
TListener Listener;

// On the library's thread: hand the report to the main thread and wait until it is written,
// as the window will.
void OnReport(const daylit::TPositionReport& report) noexcept {
    SendMessageW(Listener.Window, WM_POSITION_REPORT, reinterpret_cast<WPARAM>(&report),
                 static_cast<LPARAM>(GetCurrentThreadId()));
}

void OnFailure(const char* message) noexcept {
    SendMessageW(Listener.Window, WM_REPORT_FAILURE, reinterpret_cast<WPARAM>(message), 0);
}

LRESULT CALLBACK ListenerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_POSITION_REPORT) {
        const auto& report = *reinterpret_cast<const daylit::TPositionReport*>(wParam);
        const DWORD callbackThread = static_cast<DWORD>(lParam);
        Append(Listener.OutFile,
               ReportLine(report.EventName, report.Latitude, report.Longitude, report.GridZone,
                          report.Easting, report.Northing) +
                   (callbackThread == Listener.MainThread ? " thread=main" : " thread=foreign") +
                   (GetCurrentThreadId() == Listener.MainThread ? " shown=main" : " shown=other"));
        if (++Listener.Received == Listener.Wanted) {
            PostQuitMessage(0);
        }
        return 0;
    }
    if (message == WM_REPORT_FAILURE) {
        Append(Listener.OutFile, std::string("failure ") + reinterpret_cast<const char*>(wParam));
        return 0;
    }
    if (message == WM_TIMER) {
        Append(Listener.OutFile, "timeout after " + std::to_string(Listener.Received) + " of " +
                                     std::to_string(Listener.Wanted) + " reports");
        PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int Find(const std::string& out) {
    const TOziApi api = LoadOziApi(ExecutableFolder());
    Append(out, "oziFindOzi " + std::to_string(api.oziFindOzi()));
    return 0;
}

int Listen(const std::string& out, int count) {
    const TOziApi api = LoadOziApi(ExecutableFolder());
    const int32_t found = api.oziFindOzi();
    if (found == -1) {
        Append(out, "oziFindOzi -1");
        return 1;
    }
    Listener.MainThread = GetCurrentThreadId();
    Listener.OutFile = out;
    Listener.Wanted = count;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ListenerWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HostLinkClientListener";
    RegisterClassExW(&windowClass);
    Listener.Window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0,
                                      HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    SetTimer(Listener.Window, 1, ListenTimeoutMilliseconds, nullptr);
    SetPositionReportHandlers(OnReport, OnFailure);
    const int32_t registered = api.oziMapDblClickON(MapDblClickEntry);
    Append(out, "registered oziFindOzi=" + std::to_string(found) +
                    " oziMapDblClickON=" + std::to_string(registered));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    // The last report's callback has returned, but the library's thread has still to answer
    // the practice host; ending the process at once would cut that answer off.
    Sleep(500);
    return static_cast<int>(message.wParam);
}

int Load(const std::string& folder, const std::string& out) {
    try {
        LoadOziApi(std::wstring(folder.begin(), folder.end()));
        Append(out, "loaded");
    } catch (const TOziApiLoadError& error) {
        Append(out, std::string("error ") + error.what());
    }
    return 0;
}

int DoubleClick(double latitude, double longitude, const std::string& out) {
    const HWND host = FindWindowW(daylit::PracticeHostWindowClass, nullptr);
    const HWND map =
        host ? FindWindowExW(host, nullptr, daylit::PracticeMapWindowClass, nullptr) : nullptr;
    if (map == nullptr) {
        Append(out, "no practice map");
        return 1;
    }
    RECT client;
    GetClientRect(map, &client);
    const daylit::TPixel pixel =
        daylit::GeoToPixel({latitude, longitude}, client.right, client.bottom);
    const daylit::TGeoPoint point = daylit::PixelToGeo(pixel, client.right, client.bottom);
    const daylit::TPracticeReport expected =
        daylit::MapClickReport(point.Latitude, point.Longitude);
    Append(out, ReportLine(expected.EventName.Text, expected.Latitude, expected.Longitude,
                           expected.GridZone.Text, expected.Easting, expected.Northing));
    PostMessageW(map, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pixel.X, pixel.Y));
    return 0;
}

int Close(const std::string& out) {
    const HWND host = FindWindowW(daylit::PracticeHostWindowClass, nullptr);
    if (host == nullptr) {
        Append(out, "no practice host");
        return 1;
    }
    PostMessageW(host, WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && IsWindow(host); ++i) {
        Sleep(100);
    }
    Append(out, IsWindow(host) ? "practice host still open" : "practice host closed");
    return 0;
}

// The entry's own guarantees, called directly on this thread.
std::string EntryOutFile;

void AppendReport(const daylit::TPositionReport& report) noexcept {
    Append(EntryOutFile, ReportLine(report.EventName, report.Latitude, report.Longitude,
                                    report.GridZone, report.Easting, report.Northing));
}

void AppendFailure(const char* message) noexcept {
    FailingAllocations = 0; // memory comes back, so that the message can be written
    Append(EntryOutFile, std::string("failure ") + message);
}

int Entry(const std::string& out) {
    EntryOutFile = out;
    try {
        SetPositionReportHandlers(nullptr, AppendFailure);
        Append(out, "accepted a null report handler");
    } catch (const std::invalid_argument& error) {
        Append(out, std::string("rejected: ") + error.what());
    }
    SetPositionReportHandlers(AppendReport, AppendFailure);
    // Longer than any text kept inside a std::string, so that copying it allocates.
    const char* name = "map_dblclick with a name too long to fit";
    const char* zone = "56H";
    MapDblClickEntry(&name, 7, 8, -33.9, 151.0, &zone, 334567.5, 6246789.5);
    FailingAllocations = 1; // the copy fails; saying why still works
    MapDblClickEntry(&name, 7, 8, -33.9, 151.0, &zone, 334567.5, 6246789.5);
    FailingAllocations = 1000; // the copy fails, and so does composing the message
    MapDblClickEntry(&name, 7, 8, -33.9, 151.0, &zone, 334567.5, 6246789.5);
    FailingAllocations = 0;
    Append(out, "entry returned every time");
    return 0;
}

double ParseDouble(const char* text) {
    double value = 0.0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "find") {
            return Find(args[1]);
        }
        if (args.size() == 3 && args[0] == "listen") {
            return Listen(args[1], std::atoi(args[2].c_str()));
        }
        if (args.size() == 3 && args[0] == "load") {
            return Load(args[1], args[2]);
        }
        if (args.size() == 2 && args[0] == "close") {
            return Close(args[1]);
        }
        if (args.size() == 2 && args[0] == "entry") {
            return Entry(args[1]);
        }
        if (args.size() == 4 && args[0] == "dblclick") {
            return DoubleClick(ParseDouble(args[1].c_str()), ParseDouble(args[2].c_str()), args[3]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "HostLinkClient: %s\n", error.what());
        return 4;
    }
    std::fprintf(stderr, "usage: HostLinkClient find OUT | listen OUT COUNT | load FOLDER OUT | "
                         "dblclick LAT LON OUT | close OUT | entry OUT\n");
    return 2;
}
