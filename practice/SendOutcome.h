// What became of a report the practice host sent, in words and as the exit code of --send.
#pragma once

#include <string>

namespace daylit {

struct TSendOutcome {
    int Clients = 0;     // registered Daylit clients found
    int Accepted = 0;    // of those, how many took the report
    std::string Problem; // why the report could not be sent at all, if it could not
};

// 0 when every registered client (at least one) took the report, else 1.
int ExitCode(const TSendOutcome& outcome);

std::string DescribeOutcome(const TSendOutcome& outcome);

} // namespace daylit
