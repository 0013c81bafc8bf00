// The catalogue of a day: its fields as the CSV's columns, and the one numbering of every event a
// model's days hold, named and read from a record by the number alone.
#include "DayCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace daylit;
using namespace std::chrono;

TEST(DayCatalogue, NamesEachNumberWhereItsEventLives) {
    const auto model = WithMoon(AlmanacModel(), 0.0);
    // Kind is the number in the whole catalogue, Index the position within the event's own source.
    // The periods start right after the Sun's events, so number EventKinds.size() is period 0.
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
        // The way back from name to number needs the model's columns, since the names of value
        // events are found there.
        EXPECT_EQ(EventKindNamed(c.Name, model->ValueColumns()), c.Kind);
    }
    // The first number after the Sun's events is the lower edge of the periods; a Sun event and
    // the first value event stand on either side of their range.
    EXPECT_TRUE(IsPeriodKind(EventKinds.size()));
    EXPECT_FALSE(IsPeriodKind(SunriseKind));
    EXPECT_FALSE(IsPeriodKind(ValueEventKind(0)));
}

TEST(DayCatalogue, FindsNoNumberForANameThatIsNoEvent) {
    const auto model = WithMoon(AlmanacModel(), 0.0);
    // A value column that is not an event, no name, a misspelt one; then the Moon without its
    // columns.
    for (const std::string_view name : {"moon_illumination", "", "sunrize"}) {
        EXPECT_EQ(EventKindNamed(name, model->ValueColumns()), std::nullopt) << name;
    }
    // The same name is found when the Moon's columns are passed, so the answer depends on the list
    // given and not on a fixed set of names.
    EXPECT_EQ(EventKindNamed("moonrise", {}), std::nullopt);
    // Every value column takes a number, even one that is no event such as moon_illumination. That
    // keeps a value's number in step with its column index, so the count can exceed the number of
    // events that have a name.
    EXPECT_EQ(EventNumberCount(model->ValueColumns()),
              EventKinds.size() + PeriodKinds.size() + model->ValueColumns().size());
}

TEST(DayCatalogue, ReadsEachExtraAltitudesCrossingsFromTheRecord) {
    TPlace place;
    place.Latitude = 51.48;
    // Two extra altitudes give four crossings, two to each: altitude i has its start at number 2i
    // and its end at 2i + 1. Number 3 is therefore the end of the second altitude, 20 degrees, and
    // number 4 is past the last.
    const TDayRecord day = AlmanacModel(0.0, {-10.0, 20.0})->Day(place, 2025y / June / 21);
    ASSERT_TRUE(day.Details);
    const auto& altitudes = day.Details->AltitudeCrossings;
    // The addresses are compared, not the times: CrossingOf points into the record itself, so the
    // record must outlive the pointer.
    EXPECT_EQ(CrossingOf(day, 0), &altitudes[0].Crossings.Start);
    EXPECT_EQ(CrossingOf(day, 1), &altitudes[0].Crossings.End);
    EXPECT_EQ(CrossingOf(day, 3), &altitudes[1].Crossings.End);
    EXPECT_EQ(CrossingOf(day, 4), nullptr);
    const TDayRecord window = WindowModel()->Day(place, 2025y / June / 21);
    // A day of the window model has no extra altitudes, so even number 0 gives null.
    EXPECT_EQ(CrossingOf(window, 0), nullptr);
    std::vector<std::pair<std::string, std::string>> crossings;
    for (const TDayField& field : DayFields(AlmanacModel()->Traits(), {-10.0, 20.0}, {})) {
        if (field.Source == TFieldSource::CrossingClock) {
            // The size before the append is the number expected next, so a field's Index counts
            // crossings across all altitudes, the same numbering that CrossingOf reads.
            EXPECT_EQ(field.Index, crossings.size()) << field.Name;
            crossings.emplace_back(field.Name, field.Caption);
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"rise_at_-10", "Rise at -10\u00B0"},
        {"set_at_-10", "Set at -10\u00B0"},
        {"rise_at_20", "Rise at 20\u00B0"},
        {"set_at_20", "Set at 20\u00B0"}};
    // Comparing the whole list checks the order too: altitudes as they were passed, and for each
    // the rise before the set.
    EXPECT_EQ(crossings, expected);
}

