#include "NowCommand.h"

#include "DS02GEO.h"
#include "DecimalText.h"
#include "InstantText.h"
#include "MoonModel.h"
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

std::string PhaseText(TPhase phase) {
    return phase == TPhase::Day || phase == TPhase::Night ? std::string(PhaseName(phase))
                                                          : Joined(PhaseName(phase), " twilight");
}

void WriteJson(const TPlace& place, sys_seconds now, const TSunNow& sun,
               const std::optional<TMoonNow>& moon, const std::optional<TUpcomingEvent>& next,
               const TModelTraits& model, std::ostream& out) {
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
                          {"phase_name", moon->PhaseName}};
    }
    record["next"] = nullptr;
    if (next) {
        record["next"] = {{"event", EventKinds[next->Kind].Name},
                          {"datetime", LocalDateTimeText(next->Time)},
                          {"seconds", ceil<seconds>(next->At - now).count()}};
    }
    if (model.NamedInOutput) {
        record["model"] = model.Name;
    }
    out << record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

int Now(const TPlace& place, sys_seconds now, const TCommandOptions& options, std::ostream& out) {
    const TDayModel& model = *options.Model;
    const TSunNow sun = model.SunAt(place, now);
    if (options.Is) {
        return sun.Phase == *options.Is ? 0 : 1;
    }
    std::vector<std::size_t> every(EventKinds.size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    const auto next = NextEvent(place, model, now, every);
    const auto moon = MoonAt(model, place, now);
    if (options.Format == TOutputFormat::Json) {
        WriteJson(place, now, sun, moon, next, model.Traits(), out);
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
            << "Moon phase " << moon->Summary << '\n';
    }
    if (next) {
        out << "Next       " << EventKinds[next->Kind].Name << " at "
            << LocalDateTimeText(next->Time) << ", in "
            << DurationText(ceil<seconds>(next->At - now)) << '\n';
    } else {
        out << "Next       none within a year\n";
    }
    if (model.Traits().NamedInOutput) {
        out << "Model      " << model.Traits().Name << '\n';
    }
    return 0;
}

// Sleeps by the machine's clock in steps of a minute at most, so that a machine that was
// suspended meanwhile still ends the wait on time.
void SleepFor(milliseconds span) {
    const auto deadline = system_clock::now() + span;
    for (auto left = deadline - system_clock::now(); left > left.zero();
         left = deadline - system_clock::now()) {
        std::this_thread::sleep_for(std::min<system_clock::duration>(left, minutes{1}));
    }
}

int Wait(const TPlace& place, sys_seconds now, const TCommandOptions& options,
         TCommandStreams& streams) {
    const minutes offset{options.OffsetMinutes};
    const std::string_view name = EventName(*options.Model, options.WaitEvent);
    const bool sun = options.WaitEvent < EventKinds.size() + PeriodKinds.size();
    // The event plus the offset must lie ahead: the event itself may have passed already.
    const auto next =
        NextEvent(place, *options.Model, floor<seconds>(now - offset), {options.WaitEvent});
    if (!next) {
        streams.Err << "daylit: wait " << name << ": no " << name
                    << " at this place within a year of "
                    << InstantText(now, place.Zone.OffsetAt(now))
                    << (sun ? " (the Sun stays up or stays down)" : "") << '\n';
        return 1;
    }
    const sys_time<milliseconds> until = next->At + offset;
    streams.Out << name << " at " << LocalDateTimeText(next->Time) << ", waiting until "
                << InstantText(until, place.Zone.OffsetAt(floor<seconds>(until))) << '\n';
    streams.Out.flush();
    if (!options.DryRun) {
        SleepFor(until - now);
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
