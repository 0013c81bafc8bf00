/*
 * Turns a model's traits, extra altitudes and value columns into an ordered field list, and
 * translates between event names, event numbers and slots in a day's record. EventPlaceOf is the
 * single decoder: naming, angle lookup and reading a record's events go through it, while
 * EventKindNamed and PeriodEndKindNamed produce the numbers it takes. A value column is known by
 * its position, so the columns passed here must be in the same order as the values in the records
 * read later. Nothing is stored between calls.
 */
#include "DayCatalogue.h"

#include "DayTime.h"
#include "TextJoin.h"

#include <utility>
#include <variant>

namespace daylit {

namespace {

// ValueEventKind adds this and EventPlaceOf subtracts it, so value column 0 gets the first number
// after the last period.
constexpr std::size_t FirstValueKind = EventKinds.size() + PeriodKinds.size();
// The ends of periods are numbered apart from every event, far past the last value column.
constexpr std::size_t FirstEndKind = std::size_t{1} << 24;
// Used both to strip a name in PeriodEndKindNamed and to build one in EventName, so that an end's
// name survives the round trip.
constexpr std::string_view EndSuffix = "_end";

// A column without a name gets no field and cannot be looked up, but it still takes up an index
// and an event number.
bool IsNamedEvent(const TValueColumn& column) {
    return column.Kind == TValueKind::Event && !column.Name.empty();
}

bool IsNamedPeriod(const TValueColumn& column) {
    return column.Kind == TValueKind::Period && !column.Name.empty();
}

// "sunrise_azimuth", "noon_altitude": the field of the angle an event carries.
TDayField AngleField(std::string_view event, TFieldSource source, std::size_t index,
                     TEventAngle angle) {
    // Column stays at its default of true, so every angle is a CSV column of its own.
    TDayField field{Joined(event, "_", AngleName(angle)), source, index};
    field.Angle = angle;
    return field;
}

// Each event's angle, in the order of the events' own fields.
void AddAngleFields(std::vector<TDayField>& fields, const std::vector<double>& altitudes,
                    const std::vector<TValueColumn>& values) {
    const auto add = [&fields](std::string_view event, TFieldSource source, std::size_t index,
                               TEventAngle angle) {
        // An event that carries no angle gets no field at all, rather than an empty column.
        if (angle != TEventAngle::None) {
            fields.push_back(AngleField(event, source, index, angle));
        }
    };
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        add(EventKinds[i].Name, TFieldSource::EventAngle, i, EventKinds[i].Angle);
    }
    // The crossing's index is passed on unchanged, so an angle field names its crossing by the
    // same rise and set numbering as the clock field does.
    for (const TDayField& crossing : CrossingFields(altitudes)) {
        add(crossing.Name, TFieldSource::CrossingAngle, crossing.Index, AltitudeCrossingAngle);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values that come after all are left out here because DayFields appends their angles
        // itself, beside their other columns; adding them here too would repeat the column.
        if (IsNamedEvent(values[i]) && !values[i].AfterAll) {
            add(values[i].Name, TFieldSource::ValueAngle, i, values[i].Angle);
        }
    }
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        add(Joined(EventKinds[i].Name, "_also"), TFieldSource::AlsoAngle, i, EventKinds[i].Angle);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (IsNamedEvent(values[i]) && !values[i].AfterAll) {
            add(Joined(values[i].Name, "_also"), TFieldSource::ValueAlsoAngle, i, values[i].Angle);
        }
    }
}

} // namespace

std::string_view AngleName(TEventAngle angle) {
    switch (angle) {
    case TEventAngle::Azimuth:
        return "azimuth";
    case TEventAngle::Altitude:
        return "altitude";
    case TEventAngle::None:
        break;
    }
    return "";
}

// The index packs altitude and direction together: the altitude at position 1 gets 2 for its rise
// and 3 for its set. CrossingOf unpacks it, so the two must change together.
std::vector<TDayField> CrossingFields(const std::vector<double>& altitudes) {
    std::vector<TDayField> fields;
    for (std::size_t i = 0; i < altitudes.size(); ++i) {
        const std::string name = AltitudeName(altitudes[i]);
        fields.push_back({"rise_at_" + name, TFieldSource::CrossingClock, 2 * i, true,
                          "Rise at " + name + "\u00B0"});
        fields.push_back({"set_at_" + name, TFieldSource::CrossingClock, 2 * i + 1, true,
                          "Set at " + name + "\u00B0"});
    }
    return fields;
}