TEST(DayCatalogue, ReadsEachKindOfEventFromTheRecord) {
    const auto model = WithMoon(AlmanacModel(), 0.0);
    TPlace place;
    place.Latitude = 51.48;
    const TDayRecord day = model->Day(place, 2025y / June / 21);
    ASSERT_TRUE(day.Details);
    // Takes the first of the events of that kind; value() throws on an empty one, so a missing
    // event fails the test instead of comparing nothing.
    const auto at = [&](std::size_t kind) { return EventsOfKind(day, kind)[0].value().At; };
    EXPECT_EQ(at(SunriseKind), day.Events[SunriseKind]->At);
    EXPECT_EQ(at(EventKinds.size()), day.Details->MorningBlueHour.Start->At);
    // The value at index 0 must hold a pair of events, since std::get throws on any other
    // alternative of the variant.
    EXPECT_EQ(at(ValueEventKind(0)), std::get<TEventPair>(day.Values[0]).First->At);
    // A date the clocks skip carries no values: none of its events.
    TDayRecord skipped = day;
    // With the values gone, index 0 lies past the end of the list; the lookup has to answer with
    // an empty event and not read there.
    skipped.Values.clear();
    EXPECT_FALSE(EventsOfKind(skipped, ValueEventKind(0))[0]);
}

// Every field in the CSV's order: the window's days carry the Sun's nine events alone; the
// almanac's add day length, model, the extra altitudes' crossings, the bodies' values, the second
// events and, last, the events' angles.
TEST(DayCatalogue, ListsEveryFieldInTheOrderOfTheColumns) {
    // Keeps the fields that are columns and drops those that only nested formats write, so the
    // positions below are those of the CSV.
    const auto names = [](const std::vector<TDayField>& fields) {
        std::vector<std::string> columns;
        for (const TDayField& field : fields) {
            if (field.Column) {
                columns.push_back(field.Name);
            }
        }
        return columns;
    };
    const auto window = names(DayFields(WindowModel()->Traits(), {}, {}));
    // With the Sun's nine events this is 2 * 9 + 3 = 21 columns: the events at 0 to 8, polar_day
    // at 9 and utc_offset last, at 20. The assertion also guards the indexing below.
    ASSERT_EQ(window.size(), 2 * EventKinds.size() + 3);
    EXPECT_EQ(window.front(), "astronomical_dawn");
    EXPECT_EQ(window[EventKinds.size()], "polar_day");
    EXPECT_EQ(window.back(), "utc_offset");

    const auto moon = WithMoon(AlmanacModel(), 0.0);
    const std::vector<TDayField> fields = DayFields(moon->Traits(), {-10.0}, moon->ValueColumns());
    const auto almanac = names(fields);
    // A name that is not a column gives the size of the list, one past the last position.
    const auto at = [&](std::string_view name) {
        return std::find(almanac.begin(), almanac.end(), name) - almanac.begin();
    };
    // Each step of one ties the first column of a block to the last of the block before it, so a
    // field slipped in between two blocks fails here even when the order is otherwise right.
    EXPECT_EQ(at("day_length"), at("utc_offset") + 1);
    EXPECT_EQ(at("model"), at("day_length") + 1);
    EXPECT_EQ(at("rise_at_-10"), at("model") + 1);
    EXPECT_EQ(at("moonrise"), at("set_at_-10") + 1);
    EXPECT_EQ(at("moonrise_datetime"), at("moonrise") + 1);
    EXPECT_EQ(at("astronomical_dawn_also"), at("moon_always_down") + 1);
    EXPECT_EQ(at("astronomical_dawn_azimuth"), at("moonset_also") + 1);
    EXPECT_EQ(almanac.back(), "moonset_also_azimuth");
    EXPECT_EQ(fields.back().Name, "moonset_also_azimuth");
    EXPECT_EQ(fields.back().Source, TFieldSource::ValueAlsoAngle);
    // A value without a name is the text table's alone.
    EXPECT_EQ(at(""), static_cast<std::ptrdiff_t>(almanac.size()));
    // The fields that are no columns are the altitudes at noon and at the lowest, which make the
    // 2, and one for each period. The sum leaves no room for any other, such as an entry for the
    // unnamed value.
    EXPECT_EQ(fields.size(), almanac.size() + 2 + PeriodKinds.size());
}

