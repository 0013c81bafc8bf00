#include "PositionDisplay.h"

#include "CalendarDay.h"
#include "DayEventSearch.h"
#include "EventKinds.h"
#include "EventTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace daylit;
using namespace std::chrono;

namespace {

constexpr year_month_day SydneyDate = 2002y / October / 4d;
constexpr double Plus10 = 10.0 / 24.0;
const TEventTimeTexts SydneyTimes = {"04:04", "04:34", "05:04", "05:29", "11:45",
                                     "18:01", "18:26", "18:56", "19:26"};
const TEventTimeTexts NoTimes = {};

TPositionReport SydneyReport() {
    return TPositionReport{"map_dblclick", -33.9, 151.0, "56H", 334567.5, 6246789.5};
}

} // namespace

TEST(ReportTexts, ShowsThePositionAndTheDaysNineTimes) {
    const auto texts = ReportTexts(SydneyReport(), SydneyDate, Plus10, TLocaleSeparators{});
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->Position.Latitude, "33\u00B0 54.000'S");
    EXPECT_EQ(texts->Position.Longitude, "151\u00B0 00.000'E");
    EXPECT_EQ(texts->Position.GridZone, "56H");
    EXPECT_EQ(texts->Position.Easting, "334568"); // halves to even
    EXPECT_EQ(texts->Position.Northing, "6246790");
    EXPECT_EQ(texts->Times, SydneyTimes);
}

TEST(ReportTexts, UsesTheLocalesSeparators) {
    const auto texts = ReportTexts(SydneyReport(), SydneyDate, Plus10, TLocaleSeparators{",", "."});
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->Position.Latitude, "33\u00B0 54,000'S");
    EXPECT_EQ(texts->Position.Longitude, "151\u00B0 00,000'E");
    EXPECT_EQ(texts->Times[0], "04.04");
    EXPECT_EQ(texts->Times[8], "19.26");
}

TEST(ReportTexts, OnlyTheExactEventNameIsAMapDoubleClick) {
    const std::optional<std::string> ignored[] = {std::nullopt,    "",
                                                  "MAP_DBLCLICK",  "Map_DblClick",
                                                  "map_dblclick2", "map_dblclic",
                                                  " map_dblclick", "map_dblclick ",
                                                  "map_click"};
    for (const auto& name : ignored) {
        TPositionReport report = SydneyReport();
        report.EventName = name;
        EXPECT_FALSE(ReportTexts(report, SydneyDate, Plus10, {}).has_value())
            << name.value_or("(null)");
    }
}

TEST(ReportTexts, GridZoneShowsAsReportedAndEmptyWhenMissing) {
    const struct {
        std::optional<std::string> zone;
        const char* shown;
    } cases[] = {{std::nullopt, ""}, {"", ""}, {"56H", "56H"}, {"Z\xB0 1", "Z\xB0 1"}};
    for (const auto& c : cases) {
        TPositionReport report = SydneyReport();
        report.GridZone = c.zone;
        const auto texts = ReportTexts(report, SydneyDate, Plus10, {});
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(texts->Position.GridZone, c.shown);
        EXPECT_EQ(texts->Times, SydneyTimes);
    }
}

// A host that sends a position nobody can stand on gets its values shown as they came, and no
// sun times at all rather than times computed from nonsense.
TEST(ReportTexts, APositionThatIsNotComputableShowsAsReportedWithoutTimes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double latitude;
        double longitude;
        const char* latitudeText;
        const char* longitudeText;
    } cases[] = {
        {nan, 151.0, "nan", "151\u00B0 00.000'E"},
        {-33.9, inf, "33\u00B0 54.000'S", "inf"},
        {-inf, -inf, "-inf", "-inf"},
        {90.5, 10.0, "90\u00B0 30.000'N", "010\u00B0 00.000'E"},
        {-91.0, 10.0, "91\u00B0 00.000'S", "010\u00B0 00.000'E"},
        {10.0, 180.25, "10\u00B0 00.000'N", "180\u00B0 15.000'E"},
        {10.0, -181.0, "10\u00B0 00.000'N", "181\u00B0 00.000'W"},
    };
    for (const auto& c : cases) {
        const TPositionReport report{"map_dblclick", c.latitude, c.longitude, "56H", nan, -inf};
        const auto texts = ReportTexts(report, SydneyDate, Plus10, {});
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(texts->Position.Latitude, c.latitudeText) << c.latitude;
        EXPECT_EQ(texts->Position.Longitude, c.longitudeText) << c.longitude;
        EXPECT_EQ(texts->Position.GridZone, "56H");
        EXPECT_EQ(texts->Position.Easting, "nan");
        EXPECT_EQ(texts->Position.Northing, "-inf");
        EXPECT_EQ(texts->Times, NoTimes) << c.latitude << " " << c.longitude;
    }
}

