#include "TextReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayCatalogue.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "TextJoin.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <variant>
#include <vector>

#include <iomanip>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr std::string_view NoTime = "--:--";

// An event's minute clock, with the day it falls on in the form the caller gives: "00:04+1" in a
// list's line, "00:04 (+1 day)" in a table. daysFromRow: the days from the row that shows the
// event to the record that holds it.
std::string EventText(const TEventSlot& event, const TDayRecord& day, bool inLine,
                      int daysFromRow = 0) {
    const auto time = EventTimeOf(event, day);
    if (!time) {
        return std::string(NoTime);
    }
    const TMinuteClock clock = MinuteClockOf(*time, day);
    const int dayOffset = clock.DayOffset + daysFromRow;
    if (dayOffset == 0) {
        return clock.Clock;
    }
    return inLine ? Joined(clock.Clock, dayOffset > 0 ? "+" : "", std::to_string(dayOffset))
                  : Joined(clock.Clock, " ", DayOffsetNote(dayOffset));
}

// Whether the event comes before the date's noon (before 12:00 on a date without one).
bool BeforeNoon(const TEventSlot& event, const TDayRecord& day) {
    if (const TEventSlot& noon = day.Events[NoonKind]) {
        return event->At < noon->At;
    }
    const auto time = EventTimeOf(event, day);
    constexpr long HalfDay = 12L * 3600 * 1000;
    return time->DayOffset < 0 || (time->DayOffset == 0 && time->MillisecondOfDay < HalfDay);
}

// What a table writes after an event's time: the angle it carries in whole degrees, "  112°"
// (an azimuth) or "  altitude 60°"; nothing for an event without one.
std::string AngleSuffix(const TEventSlot& event, TEventAngle angle) {
    const auto hundredths = angle == TEventAngle::None ? std::nullopt : AngleHundredths(event);
    if (!hundredths) {
        return {};
    }
    return Joined(angle == TEventAngle::Altitude ? "  altitude " : "  ",
                  std::to_string(WholeDegrees(*hundredths)), "\u00B0");
}

// A table's event with its angle after it: "05:30  112°".
std::string TableEventText(const TEventSlot& event, const TDayRecord& day, TEventAngle angle,
                           int daysFromRow = 0) {
    return EventText(event, day, false, daysFromRow) + AngleSuffix(event, angle);
}

// A table's event with the second one of its kind on the date, if there is one.
std::string EventsText(const TEventSlot& first, const TEventSlot& second, const TDayRecord& day,
                       TEventAngle angle) {
    std::string text = TableEventText(first, day, angle);
    if (second) {
        Append(text, " and ", TableEventText(second, day, angle));
    }
    return text;
}

// A list's cell: at least a column of eight characters, and as wide as its heading's.
std::string Cell(std::string text, std::string_view heading = {}) {
    text.resize(std::max({text.size() + 1, heading.size() + 1, std::size_t{8}}), ' ');
    return text;
}

// "rise-4", "set-4": the headings of the extra altitudes' columns, rise and set for each.
std::vector<std::string> AltitudeHeadings(const std::vector<double>& altitudes) {
    std::vector<std::string> headings;
    for (const double altitude : altitudes) {
        headings.push_back("rise" + AltitudeName(altitude));
        headings.push_back("set" + AltitudeName(altitude));
    }
    return headings;
}

// A list's cell for a second event of a kind, blank where there is none.
std::string AlsoCell(const TEventSlot& event, const TDayRecord& day) {
    return Cell(event ? EventText(event, day, true) : std::string());
}

// A value as text shows it: an event as EventText (a table's with the second of its kind), a
// number with its decimals, words as they are, a flag as yes or no.
std::string ValueText(const TValueColumn& column, const TDayValue& value, const TDayRecord& day,
                      bool inLine) {
    if (const auto* events = std::get_if<TEventPair>(&value)) {
        return inLine ? EventText(events->First, day, true)
                      : EventsText(events->First, events->Second, day, column.Angle);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return std::isnan(*number) ? std::string("--") : FixedDecimal(*number, column.Decimals);
    }
    if (const auto* words = std::get_if<std::string>(&value)) {
        return *words;
    }
    if (const auto* period = std::get_if<TDayPeriod>(&value)) {
        return EventText(period->Start, day, true) + " to " + EventText(period->End, day, true);
    }
    return std::get<bool>(value) ? "yes" : "no";
}