// Each event's angle, after every other field: the Sun's nine (the altitude at noon, the azimuth
// at each crossing), the extra altitudes' crossings, the Moon's events, then the second events'.
// The window's events carry none.
TEST(DayCatalogue, NamesTheAngleOfEachEventAfterTheOtherFields) {
    const auto moon = WithMoon(AlmanacModel(), 0.0);
    // The defaulted comparison covers all four members, so one comparison of two lists checks
    // names, sources, indices, angles and their order.
    struct TAngleField {
        std::string Name;
        TFieldSource Source;
        std::size_t Index;
        TEventAngle Angle;
        bool operator==(const TAngleField&) const = default;
    };
    std::vector<TAngleField> angles;
    for (const TDayField& field : DayFields(moon->Traits(), {-10.0}, moon->ValueColumns())) {
        // The filter goes by the angle and not by the name or source, so a field that carries an
        // angle by mistake ends up in the list and breaks the comparison.
        if (field.Angle != TEventAngle::None) {
            angles.push_back({field.Name, field.Source, field.Index, field.Angle});
        }
    }
    using enum TFieldSource;
    constexpr auto azimuth = TEventAngle::Azimuth;
    constexpr auto altitude = TEventAngle::Altitude;
    // Index starts again at 0 in each source and names the event there: noon is 4 both in
    // EventAngle and in AlsoAngle, and the Moon's transit is 1 in both of its sources. The events
    // passed at their highest give an altitude, the crossings an azimuth.
    const std::vector<TAngleField> expected = {
        {"astronomical_dawn_azimuth", EventAngle, 0, azimuth},
        {"nautical_dawn_azimuth", EventAngle, 1, azimuth},
        {"civil_dawn_azimuth", EventAngle, 2, azimuth},
        {"sunrise_azimuth", EventAngle, 3, azimuth},
        {"noon_altitude", EventAngle, 4, altitude},
        {"sunset_azimuth", EventAngle, 5, azimuth},
        {"civil_dusk_azimuth", EventAngle, 6, azimuth},
        {"nautical_dusk_azimuth", EventAngle, 7, azimuth},
        {"astronomical_dusk_azimuth", EventAngle, 8, azimuth},
        {"rise_at_-10_azimuth", CrossingAngle, 0, azimuth},
        {"set_at_-10_azimuth", CrossingAngle, 1, azimuth},
        {"moonrise_azimuth", ValueAngle, 0, azimuth},
        {"moon_transit_altitude", ValueAngle, 1, altitude},
        {"moonset_azimuth", ValueAngle, 2, azimuth},
        {"astronomical_dawn_also_azimuth", AlsoAngle, 0, azimuth},
        {"nautical_dawn_also_azimuth", AlsoAngle, 1, azimuth},
        {"civil_dawn_also_azimuth", AlsoAngle, 2, azimuth},
        {"sunrise_also_azimuth", AlsoAngle, 3, azimuth},
        {"noon_also_altitude", AlsoAngle, 4, altitude},
        {"sunset_also_azimuth", AlsoAngle, 5, azimuth},
        {"civil_dusk_also_azimuth", AlsoAngle, 6, azimuth},
        {"nautical_dusk_also_azimuth", AlsoAngle, 7, azimuth},
        {"astronomical_dusk_also_azimuth", AlsoAngle, 8, azimuth},
        {"moonrise_also_azimuth", ValueAlsoAngle, 0, azimuth},
        {"moon_transit_also_altitude", ValueAlsoAngle, 1, altitude},
        {"moonset_also_azimuth", ValueAlsoAngle, 2, azimuth},
    };
    EXPECT_EQ(angles, expected);
    for (const TDayField& field : DayFields(WindowModel()->Traits(), {}, {})) {
        EXPECT_EQ(field.Angle, TEventAngle::None) << field.Name;
    }
    // The numbered events' angles: a period's start carries none, nor does a principal phase.
    const auto phases = WithPhases(moon);
    // The columns are passed along with the number because the angle of a value event depends on
    // its column.
    EXPECT_EQ(EventAngleOf(NoonKind, phases->ValueColumns()), altitude);
    EXPECT_EQ(EventAngleOf(SunsetKind, phases->ValueColumns()), azimuth);
    EXPECT_EQ(EventAngleOf(EventKinds.size(), phases->ValueColumns()), TEventAngle::None);
    // The phases' columns come after the Moon's, so value 1 is still the Moon's transit on the
    // wrapped model.
    EXPECT_EQ(EventAngleOf(ValueEventKind(1), phases->ValueColumns()), altitude);
    EXPECT_EQ(
        EventAngleOf(*EventKindNamed("full_moon", phases->ValueColumns()), phases->ValueColumns()),
        TEventAngle::None);
}

