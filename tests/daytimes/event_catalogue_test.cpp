// The one numbering of every event a model's days hold: the Sun's events, the periods, then the
// model's value columns, named and read from a record by the number alone.
#include "EventCatalogue.h"

#include <gtest/gtest.h>

using namespace daylit;
using namespace std::chrono;

TEST(EventCatalogue, NamesEachNumberWhereItsEventLives) {
    const auto model = WithMoon(AlmanacModel(), 0.0);
    const struct {
        std::size_t Kind;
        TEventSource Source;
        std::size_t Index;
        std::string_view Name;
    } cases[] = {
        {SunriseKind, TEventSource::Sun, SunriseKind, "sunrise"},
        {EventKinds.size(), TEventSource::Period, 0, "morning_blue_hour"},
        {ValueEventKind(0), TEventSource::Value, 0, "moonrise"},
        {ValueEventKind(2), TEventSource::Value, 2, "moonset"},
    };
    for (const auto& c : cases) {
        const TEventPlace place = EventPlaceOf(c.Kind);
        EXPECT_EQ(place.Source, c.Source) << c.Name;
        EXPECT_EQ(place.Index, c.Index) << c.Name;
        EXPECT_EQ(EventName(*model, c.Kind), c.Name);
    }
}

TEST(EventCatalogue, ReadsEachKindOfEventFromTheRecord) {
    const auto model = WithMoon(AlmanacModel(), 0.0);
    TPlace place;
    place.Latitude = 51.48;
    const TDayRecord day = model->Day(place, 2025y / June / 21);
    ASSERT_TRUE(day.Details);
    const auto at = [&](std::size_t kind) { return EventsOfKind(day, kind)[0].value().At; };
    EXPECT_EQ(at(SunriseKind), day.Events[SunriseKind]->At);
    EXPECT_EQ(at(EventKinds.size()), day.Details->MorningBlueHour.Start->At);
    EXPECT_EQ(at(ValueEventKind(0)), std::get<TEventPair>(day.Values[0]).First->At);
    // A date the clocks skip carries no values: none of its events.
    TDayRecord skipped = day;
    skipped.Values.clear();
    EXPECT_FALSE(EventsOfKind(skipped, ValueEventKind(0))[0]);
}
