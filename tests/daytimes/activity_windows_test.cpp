// Activity windows: each end is the event it is made of plus its minutes, to the millisecond, on
// ordinary dates, across midnight, over clock changes, on polar and skipped dates.
#include "ActivityWindows.h"

#include "DayModel.h"
#include "ZoneDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

using namespace daylit;
using namespace std::chrono;

namespace {

const TInstant Midnight{sys_days{2024y / June / 1}};

TEventSlot At(minutes since) {
    return TDayEvent{Midnight + since, 100.0 + since.count() / 1440.0};
}

TEventSlot Moved(const TEventSlot& event, minutes by) {
    return event ? At(duration_cast<minutes>(event->At - Midnight) + by) : TEventSlot{};
}

void ExpectSame(const TEventSlot& found, const TEventSlot& expected, const std::string& what) {
    ASSERT_EQ(found.has_value(), expected.has_value()) << what;
    if (found) {
        EXPECT_EQ(found->At, expected->At) << what;
        EXPECT_NEAR(found->SearchDayNumber, expected->SearchDayNumber, 1e-9) << what;
    }
}

} // namespace

TEST(ActivityWindows, PeriodFollowsTheGoldenHoursRules) {
    const TEventSlot none;
    const TEventSlot six = At(6h);
    const TEventSlot eight = At(20h);
    const TEventSlot late = At(23h);
    const struct {
        std::string Name;
        TEventPair Starts;
        TEventPair Ends;
        TEventSlot Start, End, EarlierEnd;
    } cases[] = {
        {"start and end in the date", {six, none}, {eight, none}, six, eight, none},
        {"end on the next date", {eight, none}, {six, none}, eight, none, six},
        {"a second end after the start", {eight, none}, {six, late}, eight, late, six},
        {"begun the date before", {none, none}, {six, none}, none, six, six},
        {"polar: neither", {none, none}, {none, none}, none, none, none},
        {"polar: start only", {six, none}, {none, none}, six, none, none},
    };
    for (const auto& c : cases) {
        const TDayPeriod period = WindowPeriod(c.Starts, c.Ends, 0, 0);
        ExpectSame(period.Start, c.Start, c.Name + " start");
        ExpectSame(period.End, c.End, c.Name + " end");
        ExpectSame(period.EarlierEnd, c.EarlierEnd, c.Name + " earlier");
    }
}

// Each end is its event plus its minutes to the millisecond, the ends ordered as moved: a window
// from an event to the same one ends at that crossing, and one moved past its end has none.
TEST(ActivityWindows, EndsAreMovedBeforeTheyAreOrdered) {
    const TEventSlot none;
    const TEventSlot sunrise = At(5h);
    const TEventSlot sunset = At(21h);
    const struct {
        std::string Name;
        TEventPair Starts;
        TEventPair Ends;
        int Before, After;
        TEventSlot Start, End, EarlierEnd;
    } cases[] = {
        {"shooting hours",
         {sunrise, none},
         {sunset, none},
         -30,
         30,
         Moved(sunrise, -30min),
         Moved(sunset, 30min),
         none},
        {"the same event",
         {sunrise, none},
         {sunrise, none},
         -60,
         90,
         Moved(sunrise, -60min),
         Moved(sunrise, 90min),
         none},
        {"night currency",
         {sunset, none},
         {sunrise, none},
         60,
         -60,
         Moved(sunset, 60min),
         none,
         Moved(sunrise, -60min)},
        {"moved past its end",
         {sunrise, none},
         {sunrise, none},
         30,
         -30,
         Moved(sunrise, 30min),
         none,
         Moved(sunrise, -30min)},
        {"a day on", {sunset, none}, {sunset, none}, 0, 1440, sunset, Moved(sunset, 1440min), none},
        {"a night shorter than its offsets",
         {At(20min), none},
         {At(80min), none},
         60,
         -60,
         none,
         none,
         none},
        {"a short night after one begun the date before",
         {At(30min), none},
         {At(10min), At(100min)},
         60,
         -60,
         none,
         none,
         Moved(At(10min), -60min)},
    };
    for (const auto& c : cases) {
        const TDayPeriod period = WindowPeriod(c.Starts, c.Ends, c.Before, c.After);
        ExpectSame(period.Start, c.Start, c.Name + " start");
        ExpectSame(period.End, c.End, c.Name + " end");
        ExpectSame(period.EarlierEnd, c.EarlierEnd, c.Name + " earlier");
    }
}

TEST(ActivityWindows, ReadsTheUsersWindow) {
    const TWindowDefinition fishing = ParsedWindow("fishing=sunrise-60..sunrise+90");
    EXPECT_EQ(fishing.Name, "fishing");
    EXPECT_EQ(fishing.Start.Event, SunriseKind);
    EXPECT_EQ(fishing.Start.Minutes, -60);
    EXPECT_EQ(fishing.End.Event, SunriseKind);
    EXPECT_EQ(fishing.End.Minutes, 90);
    const TWindowDefinition dusk = ParsedWindow("dusk_2=civil_dusk..astronomical_dusk+1440");
    EXPECT_EQ(dusk.Start.Event, CivilDuskKind);
    EXPECT_EQ(dusk.Start.Minutes, 0);
    EXPECT_EQ(dusk.End.Event, AstronomicalDuskKind);
    EXPECT_EQ(dusk.End.Minutes, 1440);
}

