/*
 * Encodes a report once and offers the same bytes in turn to each message-only window of the link
 * class, counting windows found and windows that took it. A report that cannot be encoded returns
 * early with Problem set and both counts at zero.
 */
#include "ReportSender.h"

#include "PracticeNames.h"
#include "ReportWire.h"

#include <exception>
#include <vector>

namespace daylit {
namespace {

constexpr UINT ClientTimeoutMilliseconds = 10000;

std::vector<HWND> FindClientWindows() {
    std::vector<HWND> windows;
    HWND window = nullptr;
    // Passing the previous window back in resumes the search after it; the null start begins at
    // the first child.
    while ((window = FindWindowExW(HWND_MESSAGE, window, PracticeLinkWindowClass, nullptr)) !=
           nullptr) {
        windows.push_back(window);
    }
    return windows;
}

} // namespace

TSendOutcome SendReportToClients(const TPracticeReport& report, HWND sender) {
    TSendOutcome outcome;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodeReport(report);
    } catch (const std::exception& error) {
        outcome.Problem = error.what();
        return outcome;
    }
    COPYDATASTRUCT data{};
    data.dwData = PracticeReportTag;
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.data();
    for (const HWND client : FindClientWindows()) {
        ++outcome.Clients;
        DWORD_PTR result = FALSE;
        // A nonzero return only means the client answered in time; it must also have answered TRUE
        // to count as accepted.
        if (SendMessageTimeoutW(client, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                                reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                ClientTimeoutMilliseconds, &result) != 0 &&
            result == TRUE) {
            ++outcome.Accepted;
        }
    }
    return outcome;
}

} // namespace daylit
