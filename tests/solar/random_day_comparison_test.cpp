// The random-day comparison every search instantiates: the days it draws and how it compares.
#include "RandomDayComparison.h"

#include "CalendarDay.h"
#include "EventKinds.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>

using namespace daylit;
using namespace std::chrono;

namespace {

// The sanitizers make every altitude many times dearer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SanitizerSlowdown = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a compiler without __has_feature could not
// parse the call, even behind a defined() check in the same condition.
constexpr int SanitizerSlowdown = 5;
#else
constexpr int SanitizerSlowdown = 1;
#endif
#else
constexpr int SanitizerSlowdown = 1;
#endif

// The i-th of a seeded series of days, the same for every search that draws from it.
class TDayDraw {
  public:
    // Each family of days has its own fixed seed, so a failure comes back on the next run. The
    // engine's output is set by the C++ standard but that of the distributions is not, so another
    // standard library may draw other days.
    explicit TDayDraw(TRandomDays days)
        : Days(days), Random(days == TRandomDays::Anywhere ? 20021004 : 89) {}

    // The index picks just the kind of day; the numbers come from the engine's running state. Day
    // i is therefore reproducible only when the calls are made in order from 0.
    TRandomDay Next(int i) { return Days == TRandomDays::Anywhere ? Anywhere(i) : NearAPole(i); }

  private:
    TRandomDay Anywhere(int i) {
        TRandomDay day{};
        day.Day = std::floor(Date(Random));
        // Every fourth day is forced to 60 degrees or more from the equator, with the second draw
        // lending its sign: 72 and -10 give -72.
        day.Latitude =
            i % 4 == 0 ? std::copysign(Polar(Random), Latitude(Random)) : Latitude(Random);
        day.Longitude = Longitude(Random);
        // The zone is in turn the whole hour nearest the longitude (151 / 15 rounds to 10), any
        // quarter hour from -12 to +14 hours, or any whole hour in that range. The last two ignore
        // the longitude, so noon can fall far from 12:00. As 3 and 4 share no factor, each kind of
        // zone also meets the forced high latitudes.
        switch (i % 3) {
        case 0:
            day.Zone = std::round(day.Longitude / 15) / 24;
            break;
        case 1:
            day.Zone = QuarterHours(Random) / 96.0;
            break;
        default:
            day.Zone = Hours(Random) / 24.0;
            break;
        }
        return day;
    }

    TRandomDay NearAPole(int i) {
        const auto month = i % 2 == 0 ? June : December;
        TRandomDay day{};
        // The offset is rounded to keep a whole day number, so the days run from the 17th to the
        // 25th.
        day.Day = DayNumberOfDate(year{Year(Random)} / month / 21) + std::round(Solstice(Random));
        // With the month going by i % 2 and the pole by i % 4, four days in a row cover June and
        // December at both poles.
        day.Latitude = i % 4 < 2 ? Pole(Random) : -Pole(Random);
        day.Longitude = Longitude(Random);
        day.Zone = std::round(day.Longitude / 15) / 24;
        return day;
    }

    TRandomDays Days;
    std::mt19937_64 Random;
    std::uniform_real_distribution<double> Latitude{-90, 90}, Polar{60, 90}, Pole{80, 90},
        Longitude{-180, 180}, Solstice{-4, 4},
        Date{DayNumberOfDate(1601y / January / 1), DayNumberOfDate(9999y / December / 31)};
    std::uniform_int_distribution<int> QuarterHours{-48, 56}, Hours{-12, 14}, Year{1601, 9999};
};

std::string Describe(const TRandomDay& day) {
    std::ostringstream text;
    text.precision(17);
    // Seventeen significant digits identify a double exactly, so the day in a failure message can
    // be typed back in and reproduced.
    text << "d " << day.Day << " zone " << day.Zone << " lat " << day.Latitude << " lon "
         << day.Longitude;
    return text.str();
}

} // namespace

namespace daylit {

::testing::AssertionResult SameDayNumbers(const TSunEvents& found, const TSunEvents& expected) {
    for (const TEventKind& kind : EventKinds) {
        // Comparing bits is stricter than == for zeros, as 0.0 and -0.0 differ, and it lets a NaN
        // match the same NaN.
        if (std::bit_cast<std::uint64_t>(found.*kind.Field) !=
            std::bit_cast<std::uint64_t>(expected.*kind.Field)) {
            return ::testing::AssertionFailure() << kind.Name << " " << found.*kind.Field
                                                 << ", expected " << expected.*kind.Field;
        }
    }
    return ::testing::AssertionSuccess();
}

// GoogleTest builds the test's name from this, so each Name has to be unique in its suite and made
// of letters, digits and underscores.
std::string RandomDaySearchName(const ::testing::TestParamInfo<TRandomDaySearch>& info) {
    return info.param.Name;
}

} // namespace daylit

TEST_P(TRandomDayComparison, GivesTheReferencesDayNumbers) {
    const TRandomDaySearch& search = GetParam();
    TDayDraw draw(search.Days);
    const int count = search.Count / SanitizerSlowdown;
    int settled = 0;
    long modelCalls = 0;
    for (int i = 0; i < count; ++i) {
        const TRandomDay day = draw.Next(i);
        TSunEvents found{};
        // A day the search does not settle is not compared, but it still counts against the
        // settled share, and its model calls stay in the total.
        if (!search.Search(day, found, modelCalls)) {
            continue;
        }
        ++settled;
        TSunEvents expected{};
        search.Reference(day, expected);
        ASSERT_TRUE(SameDayNumbers(found, expected)) << "day " << i << ": " << Describe(day);
    }
    // Without this floor a search that settled nothing would pass. Both limits scale with the
    // reduced count: a share of 0.99 asks for 198000 of 200000 days, or 39600 of 40000. An
    // infinite call limit switches the second check off.
    EXPECT_GE(settled, search.LeastSettledShare * count);
    EXPECT_LE(modelCalls, search.MostModelCallsPerDay * count);
}
