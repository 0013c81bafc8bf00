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

} // namespace daylit