std::string WithoutTrailingBlanks(std::string line) {
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

std::string PolarNote(const TDayRecord& day) {
    if (day.PolarDay) {
        return "polar day: the Sun does not set";
    }
    if (day.PolarNight) {
        return "polar night: the Sun does not rise";
    }
    return {};
}

std::string ChangeNote(const TDayRecord& day) {
    if (!day.Zone.Change) {
        return {};
    }
    return Joined("clocks ", OffsetText(day.Zone.Change->FromSeconds), " to ",
                  OffsetText(day.Zone.Change->ToSeconds));
}

std::string PlaceHeading(const TPlace& place, const TReportShape& shape) {
    std::string heading;
    if (!place.Name.empty()) {
        Append(heading, place.Name, ": ");
    }
    Append(heading, FormatDegMin(LatitudeKind, place.Latitude), "  ",
           FormatDegMin(LongitudeKind, place.Longitude), "  zone ",
           ZoneWithOffsets(place.Zone, place.Zone.OffsetsBetween(shape.First, shape.Last)));
    return heading;
}

} // namespace

TTextReport::TTextReport(std::ostream& out, const TReportShape& shape)
    : Out(out), Shape(shape), Crossings(CrossingFields(shape.Altitudes)) {}

void TTextReport::BeginPlace(const TPlace& place) {
    if (!Shape.List) {
        return;
    }
    WriteHeldRow(nullptr);
    HeldFollowsRow = false;
    if (!LegendWritten) {
        Out << "(a/n/c: astronomical, nautical, civil; +1/-1: on the next/previous day; " << NoTime
            << ": does not occur)\n";
        if (Shape.Model->SearchesWholeDate) {
            Out << "(model " << Shape.Model->Name
                << ": times rounded to the minute; day: the day length)\n";
        }
        if (!Shape.Altitudes.empty()) {
            Out << "(riseDEG/setDEG: the Sun's centre rising/setting through DEG degrees)\n";
        }
        if (Shape.Angles) {
            Out << "(dir.: each event's azimuth, degrees east of north; at noon and the Moon's "
                   "transit its altitude)\n";
        }
        LegendWritten = true;
    }
    Out << '\n' << PlaceHeading(place, Shape) << '\n';
    std::string line =
        "date        a.dawn  n.dawn  c.dawn  sunrise noon    sunset  c.dusk  n.dusk  "
        "a.dusk";
    line += Shape.Model->SearchesWholeDate ? "  day" : "";
    // The day length is six characters wider than its heading: the first value's heading
    // steps past it.
    std::string_view pad = Shape.Model->SearchesWholeDate ? "      " : "";
    std::vector<std::string> headings = AltitudeHeadings(Shape.Altitudes);
    for (const TValueColumn& column : Shape.Values) {
        if (!column.Heading.empty()) {
            headings.emplace_back(column.Heading);
        }
    }
    for (const std::string& heading : headings) {
        Append(line, pad, Cell(heading));
        pad = "";
    }
    Out << WithoutTrailingBlanks(line) << '\n';
}

void TTextReport::Day(const TPlace& place, const TDayRecord& day) {
    if (Shape.List) {
        HoldRow(day);
    } else {
        WriteHeldTable(nullptr);
        Held = day;
        HeldPlace = place;
    }
}

void TTextReport::DayAfter(const TPlace& /*place*/, const TDayRecord& day) {
    if (!Held || sys_days{Held->Date} + days{1} != sys_days{day.Date}) {
        return;
    }
    if (Shape.List) {
        WriteHeldRow(&day);
    } else {
        WriteHeldTable(&day);
    }
}

void TTextReport::WriteHeldTable(const TDayRecord* next) {
    if (Held && HeldPlace) {
        Table(*HeldPlace, *Held, next);
    }
    Held.reset();
    HeldPlace.reset();
}

