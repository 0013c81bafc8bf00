#include "ThisMachine.h"

#include "MachineZone.h"

#include <windows.h>

#include <cerrno>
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

void PrepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool OutputReaderHasGone(int error) {
    // Writing to a pipe whose reader has closed fails with ERROR_NO_DATA, which the C runtime
    // turns into EINVAL; no other failure of a write to a pipe gives that.
    const bool toPipe = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE;
    return error == EPIPE || (error == EINVAL && toPipe);
}

} // namespace daylit
