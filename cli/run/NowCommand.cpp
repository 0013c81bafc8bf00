#include "NowCommand.h"

#include "DateText.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "InstantText.h"
#include "NextEvent.h"
#include "NowReport.h"
#include "TextJoin.h"

#include <numeric>
#include <stdexcept>
#include <thread>

namespace daylit {

using namespace std::chrono;

namespace {

TMoonNext MoonNextOf(const TPlace& place, const TDayModel& model, sys_seconds now) {
    const auto next = [&](std::string_view name) {
        const auto kind = EventKindNamed(name, model.ValueColumns());
        return kind ? NextEvent(place, model, now, {*kind}) : std::optional<TUpcomingEvent>();
    };
    return {next("moonrise"), next("moonset")};
}

// Whether the instant lies in the window of the value column, begun on the date before it, on
// its own date or on the date after, and not yet ended: a window whose end falls on a later date
// ends at that date's end of one begun the date before.
bool InWindow(const TPlace& place, const TDayModel& model, sys_seconds now, std::size_t column) {
    const sys_days today = floor<days>(now + seconds{place.Zone.OffsetAt(now)});
    const TInstant at = now;
    std::optional<TInstant> open;
    for (sys_days date = today - days{2}; date <= today + days{1}; date += days{1}) {
        const TDayRecord day = model.Day(place, year_month_day{date});
        if (day.Skipped || column >= day.Values.size()) {
            continue;
        }
        const auto& window = std::get<TDayPeriod>(day.Values[column]);
        if (open && window.EarlierEnd) {
            if (*open <= at && at < window.EarlierEnd->At) {
                return true;
            }
            open.reset();
        }
        if (window.Start && window.End) {
            if (window.Start->At <= at && at < window.End->At) {
                return true;
            }
        } else if (window.Start) {
            open = window.Start->At;
        }
    }
    return false;
}

int Now(const TPlace& place, sys_seconds now, const TCommandOptions& options, std::ostream& out) {
    const TDayModel& model = *options.Model;
    if (options.IsWindow) {
        return InWindow(place, model, now, *options.IsWindow) ? 0 : 1;
    }
    if (options.IsMoonUp) {
        return MoonAt(model, place, now)->Up == *options.IsMoonUp ? 0 : 1;
    }
    const TSunNow sun = model.SunAt(place, now);
    if (options.IsSunlit) {
        return SunlitAt(*options.Horizon, sun) == *options.IsSunlit ? 0 : 1;
    }
    if (options.Is) {
        return sun.Phase == *options.Is ? 0 : 1;
    }
    std::vector<std::size_t> every(EventKinds.size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    const auto next = NextEvent(place, model, now, every);
    const auto moon = MoonAt(model, place, now);
    const TMoonNext moonNext = moon ? MoonNextOf(place, model, now) : TMoonNext{};
    const TNowWriter write = FormatEntry(options.Format).Now;
    if (write == nullptr) {
        throw std::logic_error("daylit now has no writer for --format " +
                               std::string(FormatEntry(options.Format).Name));
    }
    write({place, now, sun, moon, moonNext, next, model.Traits()}, out);
    return 0;
}

// Sleeps by the machine's clock in steps of a minute at most, so that a machine that was
// suspended meanwhile still ends the wait on time.
void SleepUntil(sys_time<milliseconds> deadline) {
    for (auto left = deadline - system_clock::now(); left > left.zero();
         left = deadline - system_clock::now()) {
        std::this_thread::sleep_for(std::min<system_clock::duration>(left, minutes{1}));
    }
}

int Wait(const TPlace& place, sys_seconds now, const TCommandOptions& options,
         TCommandStreams& streams) {
    const minutes offset{options.OffsetMinutes};
    const std::string name = EventName(*options.Model, options.WaitEvent);
    const bool sun = EventPlaceOf(options.WaitEvent).Source != TEventSource::Value;
    // The event plus the offset must lie ahead: the event itself may have passed already.
    const auto next =
        NextEvent(place, *options.Model, floor<seconds>(now - offset), {options.WaitEvent});
    if (!next) {
        streams.Err << "daylit: wait " << name << ": no " << name << " at this place "
                    << (SearchEndsAtLastDate(now) ? "from " : "within a year of ")
                    << InstantText(now, place.Zone.OffsetAt(now))
                    << (SearchEndsAtLastDate(now) ? Joined(" to ", PastLastDate) : "")
                    << (sun ? " (the Sun stays up or stays down)" : "") << '\n';
        return 1;
    }
    // The wait ends at the moment it prints, the event as written to the second plus the
    // offset, by this machine's clock: with --at in the past that is at once.
    const sys_time<milliseconds> until = WrittenInstant(next->Time) + offset;
    streams.Out << name << " at " << LocalDateTimeText(next->Time) << ", waiting until "
                << InstantText(until, place.Zone.OffsetAt(floor<seconds>(until))) << '\n';
    streams.Out.flush();
    if (!options.DryRun) {
        SleepUntil(until);
    }
    return 0;
}

} // namespace

int RunNowCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const sys_seconds now = options.At.value_or(streams.Now);
    const int status = options.Action == TCommandAction::Wait
                           ? Wait(*options.Place, now, options, streams)
                           : Now(*options.Place, now, options, streams.Out);
    return FlushedStatus(streams, status);
}

} // namespace daylit
