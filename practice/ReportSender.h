// Sends a position report from the practice host to every registered client's stand-in
// library.
#pragma once

#include "PracticeReport.h"
#include "SendOutcome.h"

#include <windows.h>

namespace daylit {

// Waits for each client until its callback has returned (at most a few seconds each), so
// that when this returns the report has been handled. sender is the sending window, or null.
TSendOutcome SendReportToClients(const TPracticeReport& report, HWND sender);

} // namespace daylit
