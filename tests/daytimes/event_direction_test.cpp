// The angles the almanac model's events carry, held to Astronomy Engine's Horizon() on a table of
// place-days (direction-reference.csv, made by generate-directions.js beside it): the equator,
// mid-latitudes of both hemispheres, beyond the polar circles, the Sun's events, its crossings of
// an extra altitude and the Moon's.
#include "CsvCells.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "DayTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

using namespace daylit;
using namespace std::chrono;

namespace {

constexpr double Tolerance = 0.01; // degrees

struct TReferenceAngle {
    std::string Name;
    double Latitude;
    double Longitude;
    year_month_day Date;
    int ZoneMinutes;
    std::string Event;
    TInstant At;
    std::string Angle; // "azimuth" or "altitude"
    double Value;      // degrees
    double PerSecond;  // its change, degrees a second
};

// "2024-03-20T12:07:18.451Z"
TInstant ParseInstant(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &year, &month, &day, &hour, &minute,
                    &second, &millisecond) != 7) {
        throw std::runtime_error("not an instant: " + text);
    }
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} +
           seconds{second} + milliseconds{millisecond};
}

std::vector<TReferenceAngle> ReadReference() {
    std::ifstream in(DAYLIT_DIRECTION_REFERENCE);
    if (!in) {
        throw std::runtime_error("cannot open " + std::string(DAYLIT_DIRECTION_REFERENCE));
    }
    std::vector<TReferenceAngle> rows;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        const std::vector<std::string> f = daylit::testing::CsvCells(line);
        if (f.size() != 10) {
            throw std::runtime_error("direction reference: expected 10 fields in " + line);
        }
        const TInstant date = ParseInstant(f[3] + "T00:00:00.000Z");
        rows.push_back({f[0], std::stod(f[1]), std::stod(f[2]), year_month_day{floor<days>(date)},
                        std::stoi(f[4]), f[5], ParseInstant(f[6]), f[7], std::stod(f[8]),
                        std::stod(f[9])});
    }
    return rows;
}

// The record's event of the reference's name: one of the Sun's nine, an extra altitude's
// crossing or one of the Moon's.
TEventSlot EventNamed(const TDayModel& model, const TDayRecord& day, const std::string& name) {
    if (const auto kind = EventKindNamed(name, model.ValueColumns())) {
        return EventsOfKind(day, *kind)[0];
    }
    for (const TDayField& field : CrossingFields(model.Altitudes())) {
        if (field.Name == name) {
            return *CrossingOf(day, field.Index);
        }
    }
    throw std::runtime_error("no event " + name);
}

} // namespace

TEST(EventDirection, AgreesWithAstronomyEngineAtTheEventsInstants) {
    const auto model = WithMoon(AlmanacModel(0.0, {10.0}), 0.0);
    const std::vector<TReferenceAngle> rows = ReadReference();
    ASSERT_GE(rows.size(), 100u);
    double largest = 0.0;
    for (const TReferenceAngle& row : rows) {
        TPlace place;
        place.Latitude = row.Latitude;
        place.Longitude = row.Longitude;
        place.Zone = TZone{row.ZoneMinutes};
        const TDayRecord day = model->Day(place, row.Date);
        const TEventSlot event = EventNamed(*model, day, row.Event);
        const std::string what = row.Name + " " + row.Event;
        ASSERT_TRUE(event) << what;
        // The same event: Astronomy Engine's instant within seconds of ours, its angle
        // carried over to ours by its rate of change.
        const double apart = duration<double>(event->At - row.At).count();
        ASSERT_LT(std::abs(apart), 10.0) << what;
        double difference = event->Angle - (row.Value + row.PerSecond * apart);
        difference = std::remainder(difference, 360.0);
        EXPECT_LT(std::abs(difference), Tolerance) << what << ": " << event->Angle;
        EXPECT_EQ(std::string(AngleName(row.Angle == "azimuth" ? TEventAngle::Azimuth
                                                               : TEventAngle::Altitude)),
                  row.Angle);
        largest = std::max(largest, std::abs(difference));
    }
    RecordProperty("largest_difference_degrees", std::to_string(largest));
}

// The window's events carry no angle: its outputs keep their layout.
TEST(EventDirection, TheWindowModelsEventsCarryNone) {
    TPlace place;
    place.Latitude = 51.5;
    const TDayRecord day = WindowModel()->Day(place, 2024y / March / 20);
    for (const TEventSlot& event : day.Events) {
        ASSERT_TRUE(event);
        EXPECT_TRUE(std::isnan(event->Angle));
    }
}

// How every format rounds an angle: to hundredths, half away from zero, an azimuth of 359.996
// reading north; CSV's and the calendar's fixed two decimals; the text's whole degrees.
TEST(EventDirection, ReadsAsHundredthsAndWholeDegrees) {
    const struct {
        double Angle;
        long Hundredths;
        std::string_view Text;
        long Degrees;
    } cases[] = {
        {112.345, 11235, "112.35", 112}, {359.996, 0, "0.00", 0}, {359.5, 35950, "359.50", 0},
        {0.004, 0, "0.00", 0},           {-0.004, 0, "0.00", 0},  {-0.5, -50, "-0.50", -1},
        {-12.25, -1225, "-12.25", -12},  {7.0, 700, "7.00", 7},   {89.994, 8999, "89.99", 90},
    };
    for (const auto& c : cases) {
        TEventSlot event = TDayEvent{};
        event->Angle = c.Angle;
        const auto hundredths = AngleHundredths(event);
        ASSERT_TRUE(hundredths) << c.Angle;
        EXPECT_EQ(*hundredths, c.Hundredths) << c.Angle;
        std::string text = "x";
        AppendAngleText(text, *hundredths);
        EXPECT_EQ(std::string_view(text).substr(1), c.Text) << c.Angle; // appended
        EXPECT_EQ(WholeDegrees(*hundredths), c.Degrees) << c.Angle;
    }
    EXPECT_FALSE(AngleHundredths(TDayEvent{}));
    EXPECT_FALSE(AngleHundredths(std::nullopt));
}

// Every count of whole digits, and both signs, as text: the fixed layout of up to three digits
// and the loop beyond, to the extremes of a long; written in place and appended alike.
TEST(EventDirection, AngleTextHasEveryDigitCount) {
    const struct {
        long Hundredths;
        std::string_view Text;
    } cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {99, "0.99"},
        {-100, "-1.00"},
        {999, "9.99"},
        {1000, "10.00"},
        {9999, "99.99"},
        {10000, "100.00"},
        {99999, "999.99"},
        {100000, "1000.00"},
        {-100050, "-1000.50"},
        {123456789, "1234567.89"},
        {std::numeric_limits<long>::max(), "92233720368547758.07"},
        {std::numeric_limits<long>::min(), "-92233720368547758.08"},
    };
    for (const auto& c : cases) {
        char text[MaxAngleTextSize];
        const char* end = WriteAngleText(text, c.Hundredths);
        EXPECT_EQ(std::string_view(text, static_cast<std::size_t>(end - text)), c.Text)
            << c.Hundredths;
        std::string appended = "x,";
        AppendAngleText(appended, c.Hundredths);
        EXPECT_EQ(appended, "x," + std::string(c.Text)) << c.Hundredths;
    }
}