// The date's own events of each kind; on a model that searches whole dates, an evening event of
// the next date before its noon follows, marked as on the next day, where a reader of this
// evening looks for it.
void TTextReport::Table(const TPlace& place, const TDayRecord& day, const TDayRecord* next) {
    if (!place.Name.empty()) {
        Out << "Place      " << place.Name << '\n';
    }
    Out << "Date       " << DateText(day.Date) << '\n'
        << "Zone       " << ZoneWithOffsets(place.Zone, {day.Zone.SearchOffsetSeconds});
    if (const std::string change = ChangeNote(day); !change.empty()) {
        Out << ", " << change << " on this date";
    }
    Out << '\n'
        << "Latitude   " << FormatDegMin(LatitudeKind, place.Latitude) << '\n'
        << "Longitude  " << FormatDegMin(LongitudeKind, place.Longitude) << '\n';
    if (day.Model->SearchesWholeDate) {
        Out << "Model      " << day.Model->Name << '\n';
    }
    Out << '\n';
    if (day.Skipped) {
        Out << char(std::toupper(SkippedDateNote[0])) << SkippedDateNote.substr(1)
            << ": it has no events\n";
        return;
    }
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        const TEventAngle angle = EventKinds[i].Angle;
        std::string text = EventsText(
            day.Events[i], day.Details ? day.Details->Also[i] : TEventSlot{}, day, angle);
        if (next && i > NoonKind && day.Model->SearchesWholeDate) {
            for (const TEventSlot& event : EventsOfKind(*next, i)) {
                if (event && BeforeNoon(event, *next)) {
                    const std::string later = TableEventText(event, *next, angle, 1);
                    text = text == NoTime ? later : Joined(text, " and ", later);
                }
            }
        }
        Out << std::left << std::setw(19) << EventKinds[i].Caption << std::right << text << '\n';
    }
    if (day.Details) {
        for (const TDayField& crossing : Crossings) {
            const TEventSlot* event = CrossingOf(day, crossing.Index);
            if (event == nullptr) {
                continue;
            }
            // Padded to the captions' 19 columns: the degree sign takes two bytes, one column.
            const std::string& caption = crossing.Caption;
            Out << caption << std::string(caption.size() < 20 ? 20 - caption.size() : 1, ' ');
            const auto time = EventTimeOf(*event, day);
            Out << (time ? MinuteClockOf(*time, day).Clock : std::string(NoTime))
                << AngleSuffix(*event, AltitudeCrossingAngle) << '\n';
        }
        Out << std::left << std::setw(19) << "Day length" << std::right
            << DurationClockText(day.Details->DayLength) << '\n';
    }
    bool valueBlock = false;
    for (std::size_t i = 0; i < day.Values.size() && i < Shape.Values.size(); ++i) {
        const TValueColumn& column = Shape.Values[i];
        if (column.Caption.empty()) {
            continue;
        }
        if (!valueBlock) {
            Out << '\n';
            valueBlock = true;
        }
        Out << std::left << std::setw(19) << column.Caption << std::right
            << ValueText(column, day.Values[i], day, false) << '\n';
    }
    if (const std::string note = PolarNote(day); !note.empty()) {
        Out << '\n' << char(std::toupper(note[0])) << note.substr(1) << '\n';
    }
}

// The events of a list's row, kind by kind. A date's evening continues past midnight into the
// next date: on a model that searches whole dates, an evening event of the next date before its
// noon shows on this row marked "+1", where a reader looks for it, and so this date's own ones
// before its noon went to the row before. A place's first row has none before it: it keeps them,
// after its own evening's.
TTextReport::TRowEvents TTextReport::RowEvents(const TDayRecord& day, const TDayRecord* next,
                                               bool firstRow) {
    TRowEvents row;
    for (std::size_t kind = 0; kind < EventKinds.size(); ++kind) {
        const bool evening = kind > NoonKind && day.Model->SearchesWholeDate;
        const auto own = EventsOfKind(day, kind);
        for (const TEventSlot& event : own) {
            if (event && (!evening || !BeforeNoon(event, day))) {
                row[kind].Add(EventText(event, day, true), event);
            }
        }
        if (evening && next) {
            for (const TEventSlot& event : EventsOfKind(*next, kind)) {
                if (event && BeforeNoon(event, *next)) {
                    row[kind].Add(EventText(event, *next, true, 1), event);
                }
            }
        }
        for (const TEventSlot& event : own) {
            if (event && evening && firstRow && BeforeNoon(event, day)) {
                row[kind].Add(EventText(event, day, true), event);
            }
        }
    }
    return row;
}

void TTextReport::TRowCell::Add(const std::string& text, const TEventSlot& event) {
    if (Shown.empty()) {
        Shown = text;
        ShownEvent = event;
    } else {
        Append(Also, Also.empty() ? "" : " ", text);
    }
}

void TTextReport::Line(const TDayRecord& day, const TDayRecord* next, bool firstRow) {
    std::string line = DateText(day.Date) + "  ";
    if (day.Skipped) {
        Append(line, SkippedDateNote);
        if (const std::string change = ChangeNote(day); !change.empty()) {
            Append(line, " (", change, ")");
        }
        Out << line << '\n';
        return;
    }
    const TRowEvents events = RowEvents(day, next, firstRow);
    for (const TRowCell& cell : events) {
        line += Cell(cell.Shown.empty() ? std::string(NoTime) : cell.Shown);
    }
    if (day.Details) {
        Append(line, DurationClockText(day.Details->DayLength), " ");
        const std::vector<std::string> headings = AltitudeHeadings(Shape.Altitudes);
        const auto& altitudes = day.Details->AltitudeCrossings;
        for (std::size_t i = 0; i < altitudes.size() && 2 * i + 1 < headings.size(); ++i) {
            line += Cell(EventText(altitudes[i].Crossings.Start, day, true), headings[2 * i]);
            line += Cell(EventText(altitudes[i].Crossings.End, day, true), headings[2 * i + 1]);
        }
    }
    for (std::size_t i = 0; i < day.Values.size() && i < Shape.Values.size(); ++i) {
        if (!Shape.Values[i].Heading.empty()) {
            line += Cell(ValueText(Shape.Values[i], day.Values[i], day, true));
        }
    }
    const std::string note = PolarNote(day);
    if (!note.empty()) {
        Append(line, " ", note.substr(0, note.find(':')));
    }
    if (const std::string change = ChangeNote(day); !change.empty()) {
        Append(line, " ", change);
    }
    Out << WithoutTrailingBlanks(line) << '\n';
    if (const std::string also = AlsoLine(day, events); !also.empty()) {
        Out << also << '\n';
    }
    if (Shape.Angles) {
        Out << AngleLine(day, events) << '\n';
    }
}

