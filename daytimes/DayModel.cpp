#include "DayModel.h"

#include "CalendarDay.h"

namespace daylit {

using namespace std::chrono;

TDayRecord TDayModel::NewDay(const TPlace& place, year_month_day date) const {
    TDayRecord day;
    day.Date = date;
    day.Model = &Traits();
    day.DayNumber = DayNumberOfDate(date);
    day.Zone = place.Zone.DayZone(date);
    return day;
}

std::optional<TBodyNow> MoonAt(const TDayModel& model, const TPlace& place, sys_seconds instant) {
    for (const TSkyBody* body : model.Bodies()) {
        if (body->Name() == MoonBodyName) {
            return body->At(place, instant);
        }
    }
    return std::nullopt;
}

} // namespace daylit
