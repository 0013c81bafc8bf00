/*
 * Gives the Sun's position and light phase at one instant, and finds the first of a chosen set of
 * events after an instant. SunAt evaluates the chosen model directly, at universal time or on the
 * local clock. NextEvent instead runs ComputeSunDay date by date and compares the events as
 * instants, so differing offsets between dates do not upset their order.
 */
#include "SunNow.h"

#include "AlmanacDay.h"
#include "AlmanacSun.h"
#include "CalendarDay.h"

#include <algorithm>
#include <array>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr std::array<std::pair<std::string_view, TPhase>, 5> Phases = {{
    {"day", TPhase::Day},
    {"civil", TPhase::Civil},
    {"nautical", TPhase::Nautical},
    {"astronomical", TPhase::Astronomical},
    {"night", TPhase::Night},
}};

constexpr int SearchDays = 366;

} // namespace

std::string_view PhaseName(TPhase phase) {
    for (const auto& [name, value] : Phases) {
        if (value == phase) {
            return name;
        }
    }
    return {};
}

std::optional<TPhase> ParsePhase(std::string_view name) {
    for (const auto& [text, value] : Phases) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The thresholds are tested from the highest down, so their order matters; NaN fails each test and
// gives Night.
TPhase PhaseOf(double altitude) {
    return altitude >= SunriseAltitude        ? TPhase::Day
           : altitude >= CivilAltitude        ? TPhase::Civil
           : altitude >= NauticalAltitude     ? TPhase::Nautical
           : altitude >= AstronomicalAltitude ? TPhase::Astronomical
                                              : TPhase::Night;
}

TSunNow SunAt(const TPlace& place, sys_seconds instant, const TSunModel& model) {
    TSunNow now;
    now.UtcOffset = place.Zone.OffsetAt(instant);
    if (model.Kind == TModelKind::Almanac) {
        const sys_days utcDate = floor<days>(instant);
        const double utDays = almanac::UtDaysOfDate(year_month_day{utcDate}) +
                              static_cast<double>((instant - utcDate).count()) / 86400.0;
        const auto sun = almanac::SunHorizontal(utDays, place.Latitude, place.Longitude);
        now.Altitude = sun.Altitude;
        now.Azimuth = sun.Azimuth;
        // Day from the sunrise altitude for the observer's height, as the date's events have it;
        // below that, the twilights at their fixed altitudes.
        const double sunrise = almanac::SunriseAltitudeAt(model.ElevationMetres);
        // Capping the altitude at CivilAltitude keeps PhaseOf from answering Day once the
        // observer's own sunrise test has failed. An altitude of -3 below that sunrise is passed
        // as -6 and gives Civil, while -8 passes unchanged and gives Nautical.
        now.Phase =
            sun.Altitude >= sunrise ? TPhase::Day : PhaseOf(std::min(sun.Altitude, CivilAltitude));
        return now;
    }
    const sys_seconds local = instant + seconds{now.UtcOffset};
    const sys_days date = floor<days>(local);
    const double dayNumber = DayNumberOfDate(year_month_day{date}) +
                             static_cast<double>((local - date).count()) / 86400.0;
    const TSunPosition position =
        SunPosition(dayNumber, now.UtcOffset / 86400.0, place.Latitude, place.Longitude);
    now.Altitude = position.Altitude;
    now.Azimuth = position.Azimuth;
    now.Phase = PhaseOf(position.Altitude);
    return now;
}

// Each kind must be a valid index into EventKinds, as no range is checked. An empty list finds
// nothing, but only after all the dates have been computed.
std::optional<TUpcomingEvent> NextEvent(const TPlace& place, const TSunModel& model,
                                        sys_seconds after, const std::vector<std::size_t>& kinds) {
    const sys_days today = floor<days>(after + seconds{place.Zone.OffsetAt(after)});
    const sys_seconds horizon = after + days{SearchDays};
    std::optional<TUpcomingEvent> best;
    // A date's events may fall on the day before or after it, so the search starts a day
    // early and goes one date past the first that has an event to come.
    for (sys_days date = today - days{1}; date <= today + days{SearchDays + 1}; date += days{1}) {
        const TSunDay day = ComputeSunDay(place, year_month_day{date}, model);
        // Read before this date's events are examined, so the date after the first find is still
        // searched; it may hold an earlier instant.
        const bool hadBest = best.has_value();
        for (const std::size_t kind : kinds) {
            // A kind can occur twice in an almanac date. The window model has no second event, so
            // NoEvent takes its place and is skipped.
            for (const double dayNumber :
                 {day.Events.*EventKinds[kind].Field,
                  day.Almanac ? day.Almanac->Also.*EventKinds[kind].Field : NoEvent}) {
                if (dayNumber == NoEvent) {
                    continue;
                }
                // Event day numbers are in the date's search offset, which may differ from the
                // offset in force at the event.
                const auto instant = InstantOf(dayNumber, day.Zone.SearchOffset);
                // An event exactly at the given instant does not count, and on a tie the one found
                // first stays. EventTimeOf has a value here because NoEvent was skipped above.
                if (instant > after && instant <= horizon && (!best || instant < best->Instant)) {
                    best = TUpcomingEvent{kind, instant, *EventTimeOf(dayNumber, day)};
                }
            }
        }
        if (hadBest) {
            break;
        }
    }
    return best;
}

} // namespace daylit
