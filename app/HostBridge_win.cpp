#include "HostBridge_win.h"

#include "MapDblClickEntry.h"

#include <atomic>
#include <mutex>

namespace daylit {

namespace {

std::atomic<HWND> ReportWindow{nullptr};

// What the library's thread is handing over while it waits in SendMessage. The messages
// carry no address: one sent by another program finds nothing, or the waiting report, and
// cannot make the window read memory that is not a report.
std::mutex HandOverLock; // one hand-over at a time, whichever threads the library calls on
std::atomic<const TPositionReport*> PendingReport{nullptr};
std::atomic<const char*> PendingFailure{nullptr};

// On the library's thread: nothing here touches the window's state. The window thread
// has handled the report when SendMessage returns, so the report outlives its use.
void HandOverReport(const TPositionReport& report) noexcept {
    const HWND window = ReportWindow.load();
    if (window == nullptr) {
        return;
    }
    const std::lock_guard lock(HandOverLock);
    PendingReport.store(&report);
    SendMessageW(window, PositionReportMessage, 0, 0);
    PendingReport.store(nullptr);
}

void HandOverReportFailure(const char* message) noexcept {
    const HWND window = ReportWindow.load();
    if (window == nullptr) {
        OutputDebugStringA(message);
        return;
    }
    const std::lock_guard lock(HandOverLock);
    PendingFailure.store(message);
    SendMessageW(window, ReportFailureMessage, 0, 0);
    PendingFailure.store(nullptr);
}

} // namespace

void HandReportsTo(HWND window) {
    ReportWindow.store(window);
    SetPositionReportHandlers(HandOverReport, HandOverReportFailure);
}

void StopHandingReports() {
    ReportWindow.store(nullptr);
}

const TPositionReport* HandedReport() {
    return PendingReport.load();
}

const char* HandedFailure() {
    return PendingFailure.load();
}

} // namespace daylit
