// What the machine the command runs on says about the date, its zone and its terminal.
#pragma once

#include "ZoneText.h"

#include <chrono>

namespace daylit {

// Today in the machine's local calendar.
std::chrono::year_month_day LocalToday();

// Whether standard error is a terminal that a person watches.
bool StandardErrorIsTerminal();

// Whether standard output is a terminal, and whether it is the very terminal of standard
// error (rows and the progress line then share one screen).
bool StandardOutputIsTerminal();
bool StandardOutputSharesErrorTerminal();

// Standard output and error pass bytes unchanged (Windows would otherwise turn each LF into
// CRLF, doubling the CR of iCalendar lines, breaking PNG pictures and ending error lines
// otherwise than output lines), and a write to a reader that has gone fails instead of ending
// the program by a signal, so that the run can end quietly.
void PrepareStandardStreams();

// Whether a write to standard output that failed with this errno failed because its reader
// has gone (a pipe into head that closed early).
bool OutputReaderHasGone(int error);

} // namespace daylit