TEST(DayTimeTexts, ThePolesAndTheDateLineAreComputable) {
    // At a pole the altitude is plus or minus the declination all day (about -4.2 degrees in the
    // north, +4.6 in the south), which crosses no threshold: those events show 00:00. Noon is the
    // highest sample: at the north pole, with the Sun moving south, the first (23:59:30 the
    // evening before); at the south pole the last (23:59:30).
    const TEventTimeTexts pole = {"00:00", "00:00", "00:00", "00:00", "23:59",
                                  "00:00", "00:00", "00:00", "00:00"};
    // On the date line noon comes at 23:49 UTC (the Sun some 11 minutes fast), 09:49 at +10:00;
    // on the equator each event lies its threshold's hour angle either side of it.
    const TEventTimeTexts dateLine = {"02:36", "03:00", "03:24", "03:45", "09:49",
                                      "15:52", "16:13", "16:37", "17:01"};
    const struct {
        TGeoPosition position;
        const TEventTimeTexts& times;
    } cases[] = {
        {{90.0, 0.0}, pole},
        {{-90.0, 0.0}, pole},
        {{0.0, 180.0}, dateLine},
        {{0.0, -180.0}, dateLine},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayTimeTexts(SydneyDate, Plus10, c.position, ":"), c.times)
            << c.position.Latitude << " " << c.position.Longitude;
    }
}

TEST(DayTimeTexts, BeforeAnyReportTheStoredPositionIsZeroZero) {
    // The stored position starts at 0, 0: sunset falls after midnight in a +10 zone.
    const TEventTimeTexts zeroZero = {"14:36", "15:00", "15:24", "15:45", "21:48",
                                      "03:52", "04:13", "04:37", "05:01"};
    EXPECT_EQ(DayTimeTexts(SydneyDate, Plus10, TGeoPosition{0.0, 0.0}, ":"), zeroZero);
    EXPECT_EQ(DayTimeTexts(SydneyDate, Plus10, TGeoPosition{-33.9, 151.0}, ":"), SydneyTimes);
}

TEST(DayTimeTexts, ShowExactlyWhatTheWindowsSearchFinds) {
    // The labels must show the window's own search, bit for bit, for every whole-hour zone of the
    // list and for places and dates anywhere, whatever carries the times to them.
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> latitude(-90.0, 90.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::uniform_int_distribution<int> dayOfEra(0, 3000000);
    std::uniform_int_distribution<int> zoneHours(-12, 14);
    for (int i = 0; i < 2000; ++i) {
        const TGeoPosition position{latitude(random), longitude(random)};
        const year_month_day date{sys_days{1601y / January / 1d} + days{dayOfEra(random)}};
        const double zone = zoneHours(random) / 24.0;
        TSunEvents events{};
        DayEvents(DayNumberOfDate(date), zone, position.Latitude, position.Longitude, events);
        TEventTimeTexts searched;
        for (std::size_t k = 0; k < searched.size(); ++k) {
            searched[k] = EventTimeText(events.*EventKinds[k].Field, ":");
        }
        ASSERT_EQ(DayTimeTexts(date, zone, position, ":"), searched)
            << position.Latitude << " " << position.Longitude << " day " << DayNumberOfDate(date)
            << " zone " << zone;
    }
}

TEST(ReportFailureBoxText, IsOneCapitalisedSentence) {
    EXPECT_EQ(ReportFailureBoxText("a position report from the host was lost: std::bad_alloc"),
              "A position report from the host was lost: std::bad_alloc.");
    EXPECT_EQ(ReportFailureBoxText("Already a sentence."), "Already a sentence.");
    EXPECT_EQ(ReportFailureBoxText(""), ".");
}
