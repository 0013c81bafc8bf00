/*
 * Writes one finished reading of the Sun, and of the Moon when the reading has one, as a JSON
 * object or as aligned text lines. Both writers search for nothing themselves: they format what
 * the reading holds and count the time to an event from the reading's own moment. An event that
 * does not come is null in JSON; the text says in words how far the search went, which
 * SearchEndsAtLastDate decides.
 */
#include "NowReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DecimalText.h"
#include "InstantText.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

namespace daylit {

using namespace std::chrono;

namespace {

// Two decimals and the degree sign, spelled as its two UTF-8 bytes so that the result does not
// depend on the encoding of the source.
std::string DegreesText(double value) {
    return FixedDecimal(value, 2) + "\xC2\xB0";
}

std::string PhaseText(TPhase phase) {
    return phase == TPhase::Day || phase == TPhase::Night
               ? std::string(LightPhaseName(phase))
               : Joined(LightPhaseName(phase), " twilight");
}

// The event's local date-time and the seconds to it, or null when none comes within a year.
nlohmann::ordered_json UpcomingJson(const std::optional<TUpcomingEvent>& event, sys_seconds now) {
    if (!event) {
        return nullptr;
    }
    // Rounded up, so that an event still ahead never shows as 0: with 0.4 s left this gives 1.
    // UpcomingText rounds the same way, which keeps the two formats in agreement.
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
                  DurationWordsText(ceil<seconds>(event->At - now)));
}

} // namespace

bool SearchEndsAtLastDate(sys_seconds now) {
    // The right side is 10000-01-01 at 00:00 UTC, the first moment that cannot be written. 366
    // days cover a leap year too, so the answer turns true at 9998-12-31 00:00 UTC.
    return now + days{366} >= sys_days{LastCalendarYear / December / 31} + days{1};
}

void WriteNowJson(const TNowReading& reading, std::ostream& out) {
    const TPlace& place = reading.Place;
    const TSunNow& sun = reading.Sun;
    const sys_seconds now = reading.Now;
    // The ordered type keeps the keys as they are inserted, so the order of the statements below
    // is the order a reader sees.
    nlohmann::ordered_json record;
    record["time"] = InstantText(now, sun.UtcOffsetSeconds);
    record["zone"] = ZoneText(place.Zone);
    record["utc_offset"] = OffsetText(sun.UtcOffsetSeconds);
    record["latitude"] = WithoutNegativeZero(place.Latitude);
    record["longitude"] = WithoutNegativeZero(place.Longitude);
    record["altitude"] = WithoutNegativeZero(sun.Altitude);
    record["azimuth"] = WithoutNegativeZero(sun.Azimuth);
    record["light"] = LightPhaseName(sun.Phase);
    // Without a Moon in the reading the key is left out altogether, unlike "next", which is there
    // in either case.
    if (const auto& moon = reading.Moon) {
        record["moon"] = {{"altitude", WithoutNegativeZero(moon->Altitude)},
                          {"azimuth", WithoutNegativeZero(moon->Azimuth)},
                          {"illumination", WithoutNegativeZero(moon->Illumination)},
                          {"phase", WithoutNegativeZero(moon->Phase)},
                          {"phase_name", moon->PhaseName},
                          {"up", moon->Up},
                          {"next_moonrise", UpcomingJson(reading.MoonNext.Moonrise, now)},
                          {"next_moonset", UpcomingJson(reading.MoonNext.Moonset, now)}};
    }
    // Set first, so that the key exists, as null, when no event comes.
    record["next"] = nullptr;
    if (const auto& next = reading.Next) {
        record["next"] = {{"event", EventKinds[next->Kind].Name}};
        // Adds the date-time and the seconds beside the event's name. The event is known to exist
        // here, so UpcomingJson returns an object; update would throw on its null.
        record["next"].update(UpcomingJson(next, now));
    }
    if (reading.Model.SearchesWholeDate) {
        record["model"] = reading.Model.Name;
    }
    // Indented by two, with non-ASCII text kept as it is. The replace handler puts U+FFFD for
    // invalid UTF-8, where the default one would throw and nothing would be written.
    out << record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void WriteNowText(const TNowReading& reading, std::ostream& out) {
    const TPlace& place = reading.Place;
    const TSunNow& sun = reading.Sun;
    const sys_seconds now = reading.Now;
    out << "Time       " << InstantText(now, sun.UtcOffsetSeconds) << '\n'
        << "Zone       " << ZoneWithOffsets(place.Zone, {sun.UtcOffsetSeconds}) << '\n'
        << "Latitude   " << FormatDegMin(LatitudeKind, place.Latitude) << '\n'
        << "Longitude  " << FormatDegMin(LongitudeKind, place.Longitude) << "\n\n"
        << "Altitude   " << DegreesText(sun.Altitude) << '\n'
        << "Azimuth    " << DegreesText(sun.Azimuth) << '\n'
        << "Light      " << PhaseText(sun.Phase) << '\n';
    if (const auto& moon = reading.Moon) {
        out << "Moon       altitude " << DegreesText(moon->Altitude) << ", azimuth "
            << DegreesText(moon->Azimuth) << '\n'
            << "Moon phase " << moon->Summary << '\n'
            << "Moonrise   " << UpcomingText(reading.MoonNext.Moonrise, now) << '\n'
            << "Moonset    " << UpcomingText(reading.MoonNext.Moonset, now) << '\n';
    }
    const auto& next = reading.Next;
    // With no event the name stays empty and UpcomingText alone fills the line, as in "none within
    // a year".
    out << "Next       " << (next ? Joined(EventKinds[next->Kind].Name, " at ") : "")
        << UpcomingText(next, now) << '\n';
    if (reading.Model.SearchesWholeDate) {
        out << "Model      " << reading.Model.Name << '\n';
    }
}

} // namespace daylit
