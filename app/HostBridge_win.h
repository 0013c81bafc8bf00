// The hand-over of position reports from the host library's thread to the window thread.
// The library calls back on a thread of its own; the callback copies the report and hands
// it to the window with SendMessage, so that only the window thread touches the labels and
// the last position.
#pragma once

#include "PositionReport.h"

#include <windows.h>

namespace daylit {

// The private messages the window receives: a report, or a failure to pass one on, is
// waiting in HandedReport() or HandedFailure().
inline constexpr UINT PositionReportMessage = WM_APP + 1;
inline constexpr UINT ReportFailureMessage = WM_APP + 2;

// From now on reports go to this window; registers the hand-over with the host link.
void HandReportsTo(HWND window);
// The window is going: reports after this reach nobody (the program is ending, and the
// callback stays registered with the library to the end).
void StopHandingReports();

// While the window handles one of the messages above: what is being handed over, or
// nullptr (a message of that number sent by another program finds nothing).
const TPositionReport* HandedReport();
const char* HandedFailure();

} // namespace daylit
