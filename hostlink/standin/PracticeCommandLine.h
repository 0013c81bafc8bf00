// The practice host's command line: with no arguments it shows its map; with --send it sends
// one position report to every registered Daylit and ends.
#pragma once

#include "PracticeReport.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace daylit {

inline constexpr const char* PracticeUsage =
    "OziPractice                       show the practice map; double-click it to report a point\n"
    "OziPractice --send --lat DEG --lon DEG [options]\n"
    "                                  send one report to every registered Daylit and end\n"
    "  --name TEXT | --no-name | --null-name-text\n"
    "                                  event name (default map_dblclick), a null address, or\n"
    "                                  the address of a null text address\n"
    "  --zone TEXT | --no-zone | --null-zone-text   the grid zone, likewise\n"
    "  --easting M --northing M        grid position; give the zone, easting and northing\n"
    "                                  together, or none of them to have them computed (UTM)\n"
    "  --result FILE                   also write the outcome to FILE\n"
    "Exit code: 0 delivered to every registered Daylit, 1 not delivered, 2 bad command line.";

class TUsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

struct TPracticeCommandLine {
    bool Send = false;      // false: show the map
    bool Help = false;      // --help: show the usage and end
    TPracticeReport Report; // what --send sends
    std::optional<std::string> ResultFile;
};

// The arguments after the program's name. Throws TUsageError naming the offending argument.
TPracticeCommandLine ParsePracticeCommandLine(const std::vector<std::string>& arguments);

// The --result file, looked for on its own so that a command line that fails to parse can
// still have its error written there.
std::optional<std::string> FindResultFile(const std::vector<std::string>& arguments);

} // namespace daylit
