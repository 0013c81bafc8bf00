#include "NowCommand.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "DecimalText.h"
#include "InstantText.h"
#include "NextEvent.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

#include <numeric>
#include <thread>

namespace daylit {

using namespace std::chrono;

namespace {

std::string DegreesText(double value) {
    return FixedDecimal(value, 2) + "\xC2\xB0";
}

// Whether a year's search from the moment runs past 9999-12-31, after which no date can be
// written: then an event that does not come is none before 10000-01-01.
bool SearchEndsAtLastDate(sys_seconds now) {
    return now + days{366} >= sys_days{LastCalendarYear / December / 31} + days{1};
}

constexpr std::string_view PastLastDate = "10000-01-01";

std::string PhaseText(TPhase phase) {
    return phase == TPhase::Day || phase == TPhase::Night ? std::string(PhaseName(phase))
                                                          : Joined(PhaseName(phase), " twilight");
}

// The Moon's next rise and set, when the model has the Moon.
struct TMoonNext {
    std::optional<TUpcomingEvent> Moonrise;
    std::optional<TUpcomingEvent> Moonset;
};

TMoonNext MoonNextOf(const TPlace& place, const TDayModel& model, sys_seconds now) {
    const auto next = [&](std::string_view name) {
        const std::vector<TValueColumn>& columns = model.ValueColumns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].Kind == TValueKind::Event && columns[i].Name == name) {
                return NextEvent(place, model, now, {ValueEventKind(i)});
            }
        }
        return std::optional<TUpcomingEvent>();
    };
    return {next("moonrise"), next("moonset")};
}

// The event's local date-time and the seconds to it, or null when none comes within a year.
nlohmann::ordered_json UpcomingJson(const std::optional<TUpcomingEvent>& event, sys_seconds now) {
    if (!event) {
        return nullptr;
    }
    return {{"datetime", LocalDateTimeText(event->Time)},
            {"seconds", ceil<seconds>(event->At - now).count()}};
}

// "2024-06-21T23:56:12+03:00, in 1 h 26 min", or "none within a year".
std::string UpcomingText(const std::optional<TUpcomingEvent>& event, sys_seconds now) {
    if (!event) {
        return SearchEndsAtLastDate(now) ? Joined("none before ", PastLastDate)
                                         : "none within a year";
    }
    return Joined(LocalDateTimeText(event->Time), ", in ",
                  DurationText(ceil<seconds>(event->At - now)));
}

void WriteJson(const TPlace& place, sys_seconds now, const TSunNow& sun,
               const std::optional<TBodyNow>& moon, const TMoonNext& moonNext,
               const std::optional<TUpcomingEvent>& next, const TModelTraits& model,
               std::ostream& out) {
    nlohmann::ordered_json record;
    record["time"] = InstantText(now, sun.UtcOffsetSeconds);
    record["zone"] = ZoneText(place.Zone);
    record["utc_offset"] = OffsetText(sun.UtcOffsetSeconds);
    record["latitude"] = place.Latitude;
    record["longitude"] = place.Longitude;
    record["altitude"] = sun.Altitude;
    record["azimuth"] = sun.Azimuth;
    record["light"] = PhaseName(sun.Phase);
    if (moon) {
        record["moon"] = {{"altitude", moon->Altitude},
                          {"azimuth", moon->Azimuth},
                          {"illumination", moon->Illumination},
                          {"phase", moon->Phase},
                          {"phase_name", moon->PhaseName},
                          {"up", moon->Up},
                          {"next_moonrise", UpcomingJson(moonNext.Moonrise, now)},
                          {"next_moonset", UpcomingJson(moonNext.Moonset, now)}};
    }
    record["next"] = nullptr;
    if (next) {
        record["next"] = {{"event", EventKinds[next->Kind].Name}};
        record["next"].update(UpcomingJson(next, now));
    }
    if (model.SearchesWholeDate) {
        record["model"] = model.Name;
    }
    out << record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

int Now(const TPlace& place, sys_seconds now, const TCommandOptions& options, std::ostream& out) {
    const TDayModel& model = *options.Model;
    if (options.IsMoonUp) {
        return MoonAt(model, place, now)->Up == *options.IsMoonUp ? 0 : 1;
    }
    const TSunNow sun = model.SunAt(place, now);
    if (options.Is) {
        return sun.Phase == *options.Is ? 0 : 1;
    }
    std::vector<std::size_t> every(EventKinds.size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    const auto next = NextEvent(place, model, now, every);
    const auto moon = MoonAt(model, place, now);
    const TMoonNext moonNext = moon ? MoonNextOf(place, model, now) : TMoonNext{};
    if (options.Format == TOutputFormat::Json) {
        WriteJson(place, now, sun, moon, moonNext, next, model.Traits(), out);
        return 0;
    }
    out << "Time       " << InstantText(now, sun.UtcOffsetSeconds) << '\n'
        << "Zone       " << ZoneWithOffsets(place.Zone, {sun.UtcOffsetSeconds}) << '\n'
        << "Latitude   " << FormatDegMin(LatitudeKind, place.Latitude) << '\n'
        << "Longitude  " << FormatDegMin(LongitudeKind, place.Longitude) << "\n\n"
        << "Altitude   " << DegreesText(sun.Altitude) << '\n'
        << "Azimuth    " << DegreesText(sun.Azimuth) << '\n'
        << "Light      " << PhaseText(sun.Phase) << '\n';
    if (moon) {
        out << "Moon       altitude " << DegreesText(moon->Altitude) << ", azimuth "
            << DegreesText(moon->Azimuth) << '\n'
            << "Moon phase " << moon->Summary << '\n'
            << "Moonrise   " << UpcomingText(moonNext.Moonrise, now) << '\n'
            << "Moonset    " << UpcomingText(moonNext.Moonset, now) << '\n';
    }
    out << "Next       " << (next ? Joined(EventKinds[next->Kind].Name, " at ") : "")
        << UpcomingText(next, now) << '\n';
    if (model.Traits().SearchesWholeDate) {
        out << "Model      " << model.Traits().Name << '\n';
    }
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
    const std::string_view name = EventName(*options.Model, options.WaitEvent);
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
