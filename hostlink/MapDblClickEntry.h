// The entry the host's library calls for a map double-click, and where it hands the copied
// report. The library may call from any thread, and nothing may be thrown back into it: the
// entry copies the report, passes it to the program's handler, and turns any failure into a
// message for the program's failure handler. Both handlers are noexcept; a handler that
// needs to fail reports its own errors.
#pragma once

#include "OziAPIunit.h"
#include "PositionReport.h"

// Called on the library's thread, during the library's call; the report is valid only for
// the call (copy it to keep it). The window's handler passes it to the window thread with
// SendMessage.
using TPositionReportHandler = void (*)(const daylit::TPositionReport& report) noexcept;

// Called on the library's thread when a report could not be copied or passed on; the
// message (UTF-8) is valid only for the call.
using TPositionReportFailureHandler = void (*)(const char* message) noexcept;

// Register both before handing MapDblClickEntry to oziMapDblClickON. Both must be given
// (std::invalid_argument otherwise). A report that arrives while no handler is registered is
// reported to the debugger output, as nobody else could be told.
void SetPositionReportHandlers(TPositionReportHandler onReport,
                               TPositionReportFailureHandler onFailure);

// The callback to hand to oziMapDblClickON.
extern "C" void __stdcall MapDblClickEntry(TOziTextAddress eventName, int32_t notRead1,
                                           int32_t notRead2, double latitude, double longitude,
                                           TOziTextAddress gridZone, double easting,
                                           double northing);
