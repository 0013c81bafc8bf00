// The fast searches must return the scan's nine day numbers bit for bit. Hard cases first, each
// with a check that it still is the case it claims to be (they were found by bisecting latitude
// or longitude until a sample's altitude hit the value exactly), then random days.
#include "BoundsDayEventSearch.h"
#include "CalendarDay.h"
#include "DS03SUN.h"
#include "DayEventScan.h"
#include "DayEventSearch.h"
#include "RandomDayComparison.h"
#include "SampleClock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

using namespace daylit;
using namespace std::chrono;

namespace {

const char* const FieldNames[9] = {"AstronomicalDawn", "NauticalDawn", "CivilDawn",
                                   "Sunrise",          "Noon",         "Sunset",
                                   "CivilDusk",        "NauticalDusk", "AstronomicalDusk"};

std::uint64_t Bits(const TSunEvents& e, int field) {
    const double values[9] = {e.AstronomicalDawn, e.NauticalDawn, e.CivilDawn,
                              e.Sunrise,          e.Noon,         e.Sunset,
                              e.CivilDusk,        e.NauticalDusk, e.AstronomicalDusk};
    return std::bit_cast<std::uint64_t>(values[field]);
}

struct TPlaceDay {
    double d, zone, lat, lon;
};

std::string Describe(const TPlaceDay& p) {
    std::ostringstream text;
    text.precision(17);
    text << "d " << p.d << " zone " << p.zone << " lat " << p.lat << " lon " << p.lon;
    return text.str();
}

// Every field equal to the scan's, compared as bit patterns (stricter than ==).
// Both DayEvents (the series search, handing some days over) and the bounds search on its own.
::testing::AssertionResult SameAsScan(const TPlaceDay& p) {
    TSunEvents scan{};
    DayEventsReference(p.d, p.zone, p.lat, p.lon, scan);
    TSunEvents dayEvents{};
    TSunEvents bounds{};
    DayEvents(p.d, p.zone, p.lat, p.lon, dayEvents);
    SearchDayEventsOnBounds(TSunAltitudeModel{}, p.d, p.zone, p.lat, p.lon, bounds);
    for (const auto& [name, fast] :
         {std::pair{"DayEvents", dayEvents}, std::pair{"bounds search", bounds}}) {
        for (int field = 0; field < 9; ++field) {
            if (Bits(fast, field) != Bits(scan, field)) {
                return ::testing::AssertionFailure()
                       << Describe(p) << ": " << FieldNames[field] << " " << name << " "
                       << std::bit_cast<double>(Bits(fast, field)) << " scan "
                       << std::bit_cast<double>(Bits(scan, field));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TSampleGrid NoonScanGrid(const TPlaceDay& p) {
    return {p.d - 2.0 * SampleStepDays, SampleStepDays};
}

double LastNoonSample(const TPlaceDay& p) {
    const TSampleGrid grid = NoonScanGrid(p);
    int k = 1;
    while (grid.TimeAt(k) < p.d + NoonScanLengthDays) {
        ++k;
    }
    return grid.TimeAt(k);
}

double LastSetSample(double noon) {
    const TSampleGrid grid(noon, SampleStepDays);
    int k = 1;
    while (grid.TimeAt(k) < noon + SideScanSpanDays) {
        ++k;
    }
    return grid.TimeAt(k);
}

double Altitude(const TPlaceDay& p, double t) {
    return SunAltitude(t, p.zone, p.lat, p.lon);
}

// What makes a case hard, checked on the scan's own results.
using TPrecondition = bool (*)(const TPlaceDay&, const TSunEvents&);

bool NoonOnFirstSample(const TPlaceDay& p, const TSunEvents& e) {
    return e.Noon == NoonScanGrid(p).TimeAt(1);
}
bool NoonOnLastSample(const TPlaceDay& p, const TSunEvents& e) {
    return e.Noon == LastNoonSample(p);
}
bool NoonTiedWithNextSample(const TPlaceDay& p, const TSunEvents& e) {
    return Altitude(p, e.Noon) == Altitude(p, e.Noon + SampleStepDays);
}
template <int Threshold> bool HighestAltitudeIs(const TPlaceDay& p, const TSunEvents& e) {
    return Altitude(p, e.Noon) == Threshold;
}
bool CivilDawnExactlyAtItsThreshold(const TPlaceDay& p, const TSunEvents& e) {
    return Altitude(p, e.CivilDawn) == CivilAltitude;
}
bool SunsetExactlyAtItsThreshold(const TPlaceDay& p, const TSunEvents& e) {
    return Altitude(p, e.Sunset) == SunriseAltitude;
}
bool NauticalDuskExactlyAtItsThreshold(const TPlaceDay& p, const TSunEvents& e) {
    return Altitude(p, e.NauticalDusk) == NauticalAltitude;
}
bool SunsetOnLastSampleOfSpan(const TPlaceDay&, const TSunEvents& e) {
    return e.Sunset == LastSetSample(e.Noon);
}
bool LowerDuskOnLastSampleOfSpan(const TPlaceDay&, const TSunEvents& e) {
    const double last = LastSetSample(e.Noon);
    return e.CivilDusk == last || e.NauticalDusk == last || e.AstronomicalDusk == last;
}
bool SetWithoutRise(const TPlaceDay&, const TSunEvents& e) {
    return e.Sunset != NoEvent && e.Sunrise == NoEvent;
}
bool NothingHappens(const TPlaceDay&, const TSunEvents& e) {
    return e.Sunrise == NoEvent && e.Sunset == NoEvent && e.AstronomicalDawn == NoEvent &&
           e.AstronomicalDusk == NoEvent;
}

struct THardCase {
    const char* what;
    TPlaceDay place;
    TPrecondition precondition = nullptr;
};

double Day(year_month_day date) {
    return DayNumberOfDate(date);
}

const THardCase HardCases[] = {
    // The known days.
    {"equinox on the equator", {Day(2002y / March / 20), 0, 0, 0}},
    {"London midsummer: no astronomical night", {Day(2002y / June / 21), 0, 51.5, 0}},
    {"Sydney in a +10 zone", {Day(2002y / October / 4), 10.0 / 24, -33.9, 151}},
    {"65N midsummer: sets but never reaches -6", {Day(2002y / June / 21), 0, 65, 0}},
    {"Svalbard midnight sun", {Day(2002y / June / 21), 2.0 / 24, 78.2, 15.6}, NothingHappens},
    {"Svalbard polar night", {Day(2002y / December / 21), 2.0 / 24, 78.2, 15.6}},
    {"Svalbard: a Rise without a Set", {Day(2002y / April / 18), 2.0 / 24, 78.2, 15.6}},
    {"Svalbard: a Set without a Rise",
     {Day(2002y / August / 24), 2.0 / 24, 78.2, 15.6},
     SetWithoutRise},
    // Polar day and night at both poles, and deep polar night with no side scan at all.
    {"McMurdo midnight sun", {Day(2002y / December / 21), 13.0 / 24, -77.8, 166.7}, NothingHappens},
    {"McMurdo polar night", {Day(2002y / June / 21), 12.0 / 24, -77.8, 166.7}},
    {"85N midwinter: highest below -18", {Day(2002y / December / 21), 0, 85, 0}, NothingHappens},
    {"north pole at midsummer", {Day(2002y / June / 21), 0, 90, 0}, NothingHappens},
    {"south pole at midwinter", {Day(2002y / June / 21), 0, -90, 0}, NothingHappens},
    // Near the pole the altitude follows the declination: noon on the window's edge.
    {"pole in spring: noon on the last sample, a Rise without a Set",
     {800, 0, 89.99, 0},
     NoonOnLastSample},
    {"pole in autumn: noon on the first sample, Sunset on the span's last (2880th) sample",
     {-133776, 0, 89.989999999999995, -77},
     SunsetOnLastSampleOfSpan},
    {"pole in autumn: Sunset on the span's last sample, which is its 2881st",
     {-99078, 0, 89.989999999999995, -78},
     SunsetOnLastSampleOfSpan},
    {"pole in autumn: Sunset on the span's last sample, year 2075",
     {27661, 0, 89.989999999999995, -81},
     SunsetOnLastSampleOfSpan},
    {"pole in autumn: civil dusk on the span's last sample",
     {-96508, 0, 89.989999999999995, -79},
     LowerDuskOnLastSampleOfSpan},
    {"pole in autumn: nautical dusk on the span's last sample",
     {-116580, 0, 89.989999999999995, -87},
     LowerDuskOnLastSampleOfSpan},
    {"pole in autumn: astronomical dusk on the span's last sample",
     {-126057, 0, 89.989999999999995, 82},
     LowerDuskOnLastSampleOfSpan},
    // Noon on the first sample where the day's window cuts the curve.
    {"midnight noon in a +12 zone, 45N", {1000, 0.5, 45, -2.1125}, NoonOnFirstSample},
    {"midnight noon in a +12 zone, 30S", {1100, 0.5, -30, 1.2125}, NoonOnFirstSample},
    // Two samples of exactly the same highest altitude: the earlier is noon.
    {"noon tie, 45N", {1000, 0, 45, 10.219565670681961}, NoonTiedWithNextSample},
    {"noon tie, Sydney", {2000, 10.0 / 24, -33.9, 151.192694465843}, NoonTiedWithNextSample},
    // A highest altitude exactly at a threshold still runs the side scans.
    {"highest altitude exactly -6", {1085, 0, 72.570467534078475, 1.85}, HighestAltitudeIs<-6>},
    {"highest altitude exactly -12", {1085, 0, 78.570444006036425, 1.11}, HighestAltitudeIs<-12>},
    {"highest altitude exactly -18", {1085, 0, 84.570431987552297, 0.74}, HighestAltitudeIs<-18>},
    // A side-scan sample exactly at its threshold counts as reaching it.
    {"Sunset sample exactly at -0.833",
     {900, 0, 1.0048476064850773, 10},
     SunsetExactlyAtItsThreshold},
    {"civil dawn sample exactly at -6",
     {1024, 0, -20, 12.662112614638046},
     CivilDawnExactlyAtItsThreshold},
    {"nautical dusk sample exactly at -12",
     {1018, 0, 45, 12.224636502633627},
     NauticalDuskExactlyAtItsThreshold},
    // Day numbers near zero (the scans walk through 0.0, where the binades shrink) and before
    // 2000, and days whose scans cross a power of two.
    {"1999-12-31, day 0", {0, 0, 40, 0}},
    {"1999-12-30, day -1", {-1, 1.0 / 24, -20, 15}},
    {"2000-01-01, day 1", {1, -5.0 / 24, 40.7, -74}},
    {"1899-12-30", {Day(1899y / December / 30), 0, 51.5, 0}},
    {"1601-01-01", {Day(1601y / January / 1), 1.0 / 24, 48.9, 2.3}},
    {"9999-12-31", {Day(9999y / December / 31), 9.0 / 24, 35.7, 139.7}},
    {"day 1024", {1024, 0, 10, 0}},
    {"day 2047, ending on 2048", {2047, 0, 60, 25}},
    {"day -1025, ending on -1024", {-1025, 0, -60, 25}},
    {"day 1048576", {1048576, 3.0 / 24, 33, 44}},
    {"day -65537", {-65537, -3.0 / 24, -33, -44}},
    // Zones at both ends of the range and quarter-hour zones, some far from their longitude.
    {"Kiribati in +14", {Day(2002y / March / 1), 14.0 / 24, 1.87, -157.4}},
    {"Baker Island in -12", {Day(2002y / March / 1), -12.0 / 24, 0.19, -176.48}},
    {"+14 at 180W", {Day(2002y / June / 1), 14.0 / 24, 60, -180}},
    {"-12 at 180E", {Day(2002y / June / 1), -12.0 / 24, -60, 180}},
    {"Nepal in +05:45", {Day(2002y / December / 21), 5.75 / 24, 27.7, 85.3}},
    {"Chatham in +12:45", {Day(2002y / June / 21), 12.75 / 24, -43.95, -176.55}},
    {"Eucla in +08:45", {Day(1950y / January / 10), 8.75 / 24, -31.7, 128.9}},
    {"Marquesas in -09:30", {Day(2300y / July / 4), -9.5 / 24, -9.0, -139.5}},
};

class DayEventSearchHard : public ::testing::TestWithParam<THardCase> {};

TEST_P(DayEventSearchHard, GivesTheScansDayNumbers) {
    const THardCase& c = GetParam();
    if (c.precondition != nullptr) {
        TSunEvents scan{};
        DayEventsReference(c.place.d, c.place.zone, c.place.lat, c.place.lon, scan);
        ASSERT_TRUE(c.precondition(c.place, scan)) << "no longer the case it claims: " << c.what;
    }
    EXPECT_TRUE(SameAsScan(c.place)) << c.what;
}

// Test names from the descriptions: letters and digits, words capitalised.
std::string CaseName(const ::testing::TestParamInfo<THardCase>& info) {
    std::string name;
    bool capital = true;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
            name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            capital = false;
        } else {
            capital = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(HardCases, DayEventSearchHard, ::testing::ValuesIn(HardCases), CaseName);

// Random days: the bounds search against the scan, and DayEvents against the bounds search,
// first on the same days and then on many more.
void BoundsSearchReference(const TRandomDay& day, TSunEvents& events) {
    SearchDayEventsOnBounds(TSunAltitudeModel{}, day.Day, day.Zone, day.Latitude, day.Longitude,
                            events);
}
bool BoundsSearchOf(const TRandomDay& day, TSunEvents& events, long&) {
    BoundsSearchReference(day, events);
    return true;
}
bool DayEventsOf(const TRandomDay& day, TSunEvents& events, long&) {
    DayEvents(day.Day, day.Zone, day.Latitude, day.Longitude, events);
    return true;
}
void ScanReference(const TRandomDay& day, TSunEvents& events) {
    DayEventsReference(day.Day, day.Zone, day.Latitude, day.Longitude, events);
}

// Each comparison with the scan runs some 20,000 altitudes.
INSTANTIATE_TEST_SUITE_P(
    DayEventSearch, TRandomDayComparison,
    ::testing::Values(TRandomDaySearch{"BoundsSearchAgainstTheScan", BoundsSearchOf, ScanReference,
                                       TRandomDays::Anywhere, 2500, 1.0, 0.0},
                      TRandomDaySearch{"DayEventsAgainstTheBoundsSearch", DayEventsOf,
                                       BoundsSearchReference, TRandomDays::Anywhere, 20000, 1.0,
                                       0.0}),
    RandomDaySearchName);

TEST(DayEventSearch, LeavesArgumentsOutsideItsRangeToTheScan) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const TPlaceDay places[] = {
        {nan, 0, 45, 0},  {2e7, 0, 45, 0},   {1000, nan, 45, 0}, {1000, infinity, 45, 0},
        {1000, 0, 91, 0}, {1000, 0, nan, 0}, {1000, 0, 45, 1e6}, {1000, 0, 45, nan},
    };
    for (const TPlaceDay& p : places) {
        EXPECT_TRUE(SameAsScan(p));
    }
}

} // namespace
