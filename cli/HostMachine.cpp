/*
 * Asks the host system what the rest of the program cannot work out: the local date, the standard
 * zone, whether errors reach a terminal.
 */
#include "HostMachine.h"

#include <cmath>
#include <ctime>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#else
#include <unistd.h>
#endif

namespace daylit {

using namespace std::chrono;

year_month_day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, so July 2025 arrives as 125 and 6.
    return year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
           day{static_cast<unsigned>(local.tm_mday)};
}

TZone MachineStandardZone() {
    // The C library keeps the standard offset in seconds west of UTC.
#ifdef _WIN32
    _tzset();
    long secondsWest = 0;
    _get_timezone(&secondsWest);
#else
    tzset();
    const long secondsWest = timezone;
#endif
    // TZone counts minutes east, hence the sign: 18000 seconds west become -300.
    return TZone{static_cast<int>(std::lround(-static_cast<double>(secondsWest) / 60.0))};
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

void UseBinaryStandardOutput() {
#ifdef _WIN32
    // Text mode would write each "\n" as "\r\n" and corrupt picture bytes.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

} // namespace daylit
