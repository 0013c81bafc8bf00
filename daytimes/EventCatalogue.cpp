/*
 * Maps one running number to an event's place in a record, and back for value columns. EventName
 * and EventsOfKind both go through EventPlaceOf, so they agree on every number. The ranges follow
 * the table sizes, so adding a Sun event or period shifts the numbers after it.
 */
#include "EventCatalogue.h"

#include <variant>

namespace daylit {

namespace {

// With nine Sun events and four periods this is 13: number 11 is period 2, and 14 is value column
// 1.
constexpr std::size_t FirstValueKind = EventKinds.size() + PeriodKinds.size();

} // namespace

TEventPlace EventPlaceOf(std::size_t kind) {
    if (kind < EventKinds.size()) {
        return {TEventSource::Sun, kind};
    }
    if (kind < FirstValueKind) {
        return {TEventSource::Period, kind - EventKinds.size()};
    }
    return {TEventSource::Value, kind - FirstValueKind};
}

std::size_t ValueEventKind(std::size_t column) {
    return FirstValueKind + column;
}

std::string_view EventName(const TDayModel& model, std::size_t kind) {
    const TEventPlace place = EventPlaceOf(kind);
    switch (place.Source) {
    case TEventSource::Sun:
        return EventKinds[place.Index].Name;
    case TEventSource::Period:
        return PeriodKinds[place.Index].Name;
    case TEventSource::Value:
        break;
    }
    return model.ValueColumns().at(place.Index).Name;
}

std::array<TEventSlot, 2> EventsOfKind(const TDayRecord& day, std::size_t kind) {
    const TEventPlace place = EventPlaceOf(kind);
    switch (place.Source) {
    case TEventSource::Sun:
        return {day.Events[place.Index],
                day.Details ? day.Details->Also[place.Index] : TEventSlot{}};
    case TEventSource::Period:
        return {day.Details ? ((*day.Details).*PeriodKinds[place.Index].Field).Start : TEventSlot{},
                TEventSlot{}};
    case TEventSource::Value:
        break;
    }
    // A date the clocks skip carries no values.
    if (place.Index >= day.Values.size()) {
        return {};
    }
    // The column must be an event column; std::get throws for any other type of value.
    const auto& pair = std::get<TEventPair>(day.Values[place.Index]);
    return {pair.First, pair.Second};
}

} // namespace daylit
