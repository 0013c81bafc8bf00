/*
 * Shared steps for models, written against the virtual interface: starting a date's record, and
 * finding the Moon by name among the bodies.
 */
#include "DayModel.h"

#include "CalendarDay.h"

namespace daylit {

using namespace std::chrono;

TDayRecord TDayModel::NewDay(const TPlace& place, year_month_day date) const {
    TDayRecord day;
    day.Date = date;
    // The record keeps only a pointer, so the traits must outlive every record made here.
    day.Model = &Traits();
    day.DayNumber = DayNumberOfDate(date);
    day.Zone = place.Zone.DayZone(date);
    return day;
}

const TSkyBody* MoonOf(const TDayModel& model) {
    for (const TSkyBody* body : model.Bodies()) {
        if (body->Name() == MoonBodyName) {
            return body;
        }
    }
    return nullptr;
}

std::optional<TBodyNow> MoonAt(const TDayModel& model, const TPlace& place, sys_seconds instant) {
    const TSkyBody* moon = MoonOf(model);
    return moon ? std::optional<TBodyNow>(moon->At(place, instant)) : std::nullopt;
}

} // namespace daylit
