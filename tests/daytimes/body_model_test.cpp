// Bodies added to a model's days: their columns after those already there, the Moon found among
// the model's bodies through any decorator added after it, and no body on a model that cannot
// put its events on their dates.
#include "DayModel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <vector>

using namespace daylit;
using namespace std::chrono;

namespace {

// Only the latitude is set; longitude and zone keep the defaults of TPlace, so the tests here
// compare results with each other and do not expect fixed clock times.
TPlace Greenwich() {
    TPlace place;
    place.Latitude = 51.48;
    return place;
}

} // namespace

TEST(BodyModel, ColumnsAndValuesFollowInTheOrderTheBodiesWereAdded) {
    const auto model = WithPhases(WithMoon(AlmanacModel(), 0.0));
    const auto& columns = model->ValueColumns();
    // A wrong count stops the test here, before front() and back() read the ends of the list.
    ASSERT_EQ(columns.size(), MoonValueColumns().size() + PhaseValueColumns().size());
    EXPECT_EQ(columns.front().Name, "moonrise");
    EXPECT_EQ(columns.back().Name, "last_quarter");
    const TDayRecord day = model->Day(Greenwich(), 2025y / June / 21);
    // A record holds one value for each column, so a column's index also finds its value in the
    // day.
    EXPECT_EQ(day.Values.size(), columns.size());
    EXPECT_TRUE(day.Details.has_value());
}

// A reader that draws the values (the chart) finds them by their roles, each on one column.
TEST(BodyModel, TheMoonsAndThePhasesColumnsSayWhatTheyAre) {
    const auto model = WithPhases(WithMoon(AlmanacModel(), 0.0));
    const struct {
        TValueRole Role;
        std::string_view Name;
    } roles[] = {
        {TValueRole::Rise, "moonrise"},
        {TValueRole::Set, "moonset"},
        {TValueRole::Illumination, "moon_illumination"},
        {TValueRole::AlwaysUp, "moon_always_up"},
        {TValueRole::NewMoon, "new_moon"},
        {TValueRole::FirstQuarter, "first_quarter"},
        {TValueRole::FullMoon, "full_moon"},
        {TValueRole::LastQuarter, "last_quarter"},
    };
    for (const auto& [role, name] : roles) {
        // Gathers every column with the role instead of stopping at the first, so a role on two
        // columns fails just as a role on none does.
        std::vector<std::string_view> named;
        for (const TValueColumn& column : model->ValueColumns()) {
            if (column.Role == role) {
                named.push_back(column.Name);
            }
        }
        EXPECT_EQ(named, std::vector<std::string_view>{name}) << name;
    }
}

TEST(BodyModel, TheMoonNowIsOneOfTheModelsBodies) {
    // One instant serves all the calls, which lets the two Moons below be compared for exact
    // equality.
    const sys_seconds instant = sys_days{2025y / June / 21} + hours{12};
    EXPECT_FALSE(MoonAt(*AlmanacModel(), Greenwich(), instant));
    EXPECT_FALSE(MoonAt(*WithPhases(AlmanacModel()), Greenwich(), instant));
    const auto moon = MoonAt(*WithMoon(AlmanacModel(), 0.0), Greenwich(), instant);
    const auto withPhases =
        MoonAt(*WithPhases(WithMoon(AlmanacModel(), 0.0)), Greenwich(), instant);
    // Both results are optional and are dereferenced below, so an empty one must end the test
    // here.
    ASSERT_TRUE(moon && withPhases);
    EXPECT_EQ(moon->Altitude, withPhases->Altitude);
    EXPECT_EQ(moon->Summary, withPhases->Summary);
    EXPECT_GE(moon->Illumination, 0.0);
    EXPECT_LE(moon->Illumination, 1.0);
}

TEST(BodyModel, NeedsAModelThatSearchesEachWholeDate) {
    // The refusal comes when the model is wrapped, before any day is asked of it.
    EXPECT_THROW(WithMoon(WindowModel(), 0.0), std::invalid_argument);
    EXPECT_THROW(WithPhases(WindowModel()), std::invalid_argument);
}

TEST(BodyModel, PhasesAloneCarryNoneOfTheSunsEvents) {
    const TDayRecord day = PhasesOnly()->Day(Greenwich(), 2025y / June / 21);
    EXPECT_FALSE(day.Details.has_value());
    // The Sun's slots can still be indexed in this record; they are merely empty.
    EXPECT_FALSE(day.Events[SunriseKind].has_value());
    EXPECT_EQ(day.Values.size(), PhaseValueColumns().size());
}
