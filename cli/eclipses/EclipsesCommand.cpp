/*
 * Carries out one eclipse search. The dates become a span of instants on the place's clocks, lunar
 * and solar rows are gathered over it, and the chosen format's writer gets the finished report. An
 * observer is built only when the eclipses are to be seen from the place; otherwise both searches
 * are handed none.
 */
#include "EclipsesCommand.h"

#include "DateSpan.h"
#include "EclipsesReport.h"
#include "LunarEclipseRows.h"
#include "SolarEclipseRows.h"

#include <algorithm>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace daylit {

using namespace std::chrono;

namespace {

// Each end of the search uses its own date's zone, as the offset may differ between the first date
// and the last.
TDateSpan DateSpanIn(sys_days date, const TPlaceZone& zone) {
    return DateSpan(year_month_day{date}, zone.DayZone(year_month_day{date}));
}

} // namespace

int RunEclipsesCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const TPlace& place = *options.Place;
    const TRunDates dates = RunDates(options, streams.Now);
    const sys_days first{dates.First};
    const sys_days last{dates.Last};
    const TFormatEntry& format = FormatEntry(options.Format);
    if (format.Eclipses == nullptr) {
        throw std::logic_error("daylit eclipses has no writer for --format " +
                               std::string(format.Name));
    }
    const std::optional<sky::TObserver> observer =
        options.EclipsesSeen
            ? std::optional{sky::Observer(place.Latitude, place.Longitude, options.ElevationMetres)}
            : std::nullopt;
    // From the first date's first instant on the clocks in force to the next after the last's.
    const double from = DateSpanIn(first, place.Zone).From;
    const double to = DateSpanIn(last, place.Zone).To;
    std::vector<TEclipseRow> rows;
    if (options.LunarEclipses) {
        rows = LunarEclipseRows(from, to, observer);
    }
    if (options.SolarEclipses) {
        std::vector<TEclipseRow> solar = SolarEclipseRows(from, to, observer);
        rows.insert(rows.end(), solar.begin(), solar.end());
        // Solar rows were appended after the lunar ones, so time order has to be restored; on
        // equal peaks the lunar row stays first. With lunar eclipses alone, the rows keep the
        // order they were returned in.
        std::ranges::stable_sort(rows, {}, &TEclipseRow::Peak);
    }
    // The rows are moved into the report, so the local vector must not be read after this.
    TEclipseReport report{
        place,           options.EclipsesSeen,       year_month_day{first}, year_month_day{last},
        std::move(rows), floor<seconds>(streams.Now)};
    format.Eclipses(report, streams.Out);
    return FlushedStatus(streams, 0);
}

} // namespace daylit
