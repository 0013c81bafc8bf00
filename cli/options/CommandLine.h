// The daylit command's options: parsed with CLI11, then checked into one validated record.
#pragma once

#include "AlignRequest.h"
#include "DayModel.h"
#include "Formats.h"
#include "LightPhase.h"
#include "OptionTable.h"
#include "Place.h"
#include "PlaceZone.h"
#include "ZoneText.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace daylit::terrain {
class THorizonProfile;
} // namespace daylit::terrain

namespace daylit {

// Grouped by the size of their fields, widest first, so the record carries no padding.
struct TCommandOptions {
    std::optional<TPlace> Place;           // from --lat and --lon
    std::optional<std::string> PlacesPath; // --places FILE, "-" for standard input
    TZoneChoice Zone;                      // --zone or --tz, or the default
    // For ics: indexes into EventKinds, then past its end PeriodKinds, then the value columns.
    std::vector<std::size_t> CalendarEvents;
    std::optional<std::chrono::sys_seconds> At; // --at: now, for now and wait
    std::optional<std::size_t> IsWindow;        // now --is WINDOW: the window's index in the values
    std::size_t WaitEvent = 0; // wait EVENT: an index of the kind CalendarEvents holds
    // The skyline of --horizon, for every place of the run; none without it.
    std::shared_ptr<const terrain::THorizonProfile> Horizon;
    // Built from --model, --elevation, --altitude and --horizon, which are read nowhere else.
    std::shared_ptr<const TDayModel> Model = AlmanacModel();
    double RayKilometres = DefaultRayKilometres;     // --ray-length: a map overlay's lines
    TAlignRequest Align;                             // align's target, bodies and heights
    std::vector<std::string> DemFiles;               // horizon --dem
    double DemRadiusKm = DefaultDemRadiusKm;         // horizon --dem-radius
    double EyeHeightMetres = DefaultEyeHeightMetres; // horizon --eye-height
    std::optional<double> GroundMetres; // horizon --elevation: the ground's height above sea level
    // eclipses: the observer's height (--elevation) at the place of --lat and --lon.
    double ElevationMetres = 0.0;

    TCommandAction Action = TCommandAction::Times;
    TOutputFormat Format = TOutputFormat::Text;
    std::chrono::year_month_day First;
    std::chrono::year_month_day Last;
    std::optional<TPhase> Is; // now --is PHASE: a test, nothing printed
    int OffsetMinutes = 0;    // wait --offset
    // wait --not-before and --not-after: minutes of the local day the wait may end within.
    std::optional<int> NotBeforeMinute;
    std::optional<int> NotAfterMinute;
    std::optional<int> LateLimitSeconds;  // wait --late-limit
    int Jobs = 0;                         // --jobs: threads computing the days; 0 for one per core
    int StepMinutes = DefaultStepMinutes; // path --step

    bool IsRange = false; // --from or --days: one record per date even for a single date
    // Neither --date nor --from: First is the machine's today, and each place's dates run the
    // same length from today at the place, in its zone.
    bool FromToday = false;
    bool DryRun = false;   // wait --dry-run: say when, do not wait
    bool Seasons = false;  // phases --seasons: the seasons' events among the phases
    bool Azimuths = false; // --azimuths: a range's text shows the events' directions
    // eclipses: seen from the place of --lat and --lon; without them the list on a zone's clock.
    bool EclipsesSeen = false;
    bool LunarEclipses = true;    // --lunar alone leaves out the solar ones
    bool SolarEclipses = true;    // --solar alone leaves out the lunar ones
    std::optional<bool> IsMoonUp; // now --is moon_up (true) or moon_down (false)
    std::optional<bool> IsSunlit; // now --is sunlit (true) or shaded (false)
};

struct TCommandLine {
    bool HelpRequested = false; // --help or --version: HelpText is all there is to print
    std::string HelpText;
    TCommandOptions Options;
};

// Bad input on the command line: the message is one line that names the argument and the
// accepted form.
class TUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TCommandDefaults {
    std::chrono::year_month_day Today;
    TZoneChoice Zone; // with neither --zone nor --tz
    bool PngAvailable = false;
    bool GeodesicsAvailable = false; // map overlays draw their lines along geodesics
};

// The version of this build, "2.2.0".
std::string_view DaylitVersion();

TCommandLine ParseCommandLine(int argc, const char* const* argv, const TCommandDefaults& defaults);

// The first and last dates a command runs over: those of the options, or, when they count from
// today, as many dates from today at the place by the clock's `now`.
struct TRunDates {
    std::chrono::year_month_day First;
    std::chrono::year_month_day Last;
};
TRunDates RunDates(const TCommandOptions& options, std::chrono::sys_seconds now);

} // namespace daylit
