#include "ThisMachine.h"

#include "MachineZone.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace daylit {

using namespace std::chrono;

year_month_day LocalToday() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return year{local.wYear} / month{local.wMonth} / day{local.wDay};
}

TZone MachineStandardZone() {
    // The zone's base bias alone, as the window takes it. (The C runtime's _timezone would
    // follow a TZ variable that a Unix-like shell may have set in a form it cannot read.)
    return TZone{-static_cast<int>(BaseUtcBiasMinutes())};
}

bool StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

bool StandardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

bool StandardOutputSharesErrorTerminal() {
    // A console window is the only terminal a Windows program writes to.
    return StandardOutputIsTerminal() && StandardErrorIsTerminal();
}

void UseBinaryStandardOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace daylit
