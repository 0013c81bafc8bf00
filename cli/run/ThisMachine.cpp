/*
 * Answers for the local date and the standard streams through POSIX calls. PrepareStandardStreams
 * has to come before the first write, or a closed pipe ends the program before OutputReaderHasGone
 * can see EPIPE.
 */
#include "ThisMachine.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

namespace daylit {

using namespace std::chrono;

year_month_day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 1 give February 2024.
    return year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
           day{static_cast<unsigned>(local.tm_mday)};
}

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

bool StandardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) != 0;
}

bool StandardOutputSharesErrorTerminal() {
    struct stat out {};
    struct stat err {};
    // Two terminals may be different ones; equal device numbers show they are the same.
    return StandardOutputIsTerminal() && StandardErrorIsTerminal() &&
           fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 &&
           out.st_rdev == err.st_rdev;
}

void PrepareStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
}

bool OutputReaderHasGone(int error) {
    return error == EPIPE;
}

} // namespace daylit