TEST(ActivityWindows, RefusesABadWindowSayingWhy) {
    const struct {
        std::string Text;
        std::string Says;
    } cases[] = {
        {"fishing=moonrise-60..sunrise", "\"moonrise\" is not an event"},
        {"fishing=sunrise-6o..sunrise", "\"-6o\" is not minutes"},
        {"fishing=sunrise-1441..sunrise", "\"-1441\" is not minutes"},
        {"fishing=sunrise+..sunrise", "\"+\" is not minutes"},
        {"shooting_hours=sunrise..sunset", "is a built-in window"},
        {"Fishing=sunrise..sunset", "is not a window name"},
        {"=sunrise..sunset", "is not a window name"},
        {"fishing=sunrise", "expected NAME="},
        {"fishing:sunrise..sunset", "expected NAME="},
    };
    for (const auto& c : cases) {
        try {
            ParsedWindow(c.Text);
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos)
                << c.Text << ": " << error.what();
        }
    }
}

namespace {

// The date's crossings of the kind, first and second.
std::vector<TInstant> EventsOf(const TDayRecord& day, std::size_t kind) {
    std::vector<TInstant> found;
    for (const TEventSlot& event : {day.Events[kind], day.Details->Also[kind]}) {
        if (event) {
            found.push_back(event->At);
        }
    }
    return found;
}

bool IsEventPlus(const TEventSlot& end, const TDayRecord& day, const TWindowEnd& made) {
    const auto events = EventsOf(day, *made.Event);
    return std::find(events.begin(), events.end(), end->At - minutes{made.Minutes}) != events.end();
}

} // namespace

// Over runs of dates at places where the Sun stays up or down, the clocks change at midnight or
// skip a date: each window's ends are its events plus its minutes, a window's start comes before
// its end, and one that crosses midnight ends on the next date within a day.
TEST(ActivityWindows, EndsAreTheirEventsPlusMinutesAtHardPlaces) {
    const struct {
        std::string Zone;
        double Latitude, Longitude;
        year_month_day First;
        int Days;
    } places[] = {
        {"Europe/Oslo", 69.65, 18.96, 2024y / May / 15, 10}, // Tromsø: the Sun stops setting
        {"Arctic/Longyearbyen", 78.22, 15.65, 2024y / August / 20, 10}, // it starts setting again
        {"America/Santiago", -33.45, -70.67, 2024y / September / 5, 6}, // 00:00 becomes 01:00
        {"Pacific/Apia", -13.83, -171.76, 2011y / December / 28, 5},    // 12-30 is skipped
    };
    std::vector<TWindowDefinition> windows = BuiltInWindows(-45, 15);
    windows.push_back(ParsedWindow("fishing=sunrise-60..sunrise+90"));
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](const TWindowDefinition& w) { return !w.Start.Event; }),
                  windows.end());
    const auto model = WithWindows(WithMoon(AlmanacModel(), 0.0), windows);
    const std::size_t first = MoonValueColumns().size();
    for (const auto& p : places) {
        const TNamedZone* zone = FindNamedZone(p.Zone);
        ASSERT_NE(zone, nullptr) << p.Zone;
        TPlace place;
        place.Latitude = p.Latitude;
        place.Longitude = p.Longitude;
        place.Zone = TPlaceZone(*zone);
        int absent = 0, skipped = 0, acrossMidnight = 0;
        std::vector<TDayPeriod> before(windows.size());
        for (int d = 0; d < p.Days; ++d) {
            const year_month_day date{sys_days{p.First} + days{d}};
            const TDayRecord day = model->Day(place, date);
            if (day.Skipped) {
                EXPECT_TRUE(day.Values.empty());
                ++skipped;
                continue;
            }
            ASSERT_EQ(day.Values.size(), first + windows.size());
            for (std::size_t w = 0; w < windows.size(); ++w) {
                SCOPED_TRACE(p.Zone + " " + std::to_string(d) + " " + windows[w].Name);
                const auto& window = std::get<TDayPeriod>(day.Values[first + w]);
                if (window.Start) {
                    EXPECT_TRUE(IsEventPlus(window.Start, day, windows[w].Start));
                } else {
                    ++absent;
                }
                for (const TEventSlot* end : {&window.End, &window.EarlierEnd}) {
                    if (*end) {
                        EXPECT_TRUE(IsEventPlus(*end, day, windows[w].End));
                    }
                }
                if (window.Start && window.End) {
                    EXPECT_LT(window.Start->At, window.End->At);
                }
                // A window left open by the date before ends here, within a day of its start.
                // One whose ends move towards each other (night currency) is empty on a night
                // shorter than its offsets, when its end comes before its start.
                const bool narrowed = windows[w].Start.Minutes > windows[w].End.Minutes;
                if (!narrowed && before[w].Start && !before[w].End && window.EarlierEnd) {
                    EXPECT_GT(window.EarlierEnd->At, before[w].Start->At);
                    EXPECT_LT(window.EarlierEnd->At - before[w].Start->At, days{1});
                    ++acrossMidnight;
                }
                before[w] = window;
            }
        }
        EXPECT_EQ(skipped, p.Zone == "Pacific/Apia" ? 1 : 0) << p.Zone;
        EXPECT_GT(acrossMidnight, 0) << p.Zone;
        if (p.Latitude > 60.0) {
            EXPECT_GT(absent, 0) << p.Zone;
        }
    }
}

