// The Sun's (and the Moon's) place on the sky through a local date, at a fixed step from the
// date's first instant on the clocks in force.
#pragma once

#include "DayModel.h"
#include "Place.h"

#include <chrono>
#include <optional>
#include <vector>

namespace daylit {

// A body's direction, degrees: azimuth east of true north, the altitude of its centre
// topocentric without refraction, and with the standard refraction.
struct TSkyDirection {
    double Azimuth = 0.0;
    double Altitude = 0.0;
    double ApparentAltitude = 0.0;
};

struct TPathRow {
    std::chrono::sys_seconds Instant;
    int UtcOffsetSeconds = 0; // the offset in force at the instant
    TSkyDirection Sun;
    std::optional<TSkyDirection> Moon; // when the model carries the Moon
};

struct TSkyPath {
    const TPlace& Place;
    const TDayModel& Model; // that computed the rows, for what else a writer draws of the date
    std::chrono::year_month_day Date;
    bool HasMoon = false;
    std::vector<TPathRow> Rows;

    // The offsets of the rows, each once, in the order they come.
    std::vector<int> Offsets() const;
};

// The rows from the date's first instant (its 00:00 as a rule) up to the next date's, the step
// apart in elapsed time: across a change of the clocks they follow the clock, which jumps or
// goes back by whole steps where the step divides the change. A date the clocks skip has none.
TSkyPath SkyPathOf(const TPlace& place, const TDayModel& model, std::chrono::year_month_day date,
                   std::chrono::minutes step);

// The Sun's directions of the rows, and the Moon's of the rows that carry it.
std::vector<TSkyDirection> SunDirections(const TSkyPath& path);
std::vector<TSkyDirection> MoonDirections(const TSkyPath& path);

// Seconds since midnight on the clock of the row, `later` seconds after it.
long long ClockSeconds(const TPathRow& row, double later = 0.0);

} // namespace daylit