// The order of the calls below is the order of the columns. A field inserted in the middle shifts
// every later column for readers that go by position.
std::vector<TDayField> DayFields(const TModelTraits& model, const std::vector<double>& altitudes,
                                 const std::vector<TValueColumn>& values) {
    std::vector<TDayField> fields;
    const auto add = [&](std::string name, TFieldSource source, std::size_t index = 0,
                         bool column = true) {
        fields.push_back({std::move(name), source, index, column});
    };
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        add(std::string(EventKinds[i].Name), TFieldSource::EventClock, i);
    }
    add("polar_day", TFieldSource::PolarDay);
    add("polar_night", TFieldSource::PolarNight);
    // Each event's local date and time, which the clock alone leaves open when the event falls
    // on the day before or after.
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        add(std::string(EventKinds[i].Name) + "_datetime", TFieldSource::EventDateTime, i);
    }
    add("utc_offset", TFieldSource::UtcOffset);
    if (model.SearchesWholeDate) {
        // The last argument, false, keeps the two altitudes out of the CSV; the periods below are
        // treated the same way.
        add("noon_altitude", TFieldSource::NoonAltitude, 0, false);
        add("lowest_altitude", TFieldSource::LowestAltitude, 0, false);
        add("day_length", TFieldSource::DayLength);
        for (std::size_t i = 0; i < PeriodKinds.size(); ++i) {
            add(std::string(PeriodKinds[i].Name), TFieldSource::Period, i, false);
        }
        add("model", TFieldSource::ModelName);
    }
    const std::vector<TDayField> crossings = CrossingFields(altitudes);
    fields.insert(fields.end(), crossings.begin(), crossings.end());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name(values[i].Name);
        if (values[i].AfterAll) {
            continue;
        }
        // An event value splits into a clock and a date-time, a period becomes one nested member,
        // and a number, text or flag becomes one plain column. Unnamed columns match no branch.
        if (IsNamedEvent(values[i])) {
            add(name, TFieldSource::ValueClock, i);
            add(name + "_datetime", TFieldSource::ValueDateTime, i);
        } else if (IsNamedPeriod(values[i])) {
            add(name, TFieldSource::Value, i, false);
        } else if (!name.empty()) {
            add(name, TFieldSource::Value, i);
        }
    }
    if (model.SearchesWholeDate) {
        for (std::size_t i = 0; i < EventKinds.size(); ++i) {
            add(std::string(EventKinds[i].Name) + "_also", TFieldSource::AlsoDateTime, i);
        }
    }
    // Unlike the Sun's second events above, these do not depend on the model searching whole
    // dates.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (IsNamedEvent(values[i]) && !values[i].AfterAll) {
            add(std::string(values[i].Name) + "_also", TFieldSource::ValueAlsoDateTime, i);
        }
    }
    if (model.SearchesWholeDate) {
        AddAngleFields(fields, altitudes, values);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A period appears twice in the list: "fishing" was added above for nested formats only,
        // and "fishing_start" and "fishing_end" here are its CSV columns.
        if (IsNamedPeriod(values[i])) {
            add(std::string(values[i].Name) + "_start", TFieldSource::ValueStart, i);
            add(std::string(values[i].Name) + "_end", TFieldSource::ValueEnd, i);
        }
    }
    // Each value that comes after all, with its own date-time, second event and angles.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name(values[i].Name);
        if (!values[i].AfterAll || name.empty()) {
            continue;
        }
        if (!IsNamedEvent(values[i])) {
            add(name, TFieldSource::Value, i);
            continue;
        }
        add(name, TFieldSource::ValueClock, i);
        add(name + "_datetime", TFieldSource::ValueDateTime, i);
        add(name + "_also", TFieldSource::ValueAlsoDateTime, i);
        // AngleField does not test for an event without an angle, so the test is made here before
        // calling it.
        if (model.SearchesWholeDate && values[i].Angle != TEventAngle::None) {
            fields.push_back(AngleField(name, TFieldSource::ValueAngle, i, values[i].Angle));
            fields.push_back(
                AngleField(name + "_also", TFieldSource::ValueAlsoAngle, i, values[i].Angle));
        }
    }
    return fields;
}

// Index 3 means altitude 1 (3 / 2) and its set (3 % 2 is 1), kept in the End of the pair. The
// pointer leads into the record, so it must not be used after the record is gone.
const TEventSlot* CrossingOf(const TDayRecord& day, std::size_t index) {
    if (!day.Details || index / 2 >= day.Details->AltitudeCrossings.size()) {
        return nullptr;
    }
    const TDayPeriod& crossings = day.Details->AltitudeCrossings[index / 2].Crossings;
    return index % 2 == 0 ? &crossings.Start : &crossings.End;
}

TEventPlace EventPlaceOf(std::size_t kind) {
    // Ends must be tested first, or they would pass for value columns with huge indexes. The
    // offset is taken off and the rest decoded as usual: FirstEndKind + EventKinds.size() is the
    // end of period 0.
    if (kind >= FirstEndKind) {
        TEventPlace place = EventPlaceOf(kind - FirstEndKind);
        place.End = true;
        return place;
    }
    if (kind < EventKinds.size()) {
        return {TEventSource::Sun, kind};
    }
    if (kind < FirstValueKind) {
        return {TEventSource::Period, kind - EventKinds.size()};
    }
    // There is no upper limit here: a number past the last column still decodes as a value, and
    // callers must check the index against their own columns.
    return {TEventSource::Value, kind - FirstValueKind};
}

