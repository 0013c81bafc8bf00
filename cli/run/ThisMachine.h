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

// Standard output passes bytes unchanged (Windows would otherwise turn each LF into CRLF,
// doubling the CR of iCalendar lines and breaking PNG pictures).
void UseBinaryStandardOutput();

} // namespace daylit
