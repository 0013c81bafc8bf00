// The practice host's command line: with no arguments it shows its map; with --send it sends
// one position report to every registered Daylit and ends, with --send-many a run of them.
#pragma once

#include "PracticeReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace daylit {

inline constexpr const char* PracticeUsage =
    "OziPractice                       show the practice map; double-click it to report a point\n"
    "OziPractice --send --lat DEG --lon DEG [options]\n"
    "                                  send one report to every registered Daylit and end\n"
    "OziPractice --find                end with 0 when a practice map is open on this\n"
    "                                  desktop, 1 when none is\n"
    "OziPractice --send-many N [--seed S] --lat DEG --lon DEG [options]\n"
    "                                  send N reports, one after the other, to every\n"
    "                                  registered Daylit and end: N - 1 made from the seed\n"
    "                                  (points all over the world, about one in five under\n"
    "                                  a name Daylit ignores), then the one the options give\n"
    "  --wait SECONDS                  with --send: wait up to SECONDS for a Daylit to\n"
    "                                  register; with --find: for a map to open\n"
    "  --name TEXT | --no-name | --null-name-text\n"
    "                                  event name (default map_dblclick), a null address, or\n"
    "                                  the address of a null text address\n"
    "  --zone TEXT | --no-zone | --null-zone-text   the grid zone, likewise\n"
    "  --easting M --northing M        grid position; give the zone, easting and northing\n"
    "                                  together, or none of them to have them computed (UTM)\n"
    "  --unchecked-position            take --lat, --lon, --easting and --northing as given,\n"
    "                                  also nan, inf and values beyond +-90 and +-180, as a\n"
    "                                  faulty host might send them (needs the zone option)\n"
    "  --result FILE                   also write the outcome to FILE\n"
    "Exit code: 0 delivered to every registered Daylit (--find: a map is open), 1 not\n"
    "delivered (no map), 2 bad command line.";

class TPracticeUsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The longest --wait: an hour.
inline constexpr double MaxWaitSeconds = 3600.0;

struct TPracticeCommandLine {
    bool Send = false;           // false: show the map (or, with Find, look for one)
    bool Find = false;           // --find: is a practice map open?
    double WaitSeconds = 0;      // --wait: how long --send waits for a Daylit, --find for a map
    bool Help = false;           // --help: show the usage and end
    TPracticeReport Report;      // what --send sends; with --send-many the last report
    std::size_t ReportCount = 1; // --send-many: how many reports
    std::uint32_t Seed = 1;      // --seed: which series --send-many makes
    std::optional<std::string> ResultFile;
};

// The arguments after the program's name. Throws TPracticeUsageError naming the offending argument.
TPracticeCommandLine ParsePracticeCommandLine(const std::vector<std::string>& arguments);

// The --result file, looked for on its own so that a command line that fails to parse can
// still have its error written there.
std::optional<std::string> FindResultFile(const std::vector<std::string>& arguments);

} // namespace daylit
