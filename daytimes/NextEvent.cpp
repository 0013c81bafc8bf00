#include "NextEvent.h"

#include "DateText.h"
#include "DayCatalogue.h"

#include <algorithm>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr int SearchDays = 366;

} // namespace

std::optional<TUpcomingEvent> NextEvent(const TPlace& place, const TDayModel& model,
                                        sys_seconds after, const std::vector<std::size_t>& kinds) {
    const sys_days today = floor<days>(after + seconds{place.Zone.OffsetAt(after)});
    const sys_seconds horizon = after + days{SearchDays};
    std::optional<TUpcomingEvent> best;
    // A date's events may fall on the day before or after it, so the search starts a day
    // early and goes one date past the first that has an event to come.
    // No date after 9999-12-31 can be written, so the search ends there.
    const sys_days last =
        std::min(today + days{SearchDays + 1}, sys_days{LastCalendarYear / December / 31});
    for (sys_days date = today - days{1}; date <= last; date += days{1}) {
        TDayRecord day = model.Day(place, year_month_day{date});
        DropEventsPastLastDate(day);
        const bool hadBest = best.has_value();
        for (const std::size_t kind : kinds) {
            for (const TEventSlot& event : EventsOfKind(day, kind)) {
                if (!event) {
                    continue;
                }
                if (event->At > after && event->At <= horizon && (!best || event->At < best->At)) {
                    best = TUpcomingEvent{kind, event->At, *EventTimeOf(event, day)};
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
