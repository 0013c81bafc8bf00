/*
 * Computes the rows of a sky path by stepping through the instants of a local date and asking the
 * model for the Sun, and for the Moon if it has one, at each. The other functions read the
 * finished rows: their distinct offsets, their directions and their time on the clock.
 */
#include "SkyPath.h"

#include "DateSpan.h"
#include "Refraction.h"

#include <algorithm>
#include <cmath>

namespace daylit {

using namespace std::chrono;

namespace {

TSkyDirection DirectionOf(double azimuth, double altitude) {
    return {azimuth, altitude, sky::ApparentAltitude(altitude)};
}

} // namespace

std::vector<int> TSkyPath::Offsets() const {
    std::vector<int> offsets;
    for (const TPathRow& row : Rows) {
        if (std::find(offsets.begin(), offsets.end(), row.UtcOffsetSeconds) == offsets.end()) {
            offsets.push_back(row.UtcOffsetSeconds);
        }
    }
    return offsets;
}

TSkyPath SkyPathOf(const TPlace& place, const TDayModel& model, year_month_day date, minutes step) {
    const TDateSpan span = DateSpan(date, place.Zone.DayZone(date));
    const TSkyBody* moon = MoonOf(model);
    // The path holds references to the place and the model, so both must outlive it.
    TSkyPath path{place, model, date, moon != nullptr, {}};
    if (span.Skipped()) {
        return path;
    }
    const sys_seconds end = SecondOfUtDays(span.To);
    // The step must be positive, or the loop would not end. The end belongs to the next date and
    // gets no row: a date of 23 hours at 60 minutes has 23 rows.
    for (sys_seconds instant = SecondOfUtDays(span.From); instant < end; instant += step) {
        const TSunNow sun = model.SunAt(place, instant);
        TPathRow row{instant, sun.UtcOffsetSeconds, DirectionOf(sun.Azimuth, sun.Altitude), {}};
        if (moon != nullptr) {
            const TBodyNow seen = moon->At(place, instant);
            row.Moon = DirectionOf(seen.Azimuth, seen.Altitude);
        }
        path.Rows.push_back(row);
    }
    return path;
}

std::vector<TSkyDirection> SunDirections(const TSkyPath& path) {
    std::vector<TSkyDirection> directions;
    directions.reserve(path.Rows.size());
    for (const TPathRow& row : path.Rows) {
        directions.push_back(row.Sun);
    }
    return directions;
}

std::vector<TSkyDirection> MoonDirections(const TSkyPath& path) {
    std::vector<TSkyDirection> directions;
    for (const TPathRow& row : path.Rows) {
        if (row.Moon) {
            directions.push_back(*row.Moon);
        }
    }
    return directions;
}

long long ClockSeconds(const TPathRow& row, double later) {
    const long long local =
        (row.Instant + seconds{row.UtcOffsetSeconds}).time_since_epoch().count() +
        std::llround(later);
    // The % operator keeps the sign of a negative count, before 1970: -3600 stays -3600, and
    // adding a day gives 82800, which is 23:00.
    return ((local % 86400) + 86400) % 86400;
}

} // namespace daylit
