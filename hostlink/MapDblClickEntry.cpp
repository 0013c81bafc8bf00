/*
 * Carries a report from the host's callback to the program through two handler addresses, which
 * registration writes and the callback reads, possibly on another thread. The entry copies the
 * arguments and calls the report handler; an exception on the way goes through ReportLostReport to
 * ReportFailure, which turns to the debugger output while no failure handler is set.
 */
#include "MapDblClickEntry.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

static_assert(std::is_same_v<decltype(&MapDblClickEntry), TMapDblClickCallback>,
              "the entry must have exactly the callback's binary interface");

namespace {

std::atomic<TPositionReportHandler> ReportHandler{nullptr};
std::atomic<TPositionReportFailureHandler> FailureHandler{nullptr};

// The address is loaded once, so the null test and the call see the same handler.
void ReportFailure(const char* message) noexcept {
    const TPositionReportFailureHandler onFailure = FailureHandler.load();
    if (onFailure != nullptr) {
        onFailure(message);
        return;
    }
    OutputDebugStringA("Daylit: ");
    OutputDebugStringA(message);
    OutputDebugStringA("\n");
}

// Joining the message allocates and may itself throw, which would end the program in a noexcept
// function; the fallback is a literal that needs no memory.
void ReportLostReport(const char* reason) noexcept {
    try {
        const std::string message =
            std::string("a position report from the host was lost: ") + reason;
        ReportFailure(message.c_str());
    } catch (...) {
        ReportFailure("a position report from the host was lost: out of memory");
    }
}

} // namespace

void SetPositionReportHandlers(TPositionReportHandler onReport,
                               TPositionReportFailureHandler onFailure) {
    // Both are checked before either is stored, so a refused call leaves the earlier pair in
    // place.
    if (onReport == nullptr || onFailure == nullptr) {
        throw std::invalid_argument("position reports need a report handler and a failure handler");
    }
    // Stored first, so that a thread that sees the report handler also finds a failure handler.
    FailureHandler.store(onFailure);
    ReportHandler.store(onReport);
}

extern "C" void __stdcall MapDblClickEntry(TOziTextAddress eventName, int32_t, int32_t,
                                           double latitude, double longitude,
                                           TOziTextAddress gridZone, double easting,
                                           double northing) {
    try {
        const TPositionReportHandler onReport = ReportHandler.load();
        if (onReport == nullptr) {
            ReportFailure("a position report arrived before a handler was registered; it was "
                          "dropped");
            return;
        }
        const daylit::TPositionReport report =
            daylit::CopyPositionReport(eventName, latitude, longitude, gridZone, easting, northing);
        onReport(report);
    } catch (const std::exception& error) {
        ReportLostReport(error.what());
    } catch (...) {
        ReportLostReport("unknown error");
    }
}
