/*
 * Judges a send by its counts and its problem text, as an exit code and as a sentence. A problem
 * takes precedence over the counts, and finding no client counts as failure although zero accepted
 * equals zero found.
 */
#include "SendOutcome.h"

namespace daylit {

int ExitCode(const TSendOutcome& outcome) {
    return outcome.Problem.empty() && outcome.Clients > 0 && outcome.Accepted == outcome.Clients
               ? 0
               : 1;
}

std::string DescribeOutcome(const TSendOutcome& outcome) {
    if (!outcome.Problem.empty()) {
        return "not sent: " + outcome.Problem;
    }
    if (outcome.Clients == 0) {
        return "not delivered: no Daylit is registered with the practice host's library (start "
               "Daylit while the practice host runs)";
    }
    const std::string clients = outcome.Clients == 1 ? " Daylit" : " Daylits";
    if (outcome.Accepted == outcome.Clients) {
        return "delivered to " + std::to_string(outcome.Clients) + clients;
    }
    // Reached only when some client did not accept, for example "1 of 2 took it".
    return "not taken by every Daylit: " + std::to_string(outcome.Accepted) + " of " +
           std::to_string(outcome.Clients) + " took it";
}

} // namespace daylit
