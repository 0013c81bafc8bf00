#include "NowCommand.h"

#include "DateText.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "InstantText.h"
#include "NextEvent.h"
#include "NowReport.h"
#include "TextJoin.h"

#include <algorithm>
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

class TMachineClock final : public TWaitClock {
  public:
    sys_time<milliseconds> Now() const override { return floor<milliseconds>(system_clock::now()); }
    void SleepUntil(sys_time<milliseconds> deadline) override {
        for (auto left = deadline - system_clock::now(); left > left.zero();
             left = deadline - system_clock::now()) {
            std::this_thread::sleep_for(std::min<system_clock::duration>(left, minutes{1}));
        }
    }
};

// Seconds into the local date at the place, on the clock in force at the instant.
seconds LocalTimeOfDay(const TPlace& place, sys_time<milliseconds> instant) {
    const sys_seconds second = floor<seconds>(instant);
    const sys_seconds local = second + seconds{place.Zone.OffsetAt(second)};
    return local - floor<days>(local);
}

// The event a wait ends by and the moment it ends: the first event whose moment plus the offset
// lies ahead and, with --not-after, within the bound on its local date (those past it are
// skipped and counted); with --not-before, a moment earlier in its day is raised to the bound.
struct TWaitEnd {
    TUpcomingEvent Event;
    sys_time<milliseconds> Until;
    bool Raised = false;
    int Skipped = 0;
    std::optional<TUpcomingEvent> FirstSkipped;
};

// Skipping stops after this many events: a bound no event of the kind meets within a year.
constexpr int MostSkipped = 400;

std::optional<TWaitEnd> WaitEnd(const TPlace& place, sys_seconds now,
                                const TCommandOptions& options) {
    const minutes offset{options.OffsetMinutes};
    TWaitEnd end{};
    // The event plus the offset must lie ahead: the event itself may have passed already.
    sys_seconds after = floor<seconds>(now - offset);
    for (; end.Skipped <= MostSkipped; ++end.Skipped) {
        const auto next = NextEvent(place, *options.Model, after, {options.WaitEvent});
        if (!next) {
            return std::nullopt;
        }
        end.Event = *next;
        end.Until = WrittenInstant(next->Time) + offset;
        const seconds timeOfDay = LocalTimeOfDay(place, end.Until);
        if (options.NotAfterMinute && timeOfDay > minutes{*options.NotAfterMinute}) {
            if (!end.FirstSkipped) {
                end.FirstSkipped = *next;
            }
            after = floor<seconds>(next->At) + seconds{1};
            continue;
        }
        if (options.NotBeforeMinute && timeOfDay < minutes{*options.NotBeforeMinute}) {
            end.Until += minutes{*options.NotBeforeMinute} - timeOfDay;
            end.Until = floor<seconds>(end.Until);
            end.Raised = true;
        }
        return end;
    }
    return std::nullopt;
}

// "22:00" for a minute of the day.
std::string ClockText(int minuteOfDay) {
    std::string text;
    AppendPadded(text, minuteOfDay / 60, 2);
    text += ':';
    AppendPadded(text, minuteOfDay % 60, 2);
    return text;
}

// The lines that say what the wait ends by: the events skipped for ending past --not-after,
// then the one waited for, raised to --not-before where it would end earlier.
void WriteWaitEnd(const TPlace& place, std::string_view name, const TWaitEnd& end,
                  const TCommandOptions& options, std::ostream& out) {
    if (end.FirstSkipped) {
        out << name << " at " << LocalDateTimeText(end.FirstSkipped->Time) << " is after "
            << ClockText(*options.NotAfterMinute) << ": skipped";
        if (end.Skipped > 1) {
            out << ", with the " << end.Skipped - 1 << " after it";
        }
        out << '\n';
    }
    const std::string until =
        InstantText(end.Until, place.Zone.OffsetAt(floor<seconds>(end.Until)));
    out << name << " at " << LocalDateTimeText(end.Event.Time);
    if (end.Raised) {
        out << " is before " << ClockText(*options.NotBeforeMinute) << ": waiting until " << until
            << " instead\n";
    } else {
        out << ", waiting until " << until << '\n';
    }
}

int Wait(const TPlace& place, sys_seconds now, const TCommandOptions& options,
         TCommandStreams& streams, TWaitClock& clock) {
    const std::string name = EventName(*options.Model, options.WaitEvent);
    const bool sun = EventPlaceOf(options.WaitEvent).Source != TEventSource::Value;
    for (;;) {
        const auto next = WaitEnd(place, now, options);
        if (!next) {
            streams.Err << "daylit: wait " << name << ": no " << name << " at this place "
                        << (SearchEndsAtLastDate(now) ? "from " : "within a year of ")
                        << InstantText(now, place.Zone.OffsetAt(now))
                        << (SearchEndsAtLastDate(now) ? Joined(" to ", PastLastDate) : "")
                        << (options.NotAfterMinute
                                ? Joined(" that ends the wait by ",
                                         ClockText(*options.NotAfterMinute))
                                : (sun ? " (the Sun stays up or stays down)" : ""))
                        << '\n';
            return 1;
        }
        // The wait ends at the moment it prints, the event as written to the second plus the
        // offset, by this machine's clock: with --at in the past that is at once.
        WriteWaitEnd(place, name, *next, options, streams.Out);
        streams.Out.flush();
        if (options.DryRun) {
            return 0;
        }
        // A moment already past when the wait begins (--at in the past) ends it at once, however
        // long ago: only the time lost while sleeping counts as late.
        const sys_time<milliseconds> due = std::max(next->Until, clock.Now());
        clock.SleepUntil(next->Until);
        // A machine that slept through the moment wakes late; past the limit, the moment is missed
        // and the next one is waited for.
        const sys_time<milliseconds> woke = clock.Now();
        if (!options.LateLimitSeconds || woke - due <= seconds{*options.LateLimitSeconds}) {
            return 0;
        }
        streams.Out << "woke at " << InstantText(woke, place.Zone.OffsetAt(floor<seconds>(woke)))
                    << ", " << floor<seconds>(woke - due).count() << " s late, past --late-limit "
                    << *options.LateLimitSeconds << ": waiting for the next " << name << '\n';
        now = floor<seconds>(woke) + seconds{1};
    }
}

} // namespace

TWaitClock& MachineClock() {
    static TMachineClock clock;
    return clock;
}

int RunNowCommand(const TCommandOptions& options, TCommandStreams& streams, TWaitClock& clock) {
    const sys_seconds now = options.At.value_or(streams.Now);
    const int status = options.Action == TCommandAction::Wait
                           ? Wait(*options.Place, now, options, streams, clock)
                           : Now(*options.Place, now, options, streams.Out);
    return FlushedStatus(streams, status);
}

} // namespace daylit