// The directions of the events a row shows, each under its column in whole degrees: "108°".
std::string TTextReport::AngleLine(const TDayRecord& day, const TRowEvents& events) const {
    const auto angle = [](const TEventSlot& event, TEventAngle kind) {
        const auto hundredths = kind == TEventAngle::None ? std::nullopt : AngleHundredths(event);
        return hundredths ? Joined(std::to_string(WholeDegrees(*hundredths)), "\u00B0")
                          : std::string();
    };
    // A degree sign is two bytes in one column: a cell is padded one byte wider for it.
    const auto cell = [](const std::string& text, std::string_view heading = {}) {
        return text.empty() ? Cell(text, heading) : Cell(text, heading) + ' ';
    };
    std::string line = "  dir.      ";
    for (std::size_t kind = 0; kind < events.size(); ++kind) {
        line += cell(angle(events[kind].ShownEvent, EventKinds[kind].Angle));
    }
    if (day.Details) {
        line += std::string(DurationClockText(day.Details->DayLength).size() + 1, ' ');
        const std::vector<std::string> headings = AltitudeHeadings(Shape.Altitudes);
        const auto& altitudes = day.Details->AltitudeCrossings;
        for (std::size_t i = 0; i < altitudes.size() && 2 * i + 1 < headings.size(); ++i) {
            line +=
                cell(angle(altitudes[i].Crossings.Start, AltitudeCrossingAngle), headings[2 * i]);
            line +=
                cell(angle(altitudes[i].Crossings.End, AltitudeCrossingAngle), headings[2 * i + 1]);
        }
    }
    for (std::size_t i = 0; i < day.Values.size() && i < Shape.Values.size(); ++i) {
        if (Shape.Values[i].Heading.empty()) {
            continue;
        }
        const auto* pair = std::get_if<TEventPair>(&day.Values[i]);
        line += cell(pair ? angle(pair->First, Shape.Values[i].Angle) : std::string());
    }
    return WithoutTrailingBlanks(line);
}

// Second events of a kind in a row, each under its column, on a line of their own; nothing when
// the row has none.
std::string TTextReport::AlsoLine(const TDayRecord& day, const TRowEvents& events) const {
    bool any = false;
    std::string line = "  also      ";
    for (const TRowCell& cell : events) {
        any = any || !cell.Also.empty();
        line += Cell(cell.Also);
    }
    if (day.Details) {
        line += std::string(DurationClockText(day.Details->DayLength).size() + 1, ' ');
        for (const std::string& heading : AltitudeHeadings(Shape.Altitudes)) {
            line += Cell("", heading);
        }
    }
    for (std::size_t i = 0; i < day.Values.size() && i < Shape.Values.size(); ++i) {
        if (Shape.Values[i].Heading.empty()) {
            continue;
        }
        const auto* pair = std::get_if<TEventPair>(&day.Values[i]);
        const TEventSlot second = pair ? pair->Second : TEventSlot{};
        any = any || second.has_value();
        line += AlsoCell(second, day);
    }
    return any ? WithoutTrailingBlanks(line) : std::string();
}

// A list's row waits for the next date, which may hold the end of its evening.
void TTextReport::HoldRow(const TDayRecord& day) {
    const bool continues = Held && sys_days{Held->Date} + days{1} == sys_days{day.Date};
    WriteHeldRow(continues ? &day : nullptr);
    Held = day;
}

void TTextReport::WriteHeldRow(const TDayRecord* next) {
    if (!Held) {
        return;
    }
    Line(*Held, next, !HeldFollowsRow);
    HeldFollowsRow = next != nullptr;
    Held.reset();
}

void TTextReport::Finish() {
    WriteHeldRow(nullptr);
    WriteHeldTable(nullptr);
}

} // namespace daylit
