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
