// Any argument list (words separated by NUL bytes): the command either takes it as a valid
// request or refuses it with one line that says why. Nothing else escapes.
#include "CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace daylit;
using namespace std::chrono;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"daylit"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) {
        argv.push_back(w.c_str());
    }

    const TCommandDefaults defaults{2002y / October / 4, TZone{600}, true};
    try {
        const TCommandLine line =
            ParseCommandLine(static_cast<int>(argv.size()), argv.data(), defaults);
        if (line.HelpRequested) {
            return 0;
        }
        const TCommandOptions& o = line.Options;
        if (o.Place) {
            const TPlace& p = *o.Place;
            if (!std::isfinite(p.Latitude) || std::fabs(p.Latitude) > 90 ||
                !std::isfinite(p.Longitude) || std::fabs(p.Longitude) > 180) {
                std::abort();
            }
        } else if (!o.PlacesPath) {
            std::abort(); // neither a place nor a list of places
        }
        // A fixed offset stays within the world's zones (a named zone's offsets are the
        // database's).
        const int offset = o.Zone.Zone.OffsetAt(std::chrono::sys_seconds{});
        const bool fixed = !o.Zone.Auto && !o.Zone.Zone.IsNamed();
        if ((fixed && (offset < WestmostZoneMinutes * 60 || offset > EastmostZoneMinutes * 60)) ||
            !o.First.ok() || !o.Last.ok() || o.Last < o.First || o.First.year() < year{1601} ||
            o.Last.year() > year{9999}) {
            std::abort();
        }
    } catch (const TUsageError& error) {
        const std::string message = error.what();
        if (message.empty() || message.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