// The star sights are the Sun between -9 and -3 degrees, rising in the morning and setting in
// the evening.
TEST(ActivityWindows, StarSightsSpanTheirAltitudes) {
    const auto all = BuiltInWindows();
    std::vector<TWindowDefinition> sights;
    std::copy_if(all.begin(), all.end(), std::back_inserter(sights),
                 [](const TWindowDefinition& w) { return !w.Start.Event; });
    ASSERT_EQ(sights.size(), 2u);
    const auto model = WithWindows(AlmanacModel(), sights);
    TPlace place;
    place.Latitude = 51.48;
    place.Zone = TZone{0};
    const TDayRecord day = model->Day(place, 2024y / March / 20);
    const auto& morning = std::get<TDayPeriod>(day.Values.at(0));
    const auto& evening = std::get<TDayPeriod>(day.Values.at(1));
    ASSERT_TRUE(morning.Start && morning.End && evening.Start && evening.End);
    // Civil dawn (-6 degrees) lies between, as does civil dusk; near the equinox the Sun climbs
    // six degrees in some 40 minutes at this latitude.
    EXPECT_LT(morning.Start->At, day.Events[CivilDawnKind]->At);
    EXPECT_GT(morning.End->At, day.Events[CivilDawnKind]->At);
    EXPECT_LT(evening.Start->At, day.Events[CivilDuskKind]->At);
    EXPECT_GT(evening.End->At, day.Events[CivilDuskKind]->At);
    EXPECT_GT(morning.End->At - morning.Start->At, 30min);
    EXPECT_LT(morning.End->At - morning.Start->At, 50min);
}

// At Tromsø the nights shorten to nothing before the midnight sun and lengthen again after it:
// night currency, an hour inside each end of the night, is absent on a night under two hours,
// and where it is shown its start comes before its end, whether that end is on the date or
// closes it on the next.
TEST(ActivityWindows, NightCurrencyIsAbsentOnNightsShorterThanItsOffsets) {
    const std::vector<TWindowDefinition> all = BuiltInWindows();
    const auto night = std::find_if(all.begin(), all.end(), [](const TWindowDefinition& w) {
        return w.Name == "night_currency";
    });
    ASSERT_NE(night, all.end());
    const auto model = WithWindows(AlmanacModel(), {*night});
    TPlace place;
    place.Latitude = 69.65;
    place.Longitude = 18.96;
    place.Zone = TPlaceZone(*FindNamedZone("Europe/Oslo"));
    for (const year_month_day first : {2024y / May / 8, 2024y / June / 20, 2024y / July / 22}) {
        int shown = 0, shortNights = 0;
        std::optional<TInstant> open;
        std::optional<TInstant> lastSunset;
        for (int d = 0; d < 12; ++d) {
            const year_month_day date{sys_days{first} + days{d}};
            SCOPED_TRACE(std::to_string(static_cast<unsigned>(date.month())) + "-" +
                         std::to_string(static_cast<unsigned>(date.day())));
            const TDayRecord day = model->Day(place, date);
            const auto& window = std::get<TDayPeriod>(day.Values.at(0));
            if (open) {
                ASSERT_TRUE(window.EarlierEnd);
                EXPECT_LT(*open, window.EarlierEnd->At);
                EXPECT_LT(window.EarlierEnd->At - *open, 12h); // within one night
                open.reset();
            }
            if (window.Start && window.End) {
                EXPECT_LT(window.Start->At, window.End->At);
                EXPECT_LT(window.End->At - window.Start->At, 12h);
            } else if (window.Start) {
                open = window.Start->At;
            }
            shown += window.Start ? 1 : 0;
            // The night from the date's first sunset to the sunrise that follows it.
            for (const TEventSlot& set : {day.Events[SunsetKind], day.Details->Also[SunsetKind]}) {
                if (set) {
                    lastSunset = set->At;
                }
            }
            const TEventSlot& rise = day.Events[SunriseKind];
            if (rise && lastSunset && *lastSunset < rise->At && rise->At - *lastSunset < 2h) {
                ++shortNights;
            }
        }
        if (first.month() == June) {
            EXPECT_EQ(shown, 0); // the Sun does not set
        } else {
            EXPECT_GT(shown, 0);
            EXPECT_GT(shortNights, 0);
        }
    }
}