// The members that only nested formats write: the altitudes at noon and at the lowest, each period
// with its start and end, among the Sun's fields before the model.
TEST(DayCatalogue, PlacesTheMembersThatAreNoColumnsAmongTheSuns) {
    const std::vector<TDayField> fields = DayFields(AlmanacModel()->Traits(), {}, {});
    std::vector<std::string> members;
    for (const TDayField& field : fields) {
        // The reverse of the CSV's choice: only the fields without a column are kept.
        if (!field.Column) {
            members.push_back(field.Name);
        }
    }
    std::vector<std::string> expected = {"noon_altitude", "lowest_altitude"};
    // The periods are taken from the catalogue in its own order, so this expectation follows
    // PeriodKinds when a period is added or moved.
    for (const auto& period : PeriodKinds) {
        expected.emplace_back(period.Name);
    }
    EXPECT_EQ(members, expected);
    // Searches all the fields, columns or not, and returns the first match. That matters for
    // noon_altitude, a name borne both by this member and by the later column with the angle at
    // noon.
    const auto at = [&](std::string_view name) {
        return std::find_if(fields.begin(), fields.end(),
                            [&](const TDayField& field) { return field.Name == name; }) -
               fields.begin();
    };
    EXPECT_EQ(at("noon_altitude"), at("utc_offset") + 1);
    // In the full list the two altitudes stand between utc_offset and day_length; among the
    // columns alone these two are neighbours.
    EXPECT_EQ(at("day_length"), at("lowest_altitude") + 1);
    EXPECT_EQ(at(PeriodKinds.front().Name), at("day_length") + 1);
    EXPECT_EQ(at("model"), at(PeriodKinds.back().Name) + 1);
    // The Index of a period's field is its position in PeriodKinds, so the last one has size - 1.
    // The cast is needed because the search gives a signed distance.
    EXPECT_EQ(fields[static_cast<std::size_t>(at(PeriodKinds.back().Name))].Index,
              PeriodKinds.size() - 1);
    for (const TDayField& field : DayFields(WindowModel()->Traits(), {}, {})) {
        // The window's days have neither the altitudes nor the periods as members, so each of its
        // fields is a column.
        EXPECT_TRUE(field.Column) << field.Name;
    }
}