std::size_t ValueEventKind(std::size_t column) {
    return FirstValueKind + column;
}

// One more than the highest number of an event or start, so a loop below it covers the Sun, the
// periods and every value column. The numbers of ends lie outside it.
std::size_t EventNumberCount(const std::vector<TValueColumn>& values) {
    return FirstValueKind + values.size();
}

// True for the periods of PeriodKinds and their ends; a value column that holds a period decodes
// as a value and gives false.
bool IsPeriodKind(std::size_t kind) {
    return EventPlaceOf(kind).Source == TEventSource::Period;
}

// The first match wins, in numbering order, so a value column that shares a name with a Sun's
// event or a period cannot be reached by name. Columns that are neither events nor periods are
// passed over.
std::optional<std::size_t> EventKindNamed(std::string_view name,
                                          const std::vector<TValueColumn>& values) {
    if (name.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        if (EventKinds[i].Name == name) {
            return i;
        }
    }
    for (std::size_t i = 0; i < PeriodKinds.size(); ++i) {
        if (PeriodKinds[i].Name == name) {
            return EventKinds.size() + i;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if ((IsNamedEvent(values[i]) || IsNamedPeriod(values[i])) && values[i].Name == name) {
            return ValueEventKind(i);
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> PeriodEndKindNamed(std::string_view name,
                                              const std::vector<TValueColumn>& values) {
    if (!name.ends_with(EndSuffix)) {
        return std::nullopt;
    }
    // "golden_hour_end" is looked up as "golden_hour". A bare "_end" leaves an empty name, which
    // finds nothing.
    const auto kind = EventKindNamed(name.substr(0, name.size() - EndSuffix.size()), values);
    if (!kind) {
        return std::nullopt;
    }
    const TEventPlace place = EventPlaceOf(*kind);
    // A plain event has no end, so "sunrise_end" is refused although "sunrise" is found. Indexing
    // the values is in range because the number was just found among them.
    const bool period =
        place.Source == TEventSource::Period ||
        (place.Source == TEventSource::Value && values[place.Index].Kind == TValueKind::Period);
    return period ? std::optional<std::size_t>(FirstEndKind + *kind) : std::nullopt;
}

std::string EventName(const TDayModel& model, std::size_t kind) {
    const TEventPlace place = EventPlaceOf(kind);
    std::string name;
    switch (place.Source) {
    case TEventSource::Sun:
        name = EventKinds[place.Index].Name;
        break;
    case TEventSource::Period:
        name = PeriodKinds[place.Index].Name;
        break;
    case TEventSource::Value:
        // Throws std::out_of_range for a number past the model's columns.
        name = model.ValueColumns().at(place.Index).Name;
        break;
    }
    return place.End ? name + std::string(EndSuffix) : name;
}

TEventAngle EventAngleOf(std::size_t kind, const std::vector<TValueColumn>& values) {
    const TEventPlace place = EventPlaceOf(kind);
    switch (place.Source) {
    case TEventSource::Sun:
        return EventKinds[place.Index].Angle;
    case TEventSource::Period:
        break;
    case TEventSource::Value:
        return place.Index < values.size() ? values[place.Index].Angle : TEventAngle::None;
    }
    return TEventAngle::None;
}

namespace {

// Only an end can have a second slot. For a window from 22:00 to 02:00, End is 02:00 on the next
// date and EarlierEnd is 02:00 on this one, left by the window begun the evening before.
std::array<TEventSlot, 2> PeriodEvents(const TDayPeriod& period, bool end) {
    if (end) {
        return {period.End, period.EarlierEnd};
    }
    return {period.Start, TEventSlot{}};
}

} // namespace

std::array<TEventSlot, 2> EventsOfKind(const TDayRecord& day, std::size_t kind) {
    const TEventPlace place = EventPlaceOf(kind);
    switch (place.Source) {
    case TEventSource::Sun:
        return {day.Events[place.Index],
                day.Details ? day.Details->Also[place.Index] : TEventSlot{}};
    case TEventSource::Period:
        if (!day.Details) {
            return {};
        }
        // PeriodKinds holds a pointer to a member of the details for each period, so Details must
        // be known to exist before this line.
        return PeriodEvents((*day.Details).*PeriodKinds[place.Index].Field, place.End);
    case TEventSource::Value:
        break;
    }
    // A date the clocks skip carries no values.
    if (place.Index >= day.Values.size()) {
        return {};
    }
    if (const auto* period = std::get_if<TDayPeriod>(&day.Values[place.Index])) {
        return PeriodEvents(*period, place.End);
    }
    // Throws std::bad_variant_access if the value is a number, text or flag, so callers going
    // through all event numbers must leave out columns that are neither events nor periods.
    const auto& pair = std::get<TEventPair>(day.Values[place.Index]);
    return {pair.First, pair.Second};
}

} // namespace daylit
