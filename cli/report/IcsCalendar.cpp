#include "IcsCalendar.h"

#include "DS02GEO.h"
#include "DateSpan.h"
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

std::string IcsStampText(sys_seconds stamp) {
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

namespace {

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
    : Out(out), Events(std::move(events)), Stamp(IcsStampText(stamp)), Values(shape.Values),
      Crossings(CrossingFields(shape.Altitudes)), OpenWindows(shape.Values.size()) {}

void TIcsCalendar::BeginEvent(year_month_day date, std::string_view name) {
    if (!Started) {
        Started = true;
        Property("BEGIN", "VCALENDAR");
        Property("VERSION", "2.0");
        Property("PRODID", IcsProductId);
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
    CutOpenPeriods();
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
    const bool continues = polar && PolarRun.Days > 0 && PolarRun.PolarDay == day.PolarDay &&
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
    FollowOpenPeriods(day);
    if (day.Skipped) {
        // A whole-day note on the date, so that a calendar of the range shows why it is empty.
        BeginEvent(day.Date, "skipped_date");
        Property("DTSTART;VALUE=DATE", CompactDate(day.Date));
        Property("DURATION", "P1D");
        Property("SUMMARY", IcsText(Joined("No such date", NameNote)));
        Property("DESCRIPTION", IcsText(Joined(DateText(day.Date), ": ", SkippedDateNote, " (",
                                               ZoneText(place.Zone), ")", PositionNote)));
        EndEvent();
        NoteDateSeen(day);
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
            } else if (std::holds_alternative<TDayPeriod>(day.Values[place.Index])) {
                Window(day, place.Index);
            }
        }
    }
    // The crossings of the extra altitudes asked for, whatever the chosen events.
    for (const TDayField& crossing : Crossings) {
        if (const TEventSlot* event = CrossingOf(day, crossing.Index)) {
            Event(day, *event, crossing.Name, crossing.Caption, AltitudeCrossingAngle);
        }
    }
    NoteDateSeen(day);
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

namespace {

// The period over the same band of altitudes the other way: a Sun that rises into the morning
// golden hour's band and sinks out of it again without reaching its top leaves it where the
// evening golden hour ends, and the same for the blue hours and for the evenings.
const TPeriodKind& MirrorPeriod(std::size_t periodIndex) {
    return PeriodKinds[PeriodKinds.size() - 1 - periodIndex];
}

// Where the Sun first leaves a period's band of altitudes after the instant in the date: at the
// period's own end or at its mirror's, whichever comes first; nothing if neither is in the date.
TEventSlot BandExitAfter(const TSunDetails& details, std::size_t periodIndex, TInstant after) {
    const TDayPeriod& own = details.*PeriodKinds[periodIndex].Field;
    const TDayPeriod& mirror = details.*MirrorPeriod(periodIndex).Field;
    TEventSlot exit;
    for (const TEventSlot* end : {&own.EarlierEnd, &own.End, &mirror.EarlierEnd, &mirror.End}) {
        if (*end && (*end)->At > after && (!exit || (*end)->At < exit->At)) {
            exit = *end;
        }
    }
    return exit;
}

// The next date's first instant on the clocks, as the date's event; on the last date a
// calendar can write, its last second that both the local date and UTC still write.
TEventTime DateEnd(const TDayRecord& day) {
    const TDateSpan span = DateSpan(day.Date, day.Zone);
    TEventSlot end = SpanEvent(day, span, span.To);
    const sys_days lastDate{LastCalendarYear / December / 31};
    if (sys_days{day.Date} == lastDate) {
        end->At = std::min(end->At - seconds{1}, TInstant{lastDate + days{1} - seconds{1}});
    }
    return *EventTimeOf(end, day);
}

} // namespace

// A period is written under the date of its start once its end is known: one that crosses
// midnight waits for a later date's record to end it. One that began before the first date
// belongs to a date not asked for and is left out.
void TIcsCalendar::Period(const TDayRecord& day, std::size_t periodIndex) {
    const TPeriodKind& kind = PeriodKinds[periodIndex];
    EndOpenPeriod(day, periodIndex);
    const TEventSlot& start = ((*day.Details).*kind.Field).Start;
    const auto startTime = EventTimeOf(start, day);
    if (!startTime) {
        return;
    }
    // The Sun leaves a band before it enters it again, so a period still open here is one whose
    // end was left out of the records: it is cut where the dates before end.
    if (std::optional<TOpenPeriod>& open = OpenPeriods[periodIndex]) {
        WritePeriod(kind, *open, *LastDateEnd, true);
        open.reset();
    }
    const TOpenPeriod begun{day.Date, *startTime, start->At};
    if (const auto end = EventTimeOf(BandExitAfter(*day.Details, periodIndex, start->At), day)) {
        WritePeriod(kind, begun, *end, false);
    } else {
        OpenPeriods[periodIndex] = begun;
    }
}

TPeriodKind TIcsCalendar::WindowKind(std::size_t column) const {
    return {Values[column].Name, Values[column].Caption, nullptr};
}

void TIcsCalendar::Window(const TDayRecord& day, std::size_t column) {
    EndOpenWindow(day, column);
    const auto& window = std::get<TDayPeriod>(day.Values[column]);
    const auto startTime = EventTimeOf(window.Start, day);
    if (!startTime) {
        return;
    }
    // A window begun before whose end no date held is cut where the dates before end.
    if (std::optional<TOpenPeriod>& open = OpenWindows[column]) {
        WritePeriod(WindowKind(column), *open, *LastDateEnd, true);
        open.reset();
    }
    const TOpenPeriod begun{day.Date, *startTime, window.Start->At};
    if (const auto end = EventTimeOf(window.End, day)) {
        WritePeriod(WindowKind(column), begun, *end, false);
    } else {
        OpenWindows[column] = begun;
    }
}

void TIcsCalendar::EndOpenWindow(const TDayRecord& day, std::size_t column) {
    std::optional<TOpenPeriod>& open = OpenWindows[column];
    if (!open || column >= day.Values.size()) {
        return;
    }
    const auto& window = std::get<TDayPeriod>(day.Values[column]);
    if (const auto end = EventTimeOf(window.EarlierEnd, day)) {
        WritePeriod(WindowKind(column), *open, *end, false);
        open.reset();
    }
}

// The date after the last ends the periods still open, and writes nothing of its own.
void TIcsCalendar::DayAfter(const TPlace& /*place*/, const TDayRecord& day) {
    FollowOpenPeriods(day);
    if (day.Details) {
        for (std::size_t i = 0; i < OpenPeriods.size(); ++i) {
            EndOpenPeriod(day, i);
        }
    }
    if (!day.Skipped) {
        for (std::size_t i = 0; i < OpenWindows.size(); ++i) {
            EndOpenWindow(day, i);
        }
    }
    NoteDateSeen(day);
}

void TIcsCalendar::EndOpenPeriod(const TDayRecord& day, std::size_t periodIndex) {
    std::optional<TOpenPeriod>& open = OpenPeriods[periodIndex];
    if (!open) {
        return;
    }
    if (const auto end =
            EventTimeOf(BandExitAfter(*day.Details, periodIndex, open->StartAt), day)) {
        WritePeriod(PeriodKinds[periodIndex], *open, *end, false);
        open.reset();
    }
}

void TIcsCalendar::FollowOpenPeriods(const TDayRecord& day) {
    if (LastDate && sys_days{*LastDate} + days{1} != sys_days{day.Date}) {
        CutOpenPeriods();
    }
}

void TIcsCalendar::NoteDateSeen(const TDayRecord& day) {
    const auto isOpen = [](const auto& period) { return period.has_value(); };
    const bool open =
        std::ranges::any_of(OpenPeriods, isOpen) || std::ranges::any_of(OpenWindows, isOpen);
    LastDate.reset();
    LastDateEnd.reset();
    if (open) {
        LastDate = day.Date;
        LastDateEnd = DateEnd(day);
    }
}

void TIcsCalendar::CutOpenPeriods() {
    for (std::size_t i = 0; i < OpenPeriods.size(); ++i) {
        if (std::optional<TOpenPeriod>& open = OpenPeriods[i]) {
            WritePeriod(PeriodKinds[i], *open, *LastDateEnd, true);
            open.reset();
        }
    }
    for (std::size_t i = 0; i < OpenWindows.size(); ++i) {
        if (std::optional<TOpenPeriod>& open = OpenWindows[i]) {
            WritePeriod(WindowKind(i), *open, *LastDateEnd, true);
            open.reset();
        }
    }
    LastDate.reset();
    LastDateEnd.reset();
}

void TIcsCalendar::WritePeriod(const TPeriodKind& kind, const TOpenPeriod& period,
                               const TEventTime& end, bool cut) {
    const TEventTime& start = period.Start;
    BeginEvent(period.Date, kind.Name);
    Property("DTSTART", UtcStampText(start));
    Property("DTEND", UtcStampText(end));
    Property("SUMMARY", IcsText(Joined(kind.Caption, NameNote)));
    const std::string zone = Joined(" ", OffsetText(start.UtcOffsetSeconds), ZoneNote);
    const std::string startDate = DateText(start.LocalDate);
    const std::string times =
        end.LocalDate == start.LocalDate
            ? Joined(" from ", start.Clock, " to ", end.Clock, zone, " on ", startDate)
            : Joined(" from ", start.Clock, " on ", startDate, " to ", end.Clock, " on ",
                     DateText(end.LocalDate), zone);
    const std::string_view cutNote = cut ? ", cut where the dates computed end" : "";
    Property("DESCRIPTION", IcsText(Joined(kind.Caption, times, cutNote, PositionNote)));
    EndEvent();
}

void TIcsCalendar::Moment(sys_seconds instant, int utcOffsetSeconds, std::string_view uidName,
                          std::string_view summary, std::string_view description) {
    BeginEvent(year_month_day{floor<days>(instant + seconds{utcOffsetSeconds})}, uidName);
    Property("DTSTART", IcsStampText(instant));
    Property("SUMMARY", IcsText(summary));
    Property("DESCRIPTION", IcsText(Joined(description, ZoneNote, PositionNote)));
    EndEvent();
}

void TIcsCalendar::Finish() {
    WritePolarRun();
    CutOpenPeriods();
    if (!Started) {
        throw std::runtime_error(
            "the calendar would hold no event: the chosen events do not occur on these dates, "
            "and none of them is in polar day or polar night; expected other --events or dates");
    }
    Property("END", "VCALENDAR");
}

} // namespace daylit
