#include "IcsCalendar.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayCatalogue.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "TextJoin.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <variant>

namespace daylit {

using namespace std::chrono;

namespace {

std::string Coordinate(double degrees) {
    return FixedDecimal(degrees, 6);
}

} // namespace

// FNV-1a over the name and the coordinates in a fixed notation. The zone is left out, so
// importing the file again for another zone updates the same events.
std::string CalendarPlaceKey(const TPlace& place) {
    const std::string identity =
        place.Name + '|' + Coordinate(place.Latitude) + '|' + Coordinate(place.Longitude);
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : identity) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

namespace {

std::string StampText(sys_seconds stamp) {
    const sys_days day = floor<days>(stamp);
    const year_month_day date{day};
    const hh_mm_ss clock{stamp - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string CompactDate(year_month_day date) {
    std::string text = DateText(date);
    std::erase(text, '-');
    return text;
}

} // namespace

std::string FoldedIcsLine(std::string_view line) {
    constexpr std::size_t Limit = 75;
    std::string folded;
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = 1; // the octets of one UTF-8 character
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        length = std::min(length, line.size() - i);
        if (lineLength + length > Limit) {
            folded += "\r\n ";
            lineLength = 1;
        }
        folded.append(line.substr(i, length));
        lineLength += length;
        i += length;
    }
    return folded + "\r\n";
}

std::string IcsText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\':
        case ';':
        case ',':
            escaped += '\\';
            escaped += c;
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            break;
        default:
            escaped += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return escaped;
}

TIcsCalendar::TIcsCalendar(std::ostream& out, std::vector<std::size_t> events, sys_seconds stamp,
                           const TReportShape& shape)
    : Out(out), Events(std::move(events)), Stamp(StampText(stamp)), Values(shape.Values),
      Crossings(CrossingFields(shape.Altitudes)) {}

void TIcsCalendar::BeginEvent(year_month_day date, std::string_view name) {
    if (!Started) {
        Started = true;
        Property("BEGIN", "VCALENDAR");
        Property("VERSION", "2.0");
        Property("PRODID", "-//Daylit//daylit sun times//EN");
        Property("CALSCALE", "GREGORIAN");
        Property("METHOD", "PUBLISH");
        if (Model && Model->SearchesWholeDate) {
            Property("X-DAYLIT-MODEL", Model->Name);
        }
    }
    Property("BEGIN", "VEVENT");
    Property("UID", Joined(CompactDate(date), "-", name, "-", PlaceKey, "@daylit"));
    Property("DTSTAMP", Stamp);
}

void TIcsCalendar::EndEvent() {
    if (!Geo.empty()) {
        Property("LOCATION", Location);
        Property("GEO", Geo);
    }
    Property("TRANSP", "TRANSPARENT");
    Property("END", "VEVENT");
}

void TIcsCalendar::Property(std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    Out << FoldedIcsLine(line);
}

void TIcsCalendar::BeginPlace(const TPlace& place) {
    WritePolarRun();
    WriteOpenPeriods();
    PlaceKey = CalendarPlaceKey(place);
    NameNote = place.Name.empty() ? "" : " (" + place.Name + ")";
    ZoneNote = place.Zone.IsNamed() ? " (" + ZoneText(place.Zone) + ")" : "";
    // Events of a zone rather than a place (the Moon's phases) have no position.
    if (place.LatitudeText.empty()) {
        PositionNote.clear();
        Location.clear();
        Geo.clear();
        return;
    }
    PositionNote = ", " + FormatDegMin(LatitudeKind, place.Latitude) + " " +
                   FormatDegMin(LongitudeKind, place.Longitude);
    Location = IcsText(place.Name.empty() ? PositionNote.substr(2) : place.Name);
    Geo = Coordinate(place.Latitude) + ";" + Coordinate(place.Longitude);
}

void TIcsCalendar::ContinuePolarRun(const TDayRecord& day) {
    const bool polar = day.PolarDay || day.PolarNight;
    const bool continues = PolarRun.Days > 0 && PolarRun.PolarDay == day.PolarDay &&
                           sys_days{PolarRun.First} + days{PolarRun.Days} == sys_days{day.Date};
    if (continues) {
        ++PolarRun.Days;
        return;
    }
    WritePolarRun();
    if (polar) {
        PolarRun = TPolarRun{day.PolarDay, day.Date, 1};
    }
}

void TIcsCalendar::WritePolarRun() {
    if (PolarRun.Days == 0) {
        return;
    }
    const std::string_view caption = PolarRun.PolarDay ? "Midnight sun" : "Polar night";
    const std::string_view kind = PolarRun.PolarDay ? "midnight_sun" : "polar_night";
    const std::string_view meaning =
        PolarRun.PolarDay ? "the Sun does not set" : "the Sun does not rise";
    const year_month_day last{sys_days{PolarRun.First} + days{PolarRun.Days - 1}};
    BeginEvent(PolarRun.First, kind);
    Property("DTSTART;VALUE=DATE", CompactDate(PolarRun.First));
    // A duration rather than an end date, which for a run up to 9999-12-31 has no date to be.
    Property("DURATION", Joined("P", std::to_string(PolarRun.Days), "D"));
    Property("SUMMARY", IcsText(Joined(caption, NameNote)));
    Property("DESCRIPTION", IcsText(Joined(caption, " from ", DateText(PolarRun.First), " to ",
                                           DateText(last), ": ", meaning, PositionNote)));
    EndEvent();
    PolarRun = TPolarRun{};
}

void TIcsCalendar::Day(const TPlace& place, const TDayRecord& day) {
    Model = day.Model;
    ContinuePolarRun(day);
    if (day.Skipped) {
        // A whole-day note on the date, so that a calendar of the range shows why it is empty.
        BeginEvent(day.Date, "skipped_date");
        Property("DTSTART;VALUE=DATE", CompactDate(day.Date));
        Property("DURATION", "P1D");
        Property("SUMMARY", IcsText(Joined("No such date", NameNote)));
        Property("DESCRIPTION", IcsText(Joined(DateText(day.Date), ": ", SkippedDateNote, " (",
                                               ZoneText(place.Zone), ")", PositionNote)));
        EndEvent();
        return;
    }
    for (const std::size_t index : Events) {
        const TEventPlace place = EventPlaceOf(index);
        if (place.Source == TEventSource::Sun) {
            const auto [first, second] = EventsOfKind(day, index);
            KindEvents(day, {first, second}, EventKinds[place.Index].Name,
                       EventKinds[place.Index].Caption, EventKinds[place.Index].Angle);
        } else if (place.Source == TEventSource::Period) {
            Period(day, place.Index);
        } else if (place.Index < std::min(Values.size(), day.Values.size())) {
            const TValueColumn& column = Values[place.Index];
            if (const auto* events = std::get_if<TEventPair>(&day.Values[place.Index])) {
                KindEvents(day, *events, column.Name, column.Caption, column.Angle);
            }
        }
    }
    // The crossings of the extra altitudes asked for, whatever the chosen events.
    for (const TDayField& crossing : Crossings) {
        if (const TEventSlot* event = CrossingOf(day, crossing.Index)) {
            Event(day, *event, crossing.Name, crossing.Caption, AltitudeCrossingAngle);
        }
    }
}

void TIcsCalendar::KindEvents(const TDayRecord& day, const TEventPair& events,
                              std::string_view name, std::string_view caption, TEventAngle angle) {
    Event(day, events.First, name, caption, angle);
    // The second of a kind on the date has a UID of its own, which no first event can take.
    Event(day, events.Second, Joined(name, "-also"), caption, angle);
}

void TIcsCalendar::Event(const TDayRecord& day, const TEventSlot& event, std::string_view uidName,
                         std::string_view caption, TEventAngle angle) {
    const auto time = EventTimeOf(event, day);
    if (!time) {
        return;
    }
    // ", azimuth 98.12°" where the event carries its body's direction.
    std::string direction;
    if (const auto hundredths =
            angle == TEventAngle::None ? std::nullopt : AngleHundredths(event)) {
        Append(direction, ", ", AngleName(angle), " ");
        AppendAngleText(direction, *hundredths);
        direction += "\u00B0";
    }
    BeginEvent(day.Date, uidName);
    Property("DTSTART", UtcStampText(*time));
    Property("SUMMARY", IcsText(Joined(caption, NameNote)));
    Property("DESCRIPTION",
             IcsText(Joined(caption, " at ", time->Clock, " ", OffsetText(time->UtcOffsetSeconds),
                            ZoneNote, " on ", DateText(time->LocalDate), direction, PositionNote)));
    EndEvent();
}

// A period is written under the date of its start once its end is known: one that crosses
// midnight waits for the next date's record to end it. One that began before the first date
// belongs to a date not asked for and is left out.
void TIcsCalendar::Period(const TDayRecord& day, std::size_t periodIndex) {
    const TPeriodKind& kind = PeriodKinds[periodIndex];
    const TDayPeriod& period = (*day.Details).*kind.Field;
    EndOpenPeriod(day, periodIndex);
    const auto start = EventTimeOf(period.Start, day);
    if (!start) {
        return;
    }
    // A period still open when another starts has no end to wait for.
    WriteOpenPeriod(periodIndex);
    const TOpenPeriod begun{day.Date, *start};
    if (const auto end = EventTimeOf(period.End, day)) {
        WritePeriod(kind, begun, end);
    } else {
        OpenPeriods[periodIndex] = begun;
    }
}

// The date after the last ends the periods still open, and writes nothing of its own.
void TIcsCalendar::DayAfter(const TPlace& /*place*/, const TDayRecord& day) {
    if (!day.Details) {
        return;
    }
    for (std::size_t i = 0; i < OpenPeriods.size(); ++i) {
        EndOpenPeriod(day, i);
    }
}

// A period left open on the date before ends on this date's record, if it holds its end.
void TIcsCalendar::EndOpenPeriod(const TDayRecord& day, std::size_t periodIndex) {
    std::optional<TOpenPeriod>& open = OpenPeriods[periodIndex];
    const TPeriodKind& kind = PeriodKinds[periodIndex];
    if (const auto end = EventTimeOf(((*day.Details).*kind.Field).EarlierEnd, day); open && end) {
        WritePeriod(kind, *open, end);
        open.reset();
    }
}

void TIcsCalendar::WriteOpenPeriod(std::size_t periodIndex) {
    if (std::optional<TOpenPeriod>& open = OpenPeriods[periodIndex]) {
        WritePeriod(PeriodKinds[periodIndex], *open, std::nullopt);
        open.reset();
    }
}

void TIcsCalendar::WriteOpenPeriods() {
    for (std::size_t i = 0; i < OpenPeriods.size(); ++i) {
        WriteOpenPeriod(i);
    }
}

void TIcsCalendar::WritePeriod(const TPeriodKind& kind, const TOpenPeriod& period,
                               const std::optional<TEventTime>& end) {
    const TEventTime& start = period.Start;
    BeginEvent(period.Date, kind.Name);
    Property("DTSTART", UtcStampText(start));
    if (end) {
        Property("DTEND", UtcStampText(*end));
    }
    Property("SUMMARY", IcsText(Joined(kind.Caption, NameNote)));
    const std::string zone = Joined(" ", OffsetText(start.UtcOffsetSeconds), ZoneNote);
    const std::string startDate = DateText(start.LocalDate);
    const std::string times =
        !end ? Joined(" from ", start.Clock, zone, " on ", startDate)
        : end->LocalDate == start.LocalDate
            ? Joined(" from ", start.Clock, " to ", end->Clock, zone, " on ", startDate)
            : Joined(" from ", start.Clock, " on ", startDate, " to ", end->Clock, " on ",
                     DateText(end->LocalDate), zone);
    Property("DESCRIPTION", IcsText(Joined(kind.Caption, times, PositionNote)));
    EndEvent();
}

void TIcsCalendar::Finish() {
    WritePolarRun();
    WriteOpenPeriods();
    if (!Started) {
        throw std::runtime_error(
            "the calendar would hold no event: the chosen events do not occur on these dates, "
            "and none of them is in polar day or polar night; expected other --events or dates");
    }
    Property("END", "VCALENDAR");
}

} // namespace daylit
